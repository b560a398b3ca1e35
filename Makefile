# The two commands a fresh Debian 12 machine needs: `make run` and `make test`.
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local

.PHONY: run test soak deps build build-test bench format check-format clean install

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
	cmake --build --preset release -j $(JOBS) --target vexil
	cmake --install build/release --prefix $(PREFIX)

build-test: deps
	cmake --preset test
	cmake --build --preset test -j $(JOBS)

test: build-test
	ctest --preset test -j $(JOBS)

# The long runs the default tests leave out (label "soak"), under the same sanitizers.
soak: build-test
	ctest --preset soak

bench: deps
	cmake --preset dev
	cmake --build --preset dev -j $(JOBS)
	bash bench/run

# Rewrites every tracked C++ file in the repository's .clang-format style (clang-format 14).
CLANG_FORMAT ?= $(shell command -v clang-format-14 || command -v clang-format)

format:
	git ls-files -z '*.h' '*.cpp' | xargs -0 $(CLANG_FORMAT) -i

check-format:
	bash scripts/check-format

clean:
	rm -rf build
