# The layer checker on two small trees: a clean one passes (and draws its folder graph), and a
# broken one, where each rule is broken once, fails with every break at its file and line.
set(FIXTURES ${CMAKE_CURRENT_LIST_DIR}/../fixtures/layers)
file(MAKE_DIRECTORY ${WORK})

execute_process(COMMAND ${TOOL} --root ${FIXTURES}/clean --dot ${WORK}/clean.dot
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the clean tree failed (${rc}):\n${out}${err}")
endif()
file(READ ${WORK}/clean.dot dot)
foreach(edge "\"engine/core\" -> \"engine/math\"" "\"src/game\" -> \"src/data\"" "\"src/data\" -> \"engine/core\"")
  if(NOT dot MATCHES "${edge}")
    message(FATAL_ERROR "the graph lacks ${edge}:\n${dot}")
  endif()
endforeach()

execute_process(COMMAND ${TOOL} --root ${FIXTURES}/broken
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "the broken tree did not fail with 1 (${rc}):\n${out}${err}")
endif()
set(expected
  "engine/math/Vec.h:2: error: the engine must not include the game: src/data/Crypto.h"
  "src/game/Car.h:4: error: the game must not include SDL, GL or epoxy \\(epoxy/gl.h\\)"
  "src/data/Store.cpp:1: error: OpenSSL headers belong to one adapter file \\(src/data/Crypto.cpp\\)"
  "src/data/Store.cpp:2: error: SQLite headers belong to one adapter file \\(src/data/Crypto.cpp\\)"
  "src/game/Car.h:3: error: folder cycle src/game -> src/ui -> src/game"
  "  src/ui/Screen.h:2: src/ui -> src/game"
  "5 problems")
foreach(line ${expected})
  if(NOT out MATCHES "${line}")
    message(FATAL_ERROR "missing \"${line}\" in:\n${out}")
  endif()
endforeach()
