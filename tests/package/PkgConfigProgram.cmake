# SPDX-License-Identifier: MIT
# Builds two programs against an installed prefix with nothing but pkg-config and the
# compiler, as a build without CMake would, and runs them: tests/package/pkgconfig_core.cpp
# on tesmo-palette, the embedding sample on tesmo-palette-qt (seeded by the installed tool).
# A static install is linked with `pkg-config --static`, which adds Requires.private and
# Libs.private; a shared one without it, which must be enough.
#   cmake -DPREFIX=... -DLIBDIR=lib -DWORK=... -DSOURCE=<project> -DCOMPILER=c++
#         [-DINSTALL_FROM=<build tree>] [-DSTATIC=ON] [-DSANITIZE_FLAGS=...] [-DGUI=ON]
#         -P PkgConfigProgram.cmake
find_program(PKG_CONFIG NAMES pkg-config pkgconf REQUIRED)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
if(INSTALL_FROM)
  file(REMOVE_RECURSE "${PREFIX}")
  execute_process(COMMAND "${CMAKE_COMMAND}" --install "${INSTALL_FROM}" --prefix "${PREFIX}"
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "install failed (${result}):\n${out}\n${err}")
  endif()
endif()
# Only the prefix's files: no system copy of ours may answer.
set(ENV{PKG_CONFIG_PATH} "${PREFIX}/${LIBDIR}/pkgconfig")
unset(ENV{LD_LIBRARY_PATH})

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${what} failed (${result}):\n${out}\n${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

set(static_flag "")
set(run_path "")
if(STATIC)
  set(static_flag --static)
else()
  # A program linked against shared libraries outside the system's folders finds them as
  # any such host would: through the run path it was linked with.
  set(run_path "-Wl,-rpath,${PREFIX}/${LIBDIR}")
endif()
separate_arguments(sanitize UNIX_COMMAND "${SANITIZE_FLAGS}")

function(build_and_run package source program)
  run("pkg-config ${package}" "${PKG_CONFIG}" ${static_flag} --cflags --libs ${package})
  separate_arguments(flags UNIX_COMMAND "${out}")
  message("${package}: ${out}")
  if(NOT out MATCHES "-I${PREFIX}/")
    message(FATAL_ERROR "${package} does not point into ${PREFIX}: ${out}")
  endif()
  # Qt wants position-independent code from the programs that use it.
  run("compiling ${source} with ${package}" "${COMPILER}" -std=c++20 -fPIC ${sanitize}
      "${source}" -o "${WORK}/${program}" ${flags} ${run_path})
  set(out "${out}" PARENT_SCOPE)
endfunction()

build_and_run(tesmo-palette "${SOURCE}/tests/package/pkgconfig_core.cpp" core)
run("the core program" "${WORK}/core")
message("${out}")
if(NOT out MATCHES "^viridis: 16 colours, first 440154")
  message(FATAL_ERROR "the core program said: ${out}")
endif()

if(GUI)
  build_and_run(tesmo-palette-qt "${SOURCE}/examples/embed/main.cpp" embed)
  run("seeding" "${PREFIX}/bin/tesmo-palette" samples --size 64 "${WORK}/palettes")
  run("the embedding sample" "${WORK}/embed" --self-test "${WORK}/palettes")
  message("${out}")
  if(NOT out MATCHES "${EXPECT}")
    message(FATAL_ERROR "the embedding sample did not say \"${EXPECT}\"")
  endif()
endif()
