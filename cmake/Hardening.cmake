# The hardening Debian builds its packages with (dpkg-buildflags, plus
# immediate binding): stack protector, checked libc calls, PIE, and full RELRO
# so that the relocated tables are read-only before main() runs.
option(ZALPOMER_HARDENING "Build with the distribution hardening flags" ON)
if(ZALPOMER_HARDENING AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND NOT WIN32 AND NOT APPLE)
  include(CheckPIESupported)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  add_compile_options(-fstack-protector-strong -fstack-clash-protection -Wformat -Werror=format-security)
  # _FORTIFY_SOURCE only works with optimisation, and the sanitizers bring
  # checked versions of the same calls of their own.
  if(NOT ZALPOMER_SANITIZERS AND NOT ZALPOMER_FUZZ)
    add_compile_options("$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
  endif()
  add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()
