# The state hashes of ten seeds, on the play scene and through the whole game, must be the
# same from every build: each build's runs are held against one reference file.
#   cmake -DGAME=EXE [-DRUN="node;run-node.mjs"] -DREFERENCE=FILE -DWORK=DIR -DLABEL=NAME
#         [-DOTHER=EXE -DHASHDIFF=tl_hashdiff] [-DDATA_DIR=OFF] -P state_hashes.cmake
#       checks GAME (started through RUN when given); on a difference it names the first
#       differing tick, and with OTHER and HASHDIFF (a desktop build) the first differing object.
#   cmake -DMODE=record -DGAME=EXE -DREFERENCE=FILE -DWORK=DIR -P state_hashes.cmake
#       writes the reference anew, for a change that alters runs on purpose.
set(SEEDS 1 2 3 4 5 6 7 8 9 10)
# Coarse, as twenty starts of the sanitizer build must stay cheap; a difference is run again
# with a hash every ten ticks to find its tick and object.
set(EVERY 300)
set(play_args --headless --scene PlayScene --frames 1800 --autopilot)
# Long enough to watch the menu's advert, buy in the shop and drive a while.
set(game_args --headless --frames 2400 --autopilot)
set(RERECORD "cmake -DMODE=record -DGAME=build/rel/src/turbolanes -DREFERENCE=tests/fixtures/state_hashes.txt -DWORK=/tmp/tl_hashes -P tests/scripts/state_hashes.cmake  (from the source folder)")

# The hash fields close the summary line; everything before them is the plain run's.
function(run_hashes out mode seed game)
  set(dir ${WORK}/data_${mode}_${seed})
  file(REMOVE_RECURSE ${dir})
  set(args ${${mode}_args} --seed ${seed} --hash-every ${EVERY})
  if(NOT DATA_DIR STREQUAL "OFF")
    list(APPEND args --data-dir ${dir})
  endif()
  # A cheap save-key derivation: the key is no part of the state, and twenty starts of the
  # sanitizer build would otherwise spend most of their time deriving it.
  file(WRITE ${WORK}/data-settings.json "{\"kdfIterations\": 1000}\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env TL_DATA_SETTINGS=${WORK}/data-settings.json ${ARGN} ${game} ${args}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE line ERROR_VARIABLE err TIMEOUT 600)
  file(REMOVE_RECURSE ${dir})
  string(FIND "${line}" "\"hash_every\":" at)
  if(NOT rc EQUAL 0 OR at LESS 0)
    message(FATAL_ERROR "${mode} seed ${seed}: ${game} exited with ${rc}\n${line}${err}")
  endif()
  string(SUBSTRING "${line}" ${at} -1 tail)
  string(STRIP "${tail}" tail)
  set(${out} "{${tail}" PARENT_SCOPE)
endfunction()

if(MODE STREQUAL "record")
  set(text "# State hashes that every build of the game reproduces (tests/state_hashes.cmake). After a\n")
  string(APPEND text "# change that alters runs on purpose, write them anew with\n#   ${RERECORD}\n")
  foreach(mode play game)
    foreach(seed ${SEEDS})
      run_hashes(hashes ${mode} ${seed} ${GAME})
      string(APPEND text "${mode} ${seed} ${hashes}\n")
    endforeach()
  endforeach()
  file(WRITE ${REFERENCE} "${text}")
  message(STATUS "wrote ${REFERENCE}")
  return()
endif()

file(STRINGS ${REFERENCE} lines REGEX "^(play|game) ")
list(LENGTH lines count)
if(NOT count EQUAL 20)
  message(FATAL_ERROR "${REFERENCE} holds ${count} runs, not 20: write it anew with\n  ${RERECORD}")
endif()
set(failures "")
foreach(entry ${lines})
  string(REGEX MATCH "^([a-z]+) ([0-9]+) (.*)$" _ "${entry}")
  set(mode ${CMAKE_MATCH_1})
  set(seed ${CMAKE_MATCH_2})
  set(expected "${CMAKE_MATCH_3}")
  run_hashes(actual ${mode} ${seed} ${GAME} ${RUN})
  if(actual STREQUAL expected)
    continue()
  endif()
  set(report "${LABEL}, ${mode} seed ${seed}:")
  if(HASHDIFF)
    file(WRITE ${WORK}/expected.txt "${expected}\n")
    file(WRITE ${WORK}/actual.txt "${actual}\n")
    execute_process(COMMAND ${HASHDIFF} ${WORK}/expected.txt ${WORK}/actual.txt OUTPUT_VARIABLE where)
    string(APPEND report " ${where}")
    if(OTHER)
      # The reference build against this one, run again up to that tick: the first object.
      execute_process(COMMAND ${HASHDIFF} --run ${OTHER} ${GAME} --every 10 -- ${${mode}_args} --seed ${seed}
                      OUTPUT_VARIABLE objects)
      string(APPEND report "  ${OTHER} against this build:\n  ${objects}")
    endif()
  else()
    string(APPEND report "\n  expected ${expected}\n  actual   ${actual}\n")
  endif()
  string(APPEND failures "${report}")
endforeach()
if(failures)
  message(FATAL_ERROR "the state hashes differ from ${REFERENCE}:\n${failures}"
                      "If the runs changed on purpose, write the reference anew with\n  ${RERECORD}")
endif()
message(STATUS "${LABEL}: 20 runs hash as the reference does")
