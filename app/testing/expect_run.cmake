# Runs PROGRAM with ARGS (a ;-list) and checks its exit code and that its output (standard output
# and standard error together) matches OUTPUT and, if given, does not match NOT_OUTPUT. FRESH_DIR,
# if given, is removed first: a data folder that every run starts without (a first launch). AFTER,
# if given, is a command (a ;-list) run after the program, which must exit 0 too, such as a check
# of the files the run left; every check that fails is told.
#   cmake -DPROGRAM=... "-DARGS=a;b" -DEXIT_CODE=1 -DOUTPUT=regex [-DNOT_OUTPUT=regex]
#         [-DFRESH_DIR=folder] [-DAFTER=command;arguments] -P expect_run.cmake
if(DEFINED FRESH_DIR)
  file(REMOVE_RECURSE "${FRESH_DIR}")
endif()
execute_process(COMMAND ${PROGRAM} ${ARGS} RESULT_VARIABLE code OUTPUT_VARIABLE out
                ERROR_VARIABLE out)
set(failures "")
if(NOT code EQUAL EXIT_CODE)
  string(APPEND failures "exit code ${code}, expected ${EXIT_CODE}\n")
endif()
if(DEFINED OUTPUT AND NOT out MATCHES "${OUTPUT}")
  string(APPEND failures "output does not match \"${OUTPUT}\"\n")
endif()
if(DEFINED NOT_OUTPUT AND out MATCHES "${NOT_OUTPUT}")
  string(APPEND failures "output matches \"${NOT_OUTPUT}\"\n")
endif()
if(DEFINED AFTER)
  execute_process(COMMAND ${AFTER} RESULT_VARIABLE after_code OUTPUT_VARIABLE after
                  ERROR_VARIABLE after)
  message(STATUS "${after}")
  if(NOT after_code EQUAL 0)
    string(APPEND failures "${AFTER} exited ${after_code}: ${after}")
  endif()
endif()
if(failures)
  message(FATAL_ERROR "${failures}output:\n${out}")
endif()
