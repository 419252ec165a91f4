# `turbolanes --version`: the project version and the commit, refreshed at every build so a
# binary never names an older commit than the one it was built from.
set(TL_BUILD_INFO ${CMAKE_BINARY_DIR}/generated/BuildInfo.h)
add_custom_target(buildinfo
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DOUT=${TL_BUILD_INFO} -DVERSION=${PROJECT_VERSION}
          -P ${CMAKE_SOURCE_DIR}/cmake/WriteBuildInfo.cmake
  BYPRODUCTS ${TL_BUILD_INFO}
  VERBATIM)
add_dependencies(turbolanes buildinfo)
target_include_directories(turbolanes PRIVATE ${CMAKE_BINARY_DIR}/generated)
