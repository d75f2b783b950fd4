# Runs one bad script through zorvik-batch: it must exit with status 2 and name the script line on
# standard error as the expected file says.
file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR})
get_filename_component(name ${SCRIPT} NAME)
file(COPY ${SCRIPT} DESTINATION ${WORKDIR})
execute_process(COMMAND ${BATCH} ${name}
  WORKING_DIRECTORY ${WORKDIR}
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
file(READ ${EXPECTED} expected)
if(NOT rc EQUAL 2)
  message(FATAL_ERROR "zorvik-batch exited ${rc}, expected 2: ${err}")
endif()
if(NOT err STREQUAL expected)
  message(FATAL_ERROR "standard error differs from ${EXPECTED}\n--- expected\n${expected}\n--- actual\n${err}")
endif()
