# The web build, configured with Emscripten's toolchain (emcmake cmake):
#   emcmake cmake -S . -B build-web -DQUIRADEL_ASSETS=RUN_DIR && cmake --build build-web
# The site (index.html, quiradel.js, .wasm, .data and the dialog's font) is
# written to QUIRADEL_SITE_DIR. The pictures and the music come from a native
# build's run folder (QUIRADEL_ASSETS), since the asset generator runs natively.
set(QUIRADEL_ASSETS "" CACHE PATH "A native build's run folder, with the pictures and the music")
set(QUIRADEL_SITE_DIR ${CMAKE_BINARY_DIR}/site CACHE PATH "Where the site is written")
if(NOT EXISTS "${QUIRADEL_ASSETS}/quiradel.mp3")
  message(FATAL_ERROR "QUIRADEL_ASSETS (${QUIRADEL_ASSETS}) holds no assets: give a native build's run folder")
endif()
set(QUIRADEL_RUN_DIR ${QUIRADEL_SITE_DIR})

# The demo is built as natively, with the same options (-O2 as the native
# release, no NDEBUG). GL's headers are Emscripten's; the GL calls themselves
# are the web backend's own subset, so nothing is linked for GL or GLU.
set(CMAKE_CXX_FLAGS_RELEASE "-O2")
add_library(OpenGL::GL INTERFACE IMPORTED)
add_library(GLU::GLU INTERFACE IMPORTED)
# No threads on the web (a worker would need a cross-origin isolated host): the
# web backend never starts the picture read-ahead's worker.
add_library(Threads::Threads INTERFACE IMPORTED)
target_compile_options(quiradel_warnings INTERFACE -Werror)
