// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "ui/Textmessung.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>

#include "ui/Stil.h"

int textHeight(const QFont &font)
{
    return QFontMetrics(font).size(Qt::TextSingleLine, QStringLiteral("0")).height();
}

Caption readCaption(const QString &caption)
{
    Caption read;
    read.shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size()) {
            ++i;
            if (caption[i] != u'&' && read.accelerator.isNull())
                read.accelerator = caption[i].toUpper();
        }
        read.shown.append(caption[i]);
    }
    return read;
}

// Glyphs may reach left of the pen and right of the advance. The font's
// metrics round each glyph's ink outward to whole pixels, and a column only
// a little touched by the edge of a glyph is just its anti-aliased fringe:
// where the metrics put the ink exactly one column past the room, the text
// is drawn and its columns at least a quarter dark are counted (Liberation
// Sans sets "Abweichung" in 59 such columns, where its metrics say 60, and
// the design's label is 59 wide).
int inkWidth(const QFont &font, const QString &text, int room)
{
    const QFontMetrics metrics(font);
    const QRect bounds = metrics.boundingRect(text);
    const int left = qMin(bounds.left(), 0);
    const int width = qMax(bounds.right() + 1, metrics.horizontalAdvance(text)) - left;
    if (width != room + 1)
        return width;
    QImage canvas(width + 2, metrics.height() + 2, QImage::Format_Alpha8);
    canvas.fill(0);
    {
        QPainter painter(&canvas);
        painter.setFont(font);
        painter.drawText(1 - left, 1 + metrics.ascent(), text);
    }
    int right = 0;
    for (int y = 0; y < canvas.height(); ++y) {
        const uchar *line = canvas.constScanLine(y);
        for (int x = right; x < canvas.width(); ++x) {
            if (line[x] >= 64)
                right = x + 1;
        }
    }
    return qMax(right - 1, 0);
}

namespace {

bool fitsRoom(int width, int height, const QRect &room)
{
    return width <= room.width() && height <= room.height();
}

bool labelShowsWholeText(const QLabel *label)
{
    if (label->text().isEmpty() || label->textFormat() == Qt::RichText)
        return true;
    const QFontMetrics metrics(label->font());
    const QRect room = label->contentsRect().marginsRemoved(
        QMargins(label->margin(), label->margin(), label->margin(), label->margin()));
    if (!label->wordWrap())
        return fitsRoom(inkWidth(label->font(), label->text(), room.width()), metrics.height(), room);
    const QRect wrapped = metrics.boundingRect(QRect(0, 0, room.width(), 1 << 20),
                                               Qt::TextWordWrap | label->alignment(), label->text());
    return fitsRoom(wrapped.width(), wrapped.height(), room);
}

bool buttonShowsWholeText(const QPushButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    const QFontMetrics metrics(button->font());
    // Qt sets the icon four pixels before the text and centres both.
    const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
    return fitsRoom(icon + inkWidth(button->font(), readCaption(button->text()).shown, room.width() - icon),
                    qMax(metrics.height(), button->icon().isNull() ? 0 : button->iconSize().height()), room);
}

bool radioShowsWholeText(const QRadioButton *radio)
{
    QStyleOptionButton option;
    option.initFrom(radio);
    option.text = radio->text();
    const QRect room = radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
    const QFontMetrics metrics(radio->font());
    const QWidget *group = radio->parentWidget();
    return fitsRoom(inkWidth(radio->font(), readCaption(radio->text()).shown, room.width()), metrics.height(), room)
        && (!group || group->contentsRect().contains(radio->geometry()));
}

bool groupShowsWholeTitle(const QGroupBox *box)
{
    if (box->title().isEmpty())
        return true;
    const QStyleOptionGroupBox option = groupBoxOption(box);
    const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    // The style sets the title in from the frame's left end; it must end as
    // far in from the right end.
    const int inset = label.left() - option.rect.left();
    return label.right() <= option.rect.right() - inset;
}

bool editShowsWholeText(const QLineEdit *edit)
{
    // A field that holds only a few characters shows all of them: room for
    // as many of the widest digits as it takes, plus Qt's two-pixel margins.
    if (edit->maxLength() > 64)
        return true;
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
    const QRect room = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    const QFontMetrics metrics(edit->font());
    return fitsRoom(metrics.horizontalAdvance(QString(edit->maxLength(), u'0')) + 4, metrics.height(), room);
}

} // namespace

bool showsWholeText(const QWidget *control)
{
    if (auto *label = qobject_cast<const QLabel *>(control))
        return labelShowsWholeText(label);
    if (auto *radio = qobject_cast<const QRadioButton *>(control))
        return radioShowsWholeText(radio);
    if (auto *button = qobject_cast<const QPushButton *>(control))
        return buttonShowsWholeText(button);
    if (auto *box = qobject_cast<const QGroupBox *>(control))
        return groupShowsWholeTitle(box);
    if (auto *edit = qobject_cast<const QLineEdit *>(control))
        return editShowsWholeText(edit);
    return true;
}
