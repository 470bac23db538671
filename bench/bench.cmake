# Benchmarks: `make bench` configures with -DRUNGS_BENCH=ON and builds the target run-bench,
# which runs every program below and prints every figure.

find_package(benchmark REQUIRED)

# The headless game harness the frame and model benchmarks share.
add_library(rungs_bench_game OBJECT
  ${CMAKE_SOURCE_DIR}/bench/bench_game.cpp
  ${CMAKE_SOURCE_DIR}/bench/board_setup.cpp
  ${CMAKE_SOURCE_DIR}/bench/reference_frame.cpp
  ${CMAKE_SOURCE_DIR}/bench/collecting_reporter.cpp)
target_link_libraries(rungs_bench_game PUBLIC rungs_app benchmark::benchmark)
# The game screen's private side, as its tests reach it.
target_include_directories(rungs_bench_game PUBLIC
  ${CMAKE_SOURCE_DIR}/bench ${CMAKE_SOURCE_DIR}/tests/gameplay)

add_executable(bench_frames ${CMAKE_SOURCE_DIR}/bench/frame_bench.cpp
  ${CMAKE_SOURCE_DIR}/bench/alloc_count.cpp)
target_link_libraries(bench_frames PRIVATE rungs_bench_game)

add_executable(bench_model ${CMAKE_SOURCE_DIR}/bench/model_bench.cpp)
target_link_libraries(bench_model PRIVATE rungs_bench_game)

# Memory: a headless run that plays 100 levels.
add_executable(bench_play ${CMAKE_SOURCE_DIR}/bench/play_bench.cpp
  ${CMAKE_SOURCE_DIR}/bench/board_solver.cpp)
target_link_libraries(bench_play PRIVATE rungs_bench_game)

# Start-up: a driver that times two children, the game's start-up and a bare window.
add_executable(bench_first_repaint ${CMAKE_SOURCE_DIR}/bench/first_repaint.cpp)
target_link_libraries(bench_first_repaint PRIVATE rungs_app)
target_include_directories(bench_first_repaint PRIVATE ${CMAKE_SOURCE_DIR}/bench)
add_executable(bench_bare_window ${CMAKE_SOURCE_DIR}/bench/bare_window.cpp)
target_link_libraries(bench_bare_window PRIVATE SDL2::SDL2)
target_include_directories(bench_bare_window PRIVATE ${CMAKE_SOURCE_DIR}/bench)
add_executable(bench_startup ${CMAKE_SOURCE_DIR}/bench/startup_bench.cpp
  ${CMAKE_SOURCE_DIR}/bench/child_process.cpp)

set(RUNGS_BENCH_ENV SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy)
add_custom_target(run-bench
  COMMAND ${CMAKE_COMMAND} -E env ${RUNGS_BENCH_ENV} $<TARGET_FILE:bench_model>
  COMMAND ${CMAKE_COMMAND} -E env ${RUNGS_BENCH_ENV} $<TARGET_FILE:bench_frames> --size 1920x1080
  COMMAND ${CMAKE_COMMAND} -E env ${RUNGS_BENCH_ENV} $<TARGET_FILE:bench_frames> --size 1280x720
  COMMAND ${CMAKE_COMMAND} -E env ${RUNGS_BENCH_ENV}
    $<TARGET_FILE:bench_startup> $<TARGET_FILE:bench_first_repaint> $<TARGET_FILE:bench_bare_window>
  DEPENDS bench_model bench_frames bench_startup bench_first_repaint bench_bare_window rungs
  USES_TERMINAL
  VERBATIM)
