# Installs BUILD into an empty PREFIX, stripped as the package is.
#   cmake -DBUILD=DIR -DPREFIX=DIR -P fresh_install.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX} --strip
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
