# cmake -DEXE=<turbolanes> -DSESSION=<tests/golden/NAME.session> -DWORK=<folder> [-DHASHDIFF=<tl_hashdiff>] -P golden_replay.cmake
# Replays the session into a fresh data folder; its summary must be the .summary beside it, and
# the replay itself must find its checks and files as recorded (exit 0).
get_filename_component(dir ${SESSION} DIRECTORY)
get_filename_component(name ${SESSION} NAME_WE)
file(READ ${dir}/${name}.summary expected)
set(extra "")
if(EXISTS ${dir}/${name}.args)
  file(READ ${dir}/${name}.args extra)
  string(STRIP "${extra}" extra)
  separate_arguments(extra UNIX_COMMAND "${extra}")
endif()
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${EXE} --headless --replay ${SESSION} --data-dir ${WORK} ${extra}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(STRIP "${expected}" expected)
string(STRIP "${out}" out)
if(NOT out STREQUAL expected OR NOT rc EQUAL 0)
  # The hash lists name the first tick whose state differs; the object takes a build that
  # still agrees with the recording, playing the same input beside this one.
  set(where "")
  if(HASHDIFF)
    file(WRITE ${WORK}.expected "${expected}\n")
    file(WRITE ${WORK}.replayed "${out}\n")
    execute_process(COMMAND ${HASHDIFF} ${WORK}.expected ${WORK}.replayed OUTPUT_VARIABLE where ERROR_VARIABLE where)
    string(APPEND where "The first differing object, against a build of the last commit that passed:\n"
                        "  ${HASHDIFF} --run <that build's turbolanes> ${EXE} -- --replay ${SESSION}\n")
  endif()
  # The hash fields close the line and tl_hashdiff has read them: the rest is for people.
  string(REGEX REPLACE ",\"hash_every\".*" "}" expected_run "${expected}")
  string(REGEX REPLACE ",\"hash_every\".*" "}" replayed_run "${out}")
  message(FATAL_ERROR "golden session ${name} parts from its recording (exit ${rc})\n${err}${where}"
                      "expected ${expected_run}\nreplayed ${replayed_run}\n"
                      "If the change alters runs on purpose, re-record: scripts/record-golden.sh")
endif()
message(STATUS "${name}: replayed to its recorded summary")
