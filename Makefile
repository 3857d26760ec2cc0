# The two commands of the README: `make run` starts the tutor, `make test` runs every test.
# Each installs the Debian packages that are missing first.
BUILD      ?= build
TYPE       ?= Release
SANITIZE   ?= OFF
BENCHMARKS ?= OFF
UNITY      ?= ON
JOBS       ?= $(shell nproc)
SEEDS      ?= 20

.PHONY: run test smoke build deps clean

deps:
	@./tools/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(TYPE) -DTONQUILL_SANITIZE=$(SANITIZE) \
	      -DTONQUILL_BENCHMARKS=$(BENCHMARKS) -DTONQUILL_UNITY=$(UNITY)
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/tonquill

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# Every lesson played through in both modes over SEEDS seeds each (the test
# suite plays three), and opened from damaged player files.
smoke: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen TONQUILL_SMOKE_SEEDS=$(SEEDS) ./tonquill_tests \
	    --gtest_filter='Lessons/EveryLesson*' --gtest_brief=1

clean:
	rm -rf build build-*
