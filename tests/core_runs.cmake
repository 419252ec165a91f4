# Runs of the real executable (headless): repeatability and the command line's errors.
if(TARGET turbolanes)
  foreach(mode same_seed bad_flag script assets settings log windowed)
    add_test(NAME core_exe_${mode}
      COMMAND ${CMAKE_COMMAND} -DMODE=${mode} -DEXE=$<TARGET_FILE:turbolanes> -DWORK=${CMAKE_CURRENT_BINARY_DIR}
              -DASSETS=${CMAKE_SOURCE_DIR}/assets
              -P ${CMAKE_CURRENT_SOURCE_DIR}/scripts/run_checks.cmake)
    set_tests_properties(core_exe_${mode} PROPERTIES
      ENVIRONMENT "TL_ASSET_DIR=${CMAKE_SOURCE_DIR}/assets;SDL_AUDIODRIVER=dummy")
  endforeach()
endif()
