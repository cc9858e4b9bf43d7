# Runs PROGRAM with ARGS (a ;-list) and checks its exit code and that its output (standard output
# and standard error together) matches OUTPUT.
#   cmake -DPROGRAM=... "-DARGS=a;b" -DEXIT_CODE=1 -DOUTPUT=regex -P expect_run.cmake
execute_process(COMMAND ${PROGRAM} ${ARGS} RESULT_VARIABLE code OUTPUT_VARIABLE out
                ERROR_VARIABLE out)
if(NOT code EQUAL EXIT_CODE)
  message(FATAL_ERROR "exit code ${code}, expected ${EXIT_CODE}; output:\n${out}")
endif()
if(DEFINED OUTPUT AND NOT out MATCHES "${OUTPUT}")
  message(FATAL_ERROR "output does not match \"${OUTPUT}\":\n${out}")
endif()
