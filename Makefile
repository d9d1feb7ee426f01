# Plain `make` (or `make help`) lists the targets below with what each does.
JOBS ?= $(shell nproc)
# Each build is described once, as a preset of CMakePresets.json (its
# compiler, build type, options and folder); a target configures with
# `cmake --preset NAME` and builds that folder. BUILD=DIR, SAN_BUILD=DIR,
# WASM_BUILD=DIR, ARM64_BUILD=DIR, WEB_BUILD=DIR and PACKAGE_BUILD=DIR move
# a build (cmake -B). The builds for other machines take the shipped world,
# the page's icons and the reference frames from the native build in
# NATIVE_BUILD, where their presets look; the Windows build's folder holds
# its libraries and wine prefix too, and stays where its preset says.
BUILD ?= build
NATIVE_BUILD = build
SAN_BUILD ?= build-asan
PACKAGE_BUILD ?= build-package
# tools/lint/lint.sh configures its compile database here (make clean removes it)
LINT_BUILD = build-lint
FUZZ_SECONDS ?= 60
CMAKE_FLAGS ?=
WASM_BUILD ?= build-wasm
ARM64_BUILD ?= build-arm64
WEB_BUILD ?= build-web
WINDOWS_BUILD = build-windows
WEB_PORT ?= 8640
# Debian's emscripten on node 20: its JS optimiser (-O2 and up) needs
# Debian's acorn module (cmake/cross.cmake says the rest).
export NODE_PATH := /usr/share/nodejs
# A million frames under an emulator take many minutes; the native builds run them.
CROSS_CTEST = ctest --output-on-failure -j $(JOBS) -E soak_million_keys
# What a target installs first: tools/install-deps.sh's groups (make deps: all).
DEPS = @ISO_NPM_CACHE="$(abspath $(WEB_BUILD))/npm-cache" sh tools/install-deps.sh
# configure PRESET,FOLDER[,SETTING...]: the build PRESET configured in
# FOLDER, quietly. Paths are quoted: the tree's own path may hold blanks.
configure = @cmake --preset $(1) -B "$(2)" $(3) $(CMAKE_FLAGS) >/dev/null
# native_targets PRESET,TARGET...: what a build for another machine takes
# from the native build, built there (programs, or release for the tests' tools).
define native_targets
$(call configure,$(1),$(NATIVE_BUILD))
@cmake --build "$(NATIVE_BUILD)" -j $(JOBS) --target $(2)
endef

.PHONY: help deps build programs run edit lint test test-fast test-wasm test-arm64 test-windows windows web web-serve test-web bench bench-web fuzz package clean

help: ## list the targets (also plain `make`)
	@echo "make TARGET, where TARGET is one of:"
	@awk -F':.*## ' '/^[a-z0-9-]+:.*## / { printf "  %-12s %s\n", $$1, $$2 }' $(firstword $(MAKEFILE_LIST))
	@echo "Settings: JOBS=N parallel jobs ($(JOBS)), FUZZ_SECONDS=N ($(FUZZ_SECONDS)), WEB_PORT=N ($(WEB_PORT)), BUILD=DIR, SAN_BUILD=DIR, CMAKE_FLAGS=... (each build is a preset of CMakePresets.json)"

deps: ## install every package any target needs (each target installs its own first)
	$(DEPS)

build: ## build everything in build/ (release): programs, tools, tests, benchmark
	$(DEPS) programs test
	$(call configure,release,$(BUILD))
	@cmake --build "$(BUILD)" -j $(JOBS)

programs: ## build only isoview, isoedit, isotool, the shipped world, manual pages and icons
	$(DEPS) programs
	$(call configure,programs,$(BUILD))
	@cmake --build "$(BUILD)" -j $(JOBS) --target programs

# The programs start in the user's world folder, as from the menu: F2 saves
# there (it outlives rebuilds and make clean), and until the first save
# they read the shipped world in $(BUILD)/data, which no program writes.
USER_WORLD = $${XDG_DATA_HOME:-$$HOME/.local/share}/isoworld
define start_in_user_world
@d="$(USER_WORLD)"; mkdir -p "$$d" 2>/dev/null; cd "$$d" 2>/dev/null || \
  { echo "$(1): $$d is not a folder that can hold the world" >&2; exit 1; }; \
  echo "$(1): starting in $$d"; exec "$(abspath $(BUILD))/$(1)/$(1)"
endef

run: programs ## walk the world in isoview, started in the user's world folder (below)
	$(call start_in_user_world,isoview)

edit: programs ## the same world in isoedit; F2 saves into the user's world folder
	$(call start_in_user_world,isoedit)

lint: ## format, naming, layer and declaration checks, ESLint on the page and its tests, shellcheck on every script (tools/lint/lint.sh)
	$(DEPS) programs test lint
	@bash tools/lint/lint.sh --jobs $(JOBS)

# make test keeps each suite's results in TEST_RESULTS, goes on after a
# suite with failures, and ends with one line that sums them all.
TEST_SUITES = release sanitizer wasm arm64 windows web
ifdef TEST_RESULTS
suite_results = --output-junit "$(TEST_RESULTS)/$(1).xml" || true
endif

# Lint, the fast suite (release, -Werror), then the whole suite again under
# AddressSanitizer + UndefinedBehaviorSanitizer with the fuzz targets (clang).
test: lint ## lint, then every test: release build, sanitizer build with the fuzz targets, WebAssembly, arm64, Windows under wine, the web page
	$(DEPS) programs test wasm arm64 windows web browser lint
	@rm -rf "$(abspath $(BUILD))/test-results" && mkdir -p "$(abspath $(BUILD))/test-results"
	$(call configure,release,$(BUILD))
	@cmake --build "$(BUILD)" -j $(JOBS)
	@cd "$(BUILD)" && ctest --output-on-failure -j $(JOBS) --output-junit "$(abspath $(BUILD))/test-results/release.xml" || true
	$(call configure,asan,$(SAN_BUILD),-DISO_FUZZ_SECONDS=$(FUZZ_SECONDS))
	@cmake --build "$(SAN_BUILD)" -j $(JOBS)
	@cd "$(SAN_BUILD)" && ctest --output-on-failure -j $(JOBS) --output-junit "$(abspath $(BUILD))/test-results/sanitizer.xml" || true
	@$(MAKE) --no-print-directory test-wasm test-arm64 test-windows test-web "TEST_RESULTS=$(abspath $(BUILD))/test-results"
	@sh tools/test-summary.sh "$(abspath $(BUILD))/test-results" $(TEST_SUITES)

test-wasm: ## the engine's tests as WebAssembly, under node
	$(DEPS) programs wasm
	$(call native_targets,programs,shipped_data)
	$(call configure,wasm,$(WASM_BUILD))
	@cmake --build "$(WASM_BUILD)" -j $(JOBS)
	@cd "$(WASM_BUILD)" && $(CROSS_CTEST) $(call suite_results,wasm)

test-arm64: ## the engine's tests built for arm64, under qemu-user
	$(DEPS) programs arm64
	$(call native_targets,programs,shipped_data)
	$(call configure,arm64,$(ARM64_BUILD))
	@cmake --build "$(ARM64_BUILD)" -j $(JOBS)
	@cd "$(ARM64_BUILD)" && $(CROSS_CTEST) $(call suite_results,arm64)

# The Windows build: its libraries from Debian's sources (built once, kept in
# $(WINDOWS_BUILD)/libs), the programs and tests in $(WINDOWS_BUILD)/engine,
# run under wine in the prefix $(WINDOWS_BUILD)/wine; the window tests use the
# native build's X tools and reference frames, and its isoedit for F2.
define windows_build
@sh tools/install-windows-deps.sh "$(abspath $(WINDOWS_BUILD))/libs" $(JOBS)
$(call native_targets,release,shipped_data reference_frame x_window frame_compare key_log isoedit dist_files)
$(call configure,windows,$(WINDOWS_BUILD)/engine)
@cmake --build $(WINDOWS_BUILD)/engine -j $(JOBS)
endef

test-windows: ## the engine's tests and the programs built for Windows, under wine (build-windows/)
	$(DEPS) programs test windows
	$(windows_build)
	@cd $(WINDOWS_BUILD)/engine && $(CROSS_CTEST) $(call suite_results,windows)

windows: ## the Windows download isoworld-VERSION-windows-x64.zip, here
	$(DEPS) programs test windows
	$(windows_build)
	@cmake --build $(WINDOWS_BUILD)/engine --target windows_zip
	@cp $(WINDOWS_BUILD)/engine/isoworld-*-windows-x64.zip . && ls isoworld-*-windows-x64.zip

web: ## the web page: both programs and the shipped world, static files in build-web/site/
	$(DEPS) programs web
	$(call native_targets,programs,shipped_data isoicon)
	$(call configure,web,$(WEB_BUILD))
	@cmake --build "$(WEB_BUILD)" -j $(JOBS)
	@echo "The page is in $(WEB_BUILD)/site/: serve that folder with any static server, or make web-serve."

web-serve: web ## serve the page on 127.0.0.1 and print its address (WEB_PORT=8640)
	@node host/web/serve.js $(WEB_BUILD)/site $(WEB_PORT)

# The page in chromium, frame for frame against the native build's reference_frame.
test-web: ## the web page in headless chromium and firefox-esr, against the native engine's frames
	$(DEPS) programs test web browser
	$(call native_targets,release,reference_frame shipped_data isoicon isotool scripted_recording)
	$(call configure,web,$(WEB_BUILD))
	@cmake --build "$(WEB_BUILD)" -j $(JOBS)
	@cd "$(WEB_BUILD)" && ctest --output-on-failure $(call suite_results,web)

test-fast: build ## the release build's tests only
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build ## the frame benchmark: interleaved rounds against both SDL peers and the floor, then instructions per pass
	"$(BUILD)/bench/iso_bench"
	sh bench/count_instructions.sh "$(BUILD)"

bench-web: build web ## isoview's frame rate on the page beside the window's, and the page's key-to-picture time
	$(DEPS) browser
	node bench/web_flipping.js $(WEB_BUILD)/site "$(abspath $(BUILD))"

fuzz: ## every fuzz target for FUZZ_SECONDS (make fuzz FUZZ_SECONDS=600)
	$(DEPS) programs test
	$(call configure,asan,$(SAN_BUILD))
	@cmake --build "$(SAN_BUILD)" -j $(JOBS)
	sh fuzz/run.sh "$(SAN_BUILD)" $(FUZZ_SECONDS)

# The package is built in $(PACKAGE_BUILD) with Debian's hardening flags and
# copied here, so that `sudo apt install ./isoworld_*.deb` installs it.
package: ## the Debian package isoworld_VERSION_ARCH.deb, here (sudo apt install ./isoworld_*.deb)
	$(DEPS) programs package
	@deb=$$(sh dist/build_package.sh . $(PACKAGE_BUILD) $(JOBS) | tail -n 1) && cp "$$deb" . && echo "$${deb##*/}"

clean: ## remove the build folders
	rm -rf $(BUILD) $(SAN_BUILD) $(PACKAGE_BUILD) $(LINT_BUILD) $(WASM_BUILD) $(ARM64_BUILD) $(WEB_BUILD) $(WINDOWS_BUILD)
