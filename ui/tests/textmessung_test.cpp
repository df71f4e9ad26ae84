// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// Measuring texts without the window: what the scaling asks of each kind of
// control, including the cases the calculator's own window never shows (a
// doubled "&", a field without a length limit, a text one pixel too wide).
// In Liberation Sans, the layout's stand-in for the design's font (the
// program's package depends on it), under the system's font configuration,
// whose hinting users see: there the design's widths hold.
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <memory>

#include "testmain.h"
#include "ui/Textmessung.h"

namespace {

// Sized in pixels, not points, so the widths the rows expect do not shift with the screen's dpi.
// The defaults, 11 pixels and regular, serve the fixtures; the wrapped instruction asks for 12 and
// bold.
QFont designFont(int pixels = 11, bool bold = false)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// A control of one kind, unshown, with the design's font at a given size.
using Build = std::function<std::unique_ptr<QWidget>(const QSize &size)>;

// Returns a recipe instead of a widget: a test row must be copyable, which a std::unique_ptr is
// not, and the size is another column, known when the test runs.
Build label(const QString &text, bool wrap = false, int pixels = 11, bool bold = false)
{
    // Captured by value because the closure is called after this function's arguments are gone; a
    // reference capture would dangle.
    return [=](const QSize &size) {
        auto label = std::make_unique<QLabel>(text);
        label->setFont(designFont(pixels, bold));
        label->setWordWrap(wrap);
        label->resize(size);
        return std::unique_ptr<QWidget>(std::move(label));
    };
}

// With an icon, a 15 by 15 pixmap stands in for the glyph, and its width has to come out of the
// room left for the text.
Build button(const QString &text, bool icon)
{
    return [=](const QSize &size) {
        auto button = std::make_unique<QPushButton>(text);
        button->setFont(designFont());
        if (icon) {
            QPixmap glyph(15, 15);
            glyph.fill(Qt::darkCyan);
            // The icon size is set as well, since the style's default would otherwise decide how
            // much width the icon takes.
            button->setIcon(glyph);
            button->setIconSize(glyph.size());
        }
        button->resize(size);
        return std::unique_ptr<QWidget>(std::move(button));
    };
}

Build groupBox(const QString &title)
{
    return [=](const QSize &size) {
        auto box = std::make_unique<QGroupBox>(title);
        box->setFont(designFont());
        box->resize(size);
        return std::unique_ptr<QWidget>(std::move(box));
    };
}

// The field is left empty, so what is judged is the room for as many digits as maxLength allows,
// not for its present content.
Build field(int maxLength)
{
    return [=](const QSize &size) {
        auto edit = std::make_unique<QLineEdit>();
        edit->setFont(designFont());
        edit->setMaxLength(maxLength);
        edit->resize(size);
        return std::unique_ptr<QWidget>(std::move(edit));
    };
}

} // namespace

// Lets a Build travel through a QTest column and QFETCH. The macro specialises a Qt template, so
// it has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(Build)

class TextmessungTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this slot before the others, and runs none of the tests if it fails. A slot
    // ending in _data supplies the rows for the slot of the same name without the suffix.
    void initTestCase();
    void shown_text_drops_accelerator_marks_data();
    void shown_text_drops_accelerator_marks();
    void the_first_marked_character_is_the_accelerator_data();
    void the_first_marked_character_is_the_accelerator();
    void ink_width_forgives_one_column_of_fringe_only_data();
    void ink_width_forgives_one_column_of_fringe_only();
    void a_control_shows_its_whole_text_only_where_it_has_room_data();
    void a_control_shows_its_whole_text_only_where_it_has_room();
    void a_radio_button_cut_by_its_group_does_not_show_its_whole_text();
};

// QFontInfo reports the family really matched, while QFont merely repeats the one requested.
// Without this check a substituted font would show up as puzzling width failures in the tests
// below.
void TextmessungTest::initTestCase()
{
    QVERIFY2(QFontInfo(designFont()).family() == QStringLiteral("Liberation Sans"),
             "Liberation Sans (fonts-liberation2) is not installed");
}

void TextmessungTest::shown_text_drops_accelerator_marks_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shown");
    // QTest reads these literals as UTF-8 into the QString columns, so the file must stay UTF-8
    // for the "ß" in the next row.
    QTest::newRow("accelerator first") << "&Berechnen" << "Berechnen";
    QTest::newRow("accelerator inside") << "Sch&ließen" << "Schließen";
    QTest::newRow("doubled: one ampersand shown") << "Rot && Schwarz" << "Rot & Schwarz";
    // Read from the left, "&&" gives one "&" and the mark before "C" is dropped, leaving "A&B C".
    QTest::newRow("doubled, then an accelerator") << "A&&B &C" << "A&B C";
    QTest::newRow("a lone ampersand at the end is shown") << "Ende&" << "Ende&";
    QTest::newRow("none") << "Chance" << "Chance";
    QTest::newRow("empty") << "" << "";
}

void TextmessungTest::shown_text_drops_accelerator_marks()
{
    QFETCH(QString, caption);
    QTEST(readCaption(caption).shown, "shown");
}

void TextmessungTest::the_first_marked_character_is_the_accelerator_data()
{
    QTest::addColumn<QString>("caption");
    // A null QChar stands for a caption without an accelerator.
    QTest::addColumn<QChar>("accelerator");
    QTest::newRow("accelerator first") << "&Berechnen" << QChar(u'B');
    // The caption has a small "l", the result a capital one: callers compare against upper case.
    QTest::newRow("accelerator inside, upper case") << "Sch&ließen" << QChar(u'L');
    QTest::newRow("doubled: no accelerator") << "Rot && Schwarz" << QChar();
    QTest::newRow("doubled, then an accelerator") << "A&&B &C" << QChar(u'C');
    QTest::newRow("two marks: the first counts") << "&Eins &Zwei" << QChar(u'E');
    QTest::newRow("a lone ampersand at the end marks nothing") << "Ende&" << QChar();
    QTest::newRow("none") << "Chance" << QChar();
    QTest::newRow("empty") << "" << QChar();
}

void TextmessungTest::the_first_marked_character_is_the_accelerator()
{
    QFETCH(QString, caption);
    QTEST(readCaption(caption).accelerator, "accelerator");
}

void TextmessungTest::ink_width_forgives_one_column_of_fringe_only_data()
{
    // "Abweichung" at 11 pixels: the font's metrics give 60 columns, of
    // which the last is only the anti-aliased fringe of the "g"; its ink
    // covers 59, the width of the design's label.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("room");
    QTest::addColumn<int>("width");
    QTest::newRow("room of 59: the metrics overhang by one, the ink is counted") << "Abweichung" << 59 << 59;
    QTest::newRow("room of 60: the metrics fit") << "Abweichung" << 60 << 60;
    // The metrics' 60 columns exceed the room by two, so they are returned as they are and not
    // replaced by the ink's 59. Either number is more than 58, and the text counts as too wide.
    QTest::newRow("room of 58: the metrics overhang by two") << "Abweichung" << 58 << 60;
    QTest::newRow("empty text") << "" << 10 << 0;
}

void TextmessungTest::ink_width_forgives_one_column_of_fringe_only()
{
    QFETCH(QString, text);
    QFETCH(int, room);
    QTEST(inkWidth(designFont(), text, room), "width");
}

void TextmessungTest::a_control_shows_its_whole_text_only_where_it_has_room_data()
{
    QTest::addColumn<Build>("control");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("whole");
    const QString instruction =
        QStringLiteral("Wählen Sie die Chance, geben Sie die Anzahl der Coups ein und klicken Sie auf Berechnen");

    QTest::newRow("label at the design's width") << label("Abweichung") << QSize(59, 13) << true;
    QTest::newRow("label a pixel narrower") << label("Abweichung") << QSize(58, 13) << false;
    QTest::newRow("label too low for its line") << label("Abweichung") << QSize(59, 8) << false;
    QTest::newRow("empty label") << label("") << QSize(1, 1) << true;
    // The instruction wraps into two lines of 14 pixels; the design's 25
    // pixels cut the second line's descenders, the form's 29 do not.
    QTest::newRow("wrapped label, two whole lines") << label(instruction, true, 12, true) << QSize(313, 29) << true;
    QTest::newRow("wrapped label, second line cut") << label(instruction, true, 12, true) << QSize(313, 25) << false;
    // Three lines of 14 pixels need 42, more than the 29 available.
    QTest::newRow("wrapped label, narrower: three lines") << label(instruction, true, 12, true) << QSize(200, 29)
                                                          << false;
    QTest::newRow("button with icon at the design's size") << button("&Berechnen", true) << QSize(89, 28) << true;
    // "Berechnen" alone would fit; with the icon and its gap it does not.
    QTest::newRow("button too narrow for icon and text") << button("&Berechnen", true) << QSize(70, 28) << false;
    QTest::newRow("the same button without icon") << button("&Berechnen", false) << QSize(70, 28) << true;
    QTest::newRow("group box title at the design's width") << groupBox("1 - Delta - Bereich") << QSize(226, 59)
                                                           << true;
    QTest::newRow("group box title longer than the frame") << groupBox("1 - Delta - Bereich") << QSize(80, 59)
                                                           << false;
    QTest::newRow("group box without title") << groupBox("") << QSize(10, 10) << true;
    QTest::newRow("field of eight digits at the design's size") << field(8) << QSize(89, 21) << true;
    QTest::newRow("field of sixteen digits at the same size") << field(16) << QSize(89, 21) << false;
    // 32767 is QLineEdit's default maximum length. So many digits could not fit into 20 pixels, so
    // such a field has to count as whole without being measured.
    QTest::newRow("field without a length limit") << field(32767) << QSize(20, 21) << true;
}

void TextmessungTest::a_control_shows_its_whole_text_only_where_it_has_room()
{
    QFETCH(Build, control);
    QFETCH(QSize, size);
    QFETCH(bool, whole);
    const std::unique_ptr<QWidget> widget = control(size);
    // A widget's minimum or maximum size can bound a resize; the verdict below would then belong
    // to a size other than the row's.
    QCOMPARE(widget->size(), size);
    QCOMPARE(showsWholeText(widget.get()), whole);
}

void TextmessungTest::a_radio_button_cut_by_its_group_does_not_show_its_whole_text()
{
    // The room for its text is there, but the group's frame runs over it.
    QGroupBox group;
    // Set before the radio button is created, which inherits the font from its parent.
    group.setFont(designFont());
    group.resize(114, 40);
    // Owned by the group, which deletes it when the test ends.
    auto *radio = new QRadioButton(QStringLiteral("Transv. pleine"), &group);
    radio->setGeometry(group.contentsRect().left(), group.contentsRect().top(), 100, 17);
    QVERIFY(showsWholeText(radio));
    // Starting 8 above the contents' last row leaves 9 of the button's 17 rows inside, so the
    // lower 8 are cut although its own size is unchanged.
    radio->setGeometry(group.contentsRect().left(), group.contentsRect().bottom() - 8, 100, 17);
    QVERIFY(!showsWholeText(radio));
    // Back at the top and inside the group, but 40 pixels wide: here the button itself is too
    // narrow for the indicator and the text.
    radio->setGeometry(group.contentsRect().left(), group.contentsRect().top(), 40, 17);
    QVERIFY(!showsWholeText(radio));
}

// The application object is constructed before the test object and outlives it, as the widgets and
// fonts used here need one.
KESSOMAT_TEST_MAIN(TextmessungTest)
#include "textmessung_test.moc"
