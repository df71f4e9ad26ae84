// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// kessomat-permanenz: the permanence window beside the game. Files named on
// the command line are opened as new permanences.
#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QTranslator>

#include <cstdio>
#include <cstring>

#include "kessomat/version.h"
#include "permanenzfenster/Permanenzfenster.h"
#include "plattform/Plattform.h"

int main(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0)
            return std::printf("kessomat-permanenz %s\n", KESSOMAT_VERSION) < 0 || std::fflush(stdout) != 0 ? 1 : 0;
    }

    // In a Wayland session with an X server, run as an X11 client, so that
    // the window can stay on top (plattform/Plattform.h).
    choosePlatform(argc, argv);
    QApplication anwendung(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("kessomat"));
    QApplication::setApplicationName(QStringLiteral("kessomat-permanenz"));
    QGuiApplication::setDesktopFileName(QStringLiteral(KESSOMAT_PERMANENZ_ID));
    auto *uebersetzung = new QTranslator(&anwendung);
    if (uebersetzung->load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(uebersetzung);

    // The permanences in the user's data folder (XDG_DATA_HOME).
    const QString ordner = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/kessomat/permanenzen");
    kessomat::permanenzfenster::Permanenzfenster fenster(QDir::cleanPath(ordner).toStdString());
    const QStringList argumente = QApplication::arguments();
    for (qsizetype i = 1; i < argumente.size(); ++i)
        fenster.Importiere(argumente[i]);
    fenster.show();
    return QApplication::exec();
}
