# SPDX-License-Identifier: MIT
# TESMO_SANITIZE=ON: every target of the build is compiled and linked with AddressSanitizer and
# UndefinedBehaviorSanitizer, and every test runs with options under which any report is a
# failure. `make test` builds such a tree beside the normal one (build-asan/).
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "TESMO_SANITIZE needs GCC or Clang")
endif()

# -fno-sanitize-recover: UBSan otherwise prints its report and carries on, and the test passes.
# -fno-omit-frame-pointer: whole stacks in the reports, also through the fast unwinder.
set(TESMO_SANITIZE_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined
    -fno-omit-frame-pointer)
add_compile_options(${TESMO_SANITIZE_FLAGS})
add_link_options(-fsanitize=address,undefined)

# The run-time options of every test. halt_on_error is already implied by the build flags, but
# says so for a build whose flags someone changed; leaks are reported at exit (LSan is part of
# ASan) and fail the test like any other report. abort_on_error: a report ends the process
# with SIGABRT rather than exit status 1, so that a tested program that is expected to fail
# with status 1 (tesmo-palette run by the command-line tests) cannot pass with a report.
# The suppression files hold only reports inside third-party libraries, each with its reason.
set(_supp "${CMAKE_CURRENT_LIST_DIR}/sanitizer")
set(TESMO_ASAN_OPTIONS
  "abort_on_error=1:detect_leaks=1:strict_string_checks=1:check_initialization_order=1:detect_stack_use_after_return=1")
set(TESMO_UBSAN_OPTIONS
  "abort_on_error=1:halt_on_error=1:print_stacktrace=1:suppressions=${_supp}/ubsan.supp")
set(TESMO_SANITIZER_ENV
  "ASAN_OPTIONS=${TESMO_ASAN_OPTIONS}"
  "UBSAN_OPTIONS=${TESMO_UBSAN_OPTIONS}"
  "LSAN_OPTIONS=suppressions=${_supp}/lsan.supp:print_suppressions=0")

# Python is not built with the sanitizers, so the run-time libraries must be in the process
# before the module is loaded: preloaded, ASan's first as it demands.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
                OUTPUT_VARIABLE _asan OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libubsan.so
                OUTPUT_VARIABLE _ubsan OUTPUT_STRIP_TRAILING_WHITESPACE)
set(TESMO_SANITIZER_PRELOAD "${_asan}:${_ubsan}")
