# The two commands of the README: `make run` and `make test`.
BUILD_DIR ?= build
JOBS ?= 2

.PHONY: deps configure build test bench soak fuzz run package clean format format-check

deps:
	./scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD_DIR)/bench/bench_*; do [ -f "$$b" ] && [ -x "$$b" ] || continue; echo "== $$b"; $$b || exit 1; done

# Kills the program and the data store with SIGKILL at random moments and checks after each kill
# that every finished save and every upload answered 2xx is kept (minutes; not part of `test`).
# SOAK_KILLS=N lowers the number of kills (1000 by default) for a quick try.
soak: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ./soak/qomvi_soak

# The fuzz targets in fuzz/, built with clang, libFuzzer and the address and undefined-behaviour
# sanitizers in a build folder of their own; each runs FUZZ_SECONDS on its seeds, and any finding
# fails. ccache speeds up the long sanitizer build where it is installed.
FUZZ_BUILD_DIR ?= build-fuzz
FUZZ_SECONDS ?= 300
CCACHE := $(shell command -v ccache 2>/dev/null)

fuzz: deps
	cmake -S . -B $(FUZZ_BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_COMPILER=clang++-14 -DQOMVI_FUZZ=ON \
	  $(if $(CCACHE),-DCMAKE_CXX_COMPILER_LAUNCHER=$(CCACHE))
	cmake --build $(FUZZ_BUILD_DIR) -j $(JOBS) --target fuzz_targets
	fuzz/run.sh $(FUZZ_BUILD_DIR) $(FUZZ_SECONDS)

# The Debian packages qomvi_<version>_<arch>.deb and qomvi-datastore_<version>_<arch>.deb.
package: build
	cd $(BUILD_DIR) && cpack -G DEB

# The C++ files git knows, in the style of .clang-format (Debian's clang-format).
FORMAT_FILES = $(shell git ls-files '*.h' '*.cpp')

format: deps
	@clang-format -i $(FORMAT_FILES)

format-check: deps
	@clang-format --dry-run --Werror $(FORMAT_FILES) && echo "format-check: $(words $(FORMAT_FILES)) files as .clang-format has them"

run: build
	$(BUILD_DIR)/src/app/qomvi

clean:
	rm -rf $(BUILD_DIR)
