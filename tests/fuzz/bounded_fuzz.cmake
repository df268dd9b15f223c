# A bounded fuzzing run of each target in every build, whatever its compiler:
# when clang++ (with its libFuzzer runtime) is installed, the targets are
# built with it beside the normal build, and CTest lets each one run for
# QUIRADEL_FUZZ_SECONDS from the corpus in the tree. New inputs go to a
# scratch directory; a crash fails the test and leaves its input in
# tests/fuzz/artifacts/ of the build, to be made a corpus file with its fix.
# Without clang++ the tests are reported as skipped.
set(QUIRADEL_FUZZ_SECONDS 30 CACHE STRING "Seconds of fuzzing per target in the test suite")
find_program(QUIRADEL_FUZZ_CLANG NAMES clang++ clang++-14 clang++-15 clang++-16)

set(fuzz_out ${CMAKE_CURRENT_BINARY_DIR}/bounded)
file(MAKE_DIRECTORY ${fuzz_out} ${CMAKE_CURRENT_BINARY_DIR}/artifacts)
set(fuzz_flags -std=c++17 -O1 -g -fsanitize=fuzzer,address,undefined -fno-omit-frame-pointer
  -fno-sanitize-recover=undefined -I${CMAKE_SOURCE_DIR})
set(bmp_fuzz_libraries)
set(png_fuzz_libraries -lpng -lz)

foreach(reader bmp png)
  set(fuzzer ${fuzz_out}/${reader}_fuzzer)
  if(QUIRADEL_FUZZ_CLANG)
    set(sources)
    foreach(source ${${reader}_fuzz_sources})
      get_filename_component(source ${source} ABSOLUTE)
      list(APPEND sources ${source})
    endforeach()
    # The build goes on without the fuzzer if clang cannot link one (no
    # libFuzzer runtime); the test then skips.
    add_custom_command(OUTPUT ${fuzzer}.stamp
      COMMAND ${CMAKE_COMMAND} -E rm -f ${fuzzer}
      COMMAND sh -c "\"$0\" \"$@\" -o '${fuzzer}' 2>'${fuzzer}.log' || echo 'no ${reader} fuzzer: see ${fuzzer}.log'"
              ${QUIRADEL_FUZZ_CLANG} ${fuzz_flags} ${sources} ${${reader}_fuzz_libraries}
      COMMAND ${CMAKE_COMMAND} -E touch ${fuzzer}.stamp
      DEPENDS ${sources}
      COMMENT "Building the ${reader} fuzzer with clang"
      VERBATIM)
    add_custom_target(${reader}_bounded_fuzzer ALL DEPENDS ${fuzzer}.stamp)
  endif()
  add_test(NAME ${reader}_fuzz_bounded
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/bounded_fuzz.sh ${fuzzer}
            ${CMAKE_CURRENT_SOURCE_DIR}/corpus/${reader} ${CMAKE_CURRENT_BINARY_DIR}/artifacts/${reader}-
            ${QUIRADEL_FUZZ_SECONDS})
  set_tests_properties(${reader}_fuzz_bounded PROPERTIES
    LABELS fuzz SKIP_RETURN_CODE 77 TIMEOUT 600)
endforeach()
