# The two commands of the README: `make run` and `make test`; `make bench` for the benchmarks.
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
PREFIX ?= /usr/local
# ON stops every build at a compiler warning; .ci/run sets it.
WERROR ?= OFF
CONFIGURE = cmake -DKAVELO_WERROR=$(WERROR)

.PHONY: all deps deps-run build build-program build-asan build-release test test-clang run \
	bench fuzz format clean install deb test-package

all: build

# What the program and kavelo-db need to build and run; deps adds what the tests need.
deps-run:
	@bash scripts/install-deps.sh run

deps:
	@bash scripts/install-deps.sh test
	@bash scripts/ensure-locale.sh

build: deps
	@$(CONFIGURE) -S . -B build $(CMAKE_FLAGS) -DBUILD_TESTING=ON >/dev/null
	@cmake --build build -j $(JOBS)

# Only the program, kavelo-db, the module of their disc libraries (kavelo-media.so, which
# they need) and the help file (and the help compiler that makes it), in
# the same folder as the full build, without GoogleTest, Google Benchmark or the tests.
build-program: deps-run
	@$(CONFIGURE) -S . -B build $(CMAKE_FLAGS) -DBUILD_TESTING=OFF >/dev/null
	@cmake --build build -j $(JOBS) --target kavelo kavelo-db help_file

build-asan: deps
	@$(CONFIGURE) -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DKAVELO_SANITIZE=ON >/dev/null
	@cmake --build build-asan -j $(JOBS)

# The optimised build a packager makes (-O3), program and tools only.
build-release: deps-run
	@$(CONFIGURE) -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
	@cmake --build build-release -j $(JOBS)

# Every test of the normal build (unit, interoperability, e2e in tmux), then the unit
# tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
test: build build-asan
	cd build && ctest --output-on-failure -j $(JOBS) --timeout 300
	cd build-asan && ctest --output-on-failure -j $(JOBS) --timeout 600 -LE e2e

# The program, kavelo-db and the tests built with clang as well (the fuzzing needs clang),
# unoptimised and without debug information, the quickest build; the unit tests run, the
# terminal tests only in the normal build.
test-clang: deps
	@$(CONFIGURE) -S . -B build-clang -DCMAKE_CXX_COMPILER=clang++-19 -DCMAKE_BUILD_TYPE= -DKAVELO_BENCH=OFF >/dev/null
	@cmake --build build-clang -j $(JOBS)
	cd build-clang && ctest --output-on-failure -j $(JOBS) --timeout 300 -LE e2e

# kavelo, kavelo-db to $(PREFIX)/bin, CDHELP.HLP to $(PREFIX)/share/kavelo (DESTDIR as usual).
install: build-program
	@cmake --install build --prefix $(PREFIX) --strip

# The Debian package kavelo_<version>_<arch>.deb in build-deb/, built with Debian's default
# compiler and linker flags (dpkg-buildflags: hardening included).
deb: deps-run
	@bash scripts/build-deb.sh

# Installs the package, uses it from /usr/bin and removes it again (root only: CI).
test-package: deb
	@bash tests/package/package_test.sh build-deb/kavelo_*.deb

run: build-program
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
	rm -rf build build-asan build-clang build-fuzz build-release build-deb
