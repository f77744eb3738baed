# The two commands of the README, plus the benchmarks.
#   make run   ARGS='--headless --frames 600'   builds and runs the game
#   make test                                   builds and runs every test (sanitizers on)
#   make bench                                  builds and runs the benchmarks (release build)
#   make studio STUDIO_ARGS='--port 8080'       builds the tree tool and serves the tree studio for assets/
#   make fuzz  FUZZ_SECONDS=600                 builds the fuzz targets (clang) and runs each that long
#   make lint                                   clang-tidy over the debug build's files (.clang-tidy)
#   make format                                 lays out every source file by .clang-format

JOBS ?= $(shell nproc)
# Without a display and without options, `make run` lets the bot play the game headless.
ARGS ?= $(if $(DISPLAY)$(WAYLAND_DISPLAY),,--headless --autoplay --levels 5)

.PHONY: run test bench studio fuzz lint format deps configure-debug configure-release clean

deps:
	@bash scripts/install-deps

configure-release: deps
	@cmake --preset release >/dev/null

configure-debug: deps
	@cmake --preset debug >/dev/null

run: configure-release
	@cmake --build build/release -j $(JOBS) --target shooter
	./build/bin/shooter $(ARGS)

test: configure-debug
	@cmake --build build/debug -j $(JOBS)
	cd build/debug && ctest --output-on-failure -j $(JOBS) --no-tests=error

STUDIO_ARGS ?=
studio: configure-release
	@cmake --build build/release -j $(JOBS) --target ostrel_tool
	./build/bin/ostrel studio assets $(STUDIO_ARGS)

bench: configure-release
	@cmake --build build/release -j $(JOBS)
	@cmake --build build/release --target run_benchmarks

# clang cannot read GCC's precompiled headers: clang-tidy checks the commands without them.
lint: configure-debug
	@bash scripts/install-deps --lint
	@python3 scripts/lint-compile-commands build/debug build/debug/lint
	@run-clang-tidy-16 -clang-tidy-binary clang-tidy-16 -p build/debug/lint -j $(JOBS) -quiet

format:
	@bash scripts/install-deps --lint
	@git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format -i --style=file

FUZZ_SECONDS ?= 60
fuzz:
	@bash scripts/fuzz --seconds $(FUZZ_SECONDS) --jobs $(JOBS)

clean:
	rm -rf build
