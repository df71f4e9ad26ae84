# SPDX-FileCopyrightText: 2026 The Kessomat developers
# SPDX-License-Identifier: MIT
#
# The fuzz build (preset fuzz, clang with libFuzzer): the toolkit-free code,
# instrumented, and the fuzz targets, which make test runs for a short time.
# No window, no unit tests: those belong to the other builds.

add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all)
add_link_options(-fsanitize=address,undefined)
find_package(Boost 1.71 REQUIRED)
include(Mpfr)
add_subdirectory(core)
add_subdirectory(permanenz)
add_subdirectory(tabelle)
add_subdirectory(fuzz)
