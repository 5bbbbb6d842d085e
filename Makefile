# The two commands of the README: `make run` starts the standalone application,
# `make test` runs the whole test suite. Both install what is missing first.

BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: setup configure build run test bench clean

setup:
	@.ci/setup

configure: setup
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) --parallel $(JOBS)

run: build
	"$(BUILD)/TolmTorve_artefacts/RelWithDebInfo/Standalone/TOLM TORVE"

test: build
	@.ci/with-display ctest --test-dir $(BUILD) --output-on-failure --parallel $(JOBS)

clean:
	rm -rf $(BUILD)
