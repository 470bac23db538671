# libFuzzer targets (clang): every source they use is built with the fuzzer's coverage and
# ASan and UBSan, only the fuzzer's own main is linked on top. `make fuzz` and `make test` run
# them through tools/fuzz.sh, each from its seed corpus in tests/fuzz/corpus/<name>/.
set(fuzz_dir ${CMAKE_SOURCE_DIR}/tests/fuzz)

add_library(rungs_fuzz_checks STATIC
  ${CMAKE_SOURCE_DIR}/src/platform/sdl/asset_file.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/sdl/render/png_check.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/sdl/wav_check.cpp)
target_include_directories(rungs_fuzz_checks PUBLIC ${CMAKE_SOURCE_DIR}/src)

# The PNG decoders behind the check (libdeflate's for the common kinds, libpng's for the rest),
# with the libraries they decode with.
set(fuzz_decode_sources)
foreach(name png_decode_desktop png_common_decode png_row_filter png_codec_libpng)
  list(APPEND fuzz_decode_sources ${CMAKE_SOURCE_DIR}/src/platform/sdl/render/${name}.cpp)
endforeach()
add_library(rungs_fuzz_decode STATIC ${fuzz_decode_sources})
target_link_libraries(rungs_fuzz_decode PUBLIC rungs_fuzz_checks SDL2::SDL2 PNG::PNG
  PkgConfig::LIBDEFLATE)

# The scene reader and the script parser without the program around them (no SDL, no store).
set(fuzz_scene_sources)
foreach(name json_reader rectangle_reader rectangle_registry scene_assets scene_loader script
             skin_reader)
  list(APPEND fuzz_scene_sources ${CMAKE_SOURCE_DIR}/src/app/${name}.cpp)
endforeach()
add_library(rungs_fuzz_scene STATIC ${fuzz_scene_sources}
  ${CMAKE_SOURCE_DIR}/tests/support/recording_renderer.cpp)
target_include_directories(rungs_fuzz_scene PUBLIC ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(rungs_fuzz_scene PUBLIC rungs_game ${RUNGS_JSON_LIB})
target_compile_definitions(rungs_fuzz_scene PUBLIC
  RUNGS_VERSION="${PROJECT_VERSION}" RUNGS_SOURCE_ASSETS="${CMAKE_SOURCE_DIR}/assets")

# The clip decoders whole, with SDL's WAV loader and both Ogg decoders (libvorbisfile, the
# desktop's, and stb_vorbis, the browser's) beneath them.
include(${CMAKE_SOURCE_DIR}/cmake/stb_vorbis.cmake)
add_library(rungs_fuzz_sound STATIC
  ${CMAKE_SOURCE_DIR}/src/platform/sdl/wav_check.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/sdl/asset_file.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/sdl/audio/wav_decoding.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/sdl/audio/vorbis_stream.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/sdl/audio/vorbis_decoder_libvorbis.cpp)
target_include_directories(rungs_fuzz_sound PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(rungs_fuzz_sound PUBLIC SDL2::SDL2 ${RUNGS_VORBIS_LIBS} rungs_stb_vorbis)

set(fuzz_targets)
foreach(pair "script:rungs_fuzz_scene" "png_check:rungs_fuzz_checks"
             "png_decode:rungs_fuzz_decode"
             "wav_check:rungs_fuzz_checks" "scene:rungs_fuzz_scene" "stored_values:rungs_game"
             "store_file:rungs_sqlite" "sound_decoding:rungs_fuzz_sound")
  string(REPLACE ":" ";" parts ${pair})
  list(GET parts 0 name)
  list(GET parts 1 links)
  add_executable(fuzz_${name} ${fuzz_dir}/fuzz_${name}.cpp)
  target_link_libraries(fuzz_${name} PRIVATE ${links})
  target_include_directories(fuzz_${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(fuzz_${name} PRIVATE RUNGS_FUZZ_ASSETS="${CMAKE_SOURCE_DIR}/assets")
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  list(APPEND fuzz_targets fuzz_${name})
endforeach()
add_custom_target(fuzz-targets DEPENDS ${fuzz_targets})
