# `cmake --install` and CPack: the game, its assets, its tools, and what a desktop needs to
# list it (entry, icons, metainfo). Every path is relative to the prefix, so a package can be
# unpacked anywhere and still run.
install(TARGETS turbolanes tl_savetool tl_stringtable tl_icon tl_soak RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# "synth" is too plain a name for a shared bin folder.
install(PROGRAMS $<TARGET_FILE:synth> DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME tl_synth)

# The compiled string table is what the game reads; its TSV source stays in the source tree.
# The sounds go as the Ogg files the build encoded, never as a stray uncompressed render.
install(DIRECTORY ${TL_ASSET_DIR}/ DESTINATION ${TL_INSTALL_ASSET_DIR}
        PATTERN "*.tsv" EXCLUDE PATTERN ".gitignore" EXCLUDE PATTERN "*.wav" EXCLUDE PATTERN "*.part" EXCLUDE)

configure_file(${CMAKE_SOURCE_DIR}/dist/linux/turbolanes.desktop.in ${CMAKE_BINARY_DIR}/dist/${TL_APP_ID}.desktop @ONLY)
# The date of the release named by the project version; moves with it.
set(TL_RELEASE_DATE 2026-12-24)
configure_file(${CMAKE_SOURCE_DIR}/dist/linux/turbolanes.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/dist/${TL_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/dist/${TL_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/dist/${TL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${TL_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
# Debian keeps a package's documents under its package name.
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/turbolanes)

# Regenerate the metainfo screenshots (committed, like the rendered sounds) with the game
# itself: cmake --build <dir> --target screenshots
add_custom_target(screenshots
  COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:turbolanes> -DOUT=${CMAKE_SOURCE_DIR}/dist/screenshots
          -P ${CMAKE_SOURCE_DIR}/dist/linux/take_screenshots.cmake
  DEPENDS turbolanes
  COMMENT "Taking the store screenshots with the game"
  VERBATIM)

set(CPACK_PACKAGE_NAME turbolanes)
set(CPACK_PACKAGE_VENDOR "Turbo Lanes developers")
set(CPACK_PACKAGE_CONTACT "Turbo Lanes developers <games@turbolanes.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Four-lane endless racer")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_INSTALL_DIRECTORY turbolanes)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${TL_HOMEPAGE_URL})
# Depends from what the binaries actually link (dpkg-shlibdeps), never a hand-kept list.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The faces for all four languages are found at run time through fontconfig, which no
# library analysis can see; CPack adds this to what the analysis finds.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk")
# The summary above is the synopsis line; this is the text below it.
set(CPACK_PACKAGE_DESCRIPTION "Change lanes with a tap, knock monsters away to fill the turbo gauge,
pick up gold and items, dodge other cars and fire homing missiles.")
include(CPack)
