# Runs PROGRAM with ARGS (a ;-list) and checks its exit code and that its output (standard output
# and standard error together) matches OUTPUT and, if given, does not match NOT_OUTPUT. FRESH_DIR,
# if given, is removed first: a data folder that every run starts without (a first launch).
#   cmake -DPROGRAM=... "-DARGS=a;b" -DEXIT_CODE=1 -DOUTPUT=regex [-DNOT_OUTPUT=regex]
#         [-DFRESH_DIR=folder] -P expect_run.cmake
if(DEFINED FRESH_DIR)
  file(REMOVE_RECURSE "${FRESH_DIR}")
endif()
execute_process(COMMAND ${PROGRAM} ${ARGS} RESULT_VARIABLE code OUTPUT_VARIABLE out
                ERROR_VARIABLE out)
if(NOT code EQUAL EXIT_CODE)
  message(FATAL_ERROR "exit code ${code}, expected ${EXIT_CODE}; output:\n${out}")
endif()
if(DEFINED OUTPUT AND NOT out MATCHES "${OUTPUT}")
  message(FATAL_ERROR "output does not match \"${OUTPUT}\":\n${out}")
endif()
if(DEFINED NOT_OUTPUT AND out MATCHES "${NOT_OUTPUT}")
  message(FATAL_ERROR "output matches \"${NOT_OUTPUT}\":\n${out}")
endif()
