# The libraries of src/, once for the desktop and the web build. The caller has found its
# packages and sets:
#   RUNGS_SDL_LIBS    the SDL2, SDL2_ttf and libdeflate targets of its platform, and libpng
#                     on the desktop
#   RUNGS_VORBIS_LIBS libvorbisfile, the Ogg decoder, on the desktop; nothing on the web,
#                     which compiles stb_vorbis in
#   RUNGS_JSON_LIB    the nlohmann-json target, or nothing where the caller adds its headers
#   RUNGS_WEB         ON for the browser build (its page glue and store, no SQLite)
# The game folders link rungs_platform only, which never passes a backend's headers on.
include(${CMAKE_CURRENT_LIST_DIR}/rungs_library.cmake)

rungs_library(rungs_platform DIRS platform platform/gui platform/dummy)
rungs_library(rungs_game DIRS layout state gameplay menus LINK rungs_platform)
# The backend's users (the program, its tests) may reach SDL as it does.
rungs_library(rungs_sdl DIRS platform/sdl platform/sdl/render platform/sdl/audio LINK rungs_platform ${RUNGS_SDL_LIBS}
  PRIVATE ${RUNGS_VORBIS_LIBS})

if(RUNGS_WEB)
  rungs_library(rungs_web DIRS platform/web LINK rungs_platform PRIVATE ${RUNGS_SDL_LIBS})
  set(rungs_store_lib rungs_web)
  # run.cpp is the desktop's command line (headless plays, the SQLite store), desktop_start.cpp
  # its start beside the window, game_fonts.cpp its fontconfig lookup.
  set(rungs_app_exclude "/main\\.cpp$" "/run\\.cpp$" "/desktop_start\\.cpp$"
    "/game_fonts\\.cpp$")
else()
  rungs_library(rungs_sqlite DIRS platform/sqlite LINK rungs_platform PRIVATE SQLite::SQLite3)
  set(rungs_store_lib rungs_sqlite)
  set(rungs_app_exclude "/main\\.cpp$")
  # The desktop finds its fonts through fontconfig; the web build ships its own.
  rungs_library(rungs_fonts DIRS platform/fonts LINK rungs_platform PRIVATE Fontconfig::Fontconfig)
  set(rungs_desktop_libs rungs_fonts)
endif()

rungs_library(rungs_app DIRS app EXCLUDE ${rungs_app_exclude}
  LINK rungs_game ${rungs_store_lib} ${rungs_desktop_libs} rungs_sdl ${RUNGS_JSON_LIB})
