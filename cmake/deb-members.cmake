# Run by CPack after it makes the packages (CPACK_POST_BUILD_SCRIPTS). CPack
# gives the members of a .deb's ar archive the modes of the files it wrote
# them from, which follow the umask (rw-r--r-- under 022, rw-rw-r-- under
# 002). The members are put back in the same order in ar's deterministic
# mode: mode 644, owner 0 and time 0, whatever the umask and the user.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.deb$")
    continue()
  endif()
  set(members "${package}.members")
  file(REMOVE_RECURSE "${members}")
  file(MAKE_DIRECTORY "${members}")
  execute_process(COMMAND ar t "${package}" OUTPUT_VARIABLE names COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX REPLACE "\n$" "" names "${names}")
  string(REPLACE "\n" ";" names "${names}")
  execute_process(COMMAND ar x "${package}" WORKING_DIRECTORY "${members}"
                  COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE "${package}")
  execute_process(COMMAND ar rcD "${package}" ${names} WORKING_DIRECTORY "${members}"
                  COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE "${members}")
endforeach()
