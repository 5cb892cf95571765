# SPDX-License-Identifier: MIT
# Seeds a palette directory with the sample colour maps, then runs the embedding sample.
file(REMOVE_RECURSE "${DIR}")
execute_process(COMMAND "${TOOL}" samples --size 64 "${DIR}" RESULT_VARIABLE seeded)
if(NOT seeded EQUAL 0)
  message(FATAL_ERROR "could not seed ${DIR}")
endif()
execute_process(COMMAND "${EXAMPLE}" --self-test "${DIR}" RESULT_VARIABLE result
                OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "embedding sample failed (${result}): ${err}")
endif()
if(NOT out MATCHES "${EXPECT}")
  message(FATAL_ERROR "embedding sample did not say \"${EXPECT}\"")
endif()
