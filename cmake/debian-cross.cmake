# What the toolchain files for Debian's Linux cross compilers share. The file
# that includes this one sets, before it:
#   cross_triple               the compilers' prefix and the cross root's name
#   CMAKE_SYSTEM_PROCESSOR     the target processor
#   FRUITSALAD_QEMU            the qemu-user that runs the target's programs
#   FRUITSALAD_PACKAGE_SYSTEM  the system named in the tarball's name
# The build runs what it makes, tests included, under that qemu, which finds
# the target's shared libraries under the cross root (see qemu-run.in).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${cross_triple}-gcc)
set(CMAKE_CXX_COMPILER ${cross_triple}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${cross_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
