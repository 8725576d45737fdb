# Thin wrapper for the two README commands; CMake does the real work.
JOBS ?= 2
BUILD ?= build
ASAN_BUILD ?= build-asan
RELEASE_BUILD ?= build-release
WINDOWS_BUILD ?= build-windows
# The cross-built Windows libraries, kept between builds and between clones.
WINDOWS_DEPS ?= $(HOME)/.cache/quillfern/windows-deps
WINDOWS_CMAKE = cmake -S . -B $(WINDOWS_BUILD) -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64-x86_64.cmake \
	-DQUILLFERN_WINDOWS_DEPS=$(WINDOWS_DEPS) -DCMAKE_BUILD_TYPE=Release -DQUILLFERN_BENCH=OFF

.PHONY: deps build run demo check test test-asan test-windows windows package bench clean

deps:
	scripts/install-deps

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

run: build
	scripts/start

# The editor on a synthetic ROM made by the tests' ROM builder, written afresh each
# time, for trying the program without a game ROM.
demo: build
	rm -rf $(BUILD)/demo
	mkdir -p $(BUILD)/demo
	$(BUILD)/tools/sample-rom/quillfern-sample-rom $(BUILD)/demo/sample.smc
	scripts/start $(BUILD)/demo/sample.smc

# Everything: the normal build with its tests, then the same tests under
# AddressSanitizer and UndefinedBehaviorSanitizer in a second build directory, then
# the Debian package, built and checked as a user's system would see it, then the
# Windows build's tests under wine (the editor's only when Qt is in the cache already:
# its first build is `make windows`'s).
check: build
	$(MAKE) test test-asan package
	scripts/check-package $(BUILD)
	$(MAKE) test-windows

test:
	QT_QPA_PLATFORM=offscreen ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-asan:
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DQUILLFERN_SANITIZE=ON -DQUILLFERN_BENCH=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan-qt.supp \
	QT_QPA_PLATFORM=offscreen ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

# The Debian package: a Release build of the two programs in a folder of its own (no
# tests or benchmarks), packed by CPack; the .deb is copied into $(BUILD).
package: deps
	cmake -S . -B $(RELEASE_BUILD) -DCMAKE_BUILD_TYPE=Release -DQUILLFERN_TESTS=OFF -DQUILLFERN_BENCH=OFF
	cmake --build $(RELEASE_BUILD) -j $(JOBS)
	rm -f $(RELEASE_BUILD)/quillfern_*.deb $(BUILD)/quillfern_*.deb
	cd $(RELEASE_BUILD) && cpack -G DEB
	mkdir -p $(BUILD)
	cp $(RELEASE_BUILD)/quillfern_*.deb $(BUILD)/

# The Windows build's tests under wine: the libraries without Qt (minutes; the editor
# is built too when the Qt of `make windows` is in the cache already), the tests and
# the command-line tool on a sample ROM.
test-windows: deps
	scripts/build-windows-deps $(WINDOWS_DEPS) --without-qt
	$(WINDOWS_CMAKE)
	cmake --build $(WINDOWS_BUILD) -j $(JOBS)
	scripts/wine-tests $(WINDOWS_BUILD)

# Both programs for Windows (Qt is built into the cache the first time: 25-60
# minutes), packed with the licence, the README and the user guide into
# $(WINDOWS_BUILD)/quillfern-VERSION-windows-x86_64.zip.
windows: deps
	scripts/build-windows-deps $(WINDOWS_DEPS)
	$(WINDOWS_CMAKE)
	cmake --build $(WINDOWS_BUILD) -j $(JOBS) --target quillfern-cli quillfern
	scripts/pack-windows $(WINDOWS_BUILD)

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(RELEASE_BUILD) $(WINDOWS_BUILD)
