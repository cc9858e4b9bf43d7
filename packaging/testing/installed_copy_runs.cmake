# Copies the install at INSTALLED/prefix to INSTALLED/moved and runs the copy headless from an
# unrelated folder with SCRIPT (a key press, the songs panel dumped, a song started): the key must
# sound in --audio-out, the panel list all fifty songs and the song light keys. The program
# copied alone must fail with the places it looked in.
# BUILD_PATHS (a ;-list, left out where a sanitizer compiles source paths in) must appear nowhere
# in the installed program.
#   cmake -DINSTALLED=DIR -DSCRIPT=FILE [-DBUILD_PATHS=...] -P installed_copy_runs.cmake
set(moved ${INSTALLED}/moved)
set(elsewhere ${INSTALLED}/elsewhere)
file(REMOVE_RECURSE ${moved} ${elsewhere} ${INSTALLED}/alone)
file(COPY ${INSTALLED}/prefix/ DESTINATION ${moved})
file(MAKE_DIRECTORY ${elsewhere})
foreach(path IN LISTS BUILD_PATHS)
  file(STRINGS ${moved}/bin/pianino held REGEX "${path}")
  if(held)
    message(FATAL_ERROR "the installed program holds the build machine's ${path}: ${held}")
  endif()
endforeach()

execute_process(COMMAND ${moved}/bin/pianino --headless --fast --scene 1 --language English
                        --data-dir ${elsewhere}/data --audio-out ${elsewhere}/played.wav
                        --script ${SCRIPT}
                WORKING_DIRECTORY ${elsewhere}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the moved install exited with ${code}:\n${out}")
endif()
string(REGEX MATCHALL "\"path\":\"[^\"]*/parentMidiFiles/[^/\"]+\"" rows "${out}")
list(LENGTH rows row_count)
if(NOT row_count EQUAL 50)
  message(FATAL_ERROR "the songs panel lists ${row_count} songs, not 50:\n${out}")
endif()
string(FIND "${out}" "\nlit:\n" lit_from)
if(lit_from GREATER -1)
  string(SUBSTRING "${out}" ${lit_from} -1 lit)
endif()
if(NOT lit MATCHES "\"sprite\":\"key_[a-z]+_lit\"")
  message(FATAL_ERROR "the song lit no key:\n${out}")
endif()
# Silence is all zero bytes; the key's sample is not. The samples follow the "data" chunk's
# name and length.
file(READ ${elsewhere}/played.wav wav HEX)
string(FIND "${wav}" "64617461" data_chunk)
if(data_chunk GREATER -1)
  math(EXPR samples_from "${data_chunk} + 16")
  string(SUBSTRING "${wav}" ${samples_from} -1 samples)
endif()
if(NOT samples MATCHES "[1-9a-f]")
  message(FATAL_ERROR "the key sounded nothing in played.wav:\n${out}")
endif()

file(COPY ${moved}/bin/pianino DESTINATION ${INSTALLED}/alone)
# A data folder of its own: the default one may be in use by another check running beside this.
execute_process(COMMAND ${INSTALLED}/alone/pianino --headless --frames 1
                        --data-dir ${INSTALLED}/alone/data
                WORKING_DIRECTORY ${elsewhere}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
set(said "^pianino: no data folder: looked for ${INSTALLED}/share/pianino \\(an install's\\) and "
         "${INSTALLED}/alone/pianino-build-data.txt \\(a build's\\)[^\n]*\n$")
string(JOIN "" said ${said})
if(NOT code EQUAL 1 OR NOT out MATCHES "${said}")
  message(FATAL_ERROR "the program alone exited with ${code}, not 1 naming where it looked:\n${out}")
endif()
