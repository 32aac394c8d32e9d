# Warnings for the project's own code, as an interface target every target links.
add_library(zalpomer_warnings INTERFACE)
add_library(zalpomer::warnings ALIAS zalpomer_warnings)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  target_compile_options(zalpomer_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion -Wnon-virtual-dtor
    -Wold-style-cast -Woverloaded-virtual -Wnull-dereference)
  if(ZALPOMER_WARNINGS_AS_ERRORS)
    target_compile_options(zalpomer_warnings INTERFACE -Werror)
  endif()
elseif(MSVC)
  target_compile_options(zalpomer_warnings INTERFACE /W4 /permissive- /utf-8)
endif()
