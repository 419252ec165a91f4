# Writes the page's service worker (web/sw.js.in) for the build in DIR: the list of FILES it
# keeps, every script library under lib/ with them, and a build name drawn from all of their
# bytes, so any change of the build is a new worker with a cache of its own.
#   cmake -DDIR=... "-DFILES=a;b" -DTEMPLATE=sw.js.in -DOUT=sw.js -P write_sw.cmake
file(GLOB_RECURSE libraries RELATIVE ${DIR} ${DIR}/lib/*.js)
list(SORT libraries)
set(all ${FILES} ${libraries})
set(digests "")
set(names "")
foreach(f ${all})
  if(NOT EXISTS ${DIR}/${f})
    message(FATAL_ERROR "the page's file ${f} is not in ${DIR}")
  endif()
  file(SHA256 ${DIR}/${f} digest)
  string(APPEND digests "${f} ${digest}\n")
  string(APPEND names "'${f}', ")
endforeach()
string(SHA256 build "${digests}")
string(SUBSTRING ${build} 0 16 TL_WEB_BUILD_ID)
# The page's address itself ("./") is the start of the installed app.
set(TL_WEB_BUILD_FILES "'./', ${names}")
string(REGEX REPLACE ", $" "" TL_WEB_BUILD_FILES "${TL_WEB_BUILD_FILES}")
configure_file(${TEMPLATE} ${OUT} @ONLY)
