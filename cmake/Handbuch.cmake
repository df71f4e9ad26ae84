# SPDX-FileCopyrightText: 2026 The Kessomat developers
# SPDX-License-Identifier: MIT
#
# A program's manual in English and in German, with the project's version:
# NAME.en.1 and NAME.1 beside the CMakeLists that calls it.

function(kessomat_handbuch name)
    configure_file(${name}.en.1 man/man1/${name}.1 @ONLY)
    configure_file(${name}.1 man/de/man1/${name}.1 @ONLY)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/man/man1/${name}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/man/de/man1/${name}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/de/man1)
endfunction()
