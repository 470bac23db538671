# Plays driven in steps by Python (tests/e2e/plays/*.py): each runs the real program in
# headless mode, reads the store between runs and decides the next script from it.
file(GLOB rungs_driven_plays CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/e2e/plays/*.py)
foreach(play ${rungs_driven_plays})
  get_filename_component(name ${play} NAME_WE)
  add_test(NAME e2e.driven.${name} COMMAND /usr/bin/python3 ${play} $<TARGET_FILE:rungs>)
  # 77: the play cannot run on this machine (the full-disk play needs root) and says why.
  set_tests_properties(e2e.driven.${name} PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77)
endforeach()

# The desktop build in a real X window under Xvfb, played with xdotool's mouse. It sets its
# own video driver (the test target exports the dummy one) and skips without Xvfb.
add_test(NAME e2e.xvfb_smoke
  COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tests/e2e/xvfb_smoke.py $<TARGET_FILE:rungs>)
set_tests_properties(e2e.xvfb_smoke PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77)
