# SPDX-FileCopyrightText: 2026 The Kessomat developers
# SPDX-License-Identifier: MIT
#
# The version of project() and the application id, for the programs'
# --version and the desktop's look-up: one generated header,
# #include "kessomat/version.h", through the target kessomat_version.

configure_file(${CMAKE_CURRENT_LIST_DIR}/version.h.in ${PROJECT_BINARY_DIR}/generated/kessomat/version.h @ONLY)
add_library(kessomat_version INTERFACE)
target_include_directories(kessomat_version INTERFACE ${PROJECT_BINARY_DIR}/generated)
