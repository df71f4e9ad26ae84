# SPDX-FileCopyrightText: 2026 The Kessomat developers
# SPDX-License-Identifier: MIT
#
# The program's streams and status as a shell sees them (execute_process drops
# the carriage returns of CSV; the test suite checks those), and the default
# separator taken from the locale.

set(ENV{LC_ALL} de_DE.UTF-8)
execute_process(COMMAND ${PROGRAM} --chance Zahl --coups 37 --format csv
                RESULT_VARIABLE status OUTPUT_VARIABLE aus ERROR_VARIABLE fehler)
if(NOT status EQUAL 0 OR NOT fehler STREQUAL "" OR NOT aus MATCHES "\nZahl;37;1,00;0,01;1,99;")
    message(FATAL_ERROR "German run: ${status} [${aus}] [${fehler}]")
endif()

set(ENV{LC_ALL} en_US.UTF-8)
execute_process(COMMAND ${PROGRAM} --chance Zahl --coups 37 --format csv
                RESULT_VARIABLE status OUTPUT_VARIABLE aus ERROR_VARIABLE fehler)
if(NOT status EQUAL 0 OR NOT aus MATCHES "\nZahl,37,1\\.00,0\\.01,1\\.99,")
    message(FATAL_ERROR "English run: ${status} [${aus}] [${fehler}]")
endif()

execute_process(COMMAND ${PROGRAM} --coups 1:0
                RESULT_VARIABLE status OUTPUT_VARIABLE aus ERROR_VARIABLE fehler)
if(NOT status EQUAL 2 OR NOT aus STREQUAL "" OR NOT fehler MATCHES "1:0")
    message(FATAL_ERROR "bad input: ${status} [${aus}] [${fehler}]")
endif()
