# make run   - install what is missing, build, open the program's window
# make test  - install what is missing, build, run every test (CI=true adds the format
#              check, -Werror and assertions on, the tidy checks, the sanitizer build, a
#              short fuzz run from the seeds and the browser tests)
# make bench - build and run the benchmarks
# make golden - regenerate the golden pictures and traces after a deliberate change
# make format-check - fail when a source file is not as clang-format writes it
# make tidy  - the .clang-tidy checks over every source (needs a configured build)
# make web   - build the page: build/web/site/ for a web server, build/web/znq41.html alone
# make serve-web - serve build/web/site on http://localhost:8041/
# make test-web - the page in headless Chromium against the headless runner
# make install - build the programs alone and install them, their man pages, desktop entry
#              and icon (PREFIX, DESTDIR); it installs no packages and builds no tests
# make deb   - a Debian package of the same, in build/release/packages/

PRESET := $(if $(filter true,$(CI)),ci,default)
BUILD := build/$(PRESET)
PREFIX ?= /usr/local
# What make install and make deb build, apart from the tests' folder.
RELEASE := build/release

WEB := build/web
# emcc finds its own JavaScript modules only through this on Debian's node.
WEB_ENV := NODE_PATH=/usr/share/nodejs

.PHONY: run test bench golden deps configure build programs install deb format format-check \
	tidy clean web serve-web test-web bench-web

deps:
	@scripts/install-deps

# The tests and benchmarks are switched on here, in case `make run` configured without them.
configure: deps
	cmake --preset $(PRESET) -DZNQ_TESTS=ON -DZNQ_BENCH=ON

build: configure
	cmake --build --preset $(PRESET)

# A configured build folder is configured again only when its CMake files change, which
# the build itself notices.
# A first `make run` installs and builds only what the programs need: no test tools.
$(BUILD)/build.ninja:
	@scripts/install-deps run
	cmake --preset $(PRESET) -DZNQ_TESTS=OFF -DZNQ_BENCH=OFF

# The two programs only, so a first start does not wait for the tests to build.
run: $(BUILD)/build.ninja
	@ninja -C $(BUILD) --quiet znq41 znq41-headless
	$(BUILD)/src/hosts/sdl/znq41

# The programs alone, as a packager builds them: the release preset, without the tests and
# benchmarks, in a folder of its own, so that the tests' folder is never configured without
# them. Nothing is installed first; a library that is missing stops the configure with one
# message naming the package that brings it.
programs:
	cmake --preset release
	cmake --build --preset release

install: programs
	DESTDIR="$(DESTDIR)" cmake --install $(RELEASE) --prefix "$(PREFIX)"

# Without dpkg-shlibdeps CPack would leave the library packages out of the dependencies.
deb: programs
	@command -v dpkg-shlibdeps >/dev/null || \
	  { echo "make deb needs dpkg-shlibdeps: install dpkg-dev" >&2; exit 1; }
	cd $(RELEASE) && cpack -G DEB

test: build
ifeq ($(CI),true)
	$(MAKE) --no-print-directory format-check
endif
	ctest --preset $(PRESET)
ifeq ($(CI),true)
	$(MAKE) --no-print-directory tidy
	cmake --preset sanitize
	cmake --build --preset sanitize
	ctest --preset sanitize
	scripts/run-fuzzers build/sanitize 20
	$(MAKE) test-web
else
	@scripts/browser-tests-skipped
endif

bench: build
	$(BUILD)/bench/znq_bench

# Every test with Golden in its name rewrites its golden file; review the diff by hand.
golden: build
	for suite in display control app screens; do \
	  TZ=UTC ZNQ_UPDATE_GOLDEN=1 $(BUILD)/tests/$${suite}_tests --gtest_filter='*Golden*' || exit 1; \
	done

SOURCES = $$(git ls-files '*.cpp' '*.h')

web:
	@ZNQ_WEB=1 scripts/install-deps
	$(WEB_ENV) cmake --preset web
	$(WEB_ENV) cmake --build --preset web

serve-web: web
	node scripts/serve-web.mjs $(WEB)/site 8041

# puppeteer-core, pinned by tests/web/package-lock.json, in a folder of its own; it drives
# the system's Chromium and downloads no browser.
$(WEB)/node/node_modules/.package-lock.json: tests/web/package.json tests/web/package-lock.json
	mkdir -p $(WEB)/node
	cp tests/web/package.json tests/web/package-lock.json $(WEB)/node/
	cd $(WEB)/node && npm ci --no-audit --no-fund --loglevel=error

test-web: build web $(WEB)/node/node_modules/.package-lock.json
	node tests/web/browser_test.mjs $(BUILD)/src/hosts/headless/znq41-headless $(WEB) $(WEB)/node

bench-web: build web $(WEB)/node/node_modules/.package-lock.json
	node bench/web/page_bench.mjs $(BUILD)/src/hosts/headless/znq41-headless $(WEB) $(WEB)/node \
	  $(BUILD)/bench/znq_bench

format:
	clang-format -i $(SOURCES)

format-check:
	clang-format --dry-run --Werror $(SOURCES)

# The page's glue (src/hosts/web/main.cpp) builds only with emscripten, so it is not in
# the native build's compile commands.
tidy: configure
	git ls-files 'src/*.cpp' 'tests/*.cpp' 'bench/*.cpp' ':!src/hosts/web/main.cpp' | \
	  xargs -P $$(nproc) -n 4 clang-tidy -p $(BUILD) --quiet

clean:
	rm -rf build
