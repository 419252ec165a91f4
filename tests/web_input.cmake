# The browser backend's input bookkeeping is plain C++ and is tested here with the desktop's
# suites; the rest of that backend needs a browser (see web/tests.cmake).
if(TARGET engine_platform_web_tests)
  target_sources(engine_platform_web_tests PRIVATE ${CMAKE_SOURCE_DIR}/engine/platform/web/WebInput.cpp)
endif()
# ... and beside SDL, whose key and button names the browser's must be.
if(TARGET engine_platform_sdl_tests)
  target_sources(engine_platform_sdl_tests PRIVATE ${CMAKE_SOURCE_DIR}/engine/platform/web/WebInput.cpp)
endif()
