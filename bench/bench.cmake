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

set(RUNGS_BENCH_ENV SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy)
add_custom_target(run-bench
  COMMAND ${CMAKE_COMMAND} -E env ${RUNGS_BENCH_ENV} $<TARGET_FILE:bench_frames> --size 1920x1080
  COMMAND ${CMAKE_COMMAND} -E env ${RUNGS_BENCH_ENV} $<TARGET_FILE:bench_frames> --size 1280x720
  DEPENDS bench_frames rungs
  USES_TERMINAL
  VERBATIM)
