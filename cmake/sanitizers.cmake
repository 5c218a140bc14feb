# MORVENNA_SANITIZE=ON builds everything under AddressSanitizer (with its
# leak checker) and UndefinedBehaviorSanitizer: `make test` runs the host
# tests once more in such a build (build-asan/), so a memory fault or
# undefined behaviour on a hostile input fails the run instead of passing
# silently. Every report stops the program; the test executables carry their
# options and the suppressions for faults of the system libraries
# (tests/support/sanitizer_options.cpp), so no environment is needed.
option(MORVENNA_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(MORVENNA_SANITIZE)
  # -O1 keeps the tests quick; line tables (-g1) are all the reports need.
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -O1 -g1)
  add_link_options(-fsanitize=address,undefined)
endif()

# A build-time tool that only reads this project's own files runs without
# the sanitizers, so that it does not slow every sanitizer build.
function(morvenna_without_sanitizers target)
  if(MORVENNA_SANITIZE)
    target_compile_options(${target} PRIVATE -fno-sanitize=all)
    target_link_options(${target} PRIVATE -fno-sanitize=all)
  endif()
endfunction()
