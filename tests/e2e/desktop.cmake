# The Debian package of this build, unpacked and run from a scratch root, and checked with
# desktop-file-validate, appstreamcli and lintian.
add_test(NAME e2e.package
  COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tests/e2e/package_test.py ${CMAKE_BINARY_DIR})
set_tests_properties(e2e.package PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77)

# The window resized to other shapes, full screen and back, clicked at named controls.
add_test(NAME e2e.xvfb_window
  COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tests/e2e/xvfb_window.py $<TARGET_FILE:rungs>)
set_tests_properties(e2e.xvfb_window PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77)

# No display: one line and status 1, never a run through an invisible driver.
add_test(NAME e2e.no_display
  COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tests/e2e/no_display.py $<TARGET_FILE:rungs>)
set_tests_properties(e2e.no_display PROPERTIES TIMEOUT 120)

# SIGTERM and Ctrl-C end a start stuck on a stopped X server, and end the open window cleanly.
add_test(NAME e2e.quit_signals
  COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tests/e2e/quit_signals.py $<TARGET_FILE:rungs>)
set_tests_properties(e2e.quit_signals PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77)

# The window at the screen's own size, drawn into straight: the picture held against the
# headless game's after an expose, a resize to a letterbox and back, and a rung captured.
add_test(NAME e2e.xvfb_straight
  COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tests/e2e/xvfb_straight.py $<TARGET_FILE:rungs>)
set_tests_properties(e2e.xvfb_straight PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77)

# The renderer the window draws with on a GL run on the CPU (software), and either one forced.
add_test(NAME e2e.xvfb_renderer
  COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tests/e2e/xvfb_renderer.py $<TARGET_FILE:rungs>)
set_tests_properties(e2e.xvfb_renderer PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77)

# The window tests above draw with SDL's software renderer (Xvfb's GL runs on the CPU): the
# straight drawing, the screen's read-back and the letterbox again through GL, as a GPU runs.
add_test(NAME e2e.xvfb_straight_gl
  COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tests/e2e/xvfb_straight.py $<TARGET_FILE:rungs>)
set_tests_properties(e2e.xvfb_straight_gl PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77
  ENVIRONMENT SDL_RENDER_DRIVER=opengl)
