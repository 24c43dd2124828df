# Read by CPack before it makes each package (CPACK_PROJECT_CONFIG_FILE): every
# time in the packages comes from SOURCE_DATE_EPOCH, so that the same sources
# make the same files, byte for byte, in any folder and at any time. Unless
# the environment gives it, it is the time of the last commit, or, outside a
# git checkout, the time of the top CMakeLists.txt.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(source "${CPACK_FRUITSALAD_SOURCE_DIR}")
  execute_process(
    COMMAND git -c "safe.directory=${source}" log -1 --format=%ct
    WORKING_DIRECTORY "${source}"
    OUTPUT_VARIABLE epoch
    OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE failed
    ERROR_QUIET)
  if(failed OR NOT epoch MATCHES "^[0-9]+$")
    file(TIMESTAMP "${source}/CMakeLists.txt" epoch "%s" UTC)
  endif()
  set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
endif()
