# Every build hashes the same runs alike: this tree's game and a clang Release build of it here,
# the web build under node in web/tests.cmake, all against tests/fixtures/state_hashes.txt.
if(TARGET turbolanes AND TARGET tl_hashdiff)
  set(TL_CLANG_TREE ${CMAKE_SOURCE_DIR}/build/hash-clang CACHE PATH
      "Where the cross-build hash test builds the game with clang (shared by the trees that run it)")
  find_program(TL_CLANG_CC clang-14)
  find_program(TL_CLANG_CXX clang++-14)
  add_test(NAME StateHash.AgreesAcrossBuilds
    COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:turbolanes> -DHASHDIFF=$<TARGET_FILE:tl_hashdiff>
            -DREFERENCE=${CMAKE_CURRENT_SOURCE_DIR}/fixtures/state_hashes.txt
            -DWORK=${CMAKE_CURRENT_BINARY_DIR}/state_hashes -DSOURCE=${CMAKE_SOURCE_DIR}
            -DCLANG_TREE=${TL_CLANG_TREE} -DCLANG_CC=${TL_CLANG_CC} -DCLANG_CXX=${TL_CLANG_CXX}
            -P ${CMAKE_CURRENT_SOURCE_DIR}/scripts/state_hash_builds.cmake)
  # Its first run builds the game once more; --timeout on the command line must not cut that.
  # The longest test: a clean tree has no timings yet, so its cost says to start it first.
  set_tests_properties(StateHash.AgreesAcrossBuilds PROPERTIES TIMEOUT 1500 COST 1000
    ENVIRONMENT "TL_ASSET_DIR=${CMAKE_SOURCE_DIR}/assets;SDL_AUDIODRIVER=dummy")
endif()
