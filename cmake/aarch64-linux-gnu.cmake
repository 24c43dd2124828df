# Cross-compiles for 64-bit ARM Linux (arm64) with Debian's
# g++-aarch64-linux-gnu, and runs what it makes under qemu-aarch64.
set(cross_triple aarch64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(FRUITSALAD_QEMU qemu-aarch64)
set(FRUITSALAD_PACKAGE_SYSTEM linux-arm64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
