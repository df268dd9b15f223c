add_library(quiradel_warnings INTERFACE)
target_compile_options(quiradel_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion -Wnon-virtual-dtor
  -Wold-style-cast -Wcast-align -Wunused -Woverloaded-virtual -Wnull-dereference
  -Wdouble-promotion -Wformat=2 -Wimplicit-fallthrough)

# The tree builds with no warnings; scripts/test (and so CI) keeps it that way.
# Off by default, so that a newer compiler's new warning does not stop a build.
option(QUIRADEL_WERROR "Treat the project's warnings as errors" OFF)
if(QUIRADEL_WERROR)
  target_compile_options(quiradel_warnings INTERFACE -Werror)
endif()

if(QUIRADEL_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
