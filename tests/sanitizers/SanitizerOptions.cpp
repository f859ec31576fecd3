// Default options of the sanitizer runtimes, linked into every program of the
// sanitizer build. A variable of the same name in the environment (ASAN_OPTIONS,
// LSAN_OPTIONS, UBSAN_OPTIONS) still overrides them, e.g. to see the suppressed
// leaks with LSAN_OPTIONS=print_suppressions=1.

#define VORTA_SANITIZER_HOOK extern "C" __attribute__((visibility("default"), used)) const char*

VORTA_SANITIZER_HOOK __asan_default_options() {
    return "detect_leaks=1:check_initialization_order=1:strict_init_order=1:"
           "detect_stack_use_after_return=1:strict_string_checks=1";
}

// Leaks inside third-party libraries only; see the file for each entry's reason.
VORTA_SANITIZER_HOOK __lsan_default_options() {
    return "suppressions=" VORTA_LSAN_SUPPRESSIONS ":print_suppressions=0";
}

VORTA_SANITIZER_HOOK __ubsan_default_options() {
    return "print_stacktrace=1:halt_on_error=1:report_error_type=1";
}
