# libFuzzer targets (clang): each links the libraries of src/ it needs (one a folder, as the
# program does), all built with the fuzzer's coverage and ASan and UBSan; only the fuzzer's own
# main is linked on top. `make fuzz` and `make test` run them through tools/fuzz.sh, each from
# its seed corpus in tests/fuzz/corpus/<name>/.
set(fuzz_dir ${CMAKE_SOURCE_DIR}/tests/fuzz)
include(${CMAKE_SOURCE_DIR}/tests/support/support.cmake)
# The browser's Ogg decoder, which the sound target compares with libvorbisfile.
include(${CMAKE_SOURCE_DIR}/cmake/stb_vorbis.cmake)

set(fuzz_targets)
foreach(pair "script:rungs_app" "png_check:rungs_sdl" "png_decode:rungs_sdl" "wav_check:rungs_sdl"
             "scene:rungs_app,rungs_test_support" "stored_values:rungs_game"
             "store_file:rungs_sqlite" "sound_decoding:rungs_sdl,rungs_stb_vorbis"
             "asset_listing:rungs_platform")
  string(REPLACE ":" ";" parts ${pair})
  list(GET parts 0 name)
  list(GET parts 1 links)
  string(REPLACE "," ";" links ${links})
  add_executable(fuzz_${name} ${fuzz_dir}/fuzz_${name}.cpp)
  target_link_libraries(fuzz_${name} PRIVATE ${links})
  target_include_directories(fuzz_${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(fuzz_${name} PRIVATE RUNGS_FUZZ_ASSETS="${CMAKE_SOURCE_DIR}/assets")
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  list(APPEND fuzz_targets fuzz_${name})
endforeach()
add_custom_target(fuzz-targets DEPENDS ${fuzz_targets})
