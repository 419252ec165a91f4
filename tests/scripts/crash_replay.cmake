# cmake -DEXE=<turbolanes> -DWORK=<folder> -P crash_replay.cmake
# A run forced to throw in tick 700 must fail, leave crash-*.session and crash-*.txt in its data
# folder and say where; replaying that session must fail in the same tick and leave a session
# equal to the first, tick for tick and check for check.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/first)
execute_process(COMMAND ${EXE} --headless --frames 3000 --seed 4 --autopilot --test-throw-at 700
                        --data-dir ${WORK}/first
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0)
  message(FATAL_ERROR "the forced exception did not fail the run:\n${err}")
endif()
file(GLOB first_session ${WORK}/first/crash-*.session)
file(GLOB first_note ${WORK}/first/crash-*.txt)
list(LENGTH first_session n)
if(NOT n EQUAL 1 OR NOT first_note)
  message(FATAL_ERROR "expected one crash session and its note in ${WORK}/first:\n${err}")
endif()
if(NOT err MATCHES "failed in tick 700: exception: forced" OR NOT err MATCHES "${first_session}")
  message(FATAL_ERROR "stderr does not say what failed and where the session is:\n${err}")
endif()
file(READ ${first_note} note)
if(NOT note MATCHES "tick 700")
  message(FATAL_ERROR "the note does not name the tick:\n${note}")
endif()

execute_process(COMMAND ${EXE} --headless --replay ${first_session} --data-dir ${WORK}/again
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(GLOB again_session ${WORK}/again/crash-*.session)
if(rc EQUAL 0 OR NOT again_session OR NOT err MATCHES "failed in tick 700: exception: forced")
  message(FATAL_ERROR "the replay did not fail as the run did (exit ${rc}):\n${err}")
endif()
if(err MATCHES "parts from its recording")
  message(FATAL_ERROR "the replay parted from the run before the failure:\n${err}")
endif()
file(READ ${first_session} first_text)
file(READ ${again_session} again_text)
if(NOT first_text STREQUAL again_text)
  message(FATAL_ERROR "the replay's crash session differs from the run's: ${first_session} ${again_session}")
endif()
message(STATUS "the crash's replay fails in the same tick with the same session")
