# The two commands of the README: `make run` and `make test`.

PACKAGES := build-essential cmake pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev \
            libsdl2-mixer-dev libsqlite3-dev nlohmann-json3-dev libgtest-dev libgmock-dev \
            libbenchmark-dev clang-format fonts-dejavu-core python3 python3-pil sqlite3 xvfb xdotool
JOBS := $(shell nproc 2>/dev/null || echo 2)

.PHONY: run test deps build build-test bench assets check-assets format clean

deps:
	@sh tools/install-deps.sh $(PACKAGES)

build: deps
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRUNGS_TESTS=OFF
	cmake --build build -j $(JOBS)

run: build
	./build/rungs

build-test: deps
	cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DRUNGS_SANITIZE=ON -DRUNGS_WERROR=ON
	cmake --build build-test -j $(JOBS)

test: build-test
	cd build-test && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=1 \
	  ctest --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DRUNGS_TESTS=OFF -DRUNGS_BENCH=ON
	cmake --build build-bench -j $(JOBS)
	cmake --build build-bench --target run-bench

assets:
	/usr/bin/python3 tools/make_assets.py assets

check-assets:
	sh tools/check_assets.sh

format:
	find src tests bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf build build-test build-bench
