# A windowed run of the play scene with a scripted left, right, right and one picture at
# the end; it must open a window (ctest runs under xvfb-run), play and save the PNG.
if(TARGET turbolanes)
  set(_play_script "${CMAKE_CURRENT_SOURCE_DIR}/fixtures/play_left_right_right.txt")
  add_test(NAME PlayWindow.ScriptedLanesAndScreenshot
           COMMAND ${CMAKE_COMMAND}
                   -DEXE=$<TARGET_FILE:turbolanes> -DSCRIPT=${_play_script}
                   -DOUT=${CMAKE_BINARY_DIR}/play_window -P ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/play_window_run.cmake)
  set_tests_properties(PlayWindow.ScriptedLanesAndScreenshot PROPERTIES
                       ENVIRONMENT "SDL_AUDIODRIVER=dummy;TL_ASSET_DIR=${CMAKE_SOURCE_DIR}/assets" TIMEOUT 120)
  foreach(mode shots timedemo)
    add_test(NAME PlayWindow.Frames_${mode}
             COMMAND ${CMAKE_COMMAND}
                     -DEXE=$<TARGET_FILE:turbolanes> -DSCRIPT=${_play_script} -DMODE=${mode}
                     -DOUT=${CMAKE_BINARY_DIR}/play_window_${mode} -P ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/play_window_frames.cmake)
    set_tests_properties(PlayWindow.Frames_${mode} PROPERTIES
                         ENVIRONMENT "SDL_AUDIODRIVER=dummy;TL_ASSET_DIR=${CMAKE_SOURCE_DIR}/assets" TIMEOUT 120)
  endforeach()
endif()
