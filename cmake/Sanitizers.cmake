# The test build (scripts/test, build directory build-asan) runs our code under
# AddressSanitizer with leak detection and UndefinedBehaviorSanitizer; the
# benchmarks and the demo build without them. Any finding ends the program with
# a report on standard error, so the test that ran it fails.
option(VORTA_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(VORTA_SANITIZE)
  # float-cast-overflow is undefined behaviour that -fsanitize=undefined leaves
  # out in GCC. No finding is recoverable: the first one stops the program.
  set(VORTA_SANITIZER_FLAGS -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all
                            -fno-omit-frame-pointer)
  # -O1 and line tables only (-g1, which keeps inlined frames): reports point at
  # the source line, and the instrumented build compiles about a third faster
  # than at -O2 -g. Placed after the build type's flags, so they win.
  add_compile_options(${VORTA_SANITIZER_FLAGS} -O1 -g1)
  add_link_options(${VORTA_SANITIZER_FLAGS})
  # GCC's instrumentation makes -Wmaybe-uninitialized report variables that are
  # initialised (its manual advises against -Werror with sanitizers): off here
  # only; the plain builds (demo, benchmarks) still make it an error.
  target_compile_options(vorta_warnings INTERFACE -Wno-maybe-uninitialized)

  # The runtimes' default options (and the path of the leak suppressions),
  # compiled into each program so that they hold however it is started: by
  # CTest, by the test discovery at build time, by a test, or by hand.
  set(dir ${PROJECT_SOURCE_DIR}/tests/sanitizers)
  add_library(vorta_sanitizer_options OBJECT ${dir}/SanitizerOptions.cpp)
  target_compile_definitions(vorta_sanitizer_options PRIVATE VORTA_LSAN_SUPPRESSIONS="${dir}/lsan.supp")
  target_link_libraries(vorta_sanitizer_options PRIVATE vorta_warnings)
endif()

# Every program of ours (tests, the host) calls this on itself.
function(vorta_sanitized_program target)
  if(VORTA_SANITIZE)
    target_link_libraries(${target} PRIVATE vorta_sanitizer_options)
  endif()
endfunction()
