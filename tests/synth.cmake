# The synthesiser's tests reach into its building blocks, not into the game, and read the
# encoded clips back with the packaged stb decoder the engine uses.
if(TARGET synth_tests AND TARGET synth_core)
  target_link_libraries(synth_tests PRIVATE synth_core ${STB_LIBRARY})
  target_include_directories(synth_tests PRIVATE ${STB_INCLUDE_DIR})
  add_dependencies(synth_tests sounds)
endif()
