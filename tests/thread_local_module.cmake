# A module with thread-local data, loaded at run time by the exit leak check test the way the GL
# driver's code generator is loaded; built plain, like the driver.
if(TARGET engine_platform_sdl_tests)
  add_library(tl_thread_local_module MODULE ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/thread_local_module.cpp)
  add_dependencies(engine_platform_sdl_tests tl_thread_local_module)
  target_compile_definitions(engine_platform_sdl_tests PRIVATE
    TL_THREAD_LOCAL_MODULE="$<TARGET_FILE:tl_thread_local_module>")
endif()
