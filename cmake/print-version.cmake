# Prints the version that a configured build gives its packages, for scripts
# that name the packages:
#   cmake -D config=BUILD/CPackConfig.cmake -P cmake/print-version.cmake
include(${config})
execute_process(COMMAND ${CMAKE_COMMAND} -E echo ${CPACK_PACKAGE_VERSION})
