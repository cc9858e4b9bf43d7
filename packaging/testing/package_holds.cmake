# Builds the Debian packages of the build whose CPack configuration is CONFIG into OUT, and checks
# that pianino holds the program, its desktop files and documents, and depends on the libraries
# and fonts the program uses and on pianino-data of its version; that pianino-data, for every
# architecture, holds the data and its own documents; and, where LINTIAN is given, that lintian
# finds no error or warning in either.
#   cmake -DCPACK=cpack -DDPKG_DEB=dpkg-deb -DCONFIG=BUILD/CPackConfig.cmake -DOUT=DIR
#         [-DLINTIAN=lintian] -P package_holds.cmake
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${CPACK} -G DEB --config ${CONFIG} -B ${OUT}
                OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE code)
file(GLOB program ${OUT}/pianino_*.deb)
file(GLOB data ${OUT}/pianino-data_*_all.deb)
if(NOT code EQUAL 0 OR NOT program OR NOT data)
  message(FATAL_ERROR "cpack made not both packages (exit code ${code}):\n${out}")
endif()

# Fails naming the files of the list `files` that the package at `package` lacks.
function(expect_files package)
  execute_process(COMMAND ${DPKG_DEB} --contents ${package} OUTPUT_VARIABLE listed
                  COMMAND_ERROR_IS_FATAL ANY)
  set(missing)
  foreach(file IN LISTS ARGN)
    string(FIND "${listed}" " ./usr/${file}\n" at)
    if(at EQUAL -1)
      list(APPEND missing ${file})
    endif()
  endforeach()
  if(missing)
    message(FATAL_ERROR "${package} lacks ${missing}:\n${listed}")
  endif()
endfunction()
expect_files(${program} bin/pianino share/applications/example.pianino.Pianino.desktop
             share/icons/hicolor/scalable/apps/example.pianino.Pianino.svg
             share/icons/hicolor/16x16/apps/example.pianino.Pianino.png
             share/icons/hicolor/256x256/apps/example.pianino.Pianino.png
             share/metainfo/example.pianino.Pianino.metainfo.xml share/man/man1/pianino.1.gz
             share/doc/pianino/NOTICE share/doc/pianino/copyright share/doc/pianino/changelog.gz)
expect_files(${data} share/pianino/app_config.json share/pianino/Resources/SongTitles.txt
             "share/pianino/Resources/midi/Ode to Joy" share/pianino/Resources/Notes/classic/c2.wav
             share/pianino/Resources/Notes/reverb/b5.wav share/doc/pianino-data/copyright
             share/doc/pianino-data/changelog.gz)

execute_process(COMMAND ${DPKG_DEB} --field ${program} Depends Version
                OUTPUT_VARIABLE fields COMMAND_ERROR_IS_FATAL ANY)
if(NOT fields MATCHES "Version: ([^\n]+)")
  message(FATAL_ERROR "the package has no version: ${fields}")
endif()
foreach(package_name IN ITEMS libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsqlite3-0 libcurl4 libsndfile1
                              fonts-dejavu-core fonts-noto-core fonts-wqy-microhei
                              "pianino-data \\(= ${CMAKE_MATCH_1}\\)")
  if(NOT fields MATCHES "(: |, )${package_name}( |,|\n)")
    message(FATAL_ERROR "the package does not depend on ${package_name}: ${fields}")
  endif()
endforeach()
execute_process(COMMAND ${DPKG_DEB} --contents ${program} OUTPUT_VARIABLE listed
                COMMAND_ERROR_IS_FATAL ANY)
if(listed MATCHES " ./usr/share/pianino/")
  message(FATAL_ERROR "the program's package holds the data too:\n${listed}")
endif()

if(LINTIAN)
  execute_process(COMMAND ${LINTIAN} --fail-on error,warning ${program} ${data}
                  OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE code)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "lintian finds errors or warnings in the packages:\n${out}")
  endif()
endif()
