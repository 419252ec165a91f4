# Replays the data fuzz corpus (valid seeds and every input that once broke a
# reader) in the ordinary build, without libFuzzer.
set(TL_FUZZ_DATA_DIR ${CMAKE_SOURCE_DIR}/fuzz/data)
add_executable(fuzz_regression ${TL_FUZZ_DATA_DIR}/targets.cpp ${TL_FUZZ_DATA_DIR}/regression_main.cpp)
target_include_directories(fuzz_regression PRIVATE ${TL_FUZZ_DATA_DIR})
target_link_libraries(fuzz_regression PRIVATE tl_datacore)
tl_target_defaults(fuzz_regression)
foreach(name save_container string_table json_conversion export_import)
  add_test(NAME fuzz_regression.${name}
           COMMAND fuzz_regression ${name} ${TL_FUZZ_DATA_DIR}/corpus/${name} ${TL_FUZZ_DATA_DIR}/regressions/${name})
  set_tests_properties(fuzz_regression.${name} PROPERTIES WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
endforeach()

# The command-line tools: clear errors and exit codes.
add_test(NAME tools.stringtable_bad_row
         COMMAND ${CMAKE_COMMAND} -DTOOL=$<TARGET_FILE:tl_stringtable> -DWORK=${CMAKE_BINARY_DIR}/tools_test
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/data/tools_check.cmake)
add_test(NAME tools.savetool_round_trip
         COMMAND ${CMAKE_COMMAND} -DSAVETOOL=$<TARGET_FILE:tl_savetool> -DWORK=${CMAKE_BINARY_DIR}/tools_test
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/data/savetool_check.cmake)
