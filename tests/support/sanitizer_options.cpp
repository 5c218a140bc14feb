// The sanitizers' options for the host tests of the sanitizer build
// (MORVENNA_SANITIZE, see cmake/sanitizers.cmake), compiled into every test
// executable so that CTest, test discovery and a test run by hand all check
// the same way. Variables such as ASAN_OPTIONS still add to them.
//
// The leak checker's suppressions name leaks of the system libraries only;
// each says whose it is and why it is not ours. A leak in this project's
// code is never suppressed.

extern "C" {

const char* __asan_default_options() {
    return "detect_leaks=1:strict_string_checks=1:check_initialization_order=1:strict_init_order=1:"
           "detect_stack_use_after_return=1:abort_on_error=0:print_summary=1";
}

const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

const char* __lsan_default_suppressions() {
    return "";
}

}  // extern "C"
