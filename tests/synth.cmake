# The synthesiser's tests reach into its building blocks, not into the game.
if(TARGET synth_tests AND TARGET synth_core)
  target_link_libraries(synth_tests PRIVATE synth_core)
endif()
