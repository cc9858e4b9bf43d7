# The Debian package: cpack -G DEB in the build folder writes pianino_VERSION_ARCH.deb. The
# libraries' packages come from dpkg-shlibdeps; the fonts are read at run time, so they are named.
set(CPACK_PACKAGE_NAME pianino)
set(CPACK_PACKAGE_VENDOR "The Pianino developers")
set(CPACK_PACKAGE_CONTACT "The Pianino developers <pianino@pianino.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "virtual piano that teaches songs and chords")
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
       "A two-octave piano keyboard that sounds recorded piano samples in six sound"
       "effects, with songs that light up the next keys, major and minor chords with"
       "suggested chord chains, and a recorder that writes what is played to WAV files.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY pianino)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# xz, the newest format lintian and older dpkg versions take; the sample banks hardly compress,
# and xz's threads pack them in seconds.
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_THREADS -6)
# packaging/source_date.cmake dates the package's files by the source.
set(CPACK_PIANINO_SOURCE_DATE_EPOCH ${PIANINO_SOURCE_DATE_EPOCH})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/source_date.cmake)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://pianino.example/)
# pianino and pianino-data, the one architecture-independent, of one version together.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL program data)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME pianino)
set(CPACK_DEBIAN_DATA_PACKAGE_NAME pianino-data)
set(CPACK_DEBIAN_DATA_PACKAGE_ARCHITECTURE all)
# Under the summary, each package's description says what it holds.
set(CPACK_COMPONENT_PROGRAM_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
string(JOIN "\n" CPACK_COMPONENT_DATA_DESCRIPTION
       "The recorded piano samples, songs, video clips and tables of the pianino"
       "program, alike on every architecture.")
set(CPACK_DEBIAN_PROGRAM_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_DEPENDS
    "pianino-data (= ${PROJECT_VERSION}), fonts-dejavu-core, fonts-noto-core, fonts-wqy-microhei")
# The help window's link opens with xdg-open.
set(CPACK_DEBIAN_PROGRAM_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
