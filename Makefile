# SPDX-License-Identifier: MIT
# Two entry points that do all the set-up on a fresh Debian machine.
#   make test   install what is missing, build everything from scratch into build/, run ctest;
#               then the same with AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/
#   make demo   install what is missing, build the demo host and tesmo-palette, run the demo
# JOBS=N sets the build's parallelism (default: the number of processors).
.PHONY: test demo deps build bench fuzz format

BUILD_DIR := build
# The sanitizer build: no benchmarks (they time, and under the sanitizers would time nothing).
ASAN_DIR := build-asan
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# Tests that build another tree (the shared install) use no more than the suite's own jobs.
export TESMO_TEST_JOBS := $(JOBS)
# make fuzz FUZZ_TARGET=layout|text|text-large|stops FUZZ_SECONDS=300
FUZZ_SECONDS ?= 600
FUZZ_TARGET ?= bmp

deps:
	./scripts/install-deps.sh

test: deps
	rm -rf $(BUILD_DIR) $(ASAN_DIR)
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD_DIR) -j $(JOBS)
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
	cmake -S . -B $(ASAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESMO_SANITIZE=ON \
	  -DTESMO_BUILD_BENCH=OFF
	cmake --build $(ASAN_DIR) -j $(JOBS)
	cd $(ASAN_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

build: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD_DIR) -j $(JOBS)

# The demo needs only the demo host and the command-line tool that seeds its folders.
demo: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	JOBS=$(JOBS) ./scripts/demo.sh $(BUILD_DIR)

bench: deps
	cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release
	cmake --build build-bench -j $(JOBS) --target palette_bench drag_bench bmp_bench palette_list_bench \
	  folder_scan_bench dialog_frame_bench formats_bench stop_palette_bench maker_drag_bench \
	  bulk_edit_bench export_bench huge_folder_bench _tesmo_palette
	./build-bench/bin/palette_bench
	./build-bench/bin/formats_bench
	./build-bench/bin/drag_bench
	./build-bench/bin/bmp_bench
	./build-bench/bin/palette_list_bench
	./build-bench/bin/folder_scan_bench
	./build-bench/bin/dialog_frame_bench
	./build-bench/bin/dialog_frame_bench --peak-memory
	./build-bench/bin/stop_palette_bench
	./build-bench/bin/maker_drag_bench
	./build-bench/bin/bulk_edit_bench
	./build-bench/bin/export_bench --rows=8000
	./build-bench/bin/huge_folder_bench
	PYTHONPATH=build-bench/python /usr/bin/python3 bench/read_folder_bench.py

fuzz: deps
	./scripts/fuzz.sh $(FUZZ_SECONDS) $(FUZZ_TARGET)

format:
	find palette tools formats dialog component cli python tests bench fuzz -name '*.cpp' -o -name '*.h' | xargs clang-format -i
