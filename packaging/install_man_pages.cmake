# Runs at install time, inside the install script: the man pages name the data
# and program folders, which depend on the prefix the tree is installed under,
# known only now (cmake --install --prefix, or /usr when CPack makes the
# Debian package from the same build). Each page is written with those folders
# filled in, compressed as Debian keeps them (no name or time in the header),
# and installed like any other file.
#   quiradel_man_pages  the page templates, NAME.SECTION.in
#   quiradel_data_dir, quiradel_program_dir, quiradel_man_dir  relative to the prefix
#   quiradel_version, quiradel_gzip
set(QUIRADEL_FULL_DATA_DIR ${CMAKE_INSTALL_PREFIX}/${quiradel_data_dir})
set(QUIRADEL_FULL_PROGRAM_DIR ${CMAKE_INSTALL_PREFIX}/${quiradel_program_dir})
set(PROJECT_VERSION ${quiradel_version})

# Outside the build tree, which an install as root would leave files of root's in.
if(DEFINED ENV{TMPDIR})
  set(scratch $ENV{TMPDIR})
else()
  set(scratch /tmp)
endif()
string(RANDOM LENGTH 12 token)
set(scratch ${scratch}/quiradel-man-${token})

foreach(template ${quiradel_man_pages})
  get_filename_component(page ${template} NAME)
  string(REGEX REPLACE "\\.in$" "" page ${page})
  string(REGEX REPLACE ".*\\." "" section ${page})
  configure_file(${template} ${scratch}/${page} @ONLY)
  execute_process(COMMAND ${quiradel_gzip} -9n ${scratch}/${page} COMMAND_ERROR_IS_FATAL ANY)
  file(INSTALL DESTINATION ${CMAKE_INSTALL_PREFIX}/${quiradel_man_dir}/man${section} TYPE FILE
    FILES ${scratch}/${page}.gz)
endforeach()
file(REMOVE_RECURSE ${scratch})
