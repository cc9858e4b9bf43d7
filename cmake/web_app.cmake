# The page (scripts/web): pianino.js, its worker and pianino.wasm in PIANINO_WEB_OUTPUT beside
# the hand-written web/index.html, with what the program ships preloaded as pianino.data,
# laid out as an install under /pianino (app/shipped_data.h), and the fonts of the text's font
# chain at their system paths.
set(PIANINO_WEB_OUTPUT ${PROJECT_BINARY_DIR}/web CACHE PATH "Folder of the page and its files")
set_target_properties(pianino PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PIANINO_WEB_OUTPUT})

set(installed /pianino/share/pianino)
# Each "SHELL:" keeps its flag with its file: CMake drops repeated options otherwise.
set(preloads "SHELL:--preload-file ${PIANINO_APP_DATA_DIR}@${installed}"
             "SHELL:--preload-file ${PIANINO_ASSET_RESOURCES}@${installed}/Resources")
foreach(folder IN ITEMS Notes Metronome)
  list(APPEND preloads
       "SHELL:--preload-file ${PIANINO_GENERATED_RESOURCES}/${folder}@${installed}/Resources/${folder}")
endforeach()
# The fonts are the ones the font chain names, read from its source rather than listed twice.
file(STRINGS ${PROJECT_SOURCE_DIR}/engine/ui/internal/font_chain.cpp font_lines
     REGEX "PIANINO_SYSTEM_FONTS \"/[^\"]+\"")
foreach(line IN LISTS font_lines)
  string(REGEX MATCH "PIANINO_SYSTEM_FONTS \"(/[^\"]+)\"" _ "${line}")
  set(font ${PIANINO_SYSTEM_FONTS}${CMAKE_MATCH_1})
  list(APPEND preloads "SHELL:--preload-file ${font}@${font}")
endforeach()

# SDL's audio and main-loop code call these from its inline JavaScript.
set(library_functions ${PROJECT_BINARY_DIR}/web-library-functions.json)
file(WRITE ${library_functions} "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")

# Threads come from a pool made at start, so that a thread the main thread waits for can start
# while it waits (clip decoding's workers, at most Device::usableCores()).
target_link_options(pianino PRIVATE
  -sPTHREAD_POOL_SIZE=8 -sDEFAULT_PTHREAD_STACK_SIZE=1MB -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=256MB -sMAXIMUM_MEMORY=2GB -sENVIRONMENT=web,worker -sFORCE_FILESYSTEM=1
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${library_functions} ${preloads})

add_custom_command(OUTPUT ${PIANINO_WEB_OUTPUT}/index.html
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/web/index.html
          ${PIANINO_WEB_OUTPUT}/index.html
  DEPENDS ${PROJECT_SOURCE_DIR}/web/index.html)
add_custom_target(pianino_web ALL DEPENDS pianino ${PIANINO_WEB_OUTPUT}/index.html)
