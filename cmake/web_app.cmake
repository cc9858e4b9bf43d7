# The page (scripts/web): pianino.js, its worker and pianino.wasm in PIANINO_WEB_OUTPUT beside
# the page made from web/index.html.in, with what the program ships laid out as an install
# under /pianino (app/shipped_data.h) and the fonts of the text's font chain at their system
# paths. pianino.data, loaded before the program starts, holds all of it but the sample banks
# other than the classic one: each of those is a package of its own (bank-NAME.data and its
# loader bank-NAME.js), which the page fetches once the player has touched it. The banks are
# the Ogg Vorbis ones of PIANINO_WEB_RESOURCES (scripts/web makes them).
set(PIANINO_WEB_OUTPUT ${PROJECT_BINARY_DIR}/web CACHE PATH "Folder of the page and its files")
set(PIANINO_WEB_RESOURCES ${PROJECT_BINARY_DIR}/web-resources CACHE PATH
    "Resource tree of the web build's compressed sample banks")
set_target_properties(pianino PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PIANINO_WEB_OUTPUT})

set(installed /pianino/share/pianino)
set(first_bank classic)
# Each "SHELL:" keeps its flag with its file: CMake drops repeated options otherwise.
set(preloads "SHELL:--preload-file ${PIANINO_APP_DATA_DIR}@${installed}"
             "SHELL:--preload-file ${PIANINO_ASSET_RESOURCES}@${installed}/Resources"
             "SHELL:--preload-file ${PIANINO_GENERATED_RESOURCES}/Metronome@${installed}/Resources/Metronome"
             "SHELL:--preload-file ${PIANINO_WEB_RESOURCES}/Notes/${first_bank}@${installed}/Resources/Notes/${first_bank}")
# The link makes pianino.data, so it runs again when a file it packs changes.
foreach(folder IN ITEMS ${PIANINO_APP_DATA_DIR} ${PIANINO_ASSET_RESOURCES}
                        ${PIANINO_GENERATED_RESOURCES}/Metronome
                        ${PIANINO_WEB_RESOURCES}/Notes/${first_bank})
  file(GLOB_RECURSE packed CONFIGURE_DEPENDS ${folder}/*)
  set_property(TARGET pianino APPEND PROPERTY LINK_DEPENDS ${packed})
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
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${library_functions} -sEXPORTED_RUNTIME_METHODS=ccall
  ${preloads})

# The later banks' packages, made by emscripten's file packager.
find_file(PIANINO_FILE_PACKAGER file_packager.py PATHS ${EMSCRIPTEN_ROOT_PATH}/tools /usr/share/emscripten/tools
          REQUIRED NO_CMAKE_FIND_ROOT_PATH)
file(GLOB banks LIST_DIRECTORIES true RELATIVE ${PIANINO_WEB_RESOURCES}/Notes
     ${PIANINO_WEB_RESOURCES}/Notes/*)
list(REMOVE_ITEM banks ${first_bank})
set(bank_packages)
set(PIANINO_WEB_LATER_PACKAGES)
foreach(bank IN LISTS banks)
  set(folder ${PIANINO_WEB_RESOURCES}/Notes/${bank})
  file(GLOB samples CONFIGURE_DEPENDS ${folder}/*)
  add_custom_command(OUTPUT ${PIANINO_WEB_OUTPUT}/bank-${bank}.data ${PIANINO_WEB_OUTPUT}/bank-${bank}.js
    COMMAND python3 ${PIANINO_FILE_PACKAGER} bank-${bank}.data
            --preload ${folder}@${installed}/Resources/Notes/${bank} --js-output=bank-${bank}.js
    WORKING_DIRECTORY ${PIANINO_WEB_OUTPUT}
    DEPENDS ${samples})
  list(APPEND bank_packages ${PIANINO_WEB_OUTPUT}/bank-${bank}.js)
  string(APPEND PIANINO_WEB_LATER_PACKAGES "'bank-${bank}.js', ")
endforeach()

configure_file(${PROJECT_SOURCE_DIR}/web/index.html.in ${PIANINO_WEB_OUTPUT}/index.html @ONLY)
add_custom_target(pianino_web ALL DEPENDS pianino ${bank_packages})
