# make run   - install what is missing, build, open the program's window
# make test  - install what is missing, build, run every test (CI=true adds -Werror,
#              the sanitizer build and a short fuzz run)
# make bench - build and run the benchmarks
# make golden - regenerate the golden pictures after a deliberate change to the display

PRESET := $(if $(filter true,$(CI)),ci,default)
BUILD := build/$(PRESET)

.PHONY: run test bench golden deps configure build format clean

deps:
	@scripts/install-deps

configure: deps
	cmake --preset $(PRESET)

build: configure
	cmake --build --preset $(PRESET)

# Only the window program, so a first start does not wait for the tests to build.
run: configure
	cmake --build --preset $(PRESET) --target znq41
	$(BUILD)/src/hosts/sdl/znq41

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
	ZNQ_UPDATE_GOLDEN=1 $(BUILD)/tests/display_tests --gtest_filter='*Golden*'
	ZNQ_UPDATE_GOLDEN=1 $(BUILD)/tests/control_tests --gtest_filter='*Golden*'

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build
