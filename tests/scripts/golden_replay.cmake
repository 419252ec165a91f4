# cmake -DEXE=<turbolanes> -DSESSION=<tests/golden/NAME.session> -DWORK=<folder> -P golden_replay.cmake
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
  message(FATAL_ERROR "golden session ${name} parts from its recording (exit ${rc})\n"
                      "expected ${expected}\nreplayed ${out}\n${err}\n"
                      "If the change alters runs on purpose, re-record: scripts/record-golden.sh")
endif()
message(STATUS "${name}: replayed to its recorded summary")
