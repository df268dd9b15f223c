# Debian's hardening flags, as dpkg-buildflags gives them with every feature
# on: fortified string and memory calls, the strong stack protector, format
# checks, RELRO with BIND_NOW, and PIE (the compiler's default here). A
# packager's DEB_BUILD_MAINT_OPTIONS and DEB_*FLAGS_* variables apply as for
# any Debian package. The build type still decides optimisation and debug
# information, so the -O and -g flags among them are left out.
option(QUIRADEL_HARDENING "Build with Debian's hardening flags (dpkg-buildflags)" ON)

# The sanitizers and libFuzzer bring checks of their own, which fortified
# calls would hide from them.
if(NOT QUIRADEL_HARDENING OR QUIRADEL_SANITIZE OR QUIRADEL_FUZZ)
  return()
endif()
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT DPKG_BUILDFLAGS)
  message(WARNING "dpkg-buildflags (dpkg-dev) is not installed: building without Debian's hardening flags")
  return()
endif()

if(DEFINED ENV{DEB_BUILD_MAINT_OPTIONS})
  set(maint_options "$ENV{DEB_BUILD_MAINT_OPTIONS}")
else()
  set(maint_options hardening=+all)
endif()

function(quiradel_buildflags kind out)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env "DEB_BUILD_MAINT_OPTIONS=${maint_options}" ${DPKG_BUILDFLAGS} --get ${kind}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  list(FILTER flags EXCLUDE REGEX "^-(O.*|g.*)$")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

quiradel_buildflags(CPPFLAGS cpp_flags)
quiradel_buildflags(CFLAGS c_flags)
quiradel_buildflags(CXXFLAGS cxx_flags)
quiradel_buildflags(LDFLAGS ld_flags)

# Fortifying needs an optimising build; at -O0 glibc only warns about it.
foreach(flag ${cpp_flags})
  add_compile_options("$<$<NOT:$<CONFIG:Debug>>:${flag}>")
endforeach()
foreach(flag ${c_flags})
  add_compile_options("$<$<COMPILE_LANGUAGE:C>:${flag}>")
endforeach()
foreach(flag ${cxx_flags})
  add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:${flag}>")
endforeach()
add_link_options(${ld_flags})
list(JOIN cpp_flags " " shown)
list(JOIN cxx_flags " " shown_cxx)
list(JOIN ld_flags " " shown_ld)
message(STATUS "Debian's hardening flags: ${shown} ${shown_cxx} ${shown_ld}")
