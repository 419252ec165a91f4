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
  # The web build's half of the cross-build hash test (tests/state_hashes.cmake has the desktop's).
  get_filename_component(TL_DESKTOP_TREE ${TL_DESKTOP_GAME} DIRECTORY)
  set(TL_DESKTOP_HASHDIFF ${TL_DESKTOP_TREE}/../tools/hashdiff/tl_hashdiff)
  if(NOT EXISTS ${TL_DESKTOP_HASHDIFF})
    set(TL_DESKTOP_HASHDIFF "")
  endif()
  add_test(NAME Web.StateHashesMatchEveryBuild
    COMMAND ${CMAKE_COMMAND} "-DRUN=${TL_WEB_RUN}" -DGAME=${CMAKE_BINARY_DIR}/turbolanes.js -DDATA_DIR=OFF
            -DHASHDIFF=${TL_DESKTOP_HASHDIFF} -DREFERENCE=${CMAKE_SOURCE_DIR}/tests/fixtures/state_hashes.txt
            -DWORK=${CMAKE_BINARY_DIR}/test-hashes -DLABEL=web -P ${CMAKE_SOURCE_DIR}/tests/scripts/state_hashes.cmake)
  set_tests_properties(Web.StateHashesMatchEveryBuild PROPERTIES TIMEOUT 600 COST 300)
  find_program(CHROMIUM chromium)
  if(CHROMIUM)
    add_test(NAME Web.PagePlaysAndKeepsItsStorage
      COMMAND ${NODE} ${CMAKE_SOURCE_DIR}/web/test/page_check.mjs ${CHROMIUM} ${CMAKE_BINARY_DIR} ${TL_DESKTOP_GAME}
              ${CMAKE_SOURCE_DIR}/tests/fixtures/play_left_right_right.txt ${CMAKE_BINARY_DIR}/test-page)
    set_tests_properties(Web.PagePlaysAndKeepsItsStorage PROPERTIES TIMEOUT 240 COST 400)
    add_test(NAME Web.PageKeepsEverySaveAndRefusesJunk
      COMMAND ${NODE} ${CMAKE_SOURCE_DIR}/web/test/storage_check.mjs ${CHROMIUM} ${CMAKE_BINARY_DIR}
              $<TARGET_FILE:tl_savetool> ${CMAKE_BINARY_DIR}/test-storage ${TL_DESKTOP_SAVETOOL})
    set_tests_properties(Web.PageKeepsEverySaveAndRefusesJunk PROPERTIES TIMEOUT 600 COST 800)
    add_test(NAME Web.PageIsAnAppThatStartsOffline
      COMMAND ${NODE} ${CMAKE_SOURCE_DIR}/web/test/offline_check.mjs ${CHROMIUM} ${CMAKE_BINARY_DIR}
              ${CMAKE_BINARY_DIR}/test-offline)
    set_tests_properties(Web.PageIsAnAppThatStartsOffline PROPERTIES TIMEOUT 240)
    # A phone's screen and touch alone; its taps wait on the game's frames, which another
    # browser beside it would slow, so it runs by itself.
    add_test(NAME Web.PhonePlaysByTouch
      COMMAND ${NODE} ${CMAKE_SOURCE_DIR}/web/test/phone_check.mjs ${CHROMIUM} ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/test-phone)
    set_tests_properties(Web.PhonePlaysByTouch PROPERTIES TIMEOUT 400 RUN_SERIAL ON)
    # From the title through the menu's advert, with the page's main thread never blocking.
    # It checks what the page says, not how fast it draws, so it may share the machine.
    add_test(NAME Web.PageNeverBlocksItsMainThread
      COMMAND ${NODE} ${CMAKE_SOURCE_DIR}/web/test/blocking_check.mjs ${CHROMIUM} ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/test-blocking)
    set_tests_properties(Web.PageNeverBlocksItsMainThread PROPERTIES TIMEOUT 400 COST 200)
  endif()
endif()

# The server sends each file in the coding the browser takes, from the build's copies.
add_test(NAME Web.ServerSendsTheBrowsersCoding
  COMMAND ${TL_WEB_BROTLI_PYTHON} ${CMAKE_SOURCE_DIR}/web/test/serve_check.py ${CMAKE_BINARY_DIR}/serve.py)
# A cold load, counted from the browser's own network events: all of it compressed, at most
# 2.5 MB, and the fonts of the start language only.
find_program(CHROMIUM chromium)
if(CHROMIUM)
  foreach(lang ja en)
    add_test(NAME Web.ColdLoadIsSmallAndInOneLanguage.${lang}
      COMMAND ${NODE} ${CMAKE_SOURCE_DIR}/web/test/transfer_check.mjs ${CHROMIUM} ${CMAKE_BINARY_DIR}
              ${CMAKE_BINARY_DIR}/test-transfer-${lang} --lang ${lang} --max-bytes 2500000)
    set_tests_properties(Web.ColdLoadIsSmallAndInOneLanguage.${lang} PROPERTIES TIMEOUT 180)
  endforeach()
endif()
