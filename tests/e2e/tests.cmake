# End-to-end plays: every tests/e2e/plays/*.play runs the real program in headless mode.
file(GLOB rungs_plays CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/e2e/plays/*.play)
foreach(play ${rungs_plays})
  get_filename_component(name ${play} NAME_WE)
  add_test(NAME e2e.${name}
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tests/e2e/run_play.py $<TARGET_FILE:rungs> ${play})
endforeach()
include(${CMAKE_CURRENT_LIST_DIR}/plays.cmake)
# The desktop program as installed (the Debian package) and its real window under Xvfb.
include(${CMAKE_CURRENT_LIST_DIR}/desktop.cmake)
