# Checks of the generated pictures and of what the game draws with them, in Python (PIL).
set(rungs_art ${CMAKE_SOURCE_DIR}/tests/art)
add_test(NAME art.bodies_apart COMMAND /usr/bin/python3 ${rungs_art}/bodies_apart.py)
add_test(NAME art.sliced_pictures COMMAND /usr/bin/python3 ${rungs_art}/sliced_pictures.py)
add_test(NAME art.rung_preview
  COMMAND /usr/bin/python3 ${rungs_art}/rung_preview.py $<TARGET_FILE:rungs>)
add_test(NAME art.play_contrast
  COMMAND /usr/bin/python3 ${rungs_art}/play_contrast.py $<TARGET_FILE:rungs>)
add_test(NAME art.button_states COMMAND /usr/bin/python3 ${rungs_art}/button_states.py)
add_test(NAME art.text_contrast COMMAND /usr/bin/python3 ${rungs_art}/text_contrast.py)
