# What runs this build's programs here when they are made for another
# platform, tests included: wine for Windows, qemu-user for another
# processor, node for WebAssembly. Each is set up the same way: the tool it
# needs is found (or the configure stops, naming the Debian package), a
# launcher is made in the build folder from its template here (executable in
# the repository, and configure_file keeps the mode), and the launcher becomes
# CMAKE_CROSSCOMPILING_EMULATOR, which CMake puts in front of the build's test
# commands.
#   fruitsalad_emulator(LAUNCHER TOOL variable NAMES name... [PATHS folder...]
#                       PACKAGE debian-package)
# The launcher's template is cmake/LAUNCHER.in; it may name the tool as
# @variable@, and any variable set before the call.
function(fruitsalad_emulator launcher)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "TOOL;PACKAGE" "NAMES;PATHS")
  find_program(${arg_TOOL} NAMES ${arg_NAMES} PATHS ${arg_PATHS})
  if(NOT ${arg_TOOL})
    list(GET arg_NAMES 0 tool)
    message(FATAL_ERROR "Running the ${CMAKE_SYSTEM_NAME} ${CMAKE_SYSTEM_PROCESSOR} build here "
                        "needs ${tool} (Debian: apt-get install ${arg_PACKAGE}).")
  endif()
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/${launcher}.in
                 ${PROJECT_BINARY_DIR}/${launcher} @ONLY)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_BINARY_DIR}/${launcher} PARENT_SCOPE)
endfunction()

# An emulator given on the command line is kept. (Emscripten's platform file
# names node itself, which node-run replaces.)
if(NOT CMAKE_CROSSCOMPILING OR (CMAKE_CROSSCOMPILING_EMULATOR AND NOT EMSCRIPTEN))
  return()
endif()
if(WIN32)
  set(WINE_PREFIX ${PROJECT_BINARY_DIR}/wine)  # the build's own
  fruitsalad_emulator(wine-run TOOL WINE_LOADER NAMES wine64 wine PATHS /usr/lib/wine
                      PACKAGE wine64)
elseif(EMSCRIPTEN)
  fruitsalad_emulator(node-run TOOL NODE NAMES node nodejs PACKAGE nodejs)
elseif(FRUITSALAD_QEMU)  # named by the toolchain file
  list(GET CMAKE_FIND_ROOT_PATH 0 QEMU_ROOT)  # where the target's libraries are
  fruitsalad_emulator(qemu-run TOOL QEMU NAMES ${FRUITSALAD_QEMU} PACKAGE qemu-user)
endif()
