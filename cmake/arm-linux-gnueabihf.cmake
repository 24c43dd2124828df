# Cross-compiles for 32-bit ARM Linux with hardware floating point (armhf)
# with Debian's g++-arm-linux-gnueabihf, and runs what it makes under qemu-arm.
set(cross_triple arm-linux-gnueabihf)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(FRUITSALAD_QEMU qemu-arm)
set(FRUITSALAD_PACKAGE_SYSTEM linux-armhf)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
