# Every text the code asks for by a literal key (TextFor("key", ...)) has a line in the shipped
# table, and every line has every language the table declares: a text left out shows in English
# to everybody else. Keys put together at run time ("effect_" + name) are not seen here; tests and
# test helpers are skipped, their keys belong to their own fixture tables.
#
#   cmake -DSOURCE_DIR=... "-DFOLDERS=engine;app" -DTABLE=.../loc.xml -P check_shipped_texts.cmake
cmake_minimum_required(VERSION 3.25)
file(READ ${TABLE} table)
# Semicolons and brackets in the texts would split or join the list items below.
string(REPLACE ";" "," table "${table}")
string(REPLACE "[" "(" table "${table}")
string(REPLACE "]" ")" table "${table}")

string(REGEX MATCH "<Languages>.*</Languages>" declared "${table}")
string(REGEX MATCHALL "tag=\"[a-z]+\"" tags "${declared}")
list(TRANSFORM tags REPLACE "tag=\"([a-z]+)\"" "\\1")

set(problems "")
set(keys "")
string(REPLACE "</Line>" ";" lines "${table}")
foreach(line IN LISTS lines)
  if(NOT line MATCHES "<Line text=\"([^\"]+)\">")
    continue()
  endif()
  set(key ${CMAKE_MATCH_1})
  list(APPEND keys ${key})
  string(REGEX REPLACE ".*<Line text=\"[^\"]+\">" "" body "${line}")
  foreach(tag IN LISTS tags)
    if(NOT body MATCHES "<${tag}>")
      list(APPEND problems "the table's line \"${key}\" has no <${tag}>")
    endif()
  endforeach()
endforeach()

set(asked 0)
foreach(folder IN LISTS FOLDERS)
  file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${folder}/*.cpp
       ${SOURCE_DIR}/${folder}/*.h)
  list(FILTER sources EXCLUDE REGEX "(_test\\.cpp|(^|/)testing/.*)$")
  foreach(source IN LISTS sources)
    file(READ ${SOURCE_DIR}/${source} text)
    string(REGEX MATCHALL "TextFor\\([ \t\r\n]*\"[A-Za-z0-9_]+\"[ \t\r\n]*," calls "${text}")
    foreach(call IN LISTS calls)
      string(REGEX REPLACE ".*\"([A-Za-z0-9_]+)\".*" "\\1" key "${call}")
      math(EXPR asked "${asked} + 1")
      if(NOT key IN_LIST keys)
        list(APPEND problems "${source} asks for \"${key}\", which the table does not have")
      endif()
    endforeach()
  endforeach()
endforeach()

list(LENGTH keys lineCount)
list(LENGTH tags languageCount)
list(REMOVE_DUPLICATES problems)
foreach(problem IN LISTS problems)
  message(STATUS "${problem}")
endforeach()
list(LENGTH problems problemCount)
if(problemCount GREATER 0)
  message(FATAL_ERROR "${problemCount} texts are missing")
endif()
message(STATUS "${lineCount} lines in ${languageCount} languages, ${asked} texts asked for by the code")
