# SPDX-FileCopyrightText: 2026 The Kessomat developers
# SPDX-License-Identifier: MIT
#
# The program's streams and status as a shell sees them (execute_process drops
# the carriage returns of CSV; the test suite checks those), and the default
# separator taken from the locale.

# Zahl, 37 coups, as CSV in the locale set before: the row must match muster.
function(pruefe_trenner wie muster)
    execute_process(COMMAND ${PROGRAM} --chance Zahl --coups 37 --format csv
                    RESULT_VARIABLE status OUTPUT_VARIABLE aus ERROR_VARIABLE fehler)
    if(NOT status EQUAL 0 OR NOT fehler STREQUAL "" OR NOT aus MATCHES "${muster}")
        message(FATAL_ERROR "${wie}: ${status} [${aus}] [${fehler}]")
    endif()
endfunction()
set(komma "\nZahl;37;1,00;0,01;1,99;")
set(punkt "\nZahl,37,1\\.00,0\\.01,1\\.99,")

set(ENV{LC_ALL} de_DE.UTF-8)
pruefe_trenner("German run" "${komma}")
set(ENV{LC_ALL} en_US.UTF-8)
pruefe_trenner("English run" "${punkt}")

# Without LC_ALL, LC_NUMERIC decides the separator, not LANG (POSIX).
unset(ENV{LC_ALL})
set(ENV{LC_NUMERIC} de_DE.UTF-8)
set(ENV{LANG} en_US.UTF-8)
pruefe_trenner("LC_NUMERIC German, LANG English" "${komma}")
set(ENV{LC_NUMERIC} en_US.UTF-8)
set(ENV{LANG} de_DE.UTF-8)
pruefe_trenner("LC_NUMERIC English, LANG German" "${punkt}")

execute_process(COMMAND ${PROGRAM} --coups 1:0
                RESULT_VARIABLE status OUTPUT_VARIABLE aus ERROR_VARIABLE fehler)
if(NOT status EQUAL 2 OR NOT aus STREQUAL "" OR NOT fehler MATCHES "1:0")
    message(FATAL_ERROR "bad input: ${status} [${aus}] [${fehler}]")
endif()

# A permanence on standard input: the rows, and a bad number refused with
# nothing on standard output.
file(WRITE permanenz-gut.txt "# Tisch 1\n0 32 15\n19, 4; 21\n")
execute_process(COMMAND ${PROGRAM} --permanence - --chance 7 --format tsv
                INPUT_FILE permanenz-gut.txt
                RESULT_VARIABLE status OUTPUT_VARIABLE aus ERROR_VARIABLE fehler)
if(NOT status EQUAL 0 OR NOT aus MATCHES "\nGroße Serie\tGroße Serie\t0 2 3 4 7 12 15 18 19 21 22 25 26 28 29 32 35\t6\t6\t")
    message(FATAL_ERROR "permanence: ${status} [${aus}] [${fehler}]")
endif()
file(WRITE permanenz-falsch.txt "0 32 15\n19 38\n")
execute_process(COMMAND ${PROGRAM} --permanence - INPUT_FILE permanenz-falsch.txt
                RESULT_VARIABLE status OUTPUT_VARIABLE aus ERROR_VARIABLE fehler)
if(NOT status EQUAL 2 OR NOT aus STREQUAL "" OR NOT fehler MATCHES "^kessomat-table: Standardeingabe, Zeile 2: „38“ liegt nicht zwischen 0 und 36\n$")
    message(FATAL_ERROR "bad permanence: ${status} [${aus}] [${fehler}]")
endif()
