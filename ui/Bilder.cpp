// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "ui/Bilder.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>

#include "ui/BitBtn.h"

namespace {

// Where the description's pictures live in the resources.
constexpr auto PictureFolder = ":/bilder";

// The picture drawn for twice the resolution, beside the one the
// description names: NAME@2x.EXT; empty where there is none.
QPixmap pictureAt2x(const QString &path)
{
    const QFileInfo info(path);
    const QString name = info.path() + u'/' + info.completeBaseName() + QLatin1String("@2x.") + info.suffix();
    if (!QFileInfo::exists(name))
        return {};
    QPixmap picture(name);
    picture.setDevicePixelRatio(2.0);
    return picture;
}

} // namespace

void loadPicturesForScreen(QWidget *window)
{
    // Qt's uic loads a picture of the description by its file name and
    // keeps no name: the resource it came from is found by its pixels among
    // the pictures of the folder. Only the highest ratio of any screen
    // counts (a picture too fine for a second screen is scaled down
    // smoothly), and only above 1, so at 96 dpi nothing is loaded twice.
    if (qGuiApp->devicePixelRatio() <= 1.0)
        return;
    QList<QPair<QString, QImage>> pictures;
    for (const QFileInfo &file : QDir(QLatin1String(PictureFolder)).entryInfoList(QDir::Files)) {
        if (!file.completeBaseName().endsWith(QLatin1String("@2x")))
            pictures.append({file.filePath(), QImage(file.filePath())});
    }
    const auto finer = [&pictures](const QPixmap &shown) {
        const QImage pixels = shown.toImage();
        for (const auto &[path, image] : pictures) {
            if (image.size() == pixels.size() && image.convertToFormat(pixels.format()) == pixels)
                return pictureAt2x(path);
        }
        return QPixmap();
    };
    for (QLabel *label : window->findChildren<QLabel *>()) {
        if (!label->pixmap().isNull()) {
            if (const QPixmap picture = finer(label->pixmap()); !picture.isNull())
                label->setPixmap(picture);
        }
    }
    for (BitBtn *button : window->findChildren<BitBtn *>()) {
        if (!button->glyph().isNull()) {
            if (const QPixmap picture = finer(button->glyph()); !picture.isNull())
                button->setGlyph(picture);
        }
    }
}
