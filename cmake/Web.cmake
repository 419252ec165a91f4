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
foreach(pkg ciphers hashes)
  file(GLOB js ${TL_WEB_NODE_MODULES}/@noble/${pkg}/*.js)
  file(COPY ${js} ${TL_WEB_NODE_MODULES}/@noble/${pkg}/LICENSE DESTINATION ${CMAKE_BINARY_DIR}/lib/noble/${pkg})
endforeach()
configure_file(web/crypto.mjs ${CMAKE_BINARY_DIR}/crypto.mjs COPYONLY)
configure_file(web/run-node.mjs ${CMAKE_BINARY_DIR}/run-node.mjs COPYONLY)

add_library(tl_web_options INTERFACE)
target_include_directories(tl_web_options INTERFACE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/src)
target_include_directories(tl_web_options SYSTEM INTERFACE ${TL_WEB_SYSINC})
target_link_libraries(tl_web_options INTERFACE tl_options)
# The data layer reports refused files by exception; emscripten only catches them when asked.
target_compile_options(tl_web_options INTERFACE -fexceptions)
target_link_options(tl_web_options INTERFACE -fexceptions)

# The data layer without the engine, as the desktop's tools have it.
file(GLOB_RECURSE TL_WEB_DATA_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/data/*.cpp)
list(REMOVE_ITEM TL_WEB_DATA_SOURCES ${CMAKE_SOURCE_DIR}/src/data/storage/Crypto.cpp
                                     ${CMAKE_SOURCE_DIR}/src/data/env/DataEnvEngine.cpp)
add_library(tl_datacore STATIC ${TL_WEB_DATA_SOURCES} ${CMAKE_SOURCE_DIR}/tools/stringtable/StandaloneEnv.cpp)
target_link_libraries(tl_datacore PUBLIC tl_web_options)

# Tools run under node straight on the machine's files, for the tests.
set(TL_WEB_NODE_TOOL_FLAGS -sNODERAWFS=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)
add_executable(tl_savetool tools/savetool/main.cpp)
target_link_libraries(tl_savetool PRIVATE tl_datacore)
target_link_options(tl_savetool PRIVATE ${TL_WEB_NODE_TOOL_FLAGS})
set_target_properties(tl_savetool PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

enable_testing()
include(web/tests.cmake)
