# Run at every build (cmake -P): writes the version and the commit the binary is built from
# into a header, touching it only when they change so nothing rebuilds for nothing.
#   -DSOURCE_DIR=... -DOUT=.../BuildInfo.h -DVERSION=x.y
set(commit "unknown")
find_program(GIT git)
if(GIT)
  execute_process(COMMAND ${GIT} -C ${SOURCE_DIR} describe --always --dirty --abbrev=12 --match=NoTagsWanted
                  OUTPUT_VARIABLE out RESULT_VARIABLE rc ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(rc EQUAL 0 AND out)
    set(commit "${out}")
  endif()
endif()
set(text "#pragma once\n// Written by the build (cmake/WriteBuildInfo.cmake).\n"
         "#define TL_BUILD_VERSION \"${VERSION}\"\n#define TL_BUILD_COMMIT \"${commit}\"\n")
string(JOIN "" text ${text})
set(old "")
if(EXISTS ${OUT})
  file(READ ${OUT} old)
endif()
if(NOT old STREQUAL text)
  file(WRITE ${OUT} "${text}")
endif()
