# Where Debian's packages keep the files that the build takes by path rather than through a
# package's own configuration: the one place to change for another system.

# libimgui-dev ships the SDL_Renderer backend's source (not in its libimgui.a) and header here.
set(PIANINO_IMGUI_BACKEND_SOURCES /usr/share/doc/libimgui-dev/examples/backends CACHE PATH
    "Folder holding imgui_impl_sdlrenderer.cpp")
set(PIANINO_IMGUI_BACKEND_HEADERS /usr/include/imgui/backends CACHE PATH
    "Folder holding imgui_impl_sdlrenderer.h")
# fluid-soundfont-gm: the General MIDI SoundFont the sample banks are rendered from.
set(PIANINO_SOUNDFONT /usr/share/sounds/sf2/FluidR3_GM.sf2 CACHE FILEPATH
    "General MIDI SoundFont the sample banks are rendered from")
# fonts-dejavu-core, fonts-noto-core, fonts-wqy-microhei: the text's font chain, read at run time.
set(PIANINO_SYSTEM_FONTS /usr/share/fonts/truetype CACHE PATH
    "Folder holding the dejavu, noto and wqy font folders")
