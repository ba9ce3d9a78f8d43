# cmake -DKEPT=FILE -DMADE=FILE -P compare_generated.cmake
# Fails, saying how to bring it up to date, when the file kept in the
# sources differs from the one the build made.
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${KEPT}" "${MADE}"
                RESULT_VARIABLE different)
if(different)
  message(FATAL_ERROR "${KEPT} is not what the build makes (${MADE}); copy the made "
                      "one over it: cmake --build BUILD --target update_docs")
endif()
