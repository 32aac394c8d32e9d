# AddressSanitizer and UndefinedBehaviorSanitizer, as an interface target.
add_library(zalpomer_sanitizers INTERFACE)
add_library(zalpomer::sanitizers ALIAS zalpomer_sanitizers)
if(ZALPOMER_SANITIZERS)
  set(_sanitize -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_compile_options(zalpomer_sanitizers INTERFACE ${_sanitize})
  target_link_options(zalpomer_sanitizers INTERFACE ${_sanitize})
endif()
