# Front door: `make run` builds and starts the program, `make test` builds and runs the suite.
BUILD       ?= build
ASAN_BUILD  ?= build-asan
CLANG_BUILD ?= build-clang
JOBS        ?= $(shell nproc)

.PHONY: run test build build-asan build-clang test-main test-main-and-clang test-asan format-check setup setup-test \
	bench clean

run: setup build
	./$(BUILD)/app/tallyver

build:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

build-asan:
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTALLYVER_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)

# Built, not run: the other compiler at full optimisation, where each finds
# warnings the other does not. The fuzzer is the main build's.
build-clang:
	cmake -S . -B $(CLANG_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release \
		-DCMAKE_CXX_COMPILER=clang++ -DTALLYVER_FUZZ=OFF
	nice -n 10 cmake --build $(CLANG_BUILD) -j $(JOBS)

# Our C++ sources must be as clang-format (.clang-format) leaves them.
format-check:
	git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror

test: setup-test format-check test-main-and-clang test-asan

# The suite mostly waits (on the fuzzer's minute, on CUPS), so the clang
# tree builds meanwhile, at a lower priority; each prints its output whole.
test-main-and-clang: build
	$(MAKE) --no-print-directory -j2 --output-sync=target test-main build-clang

test-main: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Same suite under AddressSanitizer and UBSan; any finding fails the run.
test-asan: build-asan
	cd $(ASAN_BUILD) && \
	ASAN_OPTIONS=abort_on_error=1 \
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	ctest --output-on-failure -j $(JOBS) -LE nosan

bench: setup-test build
	./bench/run.sh $(BUILD)

setup:
	./tools/setup.sh run

setup-test:
	./tools/setup.sh test

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(CLANG_BUILD)
