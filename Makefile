# Set-up and everyday commands. `make run` and `make test` install whatever
# the build needs (Debian 12 packages) before they configure and build. The
# build kinds are the presets of CMakePresets.json, so an IDE that opens the
# folder builds the same way: dev (build/), release, asan, fuzz and core.

JOBS         ?= $(shell nproc)
FUZZ_SECONDS ?= 60

PACKAGES := cmake make g++ pkg-config qt6-base-dev qt6-svg-dev libgl-dev \
            fontconfig fonts-urw-base35 fonts-liberation2 \
            clang clang-format libclang-rt-14-dev \
            help2man dpkg-dev file desktop-file-utils appstream man-db xvfb \
            shared-mime-info xdg-utils libfile-mimeinfo-perl \
            libxlsxwriter-dev python3-openpyxl time \
            poppler-utils qpdf libharfbuzz-dev libdxflib-dev python3-ezdxf \
            openbox imagemagick \
            libminizip-dev qt6-translations-l10n locales libreoffice-calc-nogui \
            wasi-libc libc++-14-dev-wasm32 libc++abi-14-dev-wasm32 libclang-rt-14-dev-wasm32 nodejs

# What the Windows build and its tests under Wine need besides PACKAGES
# (scripts/windows/toolkit.sh installs what building the toolkit needs).
WINDOWS_PACKAGES := g++-mingw-w64-x86-64-posix mingw-w64-tools libz-mingw-w64-dev ninja-build \
                    nsis zip librsvg2-bin qt6-translations-l10n wine wine64 xdotool \
                    osslsigncode openssl

SUDO := $(shell [ "$$(id -u)" -eq 0 ] || echo sudo)

.PHONY: run test build deps configure core format format-check fuzz fuzz-build \
        sanitize package install bench clean windows windows-deps windows-test

deps:
	@missing=""; \
	for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get update -qq && \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $$missing; \
	fi
	@# The tests run under the users' locale as well as C.
	@locale -a 2>/dev/null | grep -qix 'ru_RU\.utf-\?8' || { \
	  echo "Generating the locale ru_RU.UTF-8"; \
	  $(SUDO) sed -i 's/^# *ru_RU.UTF-8/ru_RU.UTF-8/' /etc/locale.gen && $(SUDO) locale-gen; }

configure: deps
	cmake --preset dev

build: configure
	cmake --build --preset dev -j $(JOBS)

run: build
	./build/src/app/talir

# Every test, the formatting of every C++ file, the WebAssembly build of the
# calculations against talir-calc, and a bounded fuzz run.
test: build
	ctest --preset dev -j $(JOBS)
	$(MAKE) --no-print-directory core
	./scripts/wasm_smoke.sh build
	$(MAKE) --no-print-directory format-check
	$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=$(FUZZ_SECONDS)

# The core and the calculators alone, configured without Qt (build-core/),
# and the check that they name nothing of it.
core:
	cmake --preset core
	cmake --build --preset core -j $(JOBS)
	ctest --preset core

format-check: deps
	./scripts/check-format.sh

format: deps
	./scripts/check-format.sh --fix

# The input path under libFuzzer, AddressSanitizer and UBSan for FUZZ_SECONDS.
fuzz-build: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)

fuzz: fuzz-build
	./scripts/fuzz.sh build-fuzz $(FUZZ_SECONDS)

# The whole suite under AddressSanitizer (leak detection on),
# UndefinedBehaviorSanitizer and the suppressions of tests/lsan.supp.
sanitize: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

# The Debian package talir_<version>_<arch>.deb in this folder.
package: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	cd build-release && cpack -G DEB
	cp build-release/talir_*.deb .

# Windows: talir.exe and talir-calc.exe (static, in build-windows/), the
# installer talir-<version>-setup.exe and the portable
# talir-<version>-windows.zip in this folder. The cross toolkit is built
# first when it is not cached yet (~/.cache/talir; about 35 minutes).
windows-deps: deps
	@$(MAKE) --no-print-directory deps PACKAGES="$(WINDOWS_PACKAGES)"

windows: windows-deps
	JOBS=$(JOBS) ./scripts/windows/build.sh

# The Windows build under Wine, against the Linux build.
windows-test: windows build
	./scripts/windows/wine-tests.sh build-windows build

# Installs into CMAKE_INSTALL_PREFIX of the dev build (default /usr/local).
install: build
	cmake --install build

bench: build
	./scripts/bench.sh build

clean:
	rm -rf build build-release build-asan build-fuzz build-windows build-core
