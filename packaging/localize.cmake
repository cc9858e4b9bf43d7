# Writes OUT from the template IN, with the desktop entry's and the metainfo's texts in every
# language of the localization table TABLE: each @FIELD@ of the template becomes FIELD's lines,
# English first. The fields and the table's lines they take:
#   GenericName, Comment (a desktop entry's keys): app_generic_name, app_summary
#   summary (the metainfo's element): app_summary
#   cmake -DTABLE=loc.xml -DIN=TEMPLATE -DOUT=FILE -DPROJECT_VERSION=V -DPROJECT_PAGES=URL
#         -P localize.cmake
cmake_minimum_required(VERSION 3.25)
file(READ ${TABLE} table)
string(REGEX MATCH "<Languages>.*</Languages>" declared "${table}")
string(REGEX MATCHALL "tag=\"[a-z]+\"" tags "${declared}")
list(TRANSFORM tags REPLACE "tag=\"([a-z]+)\"" "\\1")

# The text of the table's line `key` in the language `tag`, as the table's XML writes it.
function(table_text key tag into)
  string(FIND "${table}" "<Line text=\"${key}\">" from)
  if(from EQUAL -1)
    message(FATAL_ERROR "${TABLE} has no line ${key}")
  endif()
  string(SUBSTRING "${table}" ${from} -1 rest)
  string(FIND "${rest}" "</Line>" to)
  string(SUBSTRING "${rest}" 0 ${to} line)
  if(NOT line MATCHES "<${tag}>([^<]*)</${tag}>")
    message(FATAL_ERROR "${TABLE}'s line ${key} has no <${tag}>")
  endif()
  set(${into} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

# The line `key` in every language, joined by `separator`: each language's text put in the
# pattern `english` or `other`, where TAG stands for the language's tag and TEXT for the text. A
# desktop entry holds plain text, so it decodes the table's XML entities (`plain`).
function(localized into key english other separator plain)
  set(joined "")
  foreach(tag IN LISTS tags)
    table_text(${key} ${tag} text)
    if(plain)
      foreach(entity IN ITEMS "&lt;;<" "&gt;;>" "&quot;;\"" "&apos;;'" "&amp;;&")
        list(GET entity 0 written)
        list(GET entity 1 decoded)
        string(REPLACE "${written}" "${decoded}" text "${text}")
      endforeach()
    endif()
    set(line "${other}")
    if(tag STREQUAL "en")
      set(line "${english}")
    endif()
    string(REPLACE "TAG" "${tag}" line "${line}")
    string(REPLACE "TEXT" "${text}" line "${line}")
    if(joined)
      string(APPEND joined "${separator}")
    endif()
    string(APPEND joined "${line}")
  endforeach()
  set(${into} "${joined}" PARENT_SCOPE)
endfunction()

localized(GenericName app_generic_name "GenericName=TEXT" "GenericName[TAG]=TEXT" "\n" ON)
localized(Comment app_summary "Comment=TEXT" "Comment[TAG]=TEXT" "\n" ON)
localized(summary app_summary "<summary>TEXT</summary>" "<summary xml:lang=\"TAG\">TEXT</summary>"
          "\n  " OFF)
configure_file(${IN} ${OUT} @ONLY)
