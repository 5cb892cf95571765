# SPDX-License-Identifier: MIT
# Installs the build into a fresh prefix and checks that the licence and the third-party
# notices went with it, unchanged: beside the documentation of the libraries, and (when the
# Python module was built) inside the tesmo_palette package, in the prefix and in the build
# tree that PYTHONPATH=build/python imports.
#   cmake -DBUILD=... -DWORK=... -DSOURCE=... -DDOC_DIR=... [-DPYTHON_MODULE=1] -P InstalledLicence.cmake
file(REMOVE_RECURSE "${WORK}")
set(prefix "${WORK}/prefix")

execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${prefix}"
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "install failed (${result}):\n${out}\n${err}")
endif()

set(places "${prefix}/${DOC_DIR}")
if(PYTHON_MODULE)
  file(GLOB packages LIST_DIRECTORIES true "${prefix}/lib*/python3*/*-packages/tesmo_palette")
  if(NOT packages)
    message(FATAL_ERROR "no tesmo_palette package under ${prefix}")
  endif()
  list(APPEND places ${packages} "${BUILD}/python/tesmo_palette")
endif()

set(faults "")
foreach(place IN LISTS places)
  foreach(name LICENSE THIRD-PARTY-NOTICES.md)
    if(NOT EXISTS "${place}/${name}")
      string(APPEND faults "\n  ${place}/${name} is missing")
    else()
      execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${SOURCE}/${name}"
        "${place}/${name}" RESULT_VARIABLE differs)
      if(NOT differs EQUAL 0)
        string(APPEND faults "\n  ${place}/${name} differs from ${SOURCE}/${name}")
      endif()
    endif()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "the licence files did not go where the code went:${faults}")
endif()
list(JOIN places ", " where)
message("LICENSE and THIRD-PARTY-NOTICES.md installed in ${where}")
