# Initial cache of a build that has the log console: cmake -C cmake/console_access_code.cmake ...
# The code is then readable in that build's program; builds given none have no console.
set(PIANINO_CONSOLE_ACCESS_CODE "melodia7@31" CACHE STRING
    "The code that unlocks the log console; empty: no console")
