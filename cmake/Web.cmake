# The browser build: the same engine and game code compiled by emscripten (scripts/web.sh runs
# `emcmake cmake -S . -B build/web`). Only emscripten's built-in libraries exist there, so the
# desktop's library adapters (SDL, fontconfig, SDL_ttf, OpenSSL) give way to the web/ backends
# beside them; header-only Debian packages serve both builds.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
if(NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE Release CACHE STRING "" FORCE)
endif()
option(TL_WERROR "Treat warnings as errors" OFF)
set(TL_SANITIZE OFF)
include(cmake/Warnings.cmake)
include(cmake/Unity.cmake)

# Header-only packages from the system's include folder, without the rest of it (its C library
# headers are the desktop's, not emscripten's).
set(TL_WEB_SYSINC ${CMAKE_BINARY_DIR}/sysinclude)
file(MAKE_DIRECTORY ${TL_WEB_SYSINC})
foreach(lib nlohmann stb fast_float)
  if(NOT EXISTS /usr/include/${lib})
    message(FATAL_ERROR "/usr/include/${lib} is missing (scripts/web.sh installs it)")
  endif()
  file(CREATE_LINK /usr/include/${lib} ${TL_WEB_SYSINC}/${lib} SYMBOLIC)
endforeach()

# The JavaScript libraries the page loads (web/package.json, pinned by its lock file and
# installed by `npm ci`, which checks every file against the lock's hashes).
set(TL_WEB_NODE_MODULES ${CMAKE_BINARY_DIR}/npm/node_modules)
if(NOT EXISTS ${TL_WEB_NODE_MODULES}/@noble/ciphers/aes.js)
  message(FATAL_ERROR "run `npm ci` for web/package.json into ${CMAKE_BINARY_DIR}/npm (scripts/web.sh does)")
endif()
# Only the modules web/crypto.mjs imports, and what they import in turn, go into the page.
set(TL_NOBLE_ciphers aes.js _polyval.js utils.js LICENSE)
set(TL_NOBLE_hashes pbkdf2.js hmac.js sha2.js _md.js _u64.js utils.js LICENSE)
foreach(pkg ciphers hashes)
  set(files "")
  foreach(f ${TL_NOBLE_${pkg}})
    list(APPEND files ${TL_WEB_NODE_MODULES}/@noble/${pkg}/${f})
  endforeach()
  file(REMOVE_RECURSE ${CMAKE_BINARY_DIR}/lib/noble/${pkg})
  file(COPY ${files} DESTINATION ${CMAKE_BINARY_DIR}/lib/noble/${pkg})
endforeach()
configure_file(web/crypto.mjs ${CMAKE_BINARY_DIR}/crypto.mjs COPYONLY)
configure_file(web/run-node.mjs ${CMAKE_BINARY_DIR}/run-node.mjs COPYONLY)

find_program(NODE node REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
# Debian's python3-brotli belongs to the system interpreter, which a python3 earlier on the
# PATH may not see; the page's compressor and the server's test need it.
execute_process(COMMAND ${Python3_EXECUTABLE} -c "import brotli" RESULT_VARIABLE no_brotli OUTPUT_QUIET ERROR_QUIET)
set(TL_WEB_BROTLI_PYTHON ${Python3_EXECUTABLE})
if(no_brotli AND EXISTS /usr/bin/python3)
  execute_process(COMMAND /usr/bin/python3 -c "import brotli" RESULT_VARIABLE no_brotli OUTPUT_QUIET ERROR_QUIET)
  set(TL_WEB_BROTLI_PYTHON /usr/bin/python3)
endif()
if(no_brotli)
  message(FATAL_ERROR "python3's brotli module is missing (Debian: python3-brotli; scripts/web.sh installs it)")
endif()

add_library(tl_web_options INTERFACE)
target_include_directories(tl_web_options INTERFACE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/src)
target_include_directories(tl_web_options SYSTEM INTERFACE ${TL_WEB_SYSINC})
target_link_libraries(tl_web_options INTERFACE tl_options)
# The data layer reports refused files by exception; emscripten only catches them when asked.
target_compile_options(tl_web_options INTERFACE -fexceptions)
# This clang finds coroutines only through <experimental/coroutine> and warns that it will not
# in a later release; nothing to be done here about that.
target_compile_options(tl_web_options INTERFACE -Wno-deprecated-experimental-coroutine)
# clang notices fields the desktop compiler does not; they stay warnings here, not failures.
target_compile_options(tl_web_options INTERFACE -Wno-error=unused-private-field)
target_link_options(tl_web_options INTERFACE -fexceptions)

# The data layer without the engine, as the desktop's tools have it.
file(GLOB_RECURSE TL_WEB_DATA_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/data/*.cpp
     ${CMAKE_SOURCE_DIR}/src/session/*.cpp)
list(REMOVE_ITEM TL_WEB_DATA_SOURCES ${CMAKE_SOURCE_DIR}/src/data/storage/Crypto.cpp
                                     ${CMAKE_SOURCE_DIR}/src/data/env/DataEnvEngine.cpp)
add_library(tl_datacore STATIC ${TL_WEB_DATA_SOURCES} ${CMAKE_SOURCE_DIR}/tools/stringtable/StandaloneEnv.cpp
            ${CMAKE_SOURCE_DIR}/engine/core/Assert.cpp ${CMAKE_SOURCE_DIR}/engine/core/Log.cpp)
target_link_libraries(tl_datacore PUBLIC tl_web_options)

# Tools run under node straight on the machine's files, for the tests.
# Every program is a factory (MODULARIZE) that the page or run-node.mjs starts with its settings.
set(TL_WEB_NODE_TOOL_FLAGS -sNODERAWFS=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1
    -sMODULARIZE=1 "-sEXPORTED_RUNTIME_METHODS=[\"callMain\"]")
add_executable(tl_savetool tools/savetool/main.cpp)
target_link_libraries(tl_savetool PRIVATE tl_datacore)
target_link_options(tl_savetool PRIVATE ${TL_WEB_NODE_TOOL_FLAGS})
set_target_properties(tl_savetool PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

enable_testing()
include(web/tests.cmake)

# --- The game ---------------------------------------------------------------------------
# The string-sheet compiler writes where Japanese and Chinese lines may break, by ICU's rules;
# ICU is this machine's, not the page's, so the compiler is built for this machine, from the
# same sources as the desktop's, and gives the page the very table the desktop reads.
include(ExternalProject)
set(TL_HOST_STRINGTABLE ${CMAKE_BINARY_DIR}/host-stringtable/tl_stringtable)
ExternalProject_Add(host_stringtable
  SOURCE_DIR ${CMAKE_SOURCE_DIR}/tools/stringtable/host
  BINARY_DIR ${CMAKE_BINARY_DIR}/host-stringtable
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DTL_SOURCE_DIR=${CMAKE_SOURCE_DIR}
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON  # its sources live outside its folder, so let its own build decide
  BUILD_BYPRODUCTS ${TL_HOST_STRINGTABLE})

# What the page loads into its file system: the assets (the string table compiled here), and
# the fonts cut to the characters the game can show.
set(TL_WEB_BUNDLE ${CMAKE_BINARY_DIR}/bundle)
set(TL_WEB_TABLE ${TL_WEB_BUNDLE}/Table/StringTable.bytes)
add_custom_command(OUTPUT ${TL_WEB_TABLE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TL_WEB_BUNDLE}/Table
  COMMAND ${TL_HOST_STRINGTABLE} ${CMAKE_SOURCE_DIR}/assets/Table/StringTable.tsv ${TL_WEB_TABLE}
  DEPENDS host_stringtable ${TL_HOST_STRINGTABLE} ${CMAKE_SOURCE_DIR}/assets/Table/StringTable.tsv
  COMMENT "Compiling the string table" VERBATIM)

find_program(PYFTSUBSET pyftsubset REQUIRED)
set(TL_CJK_DIR /usr/share/fonts/opentype/noto CACHE PATH "Where Debian's fonts-noto-cjk keeps its collections")
file(GLOB_RECURSE TL_WEB_TEXT_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h)
set(TL_WEB_CHARS ${CMAKE_BINARY_DIR}/font-chars.txt)
add_custom_command(OUTPUT ${TL_WEB_CHARS}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/web/subset_chars.py ${TL_WEB_CHARS}
          ${CMAKE_SOURCE_DIR}/assets/Table/StringTable.tsv ${CMAKE_SOURCE_DIR}/src
  DEPENDS ${CMAKE_SOURCE_DIR}/web/subset_chars.py ${CMAKE_SOURCE_DIR}/assets/Table/StringTable.tsv
          ${TL_WEB_TEXT_SOURCES}
  COMMENT "Collecting the characters the game shows" VERBATIM)
# The faces the game picks by language (the collection's face numbers: JP 0, KR 1, SC 2); a
# Traditional Chinese player gets the Korean face, which covers every text of the table. They
# are files of the page beside the bundle, not in it: the page sends the player's language's
# face only, and fetches another when the game asks for it (web/fonts.mjs).
set(TL_WEB_FONT_DIR ${CMAKE_BINARY_DIR}/fonts)
set(TL_WEB_FONTS "")
foreach(face "KR;1" "JP;0" "SC;2")
  list(GET face 0 tag)
  list(GET face 1 index)
  foreach(weight Regular Bold)
    set(out ${TL_WEB_FONT_DIR}/NotoSansCJK${tag}-${weight}.otf)
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${TL_WEB_FONT_DIR}
      COMMAND ${PYFTSUBSET} ${TL_CJK_DIR}/NotoSansCJK-${weight}.ttc --font-number=${index}
              --text-file=${TL_WEB_CHARS} --no-hinting --output-file=${out}
      DEPENDS ${TL_WEB_CHARS} ${TL_CJK_DIR}/NotoSansCJK-${weight}.ttc
      COMMENT "Cutting Noto Sans CJK ${tag} ${weight} to the game's characters" VERBATIM)
    list(APPEND TL_WEB_FONTS ${out})
  endforeach()
endforeach()
# The sounds, encoded as Ogg by the synthesiser built for this machine, like the string table.
set(TL_HOST_SYNTH ${CMAKE_BINARY_DIR}/host-synth/tl_synth)
ExternalProject_Add(host_synth
  SOURCE_DIR ${CMAKE_SOURCE_DIR}/tools/synth/host
  BINARY_DIR ${CMAKE_BINARY_DIR}/host-synth
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${TL_HOST_SYNTH})
include(cmake/Sounds.cmake)
tl_add_sounds(web_sounds ${TL_HOST_SYNTH} "host_synth;${TL_HOST_SYNTH}" ${TL_WEB_BUNDLE})
add_custom_target(web_bundle DEPENDS ${TL_WEB_TABLE} ${TL_WEB_FONTS} web_sounds)

set(TL_WEB_DESKTOP_ONLY
  ${CMAKE_SOURCE_DIR}/engine/audio/SdlAudioDevice.cpp
  ${CMAKE_SOURCE_DIR}/engine/text/Font.cpp
  ${CMAKE_SOURCE_DIR}/engine/text/FontLocator.cpp
  ${CMAKE_SOURCE_DIR}/src/data/storage/Crypto.cpp
  ${CMAKE_SOURCE_DIR}/src/services/cloud/CloudDatabase.cpp
  ${CMAKE_SOURCE_DIR}/src/main.cpp)
file(GLOB_RECURSE TL_WEB_ENGINE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/engine/*.cpp)
list(FILTER TL_WEB_ENGINE_SOURCES EXCLUDE REGEX "/platform/sdl/")
file(GLOB_RECURSE TL_WEB_GAME_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp)
list(REMOVE_ITEM TL_WEB_ENGINE_SOURCES ${TL_WEB_DESKTOP_ONLY})
list(REMOVE_ITEM TL_WEB_GAME_SOURCES ${TL_WEB_DESKTOP_ONLY})

# The save key is derived ahead on a thread, and the sounds are decoded on others (the
# simulated advert network has none here: it raises its events on the main thread, which must
# never wait); a page can only start threads from workers it made before the game began, so the
# pool holds a few.
set(TL_WEB_THREADS -pthread)
add_library(engine STATIC ${TL_WEB_ENGINE_SOURCES} web/StbImplementations.cpp)
target_link_libraries(engine PUBLIC tl_web_options)
target_compile_options(engine PUBLIC ${TL_WEB_THREADS})
target_compile_definitions(engine PUBLIC TL_DEFAULT_ASSET_DIR="/assets")
# EM_ASM names its arguments $0, $1, ..., which the pedantic warnings take for identifiers.
set_source_files_properties(src/data/storage/web/CryptoWeb.cpp src/data/progress/web/PageSaveImport.cpp
                            engine/audio/web/OpenAlAudioDevice.cpp engine/platform/web/WebPlatform.cpp
                            engine/text/web/FontLocatorWeb.cpp
                            PROPERTIES COMPILE_OPTIONS -Wno-dollar-in-identifier-extension)
# Their code is theirs; our warning flags are for ours.
set_source_files_properties(web/StbImplementations.cpp PROPERTIES COMPILE_OPTIONS -w)
add_library(turbolanes_game STATIC ${TL_WEB_GAME_SOURCES})
target_link_libraries(turbolanes_game PUBLIC engine)
tl_unity(engine)
tl_unity(turbolanes_game)
tl_unity_alone_in(${CMAKE_SOURCE_DIR})

# Every asset folder but the string table's and the sounds', whose files come from the bundle above.
# (SHELL: keeps CMake from folding the repeated flags into one.)
file(GLOB TL_WEB_ASSET_DIRS LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set(TL_WEB_PRELOAD "SHELL:--preload-file ${TL_WEB_BUNDLE}@/assets" "SHELL:--exclude-file *README.txt")
foreach(dir ${TL_WEB_ASSET_DIRS})
  get_filename_component(name ${dir} NAME)
  if(IS_DIRECTORY ${dir} AND NOT name MATCHES "^(Table|Sound|sound)$")
    list(APPEND TL_WEB_PRELOAD "SHELL:--preload-file ${dir}@/assets/${name}")
  endif()
endforeach()
add_executable(turbolanes src/main.cpp)
target_link_libraries(turbolanes PRIVATE turbolanes_game)
add_dependencies(turbolanes web_bundle)
target_compile_definitions(turbolanes PRIVATE TL_HAVE_WEB_PLATFORM=1)
include(cmake/Version.cmake)
target_link_options(turbolanes PRIVATE
  "LINKER:--whole-archive" "$<TARGET_FILE:turbolanes_game>" "LINKER:--no-whole-archive"
  ${TL_WEB_THREADS} -sPTHREAD_POOL_SIZE=4
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -lopenal -lidbfs.js
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  "-sEXPORTED_FUNCTIONS=[\"_main\",\"_malloc\",\"_free\"]"
  -sINVOKE_RUN=0 -sEXIT_RUNTIME=0 -sMODULARIZE=1 -sEXPORT_NAME=createTurboLanes "-sEXPORTED_RUNTIME_METHODS=[\"callMain\",\"FS\",\"IDBFS\"]"
  ${TL_WEB_PRELOAD})
set_target_properties(turbolanes PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
foreach(f index.html page.js fonts.mjs storage.mjs offline.mjs key-worker.js manifest.webmanifest serve.py)
  configure_file(web/${f} ${CMAKE_BINARY_DIR}/${f} COPYONLY)
endforeach()
# The page's layout, words, loading bar, sound card and file hand-over.
foreach(f phone.css words.mjs loader.js start-card.js host-files.js)
  configure_file(web/${f} ${CMAKE_BINARY_DIR}/${f} COPYONLY)
endforeach()
add_custom_command(TARGET turbolanes POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DDIR=${CMAKE_BINARY_DIR} -P ${CMAKE_SOURCE_DIR}/web/sizes.cmake VERBATIM)
# The page's icon, drawn by the desktop's icon tool, built here for node.
add_executable(tl_icon tools/icon/main.cpp web/StbImplementations.cpp)
target_link_libraries(tl_icon PRIVATE tl_web_options)
target_link_options(tl_icon PRIVATE ${TL_WEB_NODE_TOOL_FLAGS})
set_target_properties(tl_icon PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/icon.png
  COMMAND ${NODE} ${CMAKE_BINARY_DIR}/run-node.mjs $<TARGET_FILE:tl_icon> ${CMAKE_BINARY_DIR}/icon-sizes turbolanes 64
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/icon-sizes/64x64/apps/turbolanes.png ${CMAKE_BINARY_DIR}/icon.png
  DEPENDS tl_icon COMMENT "Drawing the page's icon" VERBATIM)
add_custom_target(web_icon ALL DEPENDS ${CMAKE_BINARY_DIR}/icon.png)

# The installed app's icons: the same picture, and a full-bleed one for launchers that cut
# their own shape (maskable).
set(TL_WEB_APP_ICONS "")
foreach(kind icon maskable)
  set(flag "")
  if(kind STREQUAL "maskable")
    set(flag --maskable)
  endif()
  set(drawn ${CMAKE_BINARY_DIR}/icon-sizes-${kind})
  set(outputs ${CMAKE_BINARY_DIR}/icons/${kind}-192.png ${CMAKE_BINARY_DIR}/icons/${kind}-512.png)
  add_custom_command(OUTPUT ${outputs}
    COMMAND ${NODE} ${CMAKE_BINARY_DIR}/run-node.mjs $<TARGET_FILE:tl_icon> ${flag} ${drawn} turbolanes 192 512
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons
    COMMAND ${CMAKE_COMMAND} -E copy ${drawn}/192x192/apps/turbolanes.png ${CMAKE_BINARY_DIR}/icons/${kind}-192.png
    COMMAND ${CMAKE_COMMAND} -E copy ${drawn}/512x512/apps/turbolanes.png ${CMAKE_BINARY_DIR}/icons/${kind}-512.png
    DEPENDS tl_icon COMMENT "Drawing the app's ${kind} icons" VERBATIM)
  list(APPEND TL_WEB_APP_ICONS ${outputs})
endforeach()

# The service worker keeps these (and the script libraries under lib/) for an offline start.
set(TL_WEB_PAGE_FILES index.html page.js fonts.mjs storage.mjs offline.mjs key-worker.js crypto.mjs manifest.webmanifest
    phone.css words.mjs loader.js start-card.js host-files.js turbolanes.sizes.json
    icon.png icons/icon-192.png icons/icon-512.png icons/maskable-192.png icons/maskable-512.png
    turbolanes.js turbolanes.wasm turbolanes.data turbolanes.worker.js
    # Every language's face, so an offline start can change language; the start face is the
    # page's own download already and only revalidates.
    fonts/NotoSansCJKKR-Regular.otf fonts/NotoSansCJKKR-Bold.otf fonts/NotoSansCJKJP-Regular.otf
    fonts/NotoSansCJKJP-Bold.otf fonts/NotoSansCJKSC-Regular.otf fonts/NotoSansCJKSC-Bold.otf)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/sw.js
  COMMAND ${CMAKE_COMMAND} -DDIR=${CMAKE_BINARY_DIR} "-DFILES=${TL_WEB_PAGE_FILES}"
          -DTEMPLATE=${CMAKE_SOURCE_DIR}/web/sw.js.in -DOUT=${CMAKE_BINARY_DIR}/sw.js
          -P ${CMAKE_SOURCE_DIR}/web/write_sw.cmake
  DEPENDS turbolanes ${CMAKE_BINARY_DIR}/icon.png ${TL_WEB_APP_ICONS} ${TL_WEB_FONTS} ${CMAKE_SOURCE_DIR}/web/sw.js.in
          ${CMAKE_SOURCE_DIR}/web/write_sw.cmake ${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_SOURCE_DIR}/web/page.js ${CMAKE_SOURCE_DIR}/web/fonts.mjs
          ${CMAKE_SOURCE_DIR}/web/storage.mjs ${CMAKE_SOURCE_DIR}/web/offline.mjs ${CMAKE_SOURCE_DIR}/web/key-worker.js
          ${CMAKE_SOURCE_DIR}/web/crypto.mjs ${CMAKE_SOURCE_DIR}/web/manifest.webmanifest
          ${CMAKE_SOURCE_DIR}/web/phone.css ${CMAKE_SOURCE_DIR}/web/words.mjs ${CMAKE_SOURCE_DIR}/web/loader.js
          ${CMAKE_SOURCE_DIR}/web/start-card.js ${CMAKE_SOURCE_DIR}/web/host-files.js
  COMMENT "Writing the page's service worker" VERBATIM)
add_custom_target(web_service_worker ALL DEPENDS ${CMAKE_BINARY_DIR}/sw.js)

# Every file of the page also as brotli and gzip, made once here rather than per request.
add_custom_target(web_precompressed ALL
  COMMAND ${TL_WEB_BROTLI_PYTHON} ${CMAKE_SOURCE_DIR}/web/precompress.py ${CMAKE_BINARY_DIR}
          *.html *.css turbolanes.sizes.json *.js *.mjs *.wasm *.data *.webmanifest *.png lib fonts
  COMMENT "Compressing the page's files" VERBATIM)
add_dependencies(web_precompressed turbolanes web_icon web_bundle web_service_worker)
