# The two commands of the README, and a few more for developers.
#   make run     install what is missing, build, start the game
#   make test    install what is missing, build, run every test
#   make check-fast  build, then every test but the real program on Xvfb and the
#                tarball's: the quick loop while working
#   make bench   build and run the benchmarks
#   make fuzz    build the libFuzzer targets with clang
#   make sanitize  every test under AddressSanitizer, LeakSanitizer and UBSan,
#                then a few seconds of every fuzz target from its seed corpus
#   make assets  regenerate data/ from the sources under tools/assets
#   make install PREFIX=...  build, then install the game (default /usr/local)
#   make monkey  100,000 random real X events at the game on Xvfb
#                (KIRRIK_MONKEY_SEED=<seed> replays a run; every run prints its seed)
#   make dist    kirrik-VERSION.tar.gz of the repository's files (VERSION from NEWS)
#   make distcheck  unpacks that tarball elsewhere and runs its make test offline
#   make package the Debian package build-package/kirrik_VERSION_ARCH.deb,
#                checked by lintian
#   make package-test  (as root; CI runs it) installs that package into this
#                system, starts it on Xvfb, then purges it and looks for leftovers
#   make screenshot  takes the metainfo's desktop/screenshots/game.png anew
BUILD ?= build
JOBS ?= $(shell nproc)
# The suite's longest tests spend most of their time waiting for the real
# program's animations on Xvfb, so twice as many tests as cores run at once.
TEST_JOBS ?= $(shell echo $$(( 2 * $$(nproc) )))
PREFIX ?= /usr/local

.PHONY: run test check-fast build deps bench fuzz sanitize assets install monkey dist distcheck package \
        package-test screenshot clean

deps:
	scripts/install-deps.sh base release

# $(call configure,FOLDER): cmake's configure step for a build folder, with
# Ninja where it is installed; a folder keeps the generator it was made with.
GENERATOR := $(if $(shell command -v ninja),-G Ninja)
configure = cmake -S . -B $(1) $(if $(wildcard $(1)/CMakeCache.txt),,$(GENERATOR))

build: deps
	$(call configure,$(BUILD)) -DKIRRIK_WERROR=ON
	cmake --build $(BUILD) -j $(JOBS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(TEST_JOBS)

check-fast: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(TEST_JOBS) -LE 'e2e|dist'

run: build
	$(BUILD)/bin/kirrik

bench: deps
	$(call configure,build-bench) -DCMAKE_BUILD_TYPE=Release -DKIRRIK_BENCH=ON -DKIRRIK_TESTS=OFF
	cmake --build build-bench -j $(JOBS)
	@for b in build-bench/bin/bench-*; do echo "== $$b"; $$b; done

fuzz: deps
	CXX=clang++ $(call configure,build-fuzz) -DKIRRIK_FUZZ=ON -DKIRRIK_TESTS=ON
	cmake --build build-fuzz -j $(JOBS)

# One clang build for both: the tests and the fuzz targets, all with the
# sanitizers; undefined behaviour stops the program that meets it. The
# tarball's test is left to make test: its build is no sanitizer build.
sanitize: deps
	CXX=clang++ $(call configure,build-sanitize) -DKIRRIK_SANITIZE=ON -DKIRRIK_FUZZ=ON
	cmake --build build-sanitize -j $(JOBS)
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitize/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir build-sanitize --output-on-failure -j $(JOBS) -LE dist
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

dist: deps
	cmake -P cmake/dist.cmake

distcheck: deps
	tests/dist/dist-test $(CURDIR) --build

# Built as Debian builds its packages: dpkg-buildflags' hardening flags, no
# tests, the program stripped by CPack.
package: deps
	scripts/install-deps.sh package
	CXXFLAGS="$$(dpkg-buildflags --get CPPFLAGS) $$(dpkg-buildflags --get CXXFLAGS)" \
	  LDFLAGS="$$(dpkg-buildflags --get LDFLAGS)" \
	  $(call configure,build-package) -DKIRRIK_DEBIAN=ON -DKIRRIK_TESTS=OFF
	cmake --build build-package -j $(JOBS)
	rm -f build-package/kirrik_*.deb
	cd build-package && cpack
	lintian --fail-on error,warning build-package/kirrik_*.deb

package-test: package build
	@if [ "$$(id -u)" -ne 0 ]; then \
	  echo "package-test: skipped: installing the package into the system needs root"; \
	else \
	  KIRRIK_PACKAGE="$$(ls $(CURDIR)/build-package/kirrik_*.deb)" $(BUILD)/bin/e2e_package_tests; \
	fi

screenshot: build
	KIRRIK_SCREENSHOT=$(CURDIR)/desktop/screenshots/game.png \
	  $(BUILD)/bin/e2e_game_tests --gtest_filter='Game.APlayedRankedGame*'

clean:
	rm -rf $(BUILD) build-bench build-fuzz build-sanitize build-package
