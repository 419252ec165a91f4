# Writes the byte sizes of the page's big files as JSON, for its progress bar (web/loader.js):
#   cmake -DDIR=<build folder> -P sizes.cmake
set(entries "")
foreach(name turbolanes.wasm turbolanes.data)
  file(SIZE ${DIR}/${name} bytes)
  list(APPEND entries "\"${name}\": ${bytes}")
endforeach()
list(JOIN entries ", " body)
file(WRITE ${DIR}/turbolanes.sizes.json "{${body}}\n")
