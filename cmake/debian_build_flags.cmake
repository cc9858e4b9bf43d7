# Debian's build flags, as dpkg-buildflags gives them with every hardening feature on (the stack
# protector, fortified libc calls, relocations read-only and bound at start), so that the program
# a build packages is hardened as Debian's own are. The build type keeps its optimisation and
# debug levels. dpkg's prefix map (of the folder it runs in) gives way to two of ours: the source
# as ".", the build folder as "build" (the last map that fits wins), so that the program, its
# build ID included, comes out the same from any folder. The sanitized and fuzz builds go without.
option(PIANINO_HARDENING "Build with dpkg-buildflags' hardening flags" ON)
if(NOT PIANINO_HARDENING OR PIANINO_SANITIZE OR PIANINO_TSAN OR PIANINO_FUZZ)
  return()
endif()
find_program(PIANINO_DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
foreach(kind IN ITEMS CPPFLAGS CXXFLAGS LDFLAGS)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                          ${PIANINO_DPKG_BUILDFLAGS} --get ${kind}
                  OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  list(FILTER flags EXCLUDE REGEX "^-(g|O.?|ffile-prefix-map=.*)$")
  if(kind STREQUAL "LDFLAGS")
    add_link_options(${flags})
  else()
    add_compile_options(${flags})
  endif()
endforeach()
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
                    -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
