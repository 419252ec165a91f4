# The old lane runner played whole by the bot, headless: the summary's best distance must be
# the one the run left in the preference file of its data folder.
if(TARGET turbolanes)
  add_test(NAME legacy_autopilot_high_score
    COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:turbolanes> -DWORK=${CMAKE_CURRENT_BINARY_DIR}/legacy_autopilot
            -P ${CMAKE_CURRENT_SOURCE_DIR}/scripts/legacy_autopilot.cmake)
  set_tests_properties(legacy_autopilot_high_score PROPERTIES
    ENVIRONMENT "TL_ASSET_DIR=${CMAKE_SOURCE_DIR}/assets;SDL_AUDIODRIVER=dummy")
endif()
