# make run   - install what is missing, build, open the program's window
# make test  - install what is missing, build, run every test (CI=true adds -Werror,
#              the sanitizer build and a short fuzz run)
# make bench - build and run the benchmarks
# make golden - regenerate the golden pictures after a deliberate change to the display
# make install - install both programs, man pages, desktop entry and icon (PREFIX, DESTDIR)
# make deb   - a Debian package of the same

PRESET := $(if $(filter true,$(CI)),ci,default)
BUILD := build/$(PRESET)
PREFIX ?= /usr/local

.PHONY: run test bench golden deps configure build install deb format clean

deps:
	@scripts/install-deps

configure: deps
	cmake --preset $(PRESET)

build: configure
	cmake --build --preset $(PRESET)

# A configured build folder is configured again only when its CMake files change, which
# the build itself notices.
$(BUILD)/build.ninja:
	@scripts/install-deps
	cmake --preset $(PRESET)

# The two programs only, so a first start does not wait for the tests to build.
run: $(BUILD)/build.ninja
	@ninja -C $(BUILD) --quiet znq41 znq41-headless
	$(BUILD)/src/hosts/sdl/znq41

install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

deb: build
	cd $(BUILD) && cpack -G DEB

test: build
	ctest --preset $(PRESET)
ifeq ($(CI),true)
	cmake --preset sanitize
	cmake --build --preset sanitize
	ctest --preset sanitize
	scripts/run-fuzzers build/sanitize 20
endif

bench: build
	$(BUILD)/bench/znq_bench

golden: build
	ZNQ_UPDATE_GOLDEN=1 $(BUILD)/tests/display_tests --gtest_filter='*GoldenDisplay*'

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build
