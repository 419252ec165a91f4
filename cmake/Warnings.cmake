# Applied to every target of ours through tl_target_defaults().
add_library(tl_options INTERFACE)
target_compile_options(tl_options INTERFACE -Wall -Wextra -Wpedantic)
if(TL_WERROR)
  target_compile_options(tl_options INTERFACE -Werror)
endif()
# Assertions (engine/core/Assert.h) are on wherever NDEBUG is not set, and in sanitizer builds
# whatever their optimisation: those are the builds meant to catch a broken invariant.
if(TL_SANITIZE OR TL_TSAN)
  target_compile_definitions(tl_options INTERFACE TL_ASSERTIONS=1)
endif()
if(TL_SANITIZE)
  target_compile_options(tl_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(tl_options INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=all)
endif()
if(TL_TSAN)
  if(TL_SANITIZE)
    message(FATAL_ERROR "TL_TSAN and TL_SANITIZE cannot be combined: build them in separate trees")
  endif()
  target_compile_options(tl_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(tl_options INTERFACE -fsanitize=thread)
endif()

function(tl_target_defaults target)
  target_link_libraries(${target} PRIVATE tl_options)
endfunction()
