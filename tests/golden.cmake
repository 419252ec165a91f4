# Golden sessions: each recorded session under tests/golden replays headless to the summary
# recorded beside it, with its checks and its saved files as the recording left them.
# A change that alters runs on purpose re-records them with scripts/record-golden.sh.
if(TARGET turbolanes)
  file(GLOB golden_sessions CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/golden/*.session)
  foreach(session ${golden_sessions})
    get_filename_component(name ${session} NAME_WE)
    add_test(NAME golden_${name}
      COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:turbolanes> -DSESSION=${session}
              -DHASHDIFF=$<$<TARGET_EXISTS:tl_hashdiff>:$<TARGET_FILE:tl_hashdiff>>
              -DWORK=${CMAKE_CURRENT_BINARY_DIR}/golden/${name}
              -P ${CMAKE_CURRENT_SOURCE_DIR}/scripts/golden_replay.cmake)
    set_tests_properties(golden_${name} PROPERTIES COST 300
      ENVIRONMENT "TL_ASSET_DIR=${CMAKE_SOURCE_DIR}/assets;SDL_AUDIODRIVER=dummy")
  endforeach()
  # Sessions from elsewhere: another version warns, damage is refused at its line.
  add_test(NAME replay_session_files
    COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:turbolanes> -DSESSION=${CMAKE_CURRENT_SOURCE_DIR}/golden/legacy_runner.session
            -DWORK=${CMAKE_CURRENT_BINARY_DIR}/replay_files -P ${CMAKE_CURRENT_SOURCE_DIR}/scripts/replay_files.cmake)
  set_tests_properties(replay_session_files PROPERTIES
    ENVIRONMENT "TL_ASSET_DIR=${CMAKE_SOURCE_DIR}/assets;SDL_AUDIODRIVER=dummy")
  # A thrown exception leaves a session that fails the same way when replayed.
  add_test(NAME crash_leaves_replay
    COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:turbolanes> -DWORK=${CMAKE_CURRENT_BINARY_DIR}/crash_replay
            -P ${CMAKE_CURRENT_SOURCE_DIR}/scripts/crash_replay.cmake)
  set_tests_properties(crash_leaves_replay PROPERTIES
    ENVIRONMENT "TL_ASSET_DIR=${CMAKE_SOURCE_DIR}/assets;SDL_AUDIODRIVER=dummy")
endif()
