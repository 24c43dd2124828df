# Cross-compiles for 64-bit ARM Linux (arm64) with Debian's
# g++-aarch64-linux-gnu. The build runs what it makes, tests included, under
# qemu-user (see qemu-run.in).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(FRUITSALAD_QEMU qemu-aarch64)  # the emulator, given the root above for libraries
set(FRUITSALAD_PACKAGE_SYSTEM linux-arm64)
