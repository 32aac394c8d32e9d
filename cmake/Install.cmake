# Install layout (GNUInstallDirs), desktop integration and the Debian package.
include(GNUInstallDirs)

# The AppStream id; the desktop file keeps the binary's name because that is
# the window class Qt gives the program (WM_CLASS and Wayland app id "zalpomer").
set(ZALPOMER_APP_ID io.github.zalpomer.Zalpomer)
set(ZALPOMER_DESKTOP_ID zalpomer)
set(_packaging ${PROJECT_SOURCE_DIR}/packaging)

# Qt's project setup adds $ORIGIN and $ORIGIN/../lib to the install RPATH;
# we install no libraries of our own, and the build has no RPATH to rewrite.
set_target_properties(zalpomer PROPERTIES INSTALL_RPATH "")
install(TARGETS zalpomer
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  BUNDLE DESTINATION .)
install(FILES ${_packaging}/${ZALPOMER_DESKTOP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/assets/icon.png
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps
  RENAME zalpomer.png)
install(FILES ${_packaging}/${ZALPOMER_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${_packaging}/copyright
  DESTINATION ${CMAKE_INSTALL_DOCDIR})

if(BUILD_TESTING)
  set(_install_env
    "ZALPOMER_APP_ID=${ZALPOMER_APP_ID}"
    "ZALPOMER_DESKTOP_ID=${ZALPOMER_DESKTOP_ID}"
    "ZALPOMER_VERSION=${PROJECT_VERSION}")
  # Installs the build into a temporary prefix and checks every file there.
  add_test(NAME install_tree
    COMMAND bash ${PROJECT_SOURCE_DIR}/tests/install/test_install.sh ${CMAKE_BINARY_DIR})
  # The same checks must reject a tree with one item missing or broken.
  add_test(NAME install_tree_faults
    COMMAND bash ${PROJECT_SOURCE_DIR}/tests/install/test_install_faults.sh ${CMAKE_BINARY_DIR})
  # The Debian package: control fields, dependencies and the unpacked tree.
  add_test(NAME install_deb
    COMMAND bash ${PROJECT_SOURCE_DIR}/tests/install/test_deb.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(install_tree install_tree_faults install_deb PROPERTIES
    LABELS install
    TIMEOUT 120
    ENVIRONMENT "${_install_env}")
endif()

# Debian package: `cpack` in the build folder writes zalpomer_<version>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zalpomer)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Zalpomer developers")
set(CPACK_PACKAGE_CONTACT "Zalpomer developers <zalpomer@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "projectile motion trainer for school physics lessons")
set(CPACK_PACKAGE_DESCRIPTION "\
Залпомер is a desktop trainer for school physics lessons: the pupil types the
distance to a target, works out a muzzle velocity and a barrel elevation,
loads the gun and fires. The program computes the shot with the school
formulas of projectile motion without air resistance, draws the shell's path
one point per second of flight, shows where it lands and judges the shot.
All texts of the program are in Russian.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so dpkg-shlibdeps cannot see them: the faces the windows
# ask for and Qt's extra platform plugins.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, fonts-paratype, fonts-urw-base35, qt6-qpa-plugins")
# Runs natively on a Wayland desktop when Qt's Wayland plugin is there.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_SOURCE_GENERATOR "")
include(CPack)
