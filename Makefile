# SPDX-FileCopyrightText: 2026 The Kessomat developers
# SPDX-License-Identifier: MIT
#
# The commands of the README. Each one installs what is missing, configures
# and builds; run then starts the calculator, web builds the page into
# build-web/site, test runs the whole suite three times over: as built (with
# the page's tests in the browser), under AddressSanitizer, LeakSanitizer
# and UndefinedBehaviorSanitizer, and as short libFuzzer runs.

.PHONY: run test web deps build build-sanitize build-fuzz clean

run: build
	./build/app/kessomat

test: web build build-sanitize build-fuzz
	ctest --preset default -j2
	ctest --preset sanitize -j2
	ctest --preset fuzz -j2

build: deps
	cmake --preset default
	cmake --build --preset default

web: deps
	cmake --preset web
	cmake --build --preset web

build-sanitize: deps
	cmake --preset sanitize
	cmake --build --preset sanitize

build-fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz

deps:
	./scripts/install-deps.sh

clean:
	rm -rf build build-*
