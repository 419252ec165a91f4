# Tests of the browser build, run by `scripts/web.sh test` (ctest in build/web). Programs run
# under node through run-node.mjs, which loads the cipher library as the page does.
find_program(NODE node REQUIRED)
set(TL_WEB_RUN ${NODE} ${CMAKE_BINARY_DIR}/run-node.mjs)
# Optional: the desktop save tool, so the test also reads the browser's files with OpenSSL.
set(TL_DESKTOP_SAVETOOL "" CACHE FILEPATH "The desktop build's tl_savetool, for the cross-check")

add_test(NAME Web.SaveContainerMatchesTheDesktop
  COMMAND ${CMAKE_COMMAND} "-DRUN=${TL_WEB_RUN}" -DNODE=${NODE} -DTOOL=$<TARGET_FILE:tl_savetool>
          -DDESKTOP_TOOL=${TL_DESKTOP_SAVETOOL} -DFIXTURES=${CMAKE_SOURCE_DIR}/web/test
          -DWORK=${CMAKE_BINARY_DIR}/test-save -P ${CMAKE_SOURCE_DIR}/web/test/save_check.cmake)
