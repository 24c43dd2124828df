# Compiles to WebAssembly with Debian's emscripten (em++), for a web page and
# for node. Its JavaScript optimizer needs the acorn parser that Debian keeps
# among node's shared modules, so every link is run with NODE_PATH set.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
