# The mix of the committed clips: loudness, clicks, offsets, loops and the clips' characters.
add_test(NAME sound_mix
  COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tests/sound/mix_test.py ${CMAKE_SOURCE_DIR}/assets)

# The clips as the mixer plays them: rendered to a WAV file, then listened to by the same
# measures (no click at the music's seam or where an effect is cut off, silence once the
# stopped music has faded).
add_executable(sound_render_mix ${CMAKE_SOURCE_DIR}/tests/sound/render_mix.cpp)
target_link_libraries(sound_render_mix PRIVATE rungs_sdl)
add_test(NAME sound_rendered_mix
  COMMAND sh -c "\"$1\" \"$2\" \"$3\" && /usr/bin/python3 \"$4\" --rendered \"$3\"" sh
          $<TARGET_FILE:sound_render_mix> ${CMAKE_SOURCE_DIR}/assets
          ${CMAKE_BINARY_DIR}/rendered_mix.wav ${CMAKE_SOURCE_DIR}/tests/sound/mix_test.py)
