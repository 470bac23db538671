# The two commands of the README: `make run` and `make test`.

# What building and playing need; the tests and the benchmarks add their own tools.
PACKAGES := build-essential cmake pkg-config libsdl2-dev libsdl2-ttf-dev libpng-dev libdeflate-dev \
            libstb-dev libvorbis-dev libsqlite3-dev nlohmann-json3-dev libfontconfig-dev \
            fonts-dejavu-core
# The window test (xvfb, xdotool, xprop, a window manager) and the package test (dpkg-dev, lintian,
# desktop-file-utils, appstream) run inside `make test`; the asset check needs python3-pil and
# vorbis-tools; a few seconds of each fuzz target need clang with libFuzzer; the browser's Ogg
# decoder is tested on the desktop too (libstb-dev). The start-up bench watches the X server
# with Xlib.
TEST_PACKAGES := libgtest-dev libgmock-dev clang-format python3 python3-pil vorbis-tools sqlite3 \
                 libstb-dev xvfb xdotool x11-utils openbox dpkg-dev lintian desktop-file-utils appstream \
                 clang-14 libclang-rt-14-dev
BENCH_PACKAGES := libbenchmark-dev libx11-dev python3 xvfb xdotool
JOBS := $(shell nproc 2>/dev/null || echo 2)

.PHONY: run test test-screens deps test-deps bench-deps build build-test build-tsan bench fuzz deb \
        assets check-assets format clean

deps:
	@sh tools/install-deps.sh $(PACKAGES)

test-deps: deps
	@sh tools/install-deps.sh $(TEST_PACKAGES)

bench-deps: deps
	@sh tools/install-deps.sh $(BENCH_PACKAGES)

build: deps
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRUNGS_TESTS=OFF
	cmake --build build -j $(JOBS)

run: build
	./build/rungs

# Debian keeps games in /usr/games; the package test packs this build.
build-test: test-deps
	cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DRUNGS_SANITIZE=ON -DRUNGS_WERROR=ON \
	  -DRUNGS_INSTALL_BINDIR=games
	cmake --build build-test -j $(JOBS)

# A Debian package of a Release build with Debian's hardening flags, in build-deb/.
deb: deps
	@sh tools/install-deps.sh dpkg-dev
	cmake -S . -B build-deb -DCMAKE_BUILD_TYPE=Release -DRUNGS_TESTS=OFF -DRUNGS_DEBIAN_HARDENING=ON \
	  -DCMAKE_INSTALL_PREFIX=/usr -DRUNGS_INSTALL_BINDIR=games
	cmake --build build-deb -j $(JOBS)
	cd build-deb && cpack

# The platform tests (the picture worker, the audio callback, the store's kill harness) once more
# under ThreadSanitizer, which does not run beside ASan: a build of their own. The walk through
# every screen with the game's own pictures too, made ahead on the worker.
build-tsan: test-deps
	cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRUNGS_TSAN=ON -DRUNGS_WERROR=ON
	cmake --build build-tsan -j $(JOBS) --target test_platform test_app

test: build-test build-tsan
	cd build-test && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=1 \
	  ctest --output-on-failure -j $(JOBS)
	cd build-tsan && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy TSAN_OPTIONS=halt_on_error=1 \
	  timeout 600 ./test_platform --gtest_brief=1
	cd build-tsan && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy TSAN_OPTIONS=halt_on_error=1 \
	  timeout 600 ./test_app --gtest_brief=1 --gtest_filter='Screens/FrameSkipTest.*:DesktopRunTest.*'
	JOBS=$(JOBS) sh tools/fuzz.sh build-fuzz quick

# The long runs of the reliability checks: every fuzz target for FUZZ_SECONDS, the kill
# harness for KILL_SECONDS, the power cuts scrambled with POWER_CUT_SEEDS seeds; each prints
# its figures.
FUZZ_SECONDS := 120
KILL_SECONDS := 120
POWER_CUT_SEEDS := 200
fuzz: build-test
	JOBS=$(JOBS) sh tools/fuzz.sh build-fuzz $(FUZZ_SECONDS)
	cd build-test && RUNGS_KILL_SECONDS=$(KILL_SECONDS) RUNGS_POWER_CUT_SEEDS=$(POWER_CUT_SEEDS) \
	  ./test_platform --gtest_filter='SqliteStoreCrash.*:FirstStart.*:FirstStartPowerCut.*' | \
	  grep -E 'kill harness|first start|PASSED|FAILED'
	cd build-test && RUNGS_POWER_CUT_SEEDS=$(POWER_CUT_SEEDS) ./test_gameplay \
	  --gtest_filter='VictoryCommit.*:VictoryPowerCut.*' | grep -E 'victory:|PASSED|FAILED'

# The walk through every screen and window on the whole screen matrix (make test walks a few).
test-screens: build-test
	cd build-test && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy RUNGS_SCREEN_MATRIX=all \
	  ./test_app --gtest_filter='Screens/ScreenWalkTest.*'

bench: bench-deps
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DRUNGS_TESTS=OFF -DRUNGS_BENCH=ON
	cmake --build build-bench -j $(JOBS)
	cmake --build build-bench --target run-bench

assets:
	@sh tools/install-deps.sh python3 python3-pil vorbis-tools
	/usr/bin/python3 tools/make_assets.py assets

check-assets:
	sh tools/check_assets.sh

format:
	find src tests bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf build build-test build-tsan build-bench build-deb build-fuzz

# The web build: a static site in build-web/site (see tools/web/). The libraries built from
# Debian's sources are cached in build-web/libs, which `make clean` keeps.
WEB_DIR := build-web
WEB_HOST := 127.0.0.1
WEB_PORT := 8080
WEB_PACKAGES := emscripten dpkg-dev patch cmake nlohmann-json3-dev libstb-dev fonts-dejavu-core \
                vorbis-tools python3-fonttools pngquant zopfli terser nodejs
WEB_TEST_PACKAGES := chromium chromium-driver

.PHONY: web serve-web test-web bench-web web-posters

web:
	@sh tools/install-deps.sh $(WEB_PACKAGES)
	JOBS=$(JOBS) sh tools/web/build-libs.sh $(WEB_DIR)/libs
	NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(WEB_DIR) -DCMAKE_BUILD_TYPE=Release -DRUNGS_WERROR=ON \
	  -DRUNGS_WEB_PREFIX=$(CURDIR)/$(WEB_DIR)/libs/prefix
	NODE_PATH=/usr/share/nodejs cmake --build $(WEB_DIR) -j $(JOBS)

serve-web: web
	node tools/web/serve.mjs $(WEB_DIR)/site $(WEB_HOST) $(WEB_PORT)

test-web: web
	@sh tools/install-deps.sh $(WEB_TEST_PACKAGES)
	@command -v npm >/dev/null || sh tools/install-deps.sh npm
	sh tests/web/run.sh $(WEB_DIR)

# Lighthouse (from npm, by the lock in tools/web/lighthouse) over the site with Debian's
# Chromium: a phone on a mobile network, LIGHTHOUSE_RUNS runs upright and sideways; prints the
# medians of the scores and of LCP, TBT and TTI.
LIGHTHOUSE_RUNS := 3
bench-web: web
	@sh tools/install-deps.sh $(WEB_TEST_PACKAGES)
	@command -v npm >/dev/null || sh tools/install-deps.sh npm
	sh tools/web/bench.sh $(WEB_DIR) $(LIGHTHOUSE_RUNS)

# The page's posters of the opening screen, from a desktop build, after the main menu changed.
web-posters: build
	@sh tools/install-deps.sh python3-pil
	/usr/bin/python3 tools/web/make_poster.py build/rungs src/platform/web
