# cmake -DEXE=<turbolanes> -DSESSION=<a golden session> -DWORK=<folder> -P replay_files.cmake
# A session from another version still plays to its result and warns; a damaged one is refused
# before anything starts, naming its line; a replay never writes into a folder that holds files.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(READ ${SESSION} text)
# The flags it was recorded with (a hash list in its summary), as the golden test adds them.
get_filename_component(args_file ${SESSION} DIRECTORY)
get_filename_component(name ${SESSION} NAME_WE)
set(extra "")
if(EXISTS ${args_file}/${name}.args)
  file(READ ${args_file}/${name}.args extra)
  string(STRIP "${extra}" extra)
  separate_arguments(extra UNIX_COMMAND "${extra}")
endif()

string(REGEX REPLACE "\nversion [^\n]*\n" "\nversion 0.0-older\n" older "${text}")
file(WRITE ${WORK}/older.session "${older}")
execute_process(COMMAND ${EXE} --headless --replay ${WORK}/older.session --data-dir ${WORK}/older ${extra}
                RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 0 OR NOT err MATCHES "warning: replay: .*recorded by turbolanes 0.0-older"
   OR NOT err MATCHES "the run matches its recording")
  message(FATAL_ERROR "an older version's session should play and warn (exit ${rc}):\n${err}")
endif()

# The first tick line, cut short: the message names the line it is on.
string(FIND "${text}" "\ninput\n" at)
string(SUBSTRING "${text}" 0 ${at} head)
string(REGEX MATCHALL "\n" breaks "${head}")
list(LENGTH breaks line)
math(EXPR line "${line} + 3")  # the header's lines, the input line, then the first tick line
string(REGEX REPLACE "\ninput\n([0-9]+) [^\n]*\n" "\ninput\n\\1 0\n" damaged "${text}")
file(WRITE ${WORK}/damaged.session "${damaged}")
execute_process(COMMAND ${EXE} --headless --replay ${WORK}/damaged.session --data-dir ${WORK}/damaged
                RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out)
if(NOT rc EQUAL 2 OR NOT err MATCHES "refused .*line ${line}: a tick line" OR NOT out STREQUAL "")
  message(FATAL_ERROR "a damaged session should be refused at line ${line} (exit ${rc}):\n${err}${out}")
endif()
if(EXISTS ${WORK}/damaged)
  message(FATAL_ERROR "a refused session still made its data folder")
endif()

file(WRITE ${WORK}/full/gamedata.bytes "a player's save")
execute_process(COMMAND ${EXE} --headless --replay ${SESSION} --data-dir ${WORK}/full
                RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
file(READ ${WORK}/full/gamedata.bytes kept)
if(NOT rc EQUAL 2 OR NOT err MATCHES "not empty" OR NOT kept STREQUAL "a player's save")
  message(FATAL_ERROR "a replay must not use a folder that holds a save (exit ${rc}):\n${err}")
endif()
message(STATUS "older sessions warn, damaged ones are refused at their line, saves are left alone")
