# Runs PROGRAM with ARGS (a ;-list) and checks its exit status and what it printed:
#   cmake -DPROGRAM=... -DARGS=... -DEXPECT_EXIT=2 -DEXPECT_OUTPUT=regex [-DREJECT_OUTPUT=regex] -P ExpectExit.cmake
execute_process(COMMAND ${PROGRAM} ${ARGS} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(printed "${out}${err}")
if(NOT status STREQUAL EXPECT_EXIT)
  message(FATAL_ERROR "exit status ${status}, expected ${EXPECT_EXIT}; it printed:\n${printed}")
endif()
if(DEFINED EXPECT_OUTPUT AND NOT printed MATCHES "${EXPECT_OUTPUT}")
  message(FATAL_ERROR "the output does not match '${EXPECT_OUTPUT}':\n${printed}")
endif()
if(DEFINED REJECT_OUTPUT AND printed MATCHES "${REJECT_OUTPUT}")
  message(FATAL_ERROR "the output matches '${REJECT_OUTPUT}', which it must not:\n${printed}")
endif()
