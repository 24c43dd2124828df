# Cross-compiles for 32-bit ARM Linux with hardware floating point (armhf)
# with Debian's g++-arm-linux-gnueabihf. The build runs what it makes, tests
# included, under qemu-user (see qemu-run.in).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_C_COMPILER arm-linux-gnueabihf-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabihf-g++)
set(CMAKE_FIND_ROOT_PATH /usr/arm-linux-gnueabihf)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(FRUITSALAD_QEMU qemu-arm)  # the emulator, given the root above for libraries
set(FRUITSALAD_PACKAGE_SYSTEM linux-armhf)
