# The whole game headless from the title with the bot: menu, shop, runs, back to the menu; the
# save file it leaves is read with the save tool and checked against the session's books.
if(TARGET turbolanes AND TARGET tl_savetool)
  add_test(NAME MenuSession.IntroToMenuToRunsAndBack
           COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:turbolanes> -DSAVETOOL=$<TARGET_FILE:tl_savetool>
                   -DOUT=${CMAKE_BINARY_DIR}/menu_session
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/menu_session_check.cmake)
  set_tests_properties(MenuSession.IntroToMenuToRunsAndBack PROPERTIES
                       ENVIRONMENT "SDL_AUDIODRIVER=dummy;TL_ASSET_DIR=${CMAKE_SOURCE_DIR}/assets" TIMEOUT 240)
endif()
