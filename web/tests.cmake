# Tests of the browser build, run by `scripts/web.sh test` (ctest in build/web). Programs run
# under node through run-node.mjs, which loads the cipher library as the page does; the page
# runs in headless chromium. Both compare with the desktop build's game (TL_DESKTOP_GAME).
set(TL_WEB_RUN ${NODE} ${CMAKE_BINARY_DIR}/run-node.mjs)
# Optional: the desktop save tool, so the test also reads the browser's files with OpenSSL.
set(TL_DESKTOP_SAVETOOL "" CACHE FILEPATH "The desktop build's tl_savetool, for the cross-check")
set(TL_DESKTOP_GAME "" CACHE FILEPATH "The desktop build's turbolanes, whose runs the browser's must match")

add_test(NAME Web.SaveContainerMatchesTheDesktop
  COMMAND ${CMAKE_COMMAND} "-DRUN=${TL_WEB_RUN}" -DNODE=${NODE} -DTOOL=$<TARGET_FILE:tl_savetool>
          -DDESKTOP_TOOL=${TL_DESKTOP_SAVETOOL} -DFIXTURES=${CMAKE_SOURCE_DIR}/web/test
          -DWORK=${CMAKE_BINARY_DIR}/test-save -P ${CMAKE_SOURCE_DIR}/web/test/save_check.cmake)

if(TL_DESKTOP_GAME)
  # The same seeds give the same runs in wasm as in the desktop's native code, tick for tick.
  add_test(NAME Web.HeadlessRunsMatchTheDesktop
    COMMAND ${CMAKE_COMMAND} "-DRUN=${TL_WEB_RUN}" -DGAME=${CMAKE_BINARY_DIR}/turbolanes.js
            -DDESKTOP=${TL_DESKTOP_GAME} -DWORK=${CMAKE_BINARY_DIR}/test-headless
            -P ${CMAKE_SOURCE_DIR}/web/test/headless_check.cmake)
  find_program(CHROMIUM chromium)
  if(CHROMIUM)
    add_test(NAME Web.PagePlaysAndKeepsItsStorage
      COMMAND ${NODE} ${CMAKE_SOURCE_DIR}/web/test/page_check.mjs ${CHROMIUM} ${CMAKE_BINARY_DIR} ${TL_DESKTOP_GAME}
              ${CMAKE_SOURCE_DIR}/tests/fixtures/play_left_right_right.txt ${CMAKE_BINARY_DIR}/test-page)
    set_tests_properties(Web.PagePlaysAndKeepsItsStorage PROPERTIES TIMEOUT 240)
    # A phone's screen and touch alone; its taps wait on the game's frames, which another
    # browser beside it would slow, so it runs by itself.
    add_test(NAME Web.PhonePlaysByTouch
      COMMAND ${NODE} ${CMAKE_SOURCE_DIR}/web/test/phone_check.mjs ${CHROMIUM} ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/test-phone)
    set_tests_properties(Web.PhonePlaysByTouch PROPERTIES TIMEOUT 400 RUN_SERIAL ON)
  endif()
endif()
