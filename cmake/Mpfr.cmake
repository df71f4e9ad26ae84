# SPDX-FileCopyrightText: 2026 The Kessomat developers
# SPDX-License-Identifier: MIT
#
# MPFR, the independent reference the unit tests and the fuzz targets compare
# the display texts and probabilities with: PkgConfig::MPFR, looked up here
# once for the whole build.

include_guard(GLOBAL)
find_package(PkgConfig REQUIRED)
pkg_check_modules(MPFR REQUIRED IMPORTED_TARGET GLOBAL mpfr)
