# Builds the Debian package of the build whose CPack configuration is CONFIG into OUT, and checks
# that it holds the program, its desktop files, its documents and its data, depends on the
# libraries and fonts the program uses, and, where LINTIAN is given, that lintian finds no error.
#   cmake -DCPACK=cpack -DDPKG_DEB=dpkg-deb -DCONFIG=BUILD/CPackConfig.cmake -DOUT=DIR
#         [-DLINTIAN=lintian] -P package_holds.cmake
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${CPACK} -G DEB --config ${CONFIG} -B ${OUT}
                OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE code)
file(GLOB package ${OUT}/pianino_*.deb)
if(NOT code EQUAL 0 OR NOT package)
  message(FATAL_ERROR "cpack made no package (exit code ${code}):\n${out}")
endif()
execute_process(COMMAND ${DPKG_DEB} --contents ${package} OUTPUT_VARIABLE listed
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${DPKG_DEB} --field ${package} Depends OUTPUT_VARIABLE depends
                COMMAND_ERROR_IS_FATAL ANY)
set(missing)
foreach(file IN ITEMS bin/pianino share/applications/example.pianino.Pianino.desktop
                      share/icons/hicolor/scalable/apps/example.pianino.Pianino.svg
                      share/icons/hicolor/16x16/apps/example.pianino.Pianino.png
                      share/icons/hicolor/256x256/apps/example.pianino.Pianino.png
                      share/metainfo/example.pianino.Pianino.metainfo.xml share/man/man1/pianino.1.gz
                      share/doc/pianino/NOTICE share/doc/pianino/copyright
                      share/doc/pianino/changelog.gz
                      share/pianino/app_config.json share/pianino/Resources/SongTitles.txt
                      "share/pianino/Resources/midi/Ode to Joy"
                      share/pianino/Resources/Notes/classic/c2.wav
                      share/pianino/Resources/Notes/reverb/b5.wav)
  string(FIND "${listed}" " ./usr/${file}\n" at)
  if(at EQUAL -1)
    list(APPEND missing ${file})
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "the package lacks ${missing}:\n${listed}")
endif()
foreach(package_name IN ITEMS libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsqlite3-0 libcurl4 libsndfile1
                              fonts-dejavu-core fonts-noto-core fonts-wqy-microhei)
  if(NOT depends MATCHES "(^|, )${package_name}( |,|\n)")
    message(FATAL_ERROR "the package does not depend on ${package_name}: ${depends}")
  endif()
endforeach()
if(LINTIAN)
  execute_process(COMMAND ${LINTIAN} --fail-on error ${package} OUTPUT_VARIABLE out ERROR_VARIABLE out
                  RESULT_VARIABLE code)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "lintian finds errors in the package:\n${out}")
  endif()
endif()
