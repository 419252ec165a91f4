# The save tool writes a record from JSON, prints it back unchanged, and
# refuses a wrong password or a record the game would not load, with exit
# codes a support script can rely on.
file(MAKE_DIRECTORY ${WORK})
set(record "{\"version\":1,\"gold\":\"12\",\"cash\":\"0\",\"score\":\"340\",\"carIndex\":\"2\",\"userIndex\":\"0\",\"kill_monster\":\"0\",\"collect_gold\":\"0\",\"c_c\":\"1\",\"c_0\":\"2\",\"u_c\":\"0\"}")
file(WRITE ${WORK}/record.json "${record}")
file(WRITE ${WORK}/pw "secret\n")
file(REMOVE ${WORK}/g.bytes)
function(run expected_rc)
  execute_process(COMMAND ${SAVETOOL} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL expected_rc)
    message(FATAL_ERROR "tl_savetool ${ARGN}: exit ${rc}, wanted ${expected_rc}: ${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()
run(0 write ${WORK}/g.bytes ${WORK}/record.json --iterations 1000 --password-file ${WORK}/pw)
run(0 print ${WORK}/g.bytes --password-file ${WORK}/pw)
if(NOT out STREQUAL "${record}\n")
  message(FATAL_ERROR "printed record differs: ${out}")
endif()
file(WRITE ${WORK}/pw2 "wrong")
run(1 print ${WORK}/g.bytes --password-file ${WORK}/pw2)
if(err MATCHES "wrong|secret")
  message(FATAL_ERROR "an error message shows a password: ${err}")
endif()
file(WRITE ${WORK}/bad.json "{\"gold\":12}")
run(1 write ${WORK}/g.bytes ${WORK}/bad.json --password-file ${WORK}/pw)
run(1 print ${WORK}/missing.bytes --password-file ${WORK}/pw)
run(2 print)
run(2 write ${WORK}/g.bytes --iterations 0 ${WORK}/record.json)

# Folders and FIFOs are refused with one line and exit 1, never an abort or a hang.
file(MAKE_DIRECTORY ${WORK}/adir)
foreach(args
    "print;${WORK}/adir;--password-file;${WORK}/pw"
    "print;${WORK}/g.bytes;--password-file;${WORK}/adir"
    "write;${WORK}/g.bytes;${WORK}/adir;--password-file;${WORK}/pw"
    "write;${WORK}/adir;${WORK}/record.json;--password-file;${WORK}/pw")
  run(1 ${args})
  string(REGEX MATCHALL "\n" lines "${err}")
  list(LENGTH lines n)
  if(NOT n EQUAL 1 OR NOT err MATCHES "folder")
    message(FATAL_ERROR "tl_savetool ${args}: wanted one line naming the folder, got: ${err}")
  endif()
endforeach()
find_program(MKFIFO mkfifo)
if(MKFIFO)
  file(REMOVE ${WORK}/fifo)
  execute_process(COMMAND ${MKFIFO} ${WORK}/fifo)
  run(1 print ${WORK}/g.bytes --password-file ${WORK}/fifo)
endif()

# Settings are never taken from the folder the tool is started in: a settings file there
# with another password must not stop the right password from opening the file.
file(WRITE ${WORK}/default-pw "vno")
file(MAKE_DIRECTORY ${WORK}/cwd ${WORK}/home)
file(REMOVE_RECURSE ${WORK}/home/.config)
file(WRITE ${WORK}/cwd/data-settings.json "{\"savePassword\": \"planted\"}")
function(run_in_cwd expected_rc)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=TL_DATA_SETTINGS --unset=TL_SAVE_PASSWORD
                    HOME=${WORK}/home XDG_CONFIG_HOME=${WORK}/home/.config ${SAVETOOL} ${ARGN}
                  WORKING_DIRECTORY ${WORK}/cwd RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
  if(NOT rc EQUAL expected_rc)
    message(FATAL_ERROR "tl_savetool ${ARGN} started in a folder with its own settings: exit ${rc}, wanted ${expected_rc}: ${err}")
  endif()
endfunction()
# Written with the built-in password, read back with the planted settings file beside the tool.
run(0 write ${WORK}/s.bytes ${WORK}/record.json --iterations 1000 --password-file ${WORK}/default-pw)
run_in_cwd(0 print ${WORK}/s.bytes)
# ... while the settings folder the game reads is honoured.
file(MAKE_DIRECTORY ${WORK}/home/.config/turbolanes)
file(WRITE ${WORK}/home/.config/turbolanes/data-settings.json "{\"savePassword\": \"from-settings\"}")
run_in_cwd(1 print ${WORK}/s.bytes)
