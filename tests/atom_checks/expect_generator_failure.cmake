# Runs GENERATOR with ARGS (a list joined by "|") and expects it to fail with
# EXPECTED in its error output.
string(REPLACE "|" ";" args "${ARGS}")
execute_process(COMMAND ${PYTHON} ${GENERATOR} ${args}
                RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out)
if(rc EQUAL 0)
  message(FATAL_ERROR "the generator accepted ${ARGS}")
endif()
string(FIND "${err}" "${EXPECTED}" pos)
if(pos EQUAL -1)
  message(FATAL_ERROR "expected \"${EXPECTED}\" in the generator's error, got: ${err}")
endif()
