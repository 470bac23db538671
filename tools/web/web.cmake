# The web build, included by CMakeLists.txt under emcmake. It builds the same libraries from
# the same folders of src/ as the desktop (less the SQLite store, the tests and the command
# line's desktop-only runs), links them with the web libraries that tools/web/build-libs.sh
# built, and lays out a static site in ${CMAKE_BINARY_DIR}/site.

set(RUNGS_WEB_PREFIX "" CACHE PATH "Where tools/web/build-libs.sh installed the web libraries")
if(NOT RUNGS_WEB_PREFIX OR NOT EXISTS "${RUNGS_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "RUNGS_WEB_PREFIX='${RUNGS_WEB_PREFIX}' holds no web libraries: "
                      "run tools/web/build-libs.sh first (make web does)")
endif()
list(APPEND CMAKE_PREFIX_PATH "${RUNGS_WEB_PREFIX}")
list(APPEND CMAKE_FIND_ROOT_PATH "${RUNGS_WEB_PREFIX}")
# emscripten's sysroot has an SDL2 config of its own that asks for the (unreachable) port.
set(SDL2_DIR "${RUNGS_WEB_PREFIX}/lib/cmake/SDL2" CACHE PATH "The web build of SDL2" FORCE)

find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)

# nlohmann-json is headers only: the host's copy serves, without the rest of /usr/include.
find_path(RUNGS_HOST_JSON_DIR nlohmann/json.hpp PATHS /usr/include NO_DEFAULT_PATH
          NO_CMAKE_FIND_ROOT_PATH)
if(NOT RUNGS_HOST_JSON_DIR)
  message(FATAL_ERROR "nlohmann/json.hpp not found: install Debian's nlohmann-json3-dev package")
endif()
set(rungs_web_include ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${rungs_web_include})
file(CREATE_LINK ${RUNGS_HOST_JSON_DIR}/nlohmann ${rungs_web_include}/nlohmann SYMBOLIC)
# So is stb_image, which reads the pictures here in place of the desktop's libpng.
find_path(RUNGS_HOST_STB_DIR stb_image.h PATHS /usr/include/stb NO_DEFAULT_PATH
          NO_CMAKE_FIND_ROOT_PATH)
if(NOT RUNGS_HOST_STB_DIR)
  message(FATAL_ERROR "stb_image.h not found: install Debian's libstb-dev package")
endif()
set(rungs_stb_include ${CMAKE_BINARY_DIR}/stb-include)
file(MAKE_DIRECTORY ${rungs_stb_include})
file(CREATE_LINK ${RUNGS_HOST_STB_DIR}/stb_image.h ${rungs_stb_include}/stb_image.h SYMBOLIC)
# And stb_vorbis, which decodes the Ogg clips in place of the desktop's libvorbisfile.
file(CREATE_LINK ${RUNGS_HOST_STB_DIR}/stb_vorbis.h ${rungs_stb_include}/stb_vorbis.h SYMBOLIC)

# libc++ 13 lacks std::to_chars and std::from_chars for floats; every source file gets the stand-in.
add_compile_options("SHELL:-include ${CMAKE_SOURCE_DIR}/src/platform/web/charconv_compat.h")

# The scene loader reports a bad asset by throwing; the browser build must catch it too. The
# browser's own exception handling (Chrome 95, Firefox 100, Safari 15.2 and later) makes smaller
# code than emscripten's JavaScript unwinding.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# clang counts sign changes as conversions too; the code is kept clean of them for g++ only.
add_compile_options(-Wno-sign-conversion)
# The page downloads the code: small before fast, optimised across the game and the libraries
# (built as bitcode by build-libs.sh).
add_compile_options(-Oz -flto)
add_link_options(-Oz -flto)

# libdeflate checks the PNG files' checksums, as on the desktop (build-libs.sh builds it).
add_library(rungs_web_libdeflate STATIC IMPORTED)
set_target_properties(rungs_web_libdeflate PROPERTIES
  IMPORTED_LOCATION ${RUNGS_WEB_PREFIX}/lib/libdeflate.a
  INTERFACE_INCLUDE_DIRECTORIES ${RUNGS_WEB_PREFIX}/include)
set(RUNGS_SDL_LIBS SDL2_ttf::SDL2_ttf-static SDL2::SDL2-static rungs_web_libdeflate)
# Ogg Vorbis is decoded by stb_vorbis, compiled into the program (sdl/audio/vorbis_decoder_stb).
set(RUNGS_VORBIS_LIBS "")
set(RUNGS_JSON_LIB "")
set(RUNGS_WEB ON)
include(${CMAKE_SOURCE_DIR}/cmake/rungs_libraries.cmake)
target_include_directories(rungs_app PUBLIC ${rungs_web_include})
target_include_directories(rungs_sdl PRIVATE ${rungs_stb_include})
target_compile_definitions(rungs_app PUBLIC
  RUNGS_VERSION="${PROJECT_VERSION}" RUNGS_SOURCE_ASSETS="/assets")

# What the page downloads besides the code: the assets with Ogg clips and the cut-down fonts.
# emscripten writes into web-out; tools/web/make_site.py makes the site of it.
set(rungs_site ${CMAKE_BINARY_DIR}/site)
set(rungs_web_out ${CMAKE_BINARY_DIR}/web-out)
set(rungs_staged ${CMAKE_BINARY_DIR}/staged)
set(RUNGS_WEB_FONT_DIR /usr/share/fonts/truetype/dejavu CACHE PATH "The DejaVu fonts")
file(GLOB_RECURSE rungs_asset_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
add_custom_command(
  OUTPUT ${rungs_staged}/stamp
  COMMAND sh ${CMAKE_SOURCE_DIR}/tools/web/stage-assets.sh ${CMAKE_SOURCE_DIR}/assets
          ${RUNGS_WEB_FONT_DIR} ${rungs_staged}
  # What the opening screen and the screens one tap away need, and the rest, which the page
  # fetches while the game runs (rungs-rest.data beside the program).
  COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tools/web/split_assets.py ${rungs_staged}
          ${rungs_staged}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${rungs_web_out}
  COMMAND ${CMAKE_COMMAND} -E copy ${rungs_staged}/rest.data ${rungs_web_out}/rungs-rest.data
  COMMAND ${CMAKE_COMMAND} -E touch ${rungs_staged}/stamp
  DEPENDS ${rungs_asset_files} ${CMAKE_SOURCE_DIR}/tools/web/stage-assets.sh
          ${CMAKE_SOURCE_DIR}/tools/web/split_assets.py
          ${CMAKE_SOURCE_DIR}/src/state/captions.cpp
  COMMENT "Staging the web assets")
add_custom_target(rungs_web_assets DEPENDS ${rungs_staged}/stamp)

add_executable(rungs ${CMAKE_SOURCE_DIR}/src/app/main.cpp)
target_link_libraries(rungs PRIVATE rungs_app)
add_dependencies(rungs rungs_web_assets)
# `$` names in -s lists need a file to survive the shells between CMake and emcc.
file(WRITE ${CMAKE_BINARY_DIR}/library-funcs.json "[\"$autoResumeAudioContext\", \"$dynCall\"]")
set_target_properties(rungs PROPERTIES
  SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY ${rungs_web_out}
  LINK_DEPENDS ${rungs_staged}/stamp)
target_link_options(rungs PRIVATE
  -sUSE_SDL=0
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  # The game allocates as it loads and a steady frame allocates nothing: the small allocator does.
  -sMALLOC=emmalloc
  # The page makes the canvas's WebGL context while the files download (page.js).
  -sGL_PREINITIALIZED_CONTEXT=1
  -sINVOKE_RUN=0
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
  "-sEXPORTED_RUNTIME_METHODS=['callMain','UTF8ToString','ENV']"
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/library-funcs.json
  "SHELL:--preload-file ${rungs_staged}/first/assets@/assets"
  "SHELL:--preload-file ${rungs_staged}/first/fonts@/fonts")
# emscripten strips the whitespace of its script but keeps its local names; terser shortens them.
find_program(RUNGS_TERSER terser)
if(NOT RUNGS_TERSER)
  message(FATAL_ERROR "terser not found: install Debian's terser package")
endif()
add_custom_command(TARGET rungs POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs ${RUNGS_TERSER}
          ${rungs_web_out}/rungs.js --compress --mangle --output ${rungs_web_out}/rungs.js
  VERBATIM)

find_program(RUNGS_NODE node)
if(NOT RUNGS_NODE)
  message(FATAL_ERROR "node not found: install Debian's nodejs package")
endif()

# The page and its script are ours (emscripten's HTML output is not used); the site's names
# carry their content's hash, and the service worker's cache follows the whole site.
set(rungs_page_dir ${CMAKE_SOURCE_DIR}/src/platform/web)
set(rungs_icon_dir ${CMAKE_SOURCE_DIR}/assets/icons)
add_custom_command(
  OUTPUT ${rungs_site}/index.html ${rungs_site}/sw.js ${rungs_site}/manifest.webmanifest
  COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tools/web/make_site.py ${rungs_web_out}
          ${rungs_page_dir} ${rungs_icon_dir} ${rungs_site}
  COMMAND ${RUNGS_NODE} ${CMAKE_SOURCE_DIR}/tools/web/compress_site.mjs ${rungs_site}
  DEPENDS rungs ${CMAKE_SOURCE_DIR}/tools/web/make_site.py
          ${CMAKE_SOURCE_DIR}/tools/web/compress_site.mjs ${rungs_page_dir}/index.html
          ${rungs_page_dir}/page.js ${rungs_page_dir}/page.css ${rungs_page_dir}/sw.js
          ${rungs_page_dir}/poster-en.webp ${rungs_page_dir}/poster-pt.webp
          ${rungs_icon_dir}/rungs-192.png ${rungs_icon_dir}/rungs-512.png
          ${rungs_icon_dir}/rungs-maskable-512.png
  COMMENT "Laying out the web site")
add_custom_target(rungs_web_site ALL DEPENDS ${rungs_site}/index.html)
