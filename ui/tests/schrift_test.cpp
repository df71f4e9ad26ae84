// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// The window with whatever fonts the system has: every text whole, no
// control on another, every control scaled once; and the pictures at the
// screen's resolution. CTest runs this once per font configuration
// (FONTCONFIG_FILE) and once at a device pixel ratio of 2; the environment
// says what to expect:
//   KESSOMAT_EXPECTED_FAMILY      the family that must stand in for the dialog font
//   KESSOMAT_EXPECTED_SIZE        the window's size where it is known, "384x309"
//   KESSOMAT_EXPECTED_PIXEL_RATIO the screen's device pixel ratio, 1 when unset
#include <QFontInfo>
#include <QGroupBox>
#include <QLayout>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include "fenster.h"
#include "testmain.h"
#include "ui/Skalierung.h"
#include "ui/Textmessung.h"
#include "ui_Delta2.h"

namespace {

// A text drawn without any clipping into a room of the given size, with the
// given alignment: the rectangle its ink covers, relative to the room. Ink
// is a pixel at least a quarter dark: a lighter column at the edge is only
// the anti-aliased fringe of a glyph.
QRect inkOf(const QFont &font, const QString &text, const QSize &room, int flags)
{
    constexpr int border = 60;
    QImage canvas(room + QSize(2 * border, 2 * border), QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QRect(QPoint(border, border), room), flags | Qt::TextDontClip, text);
    }
    QRect ink;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            if (255 - qGray(canvas.pixel(x, y)) >= 64)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink.translated(-border, -border);
}

// Empty where the whole text's ink lies inside the room, else what was seen.
QString inkOutside(const QFont &font, const QString &text, const QSize &room, int flags)
{
    const QRect ink = inkOf(font, text, room, flags);
    if (ink.isEmpty() || QRect(QPoint(0, 0), room).contains(ink))
        return {};
    return QStringLiteral("\"%1\": ink %2,%3 %4x%5 in a room of %6x%7")
        .arg(text)
        .arg(ink.x()).arg(ink.y()).arg(ink.width()).arg(ink.height())
        .arg(room.width()).arg(room.height());
}

// The room a control gives its text, as its style lays it out, with the
// text and the alignment it is drawn with.
struct TextRoom {
    QString text;
    QSize size;
    int flags = Qt::AlignLeft | Qt::AlignVCenter;
};

std::optional<TextRoom> roomOf(QWidget *control)
{
    QStyle *style = control->style();
    if (auto *label = qobject_cast<QLabel *>(control)) {
        if (label->text().isEmpty())
            return std::nullopt;
        int flags = static_cast<int>(label->alignment());
        if (label->wordWrap())
            flags |= Qt::TextWordWrap;
        return TextRoom{label->text(), label->contentsRect().size(), flags};
    }
    if (auto *radio = qobject_cast<QRadioButton *>(control)) {
        QStyleOptionButton option;
        option.initFrom(radio);
        option.text = radio->text();
        const QRect room = style->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
        return TextRoom{readCaption(radio->text()).shown, room.size()};
    }
    if (auto *button = qobject_cast<QPushButton *>(control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        option.icon = button->icon();
        option.iconSize = button->iconSize();
        QSize room = style->subElementRect(QStyle::SE_PushButtonContents, &option, button).size();
        // Icon and text are centred together, the icon four pixels before the text.
        if (!button->icon().isNull())
            room.rwidth() -= button->iconSize().width() + 4;
        return TextRoom{readCaption(button->text()).shown, room, Qt::AlignCenter};
    }
    if (auto *box = qobject_cast<QGroupBox *>(control)) {
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect label = style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
        // Set in from the frame's left end, and ending as far from its right
        // end; below it only the box's own edge clips it.
        const int inset = label.left();
        return TextRoom{box->title(), QSize(box->width() - 2 * inset, box->height() - label.top()),
                    Qt::AlignLeft | Qt::AlignTop};
    }
    if (auto *edit = qobject_cast<QLineEdit *>(control)) {
        // The count field shows as many digits as it holds, inside Qt's
        // two-pixel text margins.
        QStyleOptionFrame option;
        option.initFrom(edit);
        option.lineWidth = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
        const QRect room = style->subElementRect(QStyle::SE_LineEditContents, &option, edit).adjusted(2, 0, -2, 0);
        return TextRoom{QString(edit->maxLength(), u'0'), room.size()};
    }
    return std::nullopt;
}

// The window's controls by name; the chances' buttons are named rg1_0 ...
QStringList controlNames(const QWidget *form)
{
    QStringList names;
    for (const QWidget *widget : form->findChildren<QWidget *>()) {
        if (!widget->objectName().isEmpty() && !widget->objectName().startsWith(QLatin1String("qt_")))
            names << widget->objectName();
    }
    names.sort();
    return names;
}

qreal expectedPixelRatio()
{
    const QByteArray ratio = qgetenv("KESSOMAT_EXPECTED_PIXEL_RATIO");
    return ratio.isEmpty() ? 1.0 : ratio.toDouble();
}

} // namespace

class SchriftTest : public QObject {
    Q_OBJECT

private slots:
    void the_expected_face_stands_in_for_the_dialog_font();
    void every_text_fits_its_control_data();
    void every_text_fits_its_control();
    void the_longest_results_fit_their_panels();
    void no_control_lies_on_another();
    void every_control_is_scaled_once();
    void pictures_have_the_screens_resolution_data();
    void pictures_have_the_screens_resolution();
    void glyphs_keep_their_transparency_and_disabled_image_at_every_ratio();
};

void SchriftTest::the_expected_face_stands_in_for_the_dialog_font()
{
    Fenster f;
    const QByteArray expected = qgetenv("KESSOMAT_EXPECTED_FAMILY");
    QVERIFY2(!expected.isEmpty(), "KESSOMAT_EXPECTED_FAMILY names the family to expect");
    QCOMPARE(QFontInfo(f.form()->font()).family(), QString::fromUtf8(expected));
    QCOMPARE(QFontInfo(f.control("Label6")->font()).family(), QString::fromUtf8(expected));
    const QByteArray size = qgetenv("KESSOMAT_EXPECTED_SIZE");
    if (!size.isEmpty()) {
        const QList<QByteArray> wh = size.split('x');
        QCOMPARE(f.form()->size(), QSize(wh.value(0).toInt(), wh.value(1).toInt()));
    }
}

void SchriftTest::every_text_fits_its_control_data()
{
    QTest::addColumn<QString>("name");
    Fenster f;
    for (const QString &name : controlNames(f.form())) {
        QWidget *control = f.control(name.toLatin1().constData());
        if (control->isVisibleTo(f.form()) && roomOf(control))
            QTest::newRow(name.toLatin1().constData()) << name;
    }
}

void SchriftTest::every_text_fits_its_control()
{
    QFETCH(QString, name);
    Fenster f;
    QWidget *control = f.control(name.toLatin1().constData());
    const TextRoom room = *roomOf(control);
    const QString outside = inkOutside(control->font(), room.text, room.size, room.flags);
    QVERIFY2(outside.isEmpty(), qPrintable(outside));
}

void SchriftTest::the_longest_results_fit_their_panels()
{
    // The count field holds eight digits; "Einf. Chance" covers the most
    // pockets, so 99999999 coups of it give the longest texts.
    Fenster f;
    f.chance(0)->setChecked(true);
    QTest::keyClicks(f.edit(), QStringLiteral("99999999"));
    QTest::keyClick(f.edit(), Qt::Key_Return);
    QCOMPARE(f.panel("Panel3").size(), 11);
    for (const std::string_view name : kessomat::AusgabePanels) {
        auto *panel = f.control<QLabel>(name);
        const QString outside = inkOutside(panel->font(), panel->text(), panel->contentsRect().size(),
                                           static_cast<int>(panel->alignment()));
        QVERIFY2(outside.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(panel->objectName(), outside)));
    }
}

void SchriftTest::no_control_lies_on_another()
{
    Fenster f;
    QList<QWidget *> parents{f.form()};
    parents << f.form()->findChildren<QWidget *>();
    for (QWidget *parent : parents) {
        QList<QWidget *> children;
        for (QWidget *child : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (child->isVisibleTo(f.form()) && !child->objectName().startsWith(QLatin1String("qt_")))
                children << child;
        }
        for (QWidget *child : children) {
            QVERIFY2(parent->rect().contains(child->geometry()),
                     qPrintable(child->objectName() + QLatin1String(" reaches outside ") + parent->objectName()));
        }
        for (qsizetype i = 0; i < children.size(); ++i) {
            for (qsizetype j = i + 1; j < children.size(); ++j) {
                QWidget *a = children[i];
                QWidget *b = children[j];
                const QSet<QString> pair{a->objectName(), b->objectName()};
                if (pair == QSet<QString>{QStringLiteral("Label6"), QStringLiteral("Image1")}) {
                    // The instruction's box runs under the picture by design;
                    // its words wrap before they reach it.
                    auto *label = f.control<QLabel>("Label6");
                    const QRect ink = inkOf(label->font(), label->text(), label->contentsRect().size(),
                                            static_cast<int>(label->alignment()) | Qt::TextWordWrap);
                    const int free = f.control("Image1")->x() - label->x() - label->contentsRect().x();
                    QVERIFY2(ink.right() < free, qPrintable(QStringLiteral("Label6's words reach %1 of %2 left of the picture")
                                                                 .arg(ink.right() + 1).arg(free)));
                    continue;
                }
                QVERIFY2(!a->geometry().intersects(b->geometry()),
                         qPrintable(a->objectName() + QLatin1String(" lies on ") + b->objectName()));
            }
        }
    }
}

void SchriftTest::every_control_is_scaled_once()
{
    Fenster f;
    TFDelta2 *form = f.form();
    // The description as drawn, before any scaling.
    QWidget design;
    Ui::TFDelta2 description;
    description.setupUi(&design);

    // One factor for the whole window, from its width: at least the text
    // height's ratio to the design's 13 pixels.
    const qreal factor = form->width() / 384.0;
    QVERIFY(std::abs(form->height() - 309 * factor) <= 1);
    const int textHeight = QFontMetrics(form->font()).size(Qt::TextSingleLine, QStringLiteral("0")).height();
    QVERIFY2(factor >= textHeight / 13.0 - 0.01, qPrintable(QString::number(factor)));

    const auto near = [factor](int scaled, int designed) { return std::abs(scaled - designed * factor) <= 1.0; };
    for (QWidget *control : form->findChildren<QWidget *>()) {
        QWidget *designed = design.findChild<QWidget *>(control->objectName());
        if (!designed || control->objectName().startsWith(QLatin1String("rg1_")))
            continue;  // laid out by its group
        const QRect now = control->geometry();
        const QRect then = designed->geometry();
        const QString what = control->objectName() + QLatin1String(": ") + QString::number(now.x()) + u','
            + QString::number(now.y()) + u' ' + QString::number(now.width()) + u'x' + QString::number(now.height());
        QVERIFY2(near(now.left(), then.left()) && near(now.top(), then.top()), qPrintable(what));
        if (control->objectName() == QLatin1String("Image1")) {
            QCOMPARE(now.size(), QSize(50, 50));  // sized to its picture
        } else if (control->objectName() == QLatin1String("Label1")) {
            QCOMPARE(now.size(), control->sizeHint());  // sized to its text, once
        } else {
            QVERIFY2(near(now.left() + now.width(), then.left() + then.width())
                         && near(now.top() + now.height(), then.top() + then.height()),
                     qPrintable(what));
        }
    }
    const QMargins margins = f.chances()->layout()->contentsMargins();
    const QMargins designed = description.rg1->layout()->contentsMargins();
    QVERIFY(near(margins.left(), designed.left()) && near(margins.top(), designed.top()));
    QVERIFY(near(margins.right(), designed.right()) && near(margins.bottom(), designed.bottom()));
    // The fonts follow the text height alone: 11 pixels at 96 dpi, and the
    // instruction's 12 by the ratio of the measured height to 13.
    QCOMPARE(form->font().pixelSize(), mulDiv(11, form->logicalDpiY(), 96));
    const int instruction = f.control("Label6")->font().pixelSize();
    QVERIFY2(std::abs(instruction - 12.0 * textHeight / 13) <= 0.5, qPrintable(QString::number(instruction)));
}

void SchriftTest::pictures_have_the_screens_resolution_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::newRow("wheel") << "Image1" << QSize(50, 50);
    QTest::newRow("calculator glyph") << "BBerechnen" << QSize(15, 15);
    QTest::newRow("door glyph") << "BitBtn2" << QSize(16, 16);
    QTest::newRow("help glyph") << "BitBtn1" << QSize(16, 16);
}

void SchriftTest::pictures_have_the_screens_resolution()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    Fenster f;
    const qreal ratio = expectedPixelRatio();
    QCOMPARE(f.form()->devicePixelRatioF(), ratio);
    QPixmap picture;
    QWidget *control = f.control(name.toLatin1().constData());
    if (auto *label = qobject_cast<QLabel *>(control)) {
        picture = label->pixmap();
        QCOMPARE(label->size(), size);
    } else {
        auto *button = qobject_cast<BitBtn *>(control);
        QCOMPARE(button->iconSize(), size);
        picture = button->icon().pixmap(button->iconSize(), ratio);
    }
    // Drawn for the screen, not enlarged from the 96-dpi picture.
    QCOMPARE(picture.devicePixelRatio(), ratio);
    QCOMPARE(picture.size(), size * ratio);
    QCOMPARE(picture.deviceIndependentSize(), QSizeF(size));
}

void SchriftTest::glyphs_keep_their_transparency_and_disabled_image_at_every_ratio()
{
    Fenster f;
    const qreal ratio = expectedPixelRatio();
    for (const char *name : {"BitBtn2", "BitBtn1"}) {
        auto *button = f.control<BitBtn>(name);
        for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
            const QImage image = button->icon().pixmap(button->iconSize(), ratio, mode).toImage();
            QCOMPARE(image.size(), QSize(16, 16) * ratio);
            // The background's key colour (bottom left) is transparent everywhere.
            QCOMPARE(image.pixelColor(0, image.height() - 1).alpha(), 0);
            QCOMPARE(image.pixelColor(image.width() - 1, 0).alpha(), 0);
            int opaque = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    opaque += image.pixelColor(x, y).alpha() == 255;
            QVERIFY2(opaque > image.width() * image.height() / 20, name);
        }
        // The disabled image is the strip's second, not the normal one again.
        QVERIFY(button->icon().pixmap(button->iconSize(), ratio, QIcon::Normal).toImage()
                != button->icon().pixmap(button->iconSize(), ratio, QIcon::Disabled).toImage());
    }
}

KESSOMAT_TEST_MAIN(SchriftTest)
#include "schrift_test.moc"
