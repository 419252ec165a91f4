# The installed game: its desktop files pass the freedesktop validators, and the .deb CPack
# makes unpacks into a scratch root where the game runs headless from its installed assets.
if(TARGET turbolanes)
  find_program(DESKTOP_FILE_VALIDATE desktop-file-validate REQUIRED)
  find_program(APPSTREAMCLI appstreamcli REQUIRED)
  add_test(NAME Install.DesktopEntryAndMetainfoValidate
    COMMAND ${CMAKE_COMMAND}
            -DDESKTOP=${CMAKE_BINARY_DIR}/dist/${TL_APP_ID}.desktop
            -DMETAINFO=${CMAKE_BINARY_DIR}/dist/${TL_APP_ID}.metainfo.xml
            -DSHOTS=${CMAKE_SOURCE_DIR}/dist/screenshots -DURL=${TL_HOMEPAGE_URL}
            -DDESKTOP_FILE_VALIDATE=${DESKTOP_FILE_VALIDATE} -DAPPSTREAMCLI=${APPSTREAMCLI}
            -P ${CMAKE_CURRENT_SOURCE_DIR}/scripts/validate_desktop.cmake)

  # Packing a sanitizer build's binary tells nothing a plain build's does not, and compressing
  # its size is slow; the test script runs this in its Release tree.
endif()
if(TARGET turbolanes AND NOT TL_SANITIZE AND NOT TL_TSAN)
  find_program(DPKG_DEB dpkg-deb REQUIRED)
  add_test(NAME Install.DebUnpacksAndRuns
    COMMAND ${CMAKE_COMMAND}
            -DBUILD=${CMAKE_BINARY_DIR} -DEXE=$<TARGET_FILE:turbolanes> -DDPKG_DEB=${DPKG_DEB}
            -DCPACK=${CMAKE_CPACK_COMMAND} -DAPP_ID=${TL_APP_ID}
            -DSOURCE=${CMAKE_SOURCE_DIR}
            -P ${CMAKE_CURRENT_SOURCE_DIR}/scripts/deb_check.cmake)
  set_tests_properties(Install.DebUnpacksAndRuns PROPERTIES TIMEOUT 240 RUN_SERIAL FALSE)
endif()
