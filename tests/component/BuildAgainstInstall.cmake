# SPDX-License-Identifier: MIT
# Installs the build into a fresh prefix, builds the embedding sample as a project of its
# own against that prefix, and runs it on a palette directory seeded by the installed tool.
# Nothing outside the prefix may satisfy find_package, so the sample proves the package.
file(REMOVE_RECURSE "${WORK}")
set(prefix "${WORK}/prefix")

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${what} failed (${result}):\n${out}\n${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

run("install" "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${prefix}")

set(configure "${CMAKE_COMMAND}" -S "${SOURCE}" -B "${WORK}/build" -G "${GENERATOR}"
    "-DCMAKE_PREFIX_PATH=${prefix}" "-DCMAKE_BUILD_TYPE=${BUILD_TYPE}"
    "-DCMAKE_CXX_COMPILER=${COMPILER}" -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF)
if(MAKE_PROGRAM)
  list(APPEND configure "-DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM}")
endif()
if(LAUNCHER)
  list(APPEND configure "-DCMAKE_CXX_COMPILER_LAUNCHER=${LAUNCHER}")
endif()
# Libraries built with the sanitizers link only into a program built with them.
if(SANITIZE_FLAGS)
  list(JOIN SANITIZE_FLAGS " " flags)
  list(APPEND configure "-DCMAKE_CXX_FLAGS=${flags}" "-DCMAKE_EXE_LINKER_FLAGS=${flags}")
endif()
run("configure" ${configure})
file(STRINGS "${WORK}/build/CMakeCache.txt" found REGEX "^TesmoPalette_DIR:")
if(NOT found MATCHES "=${prefix}/")
  message(FATAL_ERROR "the package was not found in the prefix: ${found}")
endif()
run("build" "${CMAKE_COMMAND}" --build "${WORK}/build")

set(tool "${prefix}/bin/tesmo-palette")
run("seeding" "${tool}" samples --size 64 "${WORK}/palettes")
run("the sample" "${WORK}/build/embed_example" --self-test "${WORK}/palettes")
message("${out}")
if(NOT out MATCHES "${EXPECT}")
  message(FATAL_ERROR "the sample did not say \"${EXPECT}\"")
endif()
