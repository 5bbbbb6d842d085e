# The two commands of the README: `make run` starts the standalone application,
# `make test` runs the whole test suite. Both install what is missing first.

BUILD ?= build
BENCH_BUILD ?= build-bench
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# Further arguments of ctest, e.g. CTEST_ARGS="-L gui" for the editor, host and standalone tests.
CTEST_ARGS ?=

.PHONY: setup configure build run test test-asan test-tsan bench bench-editor screenshots fuzz clean

setup:
	@.ci/setup

configure: setup
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) --parallel $(JOBS)

run: build
	"$(BUILD)/TolmTorve_artefacts/RelWithDebInfo/Standalone/TOLM TORVE"

test: build
	@.ci/with-display ctest --test-dir $(BUILD) --output-on-failure --parallel $(JOBS) $(CTEST_ARGS)

# The whole suite again, built with AddressSanitizer and UndefinedBehaviorSanitizer (or
# ThreadSanitizer) in a folder of its own. A report fails the test that made it.
# The slow unwinder lets a leak inside a system library be traced back to its caller.
test-asan: export ASAN_OPTIONS = fast_unwind_on_malloc=0:detect_stack_use_after_return=1:strict_string_checks=1
test-asan: export LSAN_OPTIONS = suppressions=$(CURDIR)/tests/sanitizers/lsan.supp:print_suppressions=0
test-asan: export UBSAN_OPTIONS = print_stacktrace=1:halt_on_error=1
test-asan:
	@$(MAKE) --no-print-directory test BUILD=build-asan CMAKE_FLAGS="$(CMAKE_FLAGS) -DTOLM_ASAN=ON"

test-tsan: export TSAN_OPTIONS = suppressions=$(CURDIR)/tests/sanitizers/tsan.supp:halt_on_error=0
test-tsan:
	@$(MAKE) --no-print-directory test BUILD=build-tsan CMAKE_FLAGS="$(CMAKE_FLAGS) -DTOLM_TSAN=ON"

# Pictures of the standalone window in both skins at 50, 100 and 175 %, in
# $(BUILD)/screenshots (see .ci/screenshots).
screenshots: build
	@TOLM_BUILD=$(BUILD) .ci/screenshots

# What the open editor costs the standalone application's main thread (see
# bench/editor_cost.sh).
bench-editor: build
	@TOLM_BUILD=$(BUILD) bench/editor_cost.sh

# The benchmarks of the engine and of the editor's refresh: their own build folder, so
# the test build is left as it is; the editor needs an X display, as the tests do.
bench: setup
	@cmake -S . -B $(BENCH_BUILD) -DTOLM_BUILD_BENCH=ON -DTOLM_BUILD_TESTS=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BENCH_BUILD) --parallel $(JOBS) --target tolm_bench
	@.ci/with-display "$(BENCH_BUILD)/bench/tolm_bench" --benchmark_enable_random_interleaving=true

# The fuzz targets from their seed corpora: FUZZ_RUNS runs each, or FUZZ_SECONDS each to
# fuzz longer (see .ci/fuzz), in build-fuzz with clang.
fuzz:
	@JOBS=$(JOBS) .ci/fuzz

clean:
	rm -rf $(BUILD) $(BENCH_BUILD) build-asan build-tsan build-fuzz
