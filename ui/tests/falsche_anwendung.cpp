// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// The window's commands reach the application object through
// Anwendung::instance(). Under an application object of another class it
// must stop the program with a message, not hand out a wrong pointer. Run
// without an application object and with a plain QApplication; the test
// passes when the message appears (see CMakeLists.txt).
#include <QApplication>

#include <cstdio>
#include <cstring>

#include "ui/Anwendung.h"

int main(int argc, char *argv[])
{
    if (argc > 1 && std::strcmp(argv[1], "none") == 0) {
        Anwendung::instance();
    } else {
        QApplication app(argc, argv);
        Anwendung::instance();
    }
    std::puts("Anwendung::instance() returned");
    return 0;
}
