# SPDX-License-Identifier: MIT
# The project built as a distribution builds it, with shared libraries, and installed into a
# fresh prefix; then every library there must carry its versioned name, the installed tool
# must start without LD_LIBRARY_PATH, the dialog library must keep its internals to itself,
# and hosts must build against the prefix: the embedding sample through find_package (the
# same script as for the static install) and two programs through pkg-config.
#   cmake -DSOURCE=... -DWORK=... -DGENERATOR=... -DMAKE_PROGRAM=... -DBUILD_TYPE=...
#         -DCOMPILER=... [-DLAUNCHER=...] -DEXPECT=... -DJOBS=N -P SharedInstall.cmake
file(REMOVE_RECURSE "${WORK}")
set(build "${WORK}/build")
set(prefix "${WORK}/prefix")
set(libdir lib)

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${what} failed (${result}):\n${out}\n${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

# The libraries, the tool, the dialog and the Designer plugin; no tests, benchmarks or
# Python module, which this tree's own build covers.
set(configure "${CMAKE_COMMAND}" -S "${SOURCE}" -B "${build}" -G "${GENERATOR}"
    -DBUILD_SHARED_LIBS=ON -DTESMO_BUILD_TESTS=OFF -DTESMO_BUILD_BENCH=OFF
    -DCMAKE_DISABLE_FIND_PACKAGE_pybind11=ON "-DCMAKE_INSTALL_LIBDIR=${libdir}"
    "-DCMAKE_BUILD_TYPE=${BUILD_TYPE}" "-DCMAKE_CXX_COMPILER=${COMPILER}")
if(MAKE_PROGRAM)
  list(APPEND configure "-DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM}")
endif()
if(LAUNCHER)
  list(APPEND configure "-DCMAKE_CXX_COMPILER_LAUNCHER=${LAUNCHER}")
endif()
run("configure" ${configure})
# TESMO_TEST_JOBS in the environment caps the build's parallelism on a shared machine.
if(DEFINED ENV{TESMO_TEST_JOBS})
  set(JOBS $ENV{TESMO_TEST_JOBS})
endif()
run("build" "${CMAKE_COMMAND}" --build "${build}" --parallel ${JOBS})
run("install" "${CMAKE_COMMAND}" --install "${build}" --prefix "${prefix}")

set(faults "")
find_program(READELF readelf REQUIRED)
find_program(NM nm REQUIRED)
foreach(name palette tools layout formats dialog component)
  set(lib "${prefix}/${libdir}/libtesmo_${name}.so.0")
  if(NOT EXISTS "${lib}")
    string(APPEND faults "\n  ${lib} is missing")
    continue()
  endif()
  execute_process(COMMAND "${READELF}" -d "${lib}" OUTPUT_VARIABLE dynamic)
  if(NOT dynamic MATCHES "Library soname: \\[libtesmo_${name}\\.so\\.0\\]")
    string(APPEND faults "\n  ${lib} has no soname libtesmo_${name}.so.0")
  endif()
  if(NOT dynamic MATCHES "R(UN)?PATH[^\n]*\\[\\$ORIGIN\\]")
    string(APPEND faults "\n  ${lib} does not look for the others beside itself")
  endif()
endforeach()
# The dialog's form and its helpers are the dialog's own: the component uses the form
# through its exported class, nothing else of the dialog's tools leaves the library.
execute_process(COMMAND "${NM}" -D -C --defined-only "${prefix}/${libdir}/libtesmo_dialog.so.0"
                OUTPUT_VARIABLE exported)
foreach(internal "TPaletteFormPrivate" "tesmo::TFolderListModel")
  if(exported MATCHES "${internal}")
    string(APPEND faults "\n  libtesmo_dialog exports ${internal}")
  endif()
endforeach()
if(faults)
  message(FATAL_ERROR "the shared install is not as a distribution expects it:${faults}")
endif()

# The installed tool starts on its own.
unset(ENV{LD_LIBRARY_PATH})
run("the installed tool" "${prefix}/bin/tesmo-palette" --help)

run("the sample against the shared install" "${CMAKE_COMMAND}" -DBUILD=${build}
  -DWORK=${WORK}/find-package -DSOURCE=${SOURCE}/examples/embed -DGENERATOR=${GENERATOR}
  -DMAKE_PROGRAM=${MAKE_PROGRAM} -DBUILD_TYPE=${BUILD_TYPE} -DCOMPILER=${COMPILER}
  -DLAUNCHER=${LAUNCHER} "-DEXPECT=${EXPECT}"
  -P ${SOURCE}/tests/component/BuildAgainstInstall.cmake)
message("${out}")
run("pkg-config against the shared install" "${CMAKE_COMMAND}" -DPREFIX=${prefix}
  -DLIBDIR=${libdir} -DWORK=${WORK}/pkg-config -DSOURCE=${SOURCE} -DCOMPILER=${COMPILER}
  -DGUI=ON "-DEXPECT=${EXPECT}" -P ${SOURCE}/tests/package/PkgConfigProgram.cmake)
message("${out}")
