# The browser build's game-services store is plain C++ over the JSON library: the same rules
# as the SQLite store are held on it here, natively. (Its object defines every CloudDatabase
# symbol, so the game library's SQLite one is never linked in.)
if(TARGET services_cloud_store_tests)
  add_executable(services_cloud_store_json_tests ${CMAKE_CURRENT_SOURCE_DIR}/services/cloud_store/cloud_store_test.cpp
                 ${CMAKE_SOURCE_DIR}/src/services/cloud/web/CloudDatabaseWeb.cpp)
  target_link_libraries(services_cloud_store_json_tests PRIVATE turbolanes_game GTest::gtest GTest::gtest_main)
  tl_target_defaults(services_cloud_store_json_tests)
  gtest_discover_tests(services_cloud_store_json_tests TEST_PREFIX "json." DISCOVERY_TIMEOUT 60)
endif()
