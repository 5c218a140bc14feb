# The compiler's warnings for this project's own code: the host, its tests
# and tools (the libraries' headers come from the system's include folders,
# where the compiler reports nothing). Clang's -Wconversion also counts every
# change of signedness, which GCC's leaves out; both compilers check the same.
# MORVENNA_WERROR=ON makes each warning an error: the Makefile builds so, for
# `make run` and `make test` alike, so that a new warning fails the build.
option(MORVENNA_WERROR "Treat compiler warnings as errors" OFF)
add_compile_options(-Wall -Wextra -Wshadow -Wconversion)
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  add_compile_options(-Wno-sign-conversion)
endif()
if(MORVENNA_WERROR)
  add_compile_options(-Werror)
endif()
