# SPDX-FileCopyrightText: 2026 The Kessomat developers
# SPDX-License-Identifier: MIT
#
# The two commands of the README. Each one installs what is missing,
# configures, builds, and then starts the calculator or runs the suite.

PRESET ?= default
BUILD_DIR := build

.PHONY: run test deps build clean

run: build
	./$(BUILD_DIR)/app/kessomat

test: build
	ctest --preset $(PRESET) -j2

build: deps
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET)

deps:
	./scripts/install-deps.sh

clean:
	rm -rf build build-*
