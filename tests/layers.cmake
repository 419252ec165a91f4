# The layer rules hold on the real tree; the checker itself is tried on fixture trees.
if(TARGET tl_layers)
  add_test(NAME layers.rules COMMAND tl_layers --root ${CMAKE_SOURCE_DIR})
  add_test(NAME layers.checker_fixtures
           COMMAND ${CMAKE_COMMAND} -DTOOL=$<TARGET_FILE:tl_layers> -DWORK=${CMAKE_BINARY_DIR}/layers_test
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/scripts/layers_check.cmake)
endif()
