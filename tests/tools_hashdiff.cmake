# The hash-list reader and comparer of tl_hashdiff.
if(TARGET tools_hashdiff_tests)
  target_link_libraries(tools_hashdiff_tests PRIVATE tl_hashlists)
endif()
