# Read by cpack: CPack's Debian generator dates every file of the package by SOURCE_DATE_EPOCH.
set(ENV{SOURCE_DATE_EPOCH} ${CPACK_PIANINO_SOURCE_DATE_EPOCH})
