# The two commands of the README, and a few more for developers.
#   make run     install what is missing, build, start the game
#   make test    install what is missing, build, run every test
#   make bench   build and run the benchmarks
#   make fuzz    build the libFuzzer targets with clang
#   make sanitize  every test under AddressSanitizer, LeakSanitizer and UBSan,
#                then a few seconds of every fuzz target from its seed corpus
#   make assets  regenerate data/ from the sources under tools/assets
#   make install PREFIX=...  build, then install the game (default /usr/local)
#   make monkey  100,000 random real X events at the game on Xvfb
#                (KIRRIK_MONKEY_SEED=<seed> replays a run; every run prints its seed)
BUILD ?= build
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local

.PHONY: run test build deps bench fuzz sanitize assets install monkey clean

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

# One clang build for both: the tests and the fuzz targets, all with the
# sanitizers; undefined behaviour stops the program that meets it.
sanitize: deps
	CXX=clang++ cmake -S . -B build-sanitize -DKIRRIK_SANITIZE=ON -DKIRRIK_FUZZ=ON
	cmake --build build-sanitize -j $(JOBS)
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitize/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir build-sanitize --output-on-failure -j $(JOBS)
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitize/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1 \
	  scripts/fuzz-smoke build-sanitize/bin 5

assets:
	scripts/install-deps.sh base assets
	tools/assets/make-assets

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

monkey: build
	KIRRIK_MONKEY_EVENTS=$${KIRRIK_MONKEY_EVENTS:-100000} $(BUILD)/bin/e2e_monkey_tests

clean:
	rm -rf $(BUILD) build-bench build-fuzz build-sanitize
