# The browser build's save container is the desktop's: it opens a save the desktop wrote (the
# committed desktop-save.bytes, password "secret"), writes one that opens again (and, given the
# desktop tool, opens there too), and refuses a wrong password or a damaged file with exit 1.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/pw "secret\n")
file(WRITE ${WORK}/wrong "not-it\n")
file(READ ${FIXTURES}/desktop-save.json record)
string(STRIP "${record}" record)

function(expect code out)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr)
  string(STRIP "${stdout}" stdout)
  if(NOT rc EQUAL code OR (NOT out STREQUAL "-" AND NOT stdout STREQUAL out))
    message(FATAL_ERROR "${ARGN}\nexit ${rc} (wanted ${code})\n${stdout}\n${stderr}")
  endif()
endfunction()

expect(0 "${record}" ${RUN} ${TOOL} print ${FIXTURES}/desktop-save.bytes --password-file ${WORK}/pw)
expect(0 - ${RUN} ${TOOL} write ${WORK}/web.bytes ${FIXTURES}/desktop-save.json --iterations 1000
       --password-file ${WORK}/pw)
expect(0 "${record}" ${RUN} ${TOOL} print ${WORK}/web.bytes --password-file ${WORK}/pw)
if(DESKTOP_TOOL)
  expect(0 "${record}" ${DESKTOP_TOOL} print ${WORK}/web.bytes --password-file ${WORK}/pw)
endif()

expect(1 "" ${RUN} ${TOOL} print ${FIXTURES}/desktop-save.bytes --password-file ${WORK}/wrong)
# One changed bit of the tag: authentication must fail, not yield a record.
execute_process(COMMAND ${NODE} -e "const fs = require('fs'); const b = fs.readFileSync(process.argv[1]);
b[b.length - 1] ^= 1; fs.writeFileSync(process.argv[2], b);" ${WORK}/web.bytes ${WORK}/flipped.bytes)
expect(1 "" ${RUN} ${TOOL} print ${WORK}/flipped.bytes --password-file ${WORK}/pw)
file(REMOVE_RECURSE ${WORK})
