# The web build (scripts/web configures it with emcmake): one threaded wasm module with wasm
# exceptions, every library built for it. The page's own flags are on the app's target.
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "PIANINO_WEB builds with emscripten: run scripts/web")
endif()
# Every library is static: pkg-config names what each one links too (libsndfile its codecs).
set(PKG_CONFIG_ARGN --static CACHE STRING "Arguments of every pkg-config call")
add_compile_options(-pthread -fwasm-exceptions)
add_link_options(-pthread -fwasm-exceptions)
# The web build is measured at -O2, compiled and linked (the link runs the wasm optimiser).
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "" FORCE)
set(CMAKE_EXE_LINKER_FLAGS_RELEASE "-O2" CACHE STRING "" FORCE)
# The static builds of SDL2_ttf and SDL2_image name their targets -static; the folders link the
# names the desktop's shared ones have.
find_package(SDL2_ttf REQUIRED CONFIG GLOBAL)
find_package(SDL2_image REQUIRED CONFIG GLOBAL)
foreach(library IN ITEMS SDL2_ttf SDL2_image)
  if(NOT TARGET ${library}::${library})
    add_library(${library}::${library} ALIAS ${library}::${library}-static)
  endif()
endforeach()
