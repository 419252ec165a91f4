# Two headless runs of 60,000 ticks with one seed, each in a fresh data folder.
set(seed 7)
foreach(run a b)
  file(REMOVE_RECURSE ${WORK}/${run})
  file(MAKE_DIRECTORY ${WORK}/${run})
  execute_process(COMMAND ${EXE} --headless --scene PlayScene --frames 60000 --seed ${seed} --autopilot
                          --data-dir ${WORK}/${run}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out_${run} ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "run ${run} failed (${rc}):\n${err}")
  endif()
endforeach()
if(NOT out_a STREQUAL out_b)
  message(FATAL_ERROR "same seed, different runs:\n${out_a}\n${out_b}")
endif()
message(STATUS "${out_a}")

string(JSON continues GET "${out_a}" continues)
string(JSON restarts GET "${out_a}" restarts)
string(JSON wallet GET "${out_a}" wallet)
string(JSON best GET "${out_a}" best_score)
if(continues LESS 1 OR restarts LESS 1)
  message(FATAL_ERROR "the bot should have continued and restarted: ${out_a}")
endif()
if(best LESS 1)
  message(FATAL_ERROR "no best score: ${out_a}")
endif()

# The save file holds what the summary says (the game's own password, from its settings).
execute_process(COMMAND ${SAVETOOL} print ${WORK}/a/gamedata.bytes
                RESULT_VARIABLE rc OUTPUT_VARIABLE record ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "tl_savetool print failed (${rc}): ${err}")
endif()
string(JSON saved_gold GET "${record}" gold)
string(JSON saved_score GET "${record}" score)
if(NOT saved_gold STREQUAL "${wallet}" OR NOT saved_score STREQUAL "${best}")
  message(FATAL_ERROR "saved gold ${saved_gold} / score ${saved_score}, summary wallet ${wallet} / best ${best}")
endif()

# The local leaderboard holds the best score.
execute_process(COMMAND ${SQLITE} -readonly ${WORK}/a/cloud.db "SELECT MAX(score) FROM score;"
                RESULT_VARIABLE rc OUTPUT_VARIABLE board ERROR_VARIABLE err)
string(STRIP "${board}" board)
if(NOT rc EQUAL 0 OR NOT board STREQUAL "${best}")
  message(FATAL_ERROR "leaderboard best '${board}' (${rc} ${err}), summary best ${best}")
endif()
