# Morvenna: build, run and test.
#   make run   install what is missing, build, start the program
#   make test  install what is missing, build, run every test
SHELL := /bin/bash
.SHELLFLAGS := -eu -o pipefail -c
JOBS ?= $(shell nproc)
BUILD := build
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: run test deps apt npm node-check page host build test-host test-page test-e2e test-fuzz clean

run: build
	./$(BUILD)/morvenna

test: build
	$(MAKE) --no-print-directory test-host test-page test-e2e test-fuzz

deps: apt npm

# Debian packages listed in deps-apt.txt; only the missing ones are installed.
apt:
	@missing=$$(for p in $$(grep -v '^#' deps-apt.txt); do \
	  dpkg-query -W -f='$${Status}\n' "$$p" 2>/dev/null | grep -q '^install ok installed' || echo "$$p"; done); \
	if [ -n "$$missing" ]; then \
	  echo "Instaluję pakiety Debiana: $$missing"; \
	  apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	fi

node-check:
	@command -v node >/dev/null || { echo "Brak Node.js: zainstaluj Node.js 20.19 lub nowszy." >&2; exit 1; }
	@node -e 'const [a,b]=process.versions.node.split(".").map(Number); process.exit(a>20||(a===20&&b>=19)?0:1)' || \
	  { echo "Node.js $$(node --version) jest za stary: potrzebny 20.19 lub nowszy." >&2; exit 1; }

# npm packages from the committed lock file; reinstalled only when the lock file changed.
npm: node-check
	@if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then \
	  npm ci --no-audit --no-fund; fi

page: deps
	npm run --silent build

host: page
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

build: host

test-host:
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-page:
	npx vitest run

# Each fuzz/<module>/run.sh builds its libFuzzer target with clang and runs it
# for about 20 s from its committed seed corpus.
test-fuzz:
	@for script in fuzz/*/run.sh; do [ -x "$$script" ] || continue; "$$script" "$(BUILD)"; done

test-e2e:
	node e2e/run.mjs

clean:
	rm -rf $(BUILD) dist
