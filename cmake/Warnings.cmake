# Applied to every target of ours through tl_target_defaults().
add_library(tl_options INTERFACE)
target_compile_options(tl_options INTERFACE -Wall -Wextra -Wpedantic)
if(TL_WERROR)
  target_compile_options(tl_options INTERFACE -Werror)
endif()
if(TL_SANITIZE)
  target_compile_options(tl_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(tl_options INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=all)
endif()

function(tl_target_defaults target)
  target_link_libraries(${target} PRIVATE tl_options)
endfunction()
