# The two commands of the README: `make run` and `make test`; `make bench` for the benchmarks.
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: all deps build build-asan test test-unit test-asan run bench fuzz format clean

all: build

deps:
	@bash scripts/install-deps.sh
	@bash scripts/ensure-locale.sh

build: deps
	@cmake -S . -B build $(CMAKE_FLAGS) >/dev/null
	@cmake --build build -j $(JOBS)

build-asan: deps
	@cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DKAVELO_SANITIZE=ON >/dev/null
	@cmake --build build-asan -j $(JOBS)

# Every test of the normal build (unit, interoperability, e2e in tmux), then the unit
# tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
test: build build-asan
	cd build && ctest --output-on-failure -j $(JOBS) --timeout 300
	cd build-asan && ctest --output-on-failure -j $(JOBS) --timeout 600 -LE e2e

run: build
	@if [ ! -x build/kavelo ]; then echo "Das Programm ist noch nicht gebaut (build/kavelo fehlt)." >&2; exit 1; fi
	@if [ ! -d demo ]; then build/kavelo-db demo demo; fi
	@cd demo && ../build/kavelo

bench: build
	@bash scripts/run-bench.sh

# The libFuzzer targets for FUZZ_SECONDS each (see scripts/fuzz.sh); make test replays their
# kept corpus.
fuzz: deps
	@bash scripts/fuzz.sh

format:
	@find platform tv engine store record lists app tools tests bench -name '*.cpp' -o -name '*.h' | xargs -r clang-format -i

clean:
	rm -rf build build-asan build-fuzz
