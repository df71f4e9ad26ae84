// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "ui/Schriften.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QWidget>

#include <cstdlib>

#include "ui/Skalierung.h"

// Only the Windows dialog font has stand-ins: first the faces
// metric-compatible with Arial, which come closest to it in width, then
// common sans faces, and where none of them is installed the system's own
// sans serif face. Resolved here once, so that Qt never goes looking for
// fallbacks of a family that does not exist (with a bare font configuration
// fontconfig's best match for an unknown family can be any face at all: a
// mathematical or a monospaced one).
QString installedFamily(const QString &family)
{
    if (family != QLatin1String("MS Sans Serif"))
        return family;
    static const char *const candidates[] = {
        "MS Sans Serif", "Microsoft Sans Serif",
        "Liberation Sans", "Arimo", "Arial", "Helvetica", "Nimbus Sans", "Nimbus Sans L", "FreeSans",
        "Noto Sans", "DejaVu Sans", "Bitstream Vera Sans",
    };
    // The list of installed families, not QFontDatabase::hasFamily: asked
    // for a family that is not there, that makes fontconfig search its
    // aliases, which costs more than the whole rest of the window.
    const QStringList installed = QFontDatabase::families();
    for (const char *candidate : candidates) {
        const QString name = QLatin1String(candidate);
        if (installed.contains(name, Qt::CaseInsensitive))
            return name;
    }
    QFont system = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    system.setStyleHint(QFont::SansSerif);
    return QFontInfo(system).family();
}

void applyDescriptionFont(QWidget *widget)
{
    const int height = widget->property("fontHeight").toInt();
    if (height == 0)
        return;
    const int dpi = widget->logicalDpiY() > 0 ? widget->logicalDpiY() : 96;
    QFont font = widget->font();
    font.setFamily(installedFamily(font.family()));
    font.setPixelSize(mulDiv(std::abs(height), dpi, 96));
    widget->setFont(font);
}

void applyDescriptionFonts(QWidget *window)
{
    applyDescriptionFont(window);
    for (QWidget *widget : window->findChildren<QWidget *>())
        applyDescriptionFont(widget);
}

void scaleOwnFonts(QWidget *window, int m, int d)
{
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (widget->property("fontHeight").toInt() != 0) {
            QFont font = widget->font();
            font.setPixelSize(mulDiv(font.pixelSize(), m, d));
            widget->setFont(font);
        }
    }
}
