# Takes the metainfo screenshots with the game itself: real frames of seeded autopilot runs,
# drawn off-screen (SDL's offscreen driver needs no display). cmake -DEXE=... -DOUT=... -P
set(play_args --scene PlayScene --seed 3 --autopilot --frames 181 --screenshot 180:${OUT}/play.png)
set(milestone_args --scene PlayScene --seed 3 --autopilot --frames 381 --screenshot 380:${OUT}/milestone.png)
# The main menu behind the first run's settings page, which Escape closes. It comes after the
# intro, as a player meets it: the intro starts the adverts, so the advert button is ready.
set(menu_script ${CMAKE_CURRENT_BINARY_DIR}/screenshot-menu.txt)
file(WRITE ${menu_script} "300 press escape\n")
set(menu_args --script ${menu_script} --frames 421 --screenshot 420:${OUT}/menu.png)
file(MAKE_DIRECTORY ${OUT})
set(data ${CMAKE_CURRENT_BINARY_DIR}/screenshot-data)
foreach(name play milestone menu)
  file(REMOVE_RECURSE ${data})
  execute_process(COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
                          ${EXE} --data-dir ${data} --lang en ${${name}_args}
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR NOT EXISTS ${OUT}/${name}.png)
    message(FATAL_ERROR "screenshot ${name} failed (exit ${rc})")
  endif()
endforeach()
file(REMOVE_RECURSE ${data})
file(REMOVE ${menu_script})
