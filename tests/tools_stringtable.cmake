# The string-sheet compiler's line-break marks are tested with the compiler's own code.
if(TARGET tools_stringtable_tests)
  target_link_libraries(tools_stringtable_tests PRIVATE tl_linebreaks)
endif()
