# make run   - install what is missing, build, open the program's window
# make test  - install what is missing, build, run every test (CI=true adds the format
#              check, -Werror, the sanitizer build and a short fuzz run from the seeds)
# make bench - build and run the benchmarks
# make golden - regenerate the golden pictures and traces after a deliberate change
# make format-check - fail when a source file is not as clang-format writes it
# make tidy  - the .clang-tidy checks over every source (needs a configured build)

PRESET := $(if $(filter true,$(CI)),ci,default)
BUILD := build/$(PRESET)

.PHONY: run test bench golden deps configure build format format-check tidy clean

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
ifeq ($(CI),true)
	$(MAKE) --no-print-directory format-check
endif
	ctest --preset $(PRESET)
ifeq ($(CI),true)
	cmake --preset sanitize
	cmake --build --preset sanitize
	ctest --preset sanitize
	scripts/run-fuzzers build/sanitize 20
endif

bench: build
	$(BUILD)/bench/znq_bench

# Every test with Golden in its name rewrites its golden file; review the diff by hand.
golden: build
	for suite in display control app screens; do \
	  ZNQ_UPDATE_GOLDEN=1 $(BUILD)/tests/$${suite}_tests --gtest_filter='*Golden*' || exit 1; \
	done

SOURCES = $$(git ls-files '*.cpp' '*.h')

format:
	clang-format -i $(SOURCES)

format-check:
	clang-format --dry-run --Werror $(SOURCES)

tidy: configure
	git ls-files 'src/*.cpp' 'tests/*.cpp' 'bench/*.cpp' | \
	  xargs -P $$(nproc) -n 4 clang-tidy -p $(BUILD) --quiet

clean:
	rm -rf build
