# cmake -DPROGRAM=PATH "-DARGS=arg ..." -DOUTPUT=FILE -P output_to_file.cmake
# Runs the program and writes its standard output to FILE, whole or not at
# all; fails when the program does.
separate_arguments(args UNIX_COMMAND "${ARGS}")
execute_process(COMMAND "${PROGRAM}" ${args} OUTPUT_FILE "${OUTPUT}.new" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  file(REMOVE "${OUTPUT}.new")
  message(FATAL_ERROR "${PROGRAM} ${ARGS} failed: ${result}")
endif()
file(RENAME "${OUTPUT}.new" "${OUTPUT}")
