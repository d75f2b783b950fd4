# Runs one golden script through zorvik-batch and compares its output with the expected file.
# The script runs in WORKDIR, so relative paths in it ("file data.txt") stay inside the build tree;
# files named SCRIPT_BASE.*  beside the script (fixtures) are copied there first. A fixture file "Sett"
# is passed as the settings file (--settings Sett).
file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR})
get_filename_component(dir ${SCRIPT} DIRECTORY)
get_filename_component(name ${SCRIPT} NAME_WE)
if(EXISTS ${dir}/${name}.files)
  file(COPY ${dir}/${name}.files/ DESTINATION ${WORKDIR})
endif()
set(settings_args)
if(EXISTS ${WORKDIR}/Sett)
  set(settings_args --settings Sett)
endif()
execute_process(COMMAND ${BATCH} ${settings_args} ${SCRIPT}
  WORKING_DIRECTORY ${WORKDIR}
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
file(READ ${EXPECTED} expected)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "zorvik-batch exited ${rc}: ${err}")
endif()
if(NOT out STREQUAL expected)
  file(WRITE ${WORKDIR}/actual.out "${out}")
  message(FATAL_ERROR "output differs from ${EXPECTED}\n--- expected\n${expected}\n--- actual (${WORKDIR}/actual.out)\n${out}")
endif()
