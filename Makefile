# The two commands of the README, and a few more for developers.
#   make run     install what is missing, build, start the game
#   make test    install what is missing, build, run every test
#   make bench   build and run the benchmarks
#   make fuzz    build the libFuzzer targets with clang
#   make assets  regenerate data/ from the sources under tools/assets
#   make install PREFIX=...  build, then install the game (default /usr/local)
BUILD ?= build
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local

.PHONY: run test build deps bench fuzz assets install clean

deps:
	scripts/install-deps.sh base

build: deps
	cmake -S . -B $(BUILD) -DKIRRIK_WERROR=ON
	cmake --build $(BUILD) -j $(JOBS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

run: build
	$(BUILD)/bin/kirrik

bench: deps
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DKIRRIK_BENCH=ON -DKIRRIK_TESTS=OFF
	cmake --build build-bench -j $(JOBS)
	@for b in build-bench/bin/bench-*; do echo "== $$b"; $$b; done

fuzz: deps
	CXX=clang++ cmake -S . -B build-fuzz -DKIRRIK_FUZZ=ON -DKIRRIK_TESTS=ON
	cmake --build build-fuzz -j $(JOBS)

assets:
	scripts/install-deps.sh base assets
	tools/assets/make-assets

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD) build-bench build-fuzz
