# A long headless run with the bot: it crashes, continues, restarts; what it saved and reported
# matches its summary, and the same seed repeats byte for byte.
if(TARGET turbolanes AND TARGET tl_savetool)
  find_program(SQLITE3_EXE sqlite3 REQUIRED)
  add_test(NAME result_autopilot_60k
    COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:turbolanes> -DSAVETOOL=$<TARGET_FILE:tl_savetool>
            -DSQLITE=${SQLITE3_EXE} -DWORK=${CMAKE_CURRENT_BINARY_DIR}/result_run
            -P ${CMAKE_CURRENT_SOURCE_DIR}/scripts/result_run_check.cmake)
  set_tests_properties(result_autopilot_60k PROPERTIES COST 400
    ENVIRONMENT "TL_ASSET_DIR=${CMAKE_SOURCE_DIR}/assets;SDL_AUDIODRIVER=dummy" TIMEOUT 300)
endif()
