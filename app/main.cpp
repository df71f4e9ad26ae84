// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// The program: the application object, the calculator window as the main
// window, and the event loop until that window closes.
#include "ui/Anwendung.h"
#include "ui/Delta2.h"

int main(int argc, char *argv[])
{
    Anwendung Application(argc, argv);
    Application.Initialize();
    Application.MainFormOnTaskBar = true;
    TFDelta2 *FDelta2 = nullptr;
    Application.CreateForm(FDelta2);
    return Application.Run();
}
