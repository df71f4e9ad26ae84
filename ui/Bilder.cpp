// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "ui/Bilder.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>

namespace {

// The picture in the format its name gives. Left to guess, Qt's reader asks
// every image format plugin first (loading each plugin's library, and the
// libraries they need) before it comes to its own reader of BMP files.
QPixmap read(const QString &path)
{
    QImageReader reader(path, QFileInfo(path).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

} // namespace

QPixmap picture(const char *path)
{
    const QString name = QString::fromUtf8(path);
    if (qGuiApp->devicePixelRatio() > 1.0) {
        const QFileInfo info(name);
        const QString finer = info.path() + u'/' + info.completeBaseName() + QLatin1String("@2x.") + info.suffix();
        if (QFileInfo::exists(finer)) {
            QPixmap picture = read(finer);
            picture.setDevicePixelRatio(2.0);
            return picture;
        }
    }
    return read(name);
}
