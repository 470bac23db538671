# The browser's Ogg decoder (stb_vorbis, Debian's libstb-dev), built on the desktop for the
# tests and the fuzz targets, which compare it with libvorbisfile; the desktop game does not
# link it.
if(NOT TARGET rungs_stb_vorbis)
  find_path(RUNGS_STB_VORBIS_DIR stb_vorbis.h PATHS /usr/include/stb NO_DEFAULT_PATH)
  if(NOT RUNGS_STB_VORBIS_DIR)
    message(FATAL_ERROR "stb_vorbis.h not found: install Debian's libstb-dev package")
  endif()
  add_library(rungs_stb_vorbis STATIC
    ${CMAKE_SOURCE_DIR}/src/platform/sdl/audio/vorbis_decoder_stb.cpp
    ${CMAKE_SOURCE_DIR}/src/platform/sdl/audio/vorbis_comment_check.cpp)
  target_include_directories(rungs_stb_vorbis PUBLIC ${CMAKE_SOURCE_DIR}/src
    PRIVATE ${RUNGS_STB_VORBIS_DIR})
  target_compile_definitions(rungs_stb_vorbis PRIVATE RUNGS_STB_VORBIS)
  # On damaged data its own arithmetic overflows: a float to int in its codebook setup, and
  # the int trick of its sample conversion. Both wrap on x86 into values it then refuses or
  # clamps; only these two checks are left out, only for its files, and ASan still watches
  # every access.
  target_compile_options(rungs_stb_vorbis PRIVATE
    -fno-sanitize=float-cast-overflow,signed-integer-overflow)
endif()
