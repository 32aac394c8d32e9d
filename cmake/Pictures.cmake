# The program's pictures, as assets/pictures.tsv lists them (its first column,
# the JPEG file): the one list the Qt and Windows builds embed.
#   zalpomer_pictures(<variable> <assets folder>)   sets <variable> to the file names, e.g. background.jpg
function(zalpomer_pictures variable assets)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${assets}/pictures.tsv)
  file(STRINGS ${assets}/pictures.tsv _rows)
  set(_names "")
  foreach(_row IN LISTS _rows)
    if(_row MATCHES "^#" OR _row STREQUAL "")
      continue()
    endif()
    string(REGEX MATCH "^[^\t]+" _name "${_row}")
    list(APPEND _names ${_name})
  endforeach()
  if(NOT _names)
    message(FATAL_ERROR "${assets}/pictures.tsv lists no pictures")
  endif()
  set(${variable} ${_names} PARENT_SCOPE)
endfunction()
