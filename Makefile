# The two commands of the README: `make run` starts the tutor, `make test` runs every test.
# Each installs the Debian packages that are missing first.
BUILD      ?= build
TYPE       ?= Release
SANITIZE   ?= OFF
BENCHMARKS ?= OFF
UNITY      ?= ON
JOBS       ?= $(shell nproc)
SEEDS      ?= 20
PREFIX     ?= /usr/local

.PHONY: run test smoke build deps clean install uninstall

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

# The program, its modules, menu entry, icon, metadata and manual page under
# PREFIX (DESTDIR=folder stages them there); `sudo make install` for /usr/local.
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# Removes every file the last install from BUILD wrote, as its manifest lists
# them (under DESTDIR when the install was staged there), and the modules' folder.
uninstall:
	@test -f $(BUILD)/install_manifest.txt || { echo "$(BUILD)/install_manifest.txt: nothing was installed from $(BUILD)" >&2; exit 1; }
	sed 's|^|$(DESTDIR)|' $(BUILD)/install_manifest.txt | xargs -r -d '\n' rm -f --
	sed -n 's|^\(.*\)/tonquill_tcp\.so$$|$(DESTDIR)\1|p' $(BUILD)/install_manifest.txt | \
	    xargs -r -d '\n' rmdir --ignore-fail-on-non-empty --

clean:
	rm -rf build build-*
