# The rules the code keeps, as tests.

# No backend or third-party header reaches the game folders: from their sources, from the
# compile lines of compile_commands.json, and from the compiler's dependency files.
add_test(NAME rules.game_folders_include_no_backend
  COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/check_game_includes.py
    ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR})

# A steady frame of every screen allocates nothing. A program of its own: it replaces operator
# new and delete with counting ones.
add_executable(test_steady_frames ${CMAKE_CURRENT_LIST_DIR}/steady_frames_test.cpp
  ${CMAKE_SOURCE_DIR}/tests/support/alloc_count.cpp)
target_link_libraries(test_steady_frames PRIVATE rungs_app rungs_board_solver GTest::gtest
  GTest::gtest_main)
gtest_discover_tests(test_steady_frames DISCOVERY_TIMEOUT 60)
