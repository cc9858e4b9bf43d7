if(PIANINO_TESTS)
  include(GoogleTest)
endif()

# Two-line wrappers so that each folder's CMakeLists.txt only lists its files.
#
#   pianino_library(engine_core SOURCES scene_object.cpp ... DEPS engine_platform)
#   pianino_test(engine_core_test SOURCES scene_object_test.cpp ... DEPS engine_core)
#   pianino_bench(settings_bench SOURCES settings_bench.cpp DEPS engine_storage)

function(pianino_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  # A folder's reset of its process-wide state (testing/state_reset.cpp, where there is one) is
  # compiled once and linked into every test binary that links the library, directly or through
  # the libraries above it: ${name}_state_reset carries its object and those of the libraries it
  # DEPS on. The build looks for the file again each time, so that adding one needs no new
  # configuration.
  if(PIANINO_TESTS)
    add_library(${name}_state_reset INTERFACE)
    file(GLOB reset CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/testing/state_reset.cpp)
    if(reset)
      add_library(${name}_state_reset_object OBJECT ${reset})
      target_link_libraries(${name}_state_reset_object PRIVATE ${name})
      target_sources(${name}_state_reset INTERFACE $<TARGET_OBJECTS:${name}_state_reset_object>)
      target_link_libraries(${name}_state_reset INTERFACE ${name})
    endif()
    pianino_link_state_resets(${name}_state_reset INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# Links the state resets of those of `libraries` that are ours (testing/state_reset.h).
function(pianino_link_state_resets target scope)
  foreach(library IN LISTS ARGN)
    if(TARGET ${library}_state_reset)
      target_link_libraries(${target} ${scope} ${library}_state_reset)
    endif()
  endforeach()
endfunction()

# One GoogleTest binary per folder; CTest runs every case in a process of its own, and each
# binary also passes run whole, as every layer resets its process-wide state before each case.
# THREADED marks a binary whose tests run an audio or worker thread: the ThreadSanitizer build
# builds and runs only those.
function(pianino_test name)
  cmake_parse_arguments(ARG "THREADED" "" "SOURCES;DEPS" ${ARGN})
  if(NOT PIANINO_TESTS OR (PIANINO_TSAN AND NOT ARG_THREADED))
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} pianino_test_main)
  pianino_link_state_resets(${name} PRIVATE ${ARG_DEPS})
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen"
    DISCOVERY_TIMEOUT 60)
  # Once more, every case in one process in a random order (the seed is in its output): no case
  # leans on what another left behind. Labelled "whole": the normal build runs these, the slower
  # sanitizer builds leave them out (scripts/test). Their data home and temporary folder are
  # their own, apart from those of the one-case runs going on beside them; as they are among the
  # longest, CTest starts them first.
  add_test(NAME ${name}.WholeShuffled COMMAND ${name} --gtest_shuffle
           WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  set_tests_properties(${name}.WholeShuffled PROPERTIES LABELS whole COST 1000
    ENVIRONMENT "SDL_VIDEODRIVER=offscreen;XDG_DATA_HOME=${PIANINO_TEST_DATA}/whole/home;TMPDIR=${PIANINO_TEST_DATA}/whole/tmp")
endfunction()

function(pianino_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark_main)
endfunction()

# A libFuzzer target, built only in a fuzzing configuration (clang, PIANINO_FUZZ=ON), where every
# library is instrumented as well: it compiles its sources, and links the libraries it DEPS on.
# The binaries go to fuzz/ in the build folder; scripts/fuzz lists them with their seed corpora.
function(pianino_fuzz name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT PIANINO_FUZZ)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined
                                         -fno-sanitize-recover=undefined)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/fuzz)
endfunction()

# Writes the marker file that lets a program run from this build tree find the build's data
# (app/shipped_data.h): one in the folder of the targets that open a session. Its paths are the
# build machine's, and so are kept out of the program itself.
function(pianino_build_data_marker)
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/pianino-build-data.txt
       "resources=${PIANINO_GENERATED_RESOURCES}\n"
       "resources=${PIANINO_ASSET_RESOURCES}\n"
       "app-data=${PIANINO_APP_DATA_DIR}\n")
endfunction()
