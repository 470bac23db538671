# The mix of the committed clips: loudness, clicks, offsets, loops and the clips' characters.
add_test(NAME sound_mix
  COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tests/sound/mix_test.py ${CMAKE_SOURCE_DIR}/assets)
