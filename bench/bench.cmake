# Benchmarks. `make bench` configures a Release build with -DRUNGS_BENCH=ON and builds the
# target run-bench, which runs every program below and prints every figure.

find_package(benchmark REQUIRED)
set(RUNGS_BENCH_DIR ${CMAKE_SOURCE_DIR}/bench)

# The game on the headless backend, shared by the programs that drive it in-process.
add_library(rungs_bench_game OBJECT
  ${RUNGS_BENCH_DIR}/bench_game.cpp
  ${RUNGS_BENCH_DIR}/board_setup.cpp
  ${RUNGS_BENCH_DIR}/collecting_reporter.cpp
  ${RUNGS_BENCH_DIR}/reference_frame.cpp
  ${RUNGS_BENCH_DIR}/yardstick_frame.cpp)
# The board solver and the game screen's private side, as the tests have them.
include(${CMAKE_SOURCE_DIR}/tests/support/support.cmake)
target_link_libraries(rungs_bench_game PUBLIC rungs_app rungs_board_solver benchmark::benchmark)
target_include_directories(rungs_bench_game PUBLIC ${RUNGS_BENCH_DIR} ${CMAKE_SOURCE_DIR}/tests/support)

# Model: the board's operations and the saved board through SQLite.
add_executable(bench_model ${RUNGS_BENCH_DIR}/model_bench.cpp)
target_link_libraries(bench_model PRIVATE rungs_bench_game)

# Frames: every scene beside a bare frame; counts allocations, so it has its own allocator.
add_executable(bench_frames ${RUNGS_BENCH_DIR}/frame_bench.cpp
  ${CMAKE_SOURCE_DIR}/tests/support/alloc_count.cpp)
target_link_libraries(bench_frames PRIVATE rungs_bench_game)

# Memory: a headless run that plays 100 levels.
add_executable(bench_play ${RUNGS_BENCH_DIR}/play_bench.cpp)
target_link_libraries(bench_play PRIVATE rungs_bench_game)

# The first frame of every screen, in instructions under callgrind (bench/first_frames.py).
add_executable(bench_first_frames ${RUNGS_BENCH_DIR}/first_frame_bench.cpp
  ${RUNGS_BENCH_DIR}/screen_yardstick.cpp)
target_link_libraries(bench_first_frames PRIVATE rungs_bench_game)

# Start-up: a driver timing two children, the game's start-up and a bare window.
add_executable(bench_first_repaint ${RUNGS_BENCH_DIR}/first_repaint.cpp)
target_link_libraries(bench_first_repaint PRIVATE rungs_app)
# The real program in a window, timed to its window's map by an X client of its own.
find_package(X11 REQUIRED)
add_executable(bench_window_shown ${RUNGS_BENCH_DIR}/window_shown.cpp)
target_link_libraries(bench_window_shown PRIVATE X11::X11)
target_include_directories(bench_first_repaint PRIVATE ${RUNGS_BENCH_DIR})
add_executable(bench_bare_window ${RUNGS_BENCH_DIR}/bare_window.cpp)
target_link_libraries(bench_bare_window PRIVATE SDL2::SDL2)
target_include_directories(bench_bare_window PRIVATE ${RUNGS_BENCH_DIR})
add_executable(bench_startup ${RUNGS_BENCH_DIR}/startup_bench.cpp ${RUNGS_BENCH_DIR}/child_process.cpp)

# Pictures: reading each full-screen background, and every picture, as the renderer does.
add_executable(bench_picture_decode ${RUNGS_BENCH_DIR}/picture_decode_bench.cpp)
target_link_libraries(bench_picture_decode PRIVATE rungs_app benchmark::benchmark)

# Size: the program and the assets.
add_executable(bench_size ${RUNGS_BENCH_DIR}/size_report.cpp)

# No window and no sound card for the in-process runs; bench_startup gives its desktop child
# an X server of its own.
set(RUNGS_BENCH_ENV ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy)
# The window plays run in real time, under an X server of their own.
set(RUNGS_DESKTOP_ENV ${CMAKE_COMMAND} -E env SDL_AUDIODRIVER=dummy
  xvfb-run -a -s "-screen 0 2560x1440x24")
set(RUNGS_STRIPPED ${CMAKE_BINARY_DIR}/rungs.stripped)
if(CMAKE_STRIP)
  set(RUNGS_STRIP_COMMAND ${CMAKE_STRIP} -o ${RUNGS_STRIPPED} $<TARGET_FILE:rungs>)
else()
  set(RUNGS_STRIP_COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:rungs> ${RUNGS_STRIPPED})
endif()

add_custom_target(run-bench
  COMMAND ${RUNGS_BENCH_ENV} $<TARGET_FILE:bench_model>
  COMMAND ${RUNGS_BENCH_ENV} $<TARGET_FILE:bench_frames> --size 1920x1080
  COMMAND ${RUNGS_BENCH_ENV} $<TARGET_FILE:bench_frames> --size 1280x720
  COMMAND ${RUNGS_BENCH_ENV} $<TARGET_FILE:bench_frames> --size 2400x1080
  COMMAND ${RUNGS_BENCH_ENV} $<TARGET_FILE:bench_picture_decode>
  COMMAND ${RUNGS_BENCH_ENV} /usr/bin/python3 ${RUNGS_BENCH_DIR}/first_frames.py
    $<TARGET_FILE:bench_first_frames> 2400x1080
  COMMAND ${RUNGS_BENCH_ENV} $<TARGET_FILE:bench_startup>
    $<TARGET_FILE:bench_first_repaint> $<TARGET_FILE:bench_window_shown>
    $<TARGET_FILE:bench_bare_window> $<TARGET_FILE:rungs>
  COMMAND ${RUNGS_BENCH_ENV} $<TARGET_FILE:bench_play> --size 1280x720 --levels 100
  COMMAND ${RUNGS_BENCH_ENV} $<TARGET_FILE:bench_play> --size 1920x1080 --levels 100
  COMMAND ${RUNGS_BENCH_ENV} $<TARGET_FILE:bench_play> --size 2400x1080 --levels 100
  COMMAND ${RUNGS_DESKTOP_ENV} $<TARGET_FILE:bench_play> --desktop --size 1280x720 --levels 10
  COMMAND ${RUNGS_DESKTOP_ENV} $<TARGET_FILE:bench_play> --desktop --size 2400x1080 --levels 10
  COMMAND ${RUNGS_STRIP_COMMAND}
  COMMAND $<TARGET_FILE:bench_size> $<TARGET_FILE:rungs> ${RUNGS_STRIPPED} ${CMAKE_SOURCE_DIR}/assets
  COMMAND /usr/bin/python3 ${RUNGS_BENCH_DIR}/idle_cpu.py $<TARGET_FILE:rungs>
  COMMAND /usr/bin/python3 ${RUNGS_BENCH_DIR}/window_memory.py $<TARGET_FILE:rungs>
    $<TARGET_FILE:bench_bare_window>
  DEPENDS rungs bench_model bench_frames bench_play bench_startup bench_first_repaint
    bench_window_shown bench_bare_window bench_size bench_picture_decode bench_first_frames
  USES_TERMINAL
  VERBATIM)
