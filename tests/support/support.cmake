# The helpers of tests/support/, in three libraries so that each program links only what it
# uses:
#   rungs_board_solver  the board solver (the game's types only; the benchmarks use it too)
#   rungs_test_support  the recording renderer (platform only; every test program and the
#                       fuzz targets)
#   rungs_test_scene    the whole game wired on the headless platform (game and menu tests)
if(NOT TARGET rungs_board_solver)
  add_library(rungs_board_solver STATIC ${CMAKE_SOURCE_DIR}/tests/support/board_solver.cpp)
  target_include_directories(rungs_board_solver PUBLIC ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(rungs_board_solver PUBLIC rungs_game)
endif()

# The fuzz targets draw a scene with the recording renderer too.
if((RUNGS_TESTS OR RUNGS_FUZZ) AND NOT TARGET rungs_test_support)
  add_library(rungs_test_support STATIC ${CMAKE_SOURCE_DIR}/tests/support/recording_renderer.cpp)
  target_include_directories(rungs_test_support PUBLIC ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(rungs_test_support PUBLIC rungs_platform)
endif()

if(RUNGS_TESTS AND NOT TARGET rungs_test_scene)
  add_library(rungs_test_scene STATIC ${CMAKE_SOURCE_DIR}/tests/support/test_scene.cpp)
  target_link_libraries(rungs_test_scene PUBLIC rungs_game rungs_test_support rungs_board_solver
    GTest::gtest)
endif()
