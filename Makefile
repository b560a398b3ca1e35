# The two commands a fresh Debian 12 machine needs: `make run` and `make test`.
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local

.PHONY: run test soak deps build build-test bench format check-format clean install uninstall fuzz tsan determinism

deps:
	bash scripts/install-deps

# The program alone; `make test` builds the tests and tools.
build: deps
	cmake --preset dev
	cmake --build --preset dev -j $(JOBS) --target vexil

run: build
	./build/dev/vexil $(ARGS)

# The release build, installed under PREFIX (DESTDIR honoured): see cmake/VexilInstall.cmake.
install: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target vexil vexil_icons
	cmake --install build/release --prefix $(PREFIX)

# Removes exactly what `make install` put under PREFIX (same PREFIX and DESTDIR): see
# cmake/Uninstall.cmake.
uninstall:
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target vexil vexil_icons
	cmake -DBUILD=build/release -DPREFIX=$(PREFIX) -P cmake/Uninstall.cmake

build-test: deps
	cmake --preset test
	cmake --build --preset test -j $(JOBS)

test: build-test
	ctest --preset test -j $(JOBS)

# Every scenario three times at once on a loaded machine; the copies must play the same.
determinism: build-test
	ctest --preset determinism

# The long runs the default tests leave out (label "soak"), under the same sanitizers.
soak: build-test
	ctest --preset soak

bench: deps
	cmake --preset dev
	cmake --build --preset dev -j $(JOBS)
	bash bench/run

# Every fuzz target for FUZZ_SECONDS each (default 60), FUZZ_PARALLEL at a time (default 4).
FUZZ_SECONDS ?= 60
FUZZ_PARALLEL ?= 4
fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_PARALLEL=$(FUZZ_PARALLEL) bash fuzz/run

# The tests that use worker threads (label "threads") under ThreadSanitizer, the game itself among
# them (a scenario played through, and a quit with every server silent; tests/tsan.supp).
tsan: deps
	cmake --preset tsan
	cmake --build --preset tsan -j $(JOBS)
	ctest --preset tsan -j $(JOBS)

# Rewrites every tracked C++ file in the repository's .clang-format style (clang-format 14).
CLANG_FORMAT ?= $(shell command -v clang-format-14 || command -v clang-format)

format:
	git ls-files -z '*.h' '*.cpp' | xargs -0 $(CLANG_FORMAT) -i

check-format:
	bash scripts/check-format

clean:
	rm -rf build
