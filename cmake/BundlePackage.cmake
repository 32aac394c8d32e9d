# Run by cpack's External generator once the install is staged: turns the
# staged tree into the portable archive (scripts/bundle.sh).
set(_staged "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
set(_archive "${CPACK_TOPLEVEL_DIRECTORY}/${CPACK_PACKAGE_FILE_NAME}.tar.gz")
execute_process(
  COMMAND bash "${CPACK_ZALPOMER_SOURCE_DIR}/scripts/bundle.sh" "${_staged}" "${_archive}"
  RESULT_VARIABLE _result)
if(NOT _result EQUAL 0)
  message(FATAL_ERROR "scripts/bundle.sh failed (${_result})")
endif()
set(CPACK_EXTERNAL_BUILT_PACKAGES "${_archive}")
