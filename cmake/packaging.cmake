# Release packages, made by CPack: a Debian package and a tarball on Linux
# (the package workflow preset), a zip of the program, the README and the
# licence for Windows (the windows workflow preset), and a tarball of the
# program, its manual, the README and the licence for each ARM build (the
# arm64 and armhf workflow presets). Each comes out the same,
# byte for byte, from the same sources (see reproducible.cmake).
set(CPACK_PACKAGE_NAME fruitsalad)
set(CPACK_PACKAGE_VENDOR "The fruitsalad developers")
set(CPACK_PACKAGE_CONTACT "The fruitsalad developers <fruitsalad@users.noreply.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "counting-out game on a circle of 54 fruits")
set(CPACK_PACKAGE_DESCRIPTION
    "An interactive console game: it shows a catalogue of 54 fruits, asks for a
step and a fruit to start with, then takes the fruits out of the circle one by
one, every step-th one still in it, announcing each as added to a salad, and
names the one taken last.")
set(CPACK_STRIP_FILES ON)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/reproducible.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/archive-members.cmake)
set(CPACK_FRUITSALAD_SOURCE_DIR ${PROJECT_SOURCE_DIR})

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME fruitsalad-${PROJECT_VERSION}-win64)
  install(FILES README.md LICENSE DESTINATION .)
elseif(FRUITSALAD_PACKAGE_SYSTEM)  # a cross build for another processor: a tarball alone
  set(CPACK_GENERATOR TGZ)
  set(CPACK_PACKAGE_FILE_NAME fruitsalad-${PROJECT_VERSION}-${FRUITSALAD_PACKAGE_SYSTEM})
  install(FILES README.md LICENSE DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/fruitsalad)
else()
  set(CPACK_GENERATOR DEB TGZ)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # fruitsalad_<version>_amd64.deb
  set(CPACK_DEBIAN_PACKAGE_SECTION games)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)  # dependencies worked out by dpkg-shlibdeps
  set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

  # Where Debian expects them: the copyright file, and the changelog compressed.
  add_custom_command(
    OUTPUT changelog.gz
    COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/doc/changelog > changelog.gz
    DEPENDS ${PROJECT_SOURCE_DIR}/doc/changelog)
  add_custom_target(changelog ALL DEPENDS changelog.gz)
  install(FILES doc/copyright ${PROJECT_BINARY_DIR}/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/fruitsalad)
endif()

include(CPack)
