# Builds the .deb with CPack, checks what it declares and holds, unpacks it into a scratch root
# and runs the unpacked game headless: it must find its own installed assets and play the
# same run, byte for byte, as the build tree's copy.
# The scratch root sits outside the build tree: a program inside it may still fall back to
# the source tree's assets, which would hide a package that lacks them.
set(tmp "$ENV{TMPDIR}")
if(NOT tmp)
  set(tmp /tmp)
endif()
string(RANDOM LENGTH 10 tag)
set(WORK ${tmp}/turbolanes-deb-${tag})
file(MAKE_DIRECTORY ${WORK}/pkg ${WORK}/root ${WORK}/home)
execute_process(COMMAND ${CPACK} -G DEB -B ${WORK}/pkg --config ${BUILD}/CPackConfig.cmake
                WORKING_DIRECTORY ${BUILD} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
file(GLOB debs ${WORK}/pkg/*.deb)
list(LENGTH debs n)
if(NOT rc EQUAL 0 OR NOT n EQUAL 1)
  message(FATAL_ERROR "cpack (exit ${rc}) made ${n} packages:\n${out}")
endif()

execute_process(COMMAND ${DPKG_DEB} --field ${debs} Depends OUTPUT_VARIABLE depends RESULT_VARIABLE rc)
message(STATUS "Depends: ${depends}")
# From the library analysis (versioned, as dpkg-shlibdeps writes them), plus the fonts.
foreach(dep "libsdl2-2\\.0-0 \\(>= " "libsdl2-mixer-2\\.0-0" "libsdl2-ttf-2\\.0-0" "libssl3 \\(>= "
            "libc6 \\(>= " "fonts-noto-cjk")
  if(NOT depends MATCHES "${dep}")
    message(FATAL_ERROR "Depends lacks ${dep}: ${depends}")
  endif()
endforeach()

execute_process(COMMAND ${DPKG_DEB} -x ${debs} ${WORK}/root RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "dpkg-deb -x failed (exit ${rc})")
endif()
set(usr ${WORK}/root/usr)
foreach(f bin/turbolanes bin/tl_savetool share/turbolanes/assets/Table/StringTable.bytes
          share/applications/${APP_ID}.desktop share/metainfo/${APP_ID}.metainfo.xml
          share/icons/hicolor/48x48/apps/${APP_ID}.png share/icons/hicolor/256x256/apps/${APP_ID}.png)
  if(NOT EXISTS ${usr}/${f})
    message(FATAL_ERROR "the package lacks /usr/${f}")
  endif()
endforeach()
if(EXISTS ${usr}/share/turbolanes/assets/Table/StringTable.tsv)
  message(FATAL_ERROR "the string table's source went into the package")
endif()

execute_process(COMMAND ${usr}/bin/turbolanes --version OUTPUT_VARIABLE installed_version RESULT_VARIABLE rc)
execute_process(COMMAND ${EXE} --version OUTPUT_VARIABLE built_version)
if(NOT rc EQUAL 0 OR NOT installed_version MATCHES "^turbolanes [0-9]+\\.[0-9]+ \\(commit [0-9a-f]+(-dirty)?\\)\n$"
   OR NOT installed_version STREQUAL built_version)
  message(FATAL_ERROR "--version gave exit ${rc}: '${installed_version}' (build tree: '${built_version}')")
endif()
string(REGEX MATCH "commit ([0-9a-f]+)" _ "${installed_version}")
execute_process(COMMAND git -C ${SOURCE} cat-file -e "${CMAKE_MATCH_1}^{commit}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "--version names ${CMAKE_MATCH_1}, which is no commit of this repository")
endif()

# No TL_ASSET_DIR, a home of its own (the game keeps its save there), started from an unrelated
# folder: only the path of the program itself can lead it to the assets.
set(run --headless --scene PlayScene --frames 600 --seed 4 --autopilot)
function(fresh_home name out)
  file(MAKE_DIRECTORY ${WORK}/${name})
  set(${out} ${CMAKE_COMMAND} -E env --unset=TL_ASSET_DIR HOME=${WORK}/${name} XDG_DATA_HOME=${WORK}/${name}/data
      XDG_CONFIG_HOME=${WORK}/${name}/config PARENT_SCOPE)
endfunction()
fresh_home(home-installed env_installed)
execute_process(COMMAND ${env_installed} ${usr}/bin/turbolanes ${run} WORKING_DIRECTORY ${WORK}/home
                RESULT_VARIABLE rc OUTPUT_VARIABLE installed_line ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT installed_line MATCHES "^{\"frames\":600,")
  message(FATAL_ERROR "the installed game failed (exit ${rc}):\n${installed_line}\n${err}")
endif()
fresh_home(home-built env_built)
execute_process(COMMAND ${env_built} TL_ASSET_DIR=${SOURCE}/assets ${EXE} ${run} OUTPUT_VARIABLE built_line)
if(NOT installed_line STREQUAL built_line)
  message(FATAL_ERROR "installed and build-tree runs differ:\n${installed_line}${built_line}")
endif()
# And with the assets gone it must say so instead of finding another copy somewhere.
file(RENAME ${usr}/share/turbolanes ${usr}/share/turbolanes-moved)
fresh_home(home-moved env_moved)
execute_process(COMMAND ${env_moved} ${usr}/bin/turbolanes ${run} WORKING_DIRECTORY ${SOURCE}
                OUTPUT_VARIABLE moved_line ERROR_QUIET)
if(moved_line STREQUAL built_line)
  message(FATAL_ERROR "the installed game played a full run without its installed assets")
endif()
file(REMOVE_RECURSE ${WORK})
