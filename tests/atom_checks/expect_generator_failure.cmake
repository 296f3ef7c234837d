# Runs the catalogue generator on TABLE and expects it to fail with EXPECTED in its error output.
execute_process(COMMAND ${PYTHON} ${GENERATOR} ${TABLE} ${OUT}
                RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out)
if(rc EQUAL 0)
  message(FATAL_ERROR "the generator accepted ${TABLE}")
endif()
string(FIND "${err}" "${EXPECTED}" pos)
if(pos EQUAL -1)
  message(FATAL_ERROR "expected \"${EXPECTED}\" in the generator's error, got: ${err}")
endif()
