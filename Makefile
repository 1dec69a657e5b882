# The front door; CMake does the work. Everything made lands under $(BUILD).
BUILD ?= build
PREFIX ?= /usr/local
JOBS ?= $(shell getconf _NPROCESSORS_ONLN)
CMAKE_FLAGS ?=
FUZZ_SEED ?= 1
FUZZ_CASES ?= 5000
MAKEFLAGS += --no-print-directory

BIN = $(abspath $(BUILD))/bin
SOURCES = $(shell git ls-files '*.cpp' '*.h')
configure = cmake -S . -B $(BUILD) --log-level=WARNING $(CMAKE_FLAGS)
compile = cmake --build $(BUILD) -j $(JOBS)

.PHONY: all develop demo test bench fuzz install format check-format check-docs tidy clean

all:
	@tools/require g++ make cmake
	@$(configure) -DTOVAN_DEVELOP=OFF
	@$(compile)

develop:
	@tools/require g++ make cmake libgtest-dev libgmock-dev libbenchmark-dev
	@$(configure) -DTOVAN_DEVELOP=ON
	@$(compile)

demo: all
	@mkdir -p $(BUILD)/demo
	cd $(BUILD)/demo && PATH="$(BIN):$$PATH" tovan --file "$(CURDIR)/examples/casecontrol"

test: develop
	@ctest --test-dir $(BUILD) -j $(JOBS) --output-on-failure --no-tests=error

bench: develop
	@for benchmark in $(BUILD)/dev/*_bench; do $$benchmark || exit 1; done

# Runs the cases numbered from FUZZ_SEED on the programs built with the sanitizers.
fuzz: override BUILD := $(BUILD)/sanitize
fuzz:
	@tools/require g++ make cmake libgtest-dev libgmock-dev libbenchmark-dev
	@$(configure) -DTOVAN_DEVELOP=ON -DTOVAN_SANITIZE=ON
	@$(compile) --target fuzz
	@cd $(BUILD) && dev/fuzz $(FUZZ_SEED) $(FUZZ_CASES)

install: all
	@cmake --install $(BUILD) --prefix "$(PREFIX)"

format:
	@tools/require clang-format
	@clang-format -i $(SOURCES)

check-format:
	@tools/require clang-format
	@clang-format --dry-run --Werror $(SOURCES)

check-docs: all
	@tools/require parallel
	@tools/check-docs "$(BIN)"

tidy: develop
	@tools/require clang-tidy
	@printf '%s\n' $(filter-out tests/% bench/% %.h,$(SOURCES)) | \
	    xargs -P $(JOBS) -n 1 clang-tidy -p $(BUILD) --quiet

clean:
	rm -rf $(BUILD)
