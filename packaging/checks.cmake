# The install checked as a user gets it (add_test does nothing when the tests are off): one
# install into a temporary prefix that the checks below share, its copy run from elsewhere, and
# the desktop files validated where the validators are installed (scripts/setup installs them).
set(installed ${CMAKE_CURRENT_BINARY_DIR}/installed)
add_test(NAME pianino.InstallIntoATemporaryPrefix
         COMMAND ${CMAKE_COMMAND} -DBUILD=${PROJECT_BINARY_DIR} -DPREFIX=${installed}/prefix
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/testing/fresh_install.cmake)
set_tests_properties(pianino.InstallIntoATemporaryPrefix PROPERTIES FIXTURES_SETUP installed)

# The prefix moved to another folder plays a key's sample, lists the fifty songs and starts one,
# run from a folder that has nothing to do with it; the program alone says where it looked for
# its data. The stripped program holds no path of this machine, but the sanitizers compile their
# source paths in.
set(build_paths ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR} ${PIANINO_GENERATED_RESOURCES})
if(PIANINO_SANITIZE OR PIANINO_TSAN)
  set(build_paths)
endif()
add_test(NAME pianino.InstalledCopyRunsAnywhere
         COMMAND ${CMAKE_COMMAND} -DINSTALLED=${installed} "-DBUILD_PATHS=${build_paths}"
                 -DSCRIPT=${CMAKE_CURRENT_SOURCE_DIR}/testing/play_and_list_songs.txt
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/testing/installed_copy_runs.cmake)
set_tests_properties(pianino.InstalledCopyRunsAnywhere PROPERTIES FIXTURES_REQUIRED installed)

add_test(NAME pianino.InstalledDesktopFilesSpeakEveryLanguage
         COMMAND ${CMAKE_COMMAND} -DTABLE=${PIANINO_ASSET_RESOURCES}/loc.xml
                 -DDESKTOP=${installed}/prefix/share/applications/${PIANINO_APP_ID}.desktop
                 -DMETAINFO=${installed}/prefix/share/metainfo/${PIANINO_APP_ID}.metainfo.xml
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/testing/speaks_every_language.cmake)
set_tests_properties(pianino.InstalledDesktopFilesSpeakEveryLanguage PROPERTIES
                     FIXTURES_REQUIRED installed)

find_program(PIANINO_DESKTOP_FILE_VALIDATE desktop-file-validate)
if(PIANINO_DESKTOP_FILE_VALIDATE)
  add_test(NAME pianino.InstalledDesktopEntryIsValid
           COMMAND ${PIANINO_DESKTOP_FILE_VALIDATE}
                   ${installed}/prefix/share/applications/${PIANINO_APP_ID}.desktop)
  set_tests_properties(pianino.InstalledDesktopEntryIsValid PROPERTIES FIXTURES_REQUIRED installed
                       FAIL_REGULAR_EXPRESSION "error|warning")
endif()
find_program(PIANINO_APPSTREAMCLI appstreamcli)
if(PIANINO_APPSTREAMCLI)
  add_test(NAME pianino.InstalledMetainfoIsValid
           COMMAND ${PIANINO_APPSTREAMCLI} validate --no-net --pedantic
                   ${installed}/prefix/share/metainfo/${PIANINO_APP_ID}.metainfo.xml)
  set_tests_properties(pianino.InstalledMetainfoIsValid PROPERTIES FIXTURES_REQUIRED installed)
endif()

# The Debian packages of a normal build (a sanitized program is no one's to install), where
# dpkg-deb is installed, and lintian's verdict on them where lintian is; about twenty-five seconds.
find_program(PIANINO_DPKG_DEB dpkg-deb)
find_program(PIANINO_LINTIAN lintian)
if(PIANINO_DPKG_DEB AND NOT PIANINO_SANITIZE AND NOT PIANINO_TSAN)
  add_test(NAME pianino.DebianPackageHoldsTheProgramAndItsData
           COMMAND ${CMAKE_COMMAND} -DCPACK=${CMAKE_CPACK_COMMAND} -DDPKG_DEB=${PIANINO_DPKG_DEB}
                   -DLINTIAN=${PIANINO_LINTIAN} -DCONFIG=${PROJECT_BINARY_DIR}/CPackConfig.cmake
                   -DOUT=${CMAKE_CURRENT_BINARY_DIR}/package
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/testing/package_holds.cmake)
endif()
