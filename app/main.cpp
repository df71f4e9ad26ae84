// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// The program: the application object, the calculator window as the main
// window, and the event loop until that window closes.
#include <cstdio>
#include <cstring>

#include "kessomat/version.h"
#include "ui/Anwendung.h"
#include "ui/Delta2.h"
#include "plattform/Plattform.h"

int main(int argc, char *argv[])
{
    // The program's one option, answered before the application object
    // exists, so it needs no display. Qt takes its own options (-platform,
    // -display, ...) from the rest; anything else is ignored.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0)
            return std::printf("kessomat %s\n", KESSOMAT_VERSION) < 0 || std::fflush(stdout) != 0 ? 1 : 0;
    }

    // In a Wayland session with an X server, run as an X11 client, so that
    // the window can stay on top and centre itself (plattform/Plattform.h).
    choosePlatform(argc, argv);
    Anwendung Application(argc, argv);
    // Desktops match the window to its desktop entry and icon by this id.
    QGuiApplication::setDesktopFileName(QStringLiteral(KESSOMAT_APP_ID));
    Application.Initialize();
    Application.MainFormOnTaskBar = true;
    TFDelta2 *FDelta2 = nullptr;
    Application.CreateForm(FDelta2);
    return Application.Run();
}
