// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

// A Qt Test main that runs the tests under the calculator's own application
// object, so that commands, help requests and the error box behave as in the
// program.

#include <QTest>

#include "ui/Anwendung.h"

#define KESSOMAT_TEST_MAIN(TestClass)                   \
    int main(int argc, char *argv[])                    \
    {                                                   \
        Anwendung app(argc, argv);                      \
        app.Initialize();                               \
        TestClass test;                                 \
        QTEST_SET_MAIN_SOURCE_PATH                      \
        return QTest::qExec(&test, argc, argv);         \
    }
