# Morvenna: build, run and test.
#   make run          install what is missing, build, start the program
#   make test         install what is missing, build, run every test
#   make install      install the program, its menu entry and icons (PREFIX, DESTDIR)
#   make uninstall    remove what `make install` installed
#   make test-stress  run the tests again and again with every core busy
SHELL := /bin/bash
.SHELLFLAGS := -eu -o pipefail -c
JOBS ?= $(shell nproc)
BUILD := build
# Ninja: a build with nothing to do is checked in a fraction of a second.
CMAKE_GENERATOR := Ninja
# Every compiler warning is an error (cmake/warnings.cmake).
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVENNA_WERROR=ON
# The host tests once more under AddressSanitizer (leak checks on) and
# UndefinedBehaviorSanitizer, in a build folder of their own, compiled by
# clang (the fuzzers' compiler), which makes this build a fifth quicker than gcc.
ASAN_BUILD := build-asan
ASAN_CXX := clang++
ASAN_FLAGS ?= -DCMAKE_BUILD_TYPE=Debug -DMORVENNA_SANITIZE=ON -DMORVENNA_WERROR=ON -DCMAKE_UNITY_BUILD=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=$(ASAN_CXX)
# What a build step leaves behind to say it is done (in the build folder, so
# that `make clean` and a clean clone start over).
STAMPS := $(BUILD)/stamps
# When this make began: a step whose stamp is older did nothing in this run.
STARTED := $(shell date +%s%N)

.PHONY: run test deps apt npm node-check page tiles host host-before-page host-tests build FORCE install uninstall test-host test-plain asan test-asan test-lint test-page test-e2e test-fuzz \
  test-stress clean

run: build
	./$(BUILD)/morvenna

# First the missing Debian and npm packages (`make deps`), so that no lane
# starts before what it runs is there. Then make build, and beside it, at a
# lower priority on the cores it leaves, the
# page's type check and lint in one lane and its tests in another (they need
# only the npm packages; the type check and lint use a core or two). Then
# three lanes at the same time: the end-to-end tests, the longest stage, at
# the normal priority; at the lower one, taking the cores they leave, the
# checks only the plain build can make, and the sanitizer build with the
# host's tests, then the fuzzers. The host's tests run once, there, under the
# sanitizers (`make test-host` runs them in the plain build).
# Each stage's output shows whole when it ends, and the run ends with each
# stage's wall time (tests/test_stages.sh). A failed stage fails the run.
test:
	MAKE="$(MAKE)" tests/test_stages.sh --beside-build "lint" --beside-build "page" "e2e" "plain" "asan fuzz"

deps: apt npm

# Debian packages listed in deps-apt.txt; only the missing ones are installed
# (one look into dpkg's database for all of them).
apt:
	@wanted=$$(grep -v '^#' deps-apt.txt | LC_ALL=C sort -u); \
	installed=$$(dpkg-query -W -f='$${Package} $${db:Status-Abbrev}\n' $$wanted 2>/dev/null | awk '$$2 == "ii" { print $$1 }' | LC_ALL=C sort -u || true); \
	missing=$$(LC_ALL=C comm -23 <(echo "$$wanted") <(echo "$$installed") | xargs); \
	if [ -n "$$missing" ]; then \
	  echo "Instaluję pakiety Debiana: $$missing"; \
	  apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	fi

node-check:
	@command -v node >/dev/null || { echo "Brak Node.js: zainstaluj Node.js 20.19 lub nowszy." >&2; exit 1; }
	@node -e 'const [a,b]=process.versions.node.split(".").map(Number); process.exit(a>20||(a===20&&b>=19)?0:1)' || \
	  { echo "Node.js $$(node --version) jest za stary: potrzebny 20.19 lub nowszy." >&2; exit 1; }

# npm packages from the committed lock file; reinstalled only when the lock file changed.
# Under a lock, looked at again once it is held: several lanes of `make test`
# may ask for them at the same time.
npm: node_modules/.package-lock.json
node_modules/.package-lock.json: package-lock.json | node-check
	@mkdir -p .cache
	@flock .cache/npm.lock bash -c '[ $@ -nt package-lock.json ] || { echo "npm ci --no-audit --no-fund"; npm ci --no-audit --no-fund && touch $@; }'

# Configures build folder $(1) with the flags $(2) when it is not configured
# yet or was configured with other flags. A folder made by another generator
# is made anew (CMake keeps the first one). Once configured, a folder is kept
# up to date by the build itself, which configures again when a CMakeLists.txt
# changed.
define configure
	@if [ -f $(1)/CMakeCache.txt ] && ! grep -qx 'CMAKE_GENERATOR:INTERNAL=$(CMAKE_GENERATOR)' $(1)/CMakeCache.txt; then \
	  echo "$(1) był skonfigurowany innym generatorem: konfiguruję go od nowa."; rm -rf $(1); fi
	@if [ ! -f $(1)/CMakeCache.txt ] || [ "$$(cat $(1)/.cmake-flags 2>/dev/null)" != "$(2)" ]; then \
	  echo "cmake -S . -B $(1) -G $(CMAKE_GENERATOR) $(2)"; \
	  cmake -S . -B $(1) -G $(CMAKE_GENERATOR) $(2) >/dev/null; echo "$(2)" > $(1)/.cmake-flags; fi
endef

# Says so when the stamp $(1) is older than this make, that is when its step
# had nothing to do: $(2) is what to say.
define unchanged
	@if [ "$$(date -r $(1) +%s%N)" -lt $(STARTED) ]; then echo "$(2)"; fi
endef

# The page is built again only when one of its inputs changed (its sources
# and public files under web/, the packages, the Vite and TypeScript
# configuration, the PDF font plugin) or dist/ is gone. The page's tests
# are not among its inputs.
PAGE_INPUTS := $(shell find web -type f ! -name '*.test.*') package.json package-lock.json \
  node_modules/.package-lock.json vite.config.ts tsconfig.json vitePdfFonts.ts
page: $(STAMPS)/page
	$(call unchanged,$<,Strona bez zmian od ostatniego budowania: Vite jej nie buduje.)
# The stamp is taken before the build, so that a source saved during it
# counts as changed at the next one.
$(STAMPS)/page: $(PAGE_INPUTS) $(if $(wildcard dist/index.html),,FORCE) | apt
	@mkdir -p $(@D); touch $@.new
	npm run --silent build
	@mv $@.new $@
FORCE:

# Stand-in basemap styles: generated by the tile tool into a cache outside
# git, again only when the tool's sources or libwebp change, then copied into
# the page's build output, which the host embeds, when missing there (the
# page was built again) or generated anew. A style of the same name under
# web/public/maps/main/ (the user's own) wins over the stand-in.
TILES_CACHE := .cache/tiles
TILE_STYLES := atlas satellite roadmap
tiles: page
	$(call configure,$(BUILD),$(CMAKE_FLAGS))
	cmake --build $(BUILD) -j $(JOBS) --target morvenna-kafelki
	@sum=$$( { find tools/CMakeLists.txt tools/tiles -type f | LC_ALL=C sort | xargs cat; pkg-config --modversion libwebp; } | sha256sum | cut -d' ' -f1); \
	if [ "$$(cat $(TILES_CACHE)/.zrodla 2>/dev/null)" != "$$sum" ]; then \
	  rm -f $(TILES_CACHE)/.zrodla; \
	  ./$(BUILD)/morvenna-kafelki zastepcze --wyjscie $(TILES_CACHE); \
	  echo "$$sum" > $(TILES_CACHE)/.zrodla; \
	fi
	@mkdir -p dist/maps/main $(STAMPS); \
	find dist/maps -mindepth 2 -maxdepth 2 \( -name '.*.tmp-*' -o -name '.*.old-*' \) -exec rm -rf {} +; \
	copied=; \
	for style in $(TILE_STYLES); do \
	  if [ -e web/public/maps/main/$$style ]; then echo "Styl $$style pochodzi z web/public/maps/main: pomijam styl zastępczy."; \
	  elif [ ! -d dist/maps/main/$$style ] || [ $(TILES_CACHE)/.zrodla -nt $(STAMPS)/tiles ]; then \
	    rm -rf dist/maps/main/$$style dist/maps/main/.$$style.tmp-$$$$; \
	    cp -R $(TILES_CACHE)/main/$$style dist/maps/main/.$$style.tmp-$$$$; \
	    mv dist/maps/main/.$$style.tmp-$$$$ dist/maps/main/$$style; \
	    copied="$$copied $$style"; \
	  fi; \
	done; \
	touch $(STAMPS)/tiles; \
	if [ -n "$$copied" ]; then \
	  find dist/maps -name '*.webp' -printf '%s\n' | \
	    awk '{ n++; b += $$1 } END { printf "Kafelki podkładu w dist/maps: %d, razem %.1f MB.\n", n, b / 1e6 }'; \
	else echo "Kafelki podkładu w dist/maps bez zmian."; fi

# The host: the asset table is made again only when a file under dist/
# changed, the program linked again only when something it is made of did
# (Ninja says "no work to do" when nothing changed). `make build` makes the
# programs (the program, the tile tool, the small programs the end-to-end
# tests start); the test programs are made by the host tests' stage.
host: page tiles
	$(call configure,$(BUILD),$(CMAKE_FLAGS))
	cmake --build $(BUILD) -j $(JOBS) --target morvenna_programs

host-tests: host
	cmake --build $(BUILD) -j $(JOBS)

# The page and the host's targets that do not embed it are built side by side
# (npm and Vite leave most of the cores to the compiler), then the asset
# table and what links it, once the page is there.
build:
	@$(MAKE) --no-print-directory -j2 page host-before-page
	@$(MAKE) --no-print-directory host

host-before-page: | apt
	$(call configure,$(BUILD),$(CMAKE_FLAGS))
	cmake --build $(BUILD) -j $(JOBS) --target morvenna_before_page

# The program with its web-process extension, its entry in the desktop's
# application menu and its icons under PREFIX, each path under DESTDIR when
# it is set; `make uninstall` removes what the install listed
# (tools/install.sh).
PREFIX ?= /usr/local
install: build
	DESTDIR="$(DESTDIR)" tools/install.sh install $(BUILD)/morvenna $(PREFIX)

uninstall:
	DESTDIR="$(DESTDIR)" tools/install.sh uninstall $(PREFIX)

test-host: host-tests
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# What only the plain build can check: the install of the program it makes,
# and the tile tool giving the same tiles twice (under the sanitizers it runs
# once). The tests labelled `plain` in CTest.
test-plain: host
	cmake --build $(BUILD) -j $(JOBS) --target morvenna_plain_tests
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) -L plain

# The sanitizer build makes every target under tests/ (and what they link),
# not the program; the page is embedded as built by `make build`.
asan: | apt
	@# A folder configured for another compiler is made anew: CMake keeps the first one.
	@if [ -f $(ASAN_BUILD)/CMakeCache.txt ] && ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*$(ASAN_CXX)$$' $(ASAN_BUILD)/CMakeCache.txt; then \
	  rm -rf $(ASAN_BUILD); fi
	$(call configure,$(ASAN_BUILD),$(ASAN_FLAGS))
	cmake --build $(ASAN_BUILD) -j $(JOBS) --target morvenna_tests

test-asan: asan
	ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

# The page's type check and lint: types, the rules of hooks, and imports only
# down the floors of web/README.md.
test-lint: npm
	npm run --silent typecheck
	npm run --silent lint

# Besides the npm packages, the page's tests run programs of the Debian
# packages (poppler-utils, pngcheck, zip and unzip).
test-page: deps
	npx vitest run

# Each fuzz/<module>/run.sh builds its libFuzzer target with clang and runs it
# for about 20 s from its committed seed corpus, in <build>/fuzz/<module>/ of
# its own; the fuzzers run at the same time (fuzz/run_all.sh).
test-fuzz: | apt
	fuzz/run_all.sh "$(BUILD)"

# End-to-end: the built page in Debian's Chromium and the program under Xvfb
# through WebKitWebDriver (helpers in e2e/support/), E2E_JOBS files at a time
# (default: half the cores; e2e/run.mjs).
test-e2e: deps
	MORVENNA_BUILD_DIR=$(abspath $(BUILD)) MORVENNA_BINARY=$(abspath $(BUILD))/morvenna node e2e/run.mjs

# Looking for races: the host tests, the page tests and the end-to-end tests,
# each STRESS_ROUNDS times, beside one busy process per core (tests/stress.sh).
# STRESS_ASAN=1 adds the sanitizer build's host tests; STRESS_PARTS="host e2e"
# (any of host, page, e2e) runs only those kinds.
STRESS_ROUNDS ?= 5
STRESS_ASAN ?=
STRESS_PARTS ?= host page e2e
test-stress: deps host-tests $(if $(STRESS_ASAN),asan)
	STRESS_PARTS="$(STRESS_PARTS)" tests/stress.sh $(STRESS_ROUNDS) $(BUILD) $(if $(STRESS_ASAN),$(ASAN_BUILD))

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) dist
