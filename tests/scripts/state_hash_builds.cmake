# The desktop half of the cross-build hash test: this tree's game (gcc Release, or the
# sanitizer build), then a clang Release build of the game alone, each against the reference.
# The web build's half runs under scripts/web.sh test against the same file.
#   cmake -DGAME=EXE -DHASHDIFF=EXE -DREFERENCE=FILE -DWORK=DIR -DSOURCE=DIR -DCLANG_TREE=DIR
#         -DCLANG_CC=clang-14 -DCLANG_CXX=clang++-14 -P state_hash_builds.cmake
set(check ${CMAKE_CURRENT_LIST_DIR}/state_hashes.cmake)
file(MAKE_DIRECTORY ${WORK})

function(check_build label game other)
  execute_process(COMMAND ${CMAKE_COMMAND} -DGAME=${game} -DOTHER=${other} -DHASHDIFF=${HASHDIFF}
                          -DREFERENCE=${REFERENCE} -DWORK=${WORK}/${label} -DLABEL=${label} -P ${check}
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    set(failed "${failed} ${label}" PARENT_SCOPE)
  endif()
endfunction()

# Only the game's target, batched (TL_UNITY), so the second compiler costs little more than
# half a plain build of the game, and a tree left from the last run rebuilds only what
# changed. Shared by every tree that runs this test.
function(build_clang_game out)
  if(NOT CLANG_CC OR NOT CLANG_CXX)
    message(FATAL_ERROR "clang-14 is missing (scripts/install-deps.sh installs it)")
  endif()
  # A tree made before it batched is configured again, not built file by file.
  set(batched OFF)
  if(EXISTS ${CLANG_TREE}/CMakeCache.txt)
    file(STRINGS ${CLANG_TREE}/CMakeCache.txt batched REGEX "^TL_UNITY:BOOL=ON$")
  endif()
  if(NOT batched)
    execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${CLANG_TREE} -G Ninja -DCMAKE_BUILD_TYPE=Release
                            -DCMAKE_C_COMPILER=${CLANG_CC} -DCMAKE_CXX_COMPILER=${CLANG_CXX}
                            -DTL_BUILD_TESTS=OFF -DTL_BUILD_BENCH=OFF -DTL_UNITY=ON
                    RESULT_VARIABLE rc OUTPUT_QUIET)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "configuring the clang tree ${CLANG_TREE} failed")
    endif()
  endif()
  cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
  if(cores GREATER 4)
    set(cores 4)
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${CLANG_TREE} --target turbolanes --parallel ${cores}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE log ERROR_VARIABLE log)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "building the game with clang failed:\n${log}")
  endif()
  set(${out} ${CLANG_TREE}/src/turbolanes PARENT_SCOPE)
endfunction()

set(failed "")
build_clang_game(clang_game)
check_build(this_build ${GAME} ${clang_game})
check_build(clang_release ${clang_game} ${GAME})
if(failed)
  message(FATAL_ERROR "state hashes differ from the reference in:${failed}")
endif()
