# Run by CPack after it makes the packages (CPACK_POST_BUILD_SCRIPTS), so that
# what a package holds does not depend on the machine that made it:
# - CPack gives the members of a .deb's ar archive the modes of the files it
#   wrote them from, which follow the umask (rw-r--r-- under 022, rw-rw-r--
#   under 002). They are put back in the same order in ar's deterministic
#   mode: mode 644, owner 0 and time 0.
# - CPack puts the files of a tarball or a zip in the order the folder it
#   packs lists them, which is the file system's. They are put back in the
#   order of their names, with modes 755 (programs and folders) or 644 and
#   every time SOURCE_DATE_EPOCH (see reproducible.cmake); a tarball's owner
#   is root. A zip keeps its times as local times too: they are written in
#   UTC. (A zip also records the uid and gid of whoever builds it, as CPack's
#   own did: 0 when root builds it, as CI does.)

# Extracts the archive into the folder and sets each mode to 755 or 644.
function(extract archive folder)
  file(REMOVE_RECURSE "${folder}")
  file(MAKE_DIRECTORY "${folder}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf "${archive}" WORKING_DIRECTORY "${folder}"
                  COMMAND_ERROR_IS_FATAL ANY)
  file(GLOB_RECURSE entries LIST_DIRECTORIES true "${folder}/*")
  foreach(entry IN LISTS entries)
    if(IS_DIRECTORY "${entry}" OR IS_SYMLINK "${entry}")
      if(NOT IS_SYMLINK "${entry}")
        file(CHMOD "${entry}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                                          GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
      endif()
      continue()
    endif()
    execute_process(COMMAND test -x "${entry}" RESULT_VARIABLE not_a_program)
    if(not_a_program)
      file(CHMOD "${entry}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    else()
      file(CHMOD "${entry}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                                        GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    endif()
  endforeach()
endfunction()

if(NOT "$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
  message(FATAL_ERROR "SOURCE_DATE_EPOCH is not set: reproducible.cmake sets it")
endif()

foreach(package IN LISTS CPACK_PACKAGE_FILES)
  set(members "${package}.members")
  if(package MATCHES "\\.deb$")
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
  elseif(package MATCHES "\\.tar\\.gz$")
    extract("${package}" "${members}")
    file(GLOB tops RELATIVE "${members}" "${members}/*")
    file(REMOVE "${package}")
    execute_process(
      COMMAND tar --create --sort=name --format=gnu --owner=root:0 --group=root:0
              "--mtime=@$ENV{SOURCE_DATE_EPOCH}" --file=- ${tops}
      COMMAND gzip -9n
      WORKING_DIRECTORY "${members}"
      OUTPUT_FILE "${package}"
      COMMAND_ERROR_IS_FATAL ANY)
  elseif(package MATCHES "\\.zip$")
    extract("${package}" "${members}")
    file(GLOB_RECURSE files RELATIVE "${members}" "${members}/*")  # files only, no folders
    list(SORT files)
    file(REMOVE "${package}")
    set(ENV{TZ} UTC)
    execute_process(  # every time from SOURCE_DATE_EPOCH, which it inherits
      COMMAND ${CMAKE_COMMAND} -E tar cf "${package}" --format=zip -- ${files}
      WORKING_DIRECTORY "${members}"
      COMMAND_ERROR_IS_FATAL ANY)
  else()
    continue()
  endif()
  file(REMOVE_RECURSE "${members}")
endforeach()
