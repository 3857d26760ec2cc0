# The two commands of the README: `make run` starts the tutor, `make test` runs every test.
# Each installs the Debian packages that are missing first.
BUILD      ?= build
TYPE       ?= Release
SANITIZE   ?= OFF
BENCHMARKS ?= OFF
UNITY      ?= ON
UNITY_BATCH ?= 8
JOBS       ?= $(shell nproc)
SEEDS      ?= 20
PREFIX     ?= /usr/local

.PHONY: run test smoke build deps clean install uninstall

deps:
	@./tools/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(TYPE) -DTONQUILL_SANITIZE=$(SANITIZE) \
	      -DTONQUILL_BENCHMARKS=$(BENCHMARKS) -DTONQUILL_UNITY=$(UNITY) -DTONQUILL_UNITY_BATCH=$(UNITY_BATCH)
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
# them, then the folders that install made where they are now empty (never one
# that was there before it), all under the DESTDIR the install used, which it
# recorded beside the manifest. A DESTDIR given here must be that one: another
# would name files of another tree, so the uninstall refuses it.
uninstall:
	@set -e; manifest='$(BUILD)/install_manifest.txt'; \
	test -f "$$manifest" || { echo "$$manifest: nothing was installed from $(BUILD)" >&2; exit 1; }; \
	test -f '$(BUILD)/install_destdir.txt' -a -f '$(BUILD)/install_folders.txt' || { \
	    echo "$(BUILD): the install left no record of where it went; run make install again, then make uninstall" >&2; \
	    exit 1; }; \
	recorded=$$(cat '$(BUILD)/install_destdir.txt'); \
	$(if $(filter undefined,$(origin DESTDIR)),given="$$recorded";,given='$(DESTDIR)';) \
	if [ "$${given%/}" != "$${recorded%/}" ]; then \
	    echo "make uninstall: the install from $(BUILD) went to DESTDIR='$$recorded', not DESTDIR='$$given'; nothing was removed. Run make uninstall without DESTDIR." >&2; \
	    exit 1; fi; \
	while IFS= read -r file || [ -n "$$file" ]; do [ -z "$$file" ] || rm -f -- "$$recorded$$file"; done < "$$manifest"; \
	while IFS= read -r folder || [ -n "$$folder" ]; do \
	    if [ -n "$$folder" ] && [ -d "$$recorded$$folder" ]; then rmdir --ignore-fail-on-non-empty -- "$$recorded$$folder"; fi; \
	done < '$(BUILD)/install_folders.txt'; \
	echo "Removed what the install from $(BUILD) wrote under DESTDIR='$$recorded'."

clean:
	rm -rf build build-*
