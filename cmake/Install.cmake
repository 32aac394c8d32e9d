# Install layout (GNUInstallDirs), desktop integration, and the packages:
# `cpack` in the build folder writes the Debian package, the RPM and the
# portable archive side by side.
include(GNUInstallDirs)

# The AppStream id; the desktop file and the icons are named after it, and the
# program gives it to the desktop (Wayland app id) with setDesktopFileName.
set(ZALPOMER_APP_ID io.github.zalpomer.zalpomer)
set(_packaging ${PROJECT_SOURCE_DIR}/packaging)

# Qt's project setup adds $ORIGIN and $ORIGIN/../lib to the install RPATH;
# we install no libraries of our own, and the build has no RPATH to rewrite.
set_target_properties(zalpomer PROPERTIES INSTALL_RPATH "")
install(TARGETS zalpomer
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  BUNDLE DESTINATION .)
install(FILES ${_packaging}/${ZALPOMER_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# Each size drawn for itself (scripts/render-assets.sh).
set(ZALPOMER_ICON_SIZES 16 24 32 48 64 128 256)
set(_icon_folders /usr/share/icons/hicolor)
foreach(_size IN LISTS ZALPOMER_ICON_SIZES)
  install(FILES ${PROJECT_SOURCE_DIR}/assets/icons/zalpomer-${_size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps
    RENAME ${ZALPOMER_APP_ID}.png)
  list(APPEND _icon_folders /usr/share/icons/hicolor/${_size}x${_size} /usr/share/icons/hicolor/${_size}x${_size}/apps)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/assets/src/icon.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
  RENAME ${ZALPOMER_APP_ID}.svg)
install(FILES ${_packaging}/${ZALPOMER_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${_packaging}/copyright
  DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The changelog and the manual pages go in compressed, without a file name or
# time stamp in the gzip header, so that the same sources give the same bytes.
# They are made with the program, so installing after building only the
# program finds them.
set(_docs ${CMAKE_CURRENT_BINARY_DIR}/packaging)
set(_compressed)
foreach(_pair IN ITEMS "changelog:changelog.gz" "zalpomer.1:man1/zalpomer.1.gz" "zalpomer.ru.1:ru/man1/zalpomer.1.gz")
  string(REPLACE ":" ";" _pair "${_pair}")
  list(GET _pair 0 _from)
  list(GET _pair 1 _to)
  get_filename_component(_dir ${_docs}/${_to} DIRECTORY)
  add_custom_command(OUTPUT ${_docs}/${_to}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_dir}
    COMMAND gzip -9 -n -c ${_packaging}/${_from} > ${_docs}/${_to}
    DEPENDS ${_packaging}/${_from}
    COMMENT "Compressing ${_from}"
    VERBATIM)
  list(APPEND _compressed ${_docs}/${_to})
endforeach()
add_custom_target(zalpomer_docs DEPENDS ${_compressed})
add_dependencies(zalpomer zalpomer_docs)
install(FILES ${_docs}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${_docs}/man1/zalpomer.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${_docs}/ru/man1/zalpomer.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/ru/man1)

if(BUILD_TESTING)
  set(_install_env
    "ZALPOMER_APP_ID=${ZALPOMER_APP_ID}"
    "ZALPOMER_VERSION=${PROJECT_VERSION}"
    "ZALPOMER_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  set(_tests ${PROJECT_SOURCE_DIR}/tests/install)
  set(_packages ${CMAKE_BINARY_DIR}/packages-test)
  # Installs the build into a temporary prefix and checks every file there.
  add_test(NAME install_tree COMMAND bash ${_tests}/test_install.sh ${CMAKE_BINARY_DIR})
  # The same checks must reject a tree with one item missing or broken.
  add_test(NAME install_tree_faults COMMAND bash ${_tests}/test_install_faults.sh ${CMAKE_BINARY_DIR})
  # One cpack run, as a user makes it, writes all three packages for the tests below.
  add_test(NAME install_packages COMMAND bash ${_tests}/make_packages.sh ${CMAKE_BINARY_DIR} ${_packages})
  set_tests_properties(install_packages PROPERTIES FIXTURES_SETUP packages TIMEOUT 600)
  # The Debian package: control fields, dependencies, lintian and the unpacked tree.
  add_test(NAME install_deb COMMAND bash ${_tests}/test_deb.sh ${_packages})
  # The RPM: rpmlint, requirements as sonames and capabilities, the unpacked tree.
  add_test(NAME install_rpm COMMAND bash ${_tests}/test_rpm.sh ${_packages})
  # The portable archive: its contents, the program started from it, install.sh and uninstall.sh.
  add_test(NAME install_bundle COMMAND bash ${_tests}/test_bundle.sh ${_packages})
  set_tests_properties(install_deb install_rpm install_bundle PROPERTIES FIXTURES_REQUIRED packages)
  # The program through a whole drill under strace: local sockets only.
  add_test(NAME install_no_network COMMAND bash ${_tests}/test_no_network.sh $<TARGET_FILE:zalpomer>)
  set_tests_properties(install_tree install_tree_faults install_packages install_deb install_rpm
                       install_bundle install_no_network PROPERTIES
    LABELS install
    TIMEOUT 600
    ENVIRONMENT "${_install_env}")
  # The archive in a minimal Debian 12 with no Qt, X libraries or fonts, and
  # in a minimal Debian 11, whose C library is older than the build's.
  # Needs root (debootstrap, chroot); skipped otherwise.
  add_test(NAME bundle_bare_system
    COMMAND bash ${_tests}/test_bundle_bare.sh ${_packages} $<TARGET_FILE:zalpomer> bookworm)
  add_test(NAME bundle_bare_system_debian11
    COMMAND bash ${_tests}/test_bundle_bare.sh ${_packages} $<TARGET_FILE:zalpomer> bullseye)
  set_tests_properties(bundle_bare_system bundle_bare_system_debian11 PROPERTIES
    LABELS bundle
    FIXTURES_REQUIRED packages
    SKIP_RETURN_CODE 77
    TIMEOUT 1500
    ENVIRONMENT "${_install_env}")
endif()

# --- packages
set(CPACK_GENERATOR DEB RPM External)
set(CPACK_PACKAGE_NAME zalpomer)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Zalpomer developers")
set(CPACK_PACKAGE_CONTACT "Zalpomer developers <zalpomer@example.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL https://github.com/zalpomer/zalpomer)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "projectile motion trainer for school physics lessons")
set(CPACK_PACKAGE_DESCRIPTION "\
Залпомер is a desktop trainer for school physics lessons: the pupil types the
distance to a target, works out a muzzle velocity and a barrel elevation,
loads the gun and fires. The program computes the shot with the school
formulas of projectile motion without air resistance, draws the shell's path
one point per second of flight, shows where it lands and judges the shot.
All texts of the program are in Russian.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_GENERATOR "")

# Debian: zalpomer_<version>_<arch>.deb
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

# RPM: zalpomer-<version>-1.<arch>.rpm. rpmbuild finds the libraries the
# program links by their sonames; what it loads at run time is asked for as
# capabilities any RPM distribution's packages provide: the fonts by family
# (fontconfig's font() provides) and Qt's X11 platform plugin by the library
# that comes in the same package.
set(CPACK_RPM_FILE_NAME RPM-DEFAULT)
set(CPACK_RPM_PACKAGE_RELEASE 1)
set(CPACK_RPM_PACKAGE_LICENSE MIT)
set(CPACK_RPM_PACKAGE_GROUP "Amusements/Teaching")
set(CPACK_RPM_PACKAGE_URL ${CPACK_PACKAGE_HOMEPAGE_URL})
set(CPACK_RPM_PACKAGE_AUTOREQ yes)
set(CPACK_RPM_PACKAGE_AUTOPROV no)
set(CPACK_RPM_PACKAGE_REQUIRES
  "font(liberationsans), font(ptsansnarrow), font(urwbookman), libQt6XcbQpa.so.6()(64bit)")
set(CPACK_RPM_PACKAGE_SUMMARY "Projectile motion trainer for school physics lessons")
set(CPACK_RPM_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_RPM_CHANGELOG_FILE ${_packaging}/rpm-changelog)
# The program is stripped and ships no debug package, so no build-id links.
set(CPACK_RPM_SPEC_MORE_DEFINE "%define _build_id_links none\n%define packager ${CPACK_PACKAGE_CONTACT}")
# Folders the distribution's own packages own.
set(CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION
  /usr/share/applications /usr/share/metainfo /usr/share/man /usr/share/man/man1
  /usr/share/man/ru /usr/share/man/ru/man1 /usr/share/icons ${_icon_folders}
  /usr/share/icons/hicolor/scalable /usr/share/icons/hicolor/scalable/apps)

# The portable archive: zalpomer-<version>-<arch>.tar.gz, made by scripts/bundle.sh
# from the staged install.
set(CPACK_EXTERNAL_ENABLE_STAGING ON)
set(CPACK_EXTERNAL_PACKAGE_SCRIPT ${PROJECT_SOURCE_DIR}/cmake/BundlePackage.cmake)
set(CPACK_ZALPOMER_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_ZALPOMER_APP_ID ${ZALPOMER_APP_ID})
set(CPACK_ZALPOMER_ARCH ${CMAKE_SYSTEM_PROCESSOR})
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/CPackPerGenerator.cmake)
include(CPack)
