# SPDX-FileCopyrightText: 2026 The Kessomat developers
# SPDX-License-Identifier: MIT
#
# The sanitizer build (preset sanitize): every target with AddressSanitizer
# (and its LeakSanitizer) and UndefinedBehaviorSanitizer; the first report
# ends the program.

add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
