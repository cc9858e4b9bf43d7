# Runs PROGRAM twice on one private data folder DATA_DIR, fresh for the first launch, with the
# read-only data APP_DATA: the first launch's script FIRST must print what matches FIRST_OUTPUT,
# the second's SECOND what matches SECOND_OUTPUT and nothing that matches SECOND_NOT_OUTPUT.
#   cmake -DPROGRAM=... -DAPP_DATA=... -DDATA_DIR=... -DFIRST=... -DFIRST_OUTPUT=regex
#         -DSECOND=... -DSECOND_OUTPUT=regex -DSECOND_NOT_OUTPUT=regex -P launches.cmake
set(EXIT_CODE 0)
set(launch_args --headless --app-data ${APP_DATA} --data-dir ${DATA_DIR} --script)

set(FRESH_DIR ${DATA_DIR})
set(ARGS ${launch_args} ${FIRST})
set(OUTPUT "${FIRST_OUTPUT}")
include(${CMAKE_CURRENT_LIST_DIR}/../expect_run.cmake)

unset(FRESH_DIR)
set(ARGS ${launch_args} ${SECOND})
set(OUTPUT "${SECOND_OUTPUT}")
set(NOT_OUTPUT "${SECOND_NOT_OUTPUT}")
include(${CMAKE_CURRENT_LIST_DIR}/../expect_run.cmake)
