# SPDX-License-Identifier: MIT
# Packs this tree's Python module into a wheel as `python3 -m build --wheel --no-isolation`
# does from a clone (the module is taken as built, not built again), installs the wheel into a
# fresh virtual environment over Debian's interpreter with pip --no-index, and there checks the
# installed package and runs the README's Python samples.
#   cmake -DSOURCE=... -DBUILD=... -DWORK=... -DVERSION=... -DTOOL=... [-DPRELOAD=...]
#         -P PythonWheel.cmake
file(REMOVE_RECURSE "${WORK}")
set(python /usr/bin/python3)

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${what} failed (${result}):\n${out}\n${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

set(ENV{TESMO_PREBUILT_DIR} "${BUILD}")
set(ENV{TESMO_SETUP_BUILD_DIR} "${WORK}/setup")
set(ENV{PYTHONDONTWRITEBYTECODE} 1)
unset(ENV{PYTHONPATH})
# The interpreter is not built with the sanitizers; a module that is needs their libraries
# first, and the interpreter's own lifetime allocations are not ours to report.
set(preload "")
if(PRELOAD)
  set(preload "--python-preload=${PRELOAD}")
  set(ENV{ASAN_OPTIONS} "$ENV{ASAN_OPTIONS}:detect_leaks=0")
endif()

run("building the wheel" ${python} -m build --wheel --no-isolation --outdir "${WORK}/dist"
    "${SOURCE}")
file(GLOB wheels "${WORK}/dist/tesmo_palette-${VERSION}-*.whl")
if(NOT wheels)
  message(FATAL_ERROR "no wheel tesmo_palette-${VERSION}-*.whl in ${WORK}/dist")
endif()
run("making the environment" ${python} -m venv --system-site-packages "${WORK}/venv")
set(venv_python "${WORK}/venv/bin/python")
run("installing the wheel" ${venv_python} -m pip install --no-index --no-cache-dir ${wheels})
# (No semicolon in the code: run() passes its arguments on as a list.)
run("finding the package" ${venv_python} -c
    "print(__import__('sysconfig').get_paths()['purelib'], end='')")
set(site "${out}")

if(PRELOAD)
  set(ENV{LD_PRELOAD} "${PRELOAD}")
endif()
file(MAKE_DIRECTORY "${WORK}/check")
execute_process(COMMAND ${venv_python} ${CMAKE_CURRENT_LIST_DIR}/check_installed_package.py
                "${VERSION}" "${site}"
                WORKING_DIRECTORY "${WORK}/check" RESULT_VARIABLE result)
unset(ENV{LD_PRELOAD})
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the installed package is not as packed")
endif()

run("the README's samples" ${python} ${SOURCE}/tests/readme/readme_samples.py
    ${SOURCE}/README.md --tool ${TOOL} --python ${venv_python} "--python-path=${site}"
    ${preload} --scratch ${WORK}/readme
    --sources ${SOURCE}/examples/embed/CMakeLists.txt ${SOURCE}/tests/readme/ReadmeFragments.cpp)
message("${out}")
