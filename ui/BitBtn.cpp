// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "ui/BitBtn.h"

#include <QBitmap>
#include <QIcon>
#include <QKeyEvent>

#include "ui/Textmessung.h"

BitBtn::BitBtn(QWidget *parent) : QPushButton(parent)
{
    // A plain button, never the dialog's default: Enter is handled here.
    setAutoDefault(false);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (kind_ == Help)
            emit helpRequested(helpContextOf(this));
        else
            emit activated();
    });
}

void BitBtn::setGlyph(const QPixmap &glyph)
{
    glyph_ = glyph;
    updateIcon();
}

void BitBtn::setNumGlyphs(int count)
{
    numGlyphs_ = qMax(1, count);
    updateIcon();
}

void BitBtn::updateIcon()
{
    if (glyph_.isNull()) {
        setIcon({});
        return;
    }
    // The strip is cut in device pixels; a strip drawn for a screen at 200 %
    // (a device pixel ratio of 2) gives images of twice as many pixels for
    // the same logical size.
    const qreal ratio = glyph_.devicePixelRatio();
    const int width = glyph_.width() / numGlyphs_;
    QIcon icon;
    const auto addImage = [&](int index, QIcon::Mode mode) {
        QPixmap image = glyph_.copy(index * width, 0, width, glyph_.height());
        image.setDevicePixelRatio(ratio);
        const QImage pixels = image.toImage();
        const QColor transparent = pixels.pixelColor(0, pixels.height() - 1);
        image.setMask(image.createMaskFromColor(transparent, Qt::MaskInColor));
        icon.addPixmap(image, mode);
    };
    addImage(0, QIcon::Normal);
    if (numGlyphs_ > 1)
        addImage(1, QIcon::Disabled);
    setIcon(icon);
    setIconSize(QSize(qRound(width / ratio), qRound(glyph_.height() / ratio)));
}

QChar BitBtn::accelerator() const
{
    return readCaption(text()).accelerator;
}

void BitBtn::accelerate()
{
    if (isVisible() && isEnabled())
        click();
}

bool BitBtn::event(QEvent *event)
{
    // Qt's mnemonic focuses the button and clicks it a moment later; the
    // calculator wants the click now, with the focus where it was, so that
    // Alt+B in the count field leaves the caret there.
    if (event->type() == QEvent::Shortcut) {
        accelerate();
        return true;
    }
    return QPushButton::event(event);
}

void BitBtn::keyPressEvent(QKeyEvent *event)
{
    // Outside a dialog Qt's push buttons ignore Enter; these click.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

int helpContextOf(const QWidget *widget)
{
    for (; widget; widget = widget->parentWidget()) {
        const int context = widget->property("helpContext").toInt();
        if (context != 0)
            return context;
    }
    return 0;
}
