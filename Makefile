# Front door: `make run` builds and starts the program, `make test` builds and runs the suite.
BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)

.PHONY: run test build build-asan test-main test-asan setup setup-test bench clean

run: setup build
	./$(BUILD)/app/tallyver

build:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

build-asan:
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTALLYVER_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)

test: setup-test test-main test-asan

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
	rm -rf $(BUILD) $(ASAN_BUILD)
