// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// The window as built from its description: controls, start state, focus
// and arrow keys, the layout rules, the title rule, and what a screen reader
// reads.
#include <QAccessible>
#include <QFontInfo>
#include <QGroupBox>
#include <QSignalSpy>
#include <QStyleOptionGroupBox>

#include "core/chancen.h"
#include "fenster.h"
#include "testmain.h"
#include "ui/Skalierung.h"
#include "ui/Stil.h"
#include "ui/Zentrierung.h"
#include "ui_tippfehler.h"

namespace {

// A small window built from a description with two misspelt properties.
class MisspeltForm : public Formular, private Ui::Tippfehler {
public:
    // setupUi() comes first because applyDescription() works on the controls and properties it
    // leaves behind. Both misspelt names are reported while this constructor runs, so building the
    // object is all a test needs to do to provoke the warnings.
    MisspeltForm()
    {
        setupUi(this);
        applyDescription();
    }
};

// The calculator's description, with the font its count field was built
// in, before the description's jobs ran.
class FontWhenBuilt : public Formular, private Ui::TFDelta2 {
public:
    // The font is read between the two calls on purpose: Edit1 exists only after setupUi(), and
    // after applyDescription() it could no longer be told which font the field was built in.
    FontWhenBuilt()
    {
        setupUi(this);
        countField = Edit1->font();
        applyDescription();
    }
    // A copy by value, so a later change of Edit1's font does not reach it.
    QFont countField;
};

} // namespace

// Qt Test runs the private slots in order; a slot with a partner of the same name ending in _data
// runs once for each row that partner adds. Tests that need the window build their own Fenster, so
// focus, text and selection do not carry over from one test or row to the next.
class FensterTest : public QObject {
    Q_OBJECT

private slots:
    void controls_follow_the_description_data();
    void controls_follow_the_description();
    void window_properties_follow_the_description();
    void controls_are_built_in_the_window_font_not_the_designs();
    void description_properties_are_known_names();
    void misspelt_description_property_is_warned_once();
    void start_state();
    void chance_list_is_the_chance_table();
    void tab_cycles_buttons_selected_chance_and_count_field_data();
    void tab_cycles_buttons_selected_chance_and_count_field();
    void arrow_keys_move_among_siblings_data();
    void arrow_keys_move_among_siblings();
    void count_field_selects_all_on_keyboard_focus_only();
    void help_contexts_walk_up_the_parents();
    void glyphs_make_their_bottom_left_colour_transparent();
    void mul_div_rounds_to_nearest_and_halves_away_from_zero_data();
    void mul_div_rounds_to_nearest_and_halves_away_from_zero();
    void scaling_moves_edges_by_mul_div_data();
    void scaling_moves_edges_by_mul_div();
    void group_box_title_sits_in_the_frame_line();
    void centring_truncates_and_stays_on_the_desktop_data();
    void centring_truncates_and_stays_on_the_desktop();
    void title_comes_from_the_executable_name_data();
    void title_comes_from_the_executable_name();
    void screen_reader_reads_every_control();
};

// The row's name is also the control's object name. Rectangles are relative to the parent and in
// design pixels, for a text height of 13. The help column is the number set on the control itself;
// 0 means that it has none of its own and relies on its parents.
void FensterTest::controls_follow_the_description_data()
{
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("help");

    const auto row = [](const char *name, const char *parent, const char *kind, QRect rect,
                        const QString &text, int help) {
        QTest::newRow(name) << QString(parent) << QString(kind) << rect << text << help;
    };
    // The two top-level panels fill the window between them: Panel1 takes rows 0 to 267, this one
    // starts at 268 and is 41 high, which gives the 309 of the design height.
    row("Panel6", "TFDelta2", "QFrame", {0, 268, 384, 41}, {}, 165);
    row("BitBtn2", "Panel6", "BitBtn", {295, 8, 75, 25}, "Sch&ließen", 0);
    // Hidden in the running window (see start_state), but still found by name and held to its
    // place like the others.
    row("BitBtn1", "Panel6", "BitBtn", {211, 8, 75, 25}, "&Help", 0);
    row("Panel1", "TFDelta2", "QFrame", {0, 0, 384, 268}, {}, 165);
    // Label1 sizes itself to its text; its width is checked below.
    row("Label1", "Panel1", "QLabel", {144, 39, -1, 13}, "Anzahl der Coups", 0);
    // Four pixels taller than designed, so that the substitute font's two
    // lines keep their descenders.
    row("Label6", "Panel1", "QLabel", {16, 6, 313, 29},
        "Wählen Sie die Chance, geben Sie die Anzahl der Coups ein und klicken Sie auf Berechnen", 0);
    row("Image1", "Panel1", "QLabel", {319, 8, 50, 50}, {}, 0);
    row("BBerechnen", "Panel1", "BitBtn", {145, 86, 89, 28}, "&Berechnen", 165);
    // A RadioGroup is a QGroupBox too, so its text here is the frame's title. The radio buttons
    // inside have no rows of their own.
    row("rg1", "Panel1", "RadioGroup", {15, 38, 114, 219}, "Chance", 165);
    row("Edit1", "Panel1", "QLineEdit", {144, 53, 89, 21}, {}, 0);
    row("GroupBox1", "Panel1", "QGroupBox", {264, 65, 105, 49}, "Erwartungswert", 0);
    row("Panel3", "GroupBox1", "QLabel", {13, 16, 79, 25}, {}, 165);
    // The one-pixel differences between the two bands are part of the design and cancel out. This
    // box starts at 143 and is 226 wide, GroupBox3 starts at 142 and is 227 wide; both end at 369.
    // Likewise Panel2 at 149 and Panel7 at 150 both start at 292 in Panel1.
    row("GroupBox2", "Panel1", "QGroupBox", {143, 129, 226, 59}, "1 - Delta - Bereich", 165);
    row("Label2", "GroupBox2", "QLabel", {5, 13, 27, 13}, "unten", 0);
    row("Label3", "GroupBox2", "QLabel", {149, 13, 24, 13}, "oben", 0);
    row("Label7", "GroupBox2", "QLabel", {82, 13, 59, 13}, "Abweichung", 0);
    row("Panel4", "GroupBox2", "QLabel", {5, 27, 70, 25}, {}, 165);
    row("Panel2", "GroupBox2", "QLabel", {149, 27, 70, 25}, {}, 165);
    row("Panel8", "GroupBox2", "QLabel", {82, 27, 60, 25}, {}, 165);
    row("GroupBox3", "Panel1", "QGroupBox", {142, 198, 227, 59}, "3 - Delta - Bereich", 0);
    row("Label4", "GroupBox3", "QLabel", {5, 13, 27, 13}, "unten", 0);
    row("Label5", "GroupBox3", "QLabel", {150, 13, 24, 13}, "oben", 0);
    row("Label8", "GroupBox3", "QLabel", {82, 13, 59, 13}, "Abweichung", 0);
    row("Panel5", "GroupBox3", "QLabel", {5, 27, 70, 25}, {}, 165);
    row("Panel7", "GroupBox3", "QLabel", {150, 27, 70, 25}, {}, 165);
    row("Panel9", "GroupBox3", "QLabel", {82, 27, 60, 25}, {}, 165);
}

void FensterTest::controls_follow_the_description()
{
    QFETCH(QString, parent);
    QFETCH(QString, kind);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(int, help);

    Fenster f;
    // The tag of the current row is looked up as an object name; a row for a control that does not
    // exist ends the whole program through qFatal().
    QWidget *control = f.control(QTest::currentDataTag());
    QCOMPARE(control->parentWidget()->objectName(), parent);
    // className() names the object's own class, not a base, so a plain QPushButton in the place of
    // a BitBtn fails here.
    QCOMPARE(control->metaObject()->className(), kind);

    // The design is at a text height of 13; any other measured height scales it.
    const int m = f.form()->measuredTextHeight();
    // With m = 13 the rectangle stays as it is. With m = 16 BBerechnen's (145, 86, 89, 28) becomes
    // (178, 106, 110, 34).
    QRect expected = scaledRect(geometry, m, Formular::DesignTextHeight);
    // A width of -1 marks a control that takes its width from its text. setWidth() keeps the left
    // edge, so position and height are still compared with the design.
    if (geometry.width() < 0)
        expected.setWidth(control->sizeHint().width());
    QCOMPARE(control->geometry(), expected);

    // Stays empty for plain frames and for the count field, which match none of the casts. An
    // empty text in such a row therefore says nothing about their content.
    QString shown;
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        shown = button->text();
    else if (auto *box = qobject_cast<QGroupBox *>(control))
        shown = box->title();
    else if (auto *label = qobject_cast<QLabel *>(control))
        shown = label->text();
    QCOMPARE(shown, text);
    // A property that was never set reads as an invalid QVariant, whose toInt() is 0, so 0 in the
    // table covers controls without a help context.
    QCOMPARE(control->property("helpContext").toInt(), help);
}

void FensterTest::window_properties_follow_the_description()
{
    Fenster f;
    TFDelta2 *form = f.form();
    const int m = form->measuredTextHeight();
    QCOMPARE(form->windowTitle(), QString("Kessomat"));
    // The size is scaled from the design's 384 x 309: at m = 16 that is 472.6 and 380.3, rounded
    // to 473 x 380.
    QCOMPARE(form->size(), QSize(mulDiv(384, m, 13), mulDiv(309, m, 13)));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    QCOMPARE(form->minimumSize(), form->size());
    QCOMPARE(form->maximumSize(), form->size());
    QVERIFY(form->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(form->windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!(form->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));
    // windowType() masks out the hint flags tested above and leaves the bare type, so a Qt::Dialog
    // would fail here.
    QCOMPARE(form->windowType(), Qt::Window);  // a window of its own, on the taskbar
    QCOMPARE(form->backgroundRole(), QPalette::Button);
    // The dialog frame carries no icon: none is set on the window or the program.
    QVERIFY(!form->testAttribute(Qt::WA_SetWindowIcon));
    // windowIcon() falls back to the application's icon when the window has none, so a null icon
    // here rules out both sources; the attribute above speaks for the window alone.
    QVERIFY(form->windowIcon().isNull());
    QCOMPARE(form->property("helpContext").toInt(), 160);
    // 11 pixels at 96 dpi for the window, 12 and bold for the instruction.
    QCOMPARE(form->font().pixelSize(), mulDiv(11, form->logicalDpiY(), 96));
    // Two roundings in a fixed order, first to the screen's dpi, then to the text height. At 120
    // dpi and m = 16, 12 becomes 15 and 15 becomes 18 (18.46). Folding both into one division
    // could differ by a pixel.
    QCOMPARE(f.control("Label6")->font().pixelSize(),
             mulDiv(mulDiv(12, form->logicalDpiY(), 96), m, 13));
    QVERIFY(f.control("Label6")->font().bold());
    // The dialog font's stand-in is an installed family: Qt draws what was asked for.
    QVERIFY(form->font().family() != QLatin1String("MS Sans Serif"));
    // font() holds the family that was asked for, QFontInfo the one actually used. They differ
    // when the family is missing and a substitute is drawn.
    QCOMPARE(QFontInfo(form->font()).family(), form->font().family());
    QCOMPARE(QFontInfo(f.control("Label6")->font()).family(), form->font().family());
    QCOMPARE(f.edit()->maxLength(), 8);
    // Label1 shows its whole text.
    QVERIFY(f.control("Label1")->width() >= f.control("Label1")->sizeHint().width());
}

void FensterTest::controls_are_built_in_the_window_font_not_the_designs()
{
    // A text field lays out its text as it is built. Built in the design's
    // font, which no Linux has, it would send fontconfig looking for stand-ins
    // of a missing family, and be laid out again in the window's font.
    FontWhenBuilt window;
    // The window's font is read after applyDescription(), the field's before it. They agree only
    // if the field already had the final font when setupUi() returned.
    QCOMPARE(window.countField.family(), window.font().family());
    QCOMPARE(window.countField.pixelSize(), window.font().pixelSize());
    QVERIFY(window.font().family() != QLatin1String("MS Sans Serif"));
}

void FensterTest::description_properties_are_known_names()
{
    Fenster f;
    // findChildren() returns descendants only, so the form itself has to be put in by hand.
    QList<QObject *> controls{f.form()};
    for (QWidget *widget : f.form()->findChildren<QWidget *>())
        controls.append(widget);
    QStringList unknown;
    int known = 0;
    for (const QObject *control : controls) {
        // A name that the class does not declare as a property becomes a dynamic property when it
        // is set. Misspelt names therefore end up in this list instead of failing when the form is
        // built.
        for (const QByteArray &name : control->dynamicPropertyNames()) {
            // Qt keeps dynamic properties of its own under this prefix; they do not come from the
            // description.
            if (name.startsWith("_q_"))
                continue;
            if (std::find(Formular::DescriptionProperties.begin(), Formular::DescriptionProperties.end(),
                          name.toStdString())
                != Formular::DescriptionProperties.end())
                ++known;
            else
                unknown << control->objectName() + "." + name;
        }
    }
    // Comparing with an empty list, rather than testing a count, puts the first offending control
    // and property into the failure message.
    QCOMPARE(unknown, QStringList());
    QVERIFY(known > 0);  // the check saw the description's own
}

void FensterTest::misspelt_description_property_is_warned_once()
{
    // Has to be registered before the form is built. An expected message that never arrives fails
    // the test, so this asserts the warning as well as silencing it.
    QTest::ignoreMessage(QtWarningMsg,
                         "Formular: the form description gives Tippfehler an unknown property \"fromStyle\"");
    QTest::ignoreMessage(QtWarningMsg,
                         "Formular: the form description gives Label1 an unknown property \"autoSzie\"");
    {
        // The inner block destroys this form before the second is built, so the record of what was
        // already reported has to outlive the form.
        MisspeltForm first;
        // The correctly spelt properties beside them still work.
        QCOMPARE(first.minimumSize(), first.size());
        // 165 has to come from the description's correctly spelt help properties, on the label or
        // on a parent.
        QCOMPARE(helpContextOf(first.findChild<QLabel *>("Label1")), 165);
    }
    // Not again when the same form is built a second time.
    QTest::failOnWarning(QRegularExpression("unknown property"));
    // Building it is the whole check: a repeated warning matches the pattern above and fails the
    // test. For the same reason no earlier test in this program may build a MisspeltForm, or the
    // two messages expected above would already be used up.
    MisspeltForm second;
}

void FensterTest::start_state()
{
    Fenster f;
    QCOMPARE(f.chances()->itemIndex(), 0);
    QVERIFY(f.edit()->text().isEmpty());
    QCOMPARE(f.panels(), QStringList(7, QString()));
    // Works only because Fenster waits until its window is active; in an inactive window
    // focusWidget() would not be this button.
    QCOMPARE(QApplication::focusWidget(), f.control("BitBtn2"));
    // The window itself is shown at this point, so the button must have been hidden explicitly and
    // is not merely invisible along with its parent.
    QVERIFY(!f.control("BitBtn1")->isVisible());
    QVERIFY(f.control<QLabel>("Image1")->pixmap().size() == QSize(50, 50));
}

void FensterTest::chance_list_is_the_chance_table()
{
    Fenster f;
    QStringList names;
    // The length is passed along with the pointer, so the conversion does not depend on a
    // terminating zero.
    for (const auto &chance : kessomat::Chancen)
        names << QString::fromUtf8(chance.Name.data(), static_cast<qsizetype>(chance.Name.size()));
    // The order counts as well as the names, because itemIndex() is a position in this list.
    QCOMPARE(f.chances()->items(), names);
}

// The visits list the focus after each key press. The round begins at BitBtn2, which has the focus
// at the start, and four presses must lead back to it.
void FensterTest::tab_cycles_buttons_selected_chance_and_count_field_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QStringList>("visits");
    QTest::newRow("Tab, first chance selected")
        << 0 << Qt::KeyboardModifiers{} << QStringList{"BBerechnen", "rg1_0", "Edit1", "BitBtn2"};
    // Of the ten radio buttons only the selected one is a tab stop, so the second visit changes
    // with the selection.
    QTest::newRow("Tab, Zahl selected")
        << 6 << Qt::KeyboardModifiers{} << QStringList{"BBerechnen", "rg1_6", "Edit1", "BitBtn2"};
    QTest::newRow("Shift+Tab") << 3 << Qt::KeyboardModifiers{Qt::ShiftModifier}
                               << QStringList{"Edit1", "rg1_3", "BBerechnen", "BitBtn2"};
}

void FensterTest::tab_cycles_buttons_selected_chance_and_count_field()
{
    QFETCH(int, selected);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QStringList, visits);

    Fenster f;
    f.chances()->setItemIndex(selected);
    QStringList seen;
    for (int i = 0; i < visits.size(); ++i) {
        // The key goes to whatever has the focus now, as on a real keyboard. Qt delivers Shift+Tab
        // as Key_Backtab with the shift modifier still set, so both have to be given.
        QTest::keyClick(QApplication::focusWidget(), modifiers ? Qt::Key_Backtab : Qt::Key_Tab, modifiers);
        seen << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(seen, visits);
    // Tab passing through the group must not select another chance, unlike the arrow keys.
    QCOMPARE(f.chances()->itemIndex(), selected);
}

// Arrow keys move among controls with the same parent. Inside the chances they select as they
// move; outside, only the focus moves and chance 0, set by the test beforehand, stays selected.
void FensterTest::arrow_keys_move_among_siblings_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("selected");  // the chance selected afterwards

    QTest::newRow("Down in the chances selects the next") << "rg1_0" << int(Qt::Key_Down) << "rg1_1" << 1;
    QTest::newRow("Right in the chances selects the next") << "rg1_4" << int(Qt::Key_Right) << "rg1_5" << 5;
    QTest::newRow("Up from the first wraps to the last") << "rg1_0" << int(Qt::Key_Up) << "rg1_9" << 9;
    QTest::newRow("Down from the last wraps to the first") << "rg1_9" << int(Qt::Key_Down) << "rg1_0" << 0;
    // The focus lands on the group's frame itself, not on the radio button selected in it.
    QTest::newRow("Right from Berechnen reaches the chance frame")
        << "BBerechnen" << int(Qt::Key_Right) << "rg1" << 0;
    QTest::newRow("Left from Berechnen reaches the 3-delta frame")
        << "BBerechnen" << int(Qt::Key_Left) << "GroupBox3" << 0;
    QTest::newRow("Down from the chance frame reaches the count field")
        << "rg1" << int(Qt::Key_Down) << "Edit1" << 0;
    // BitBtn1 is the only other button in Panel6, and it is hidden, so the focus has nowhere to
    // go.
    QTest::newRow("Close button has no other sibling") << "BitBtn2" << int(Qt::Key_Right) << "BitBtn2" << 0;
    QTest::newRow("The count field keeps its arrows") << "Edit1" << int(Qt::Key_Left) << "Edit1" << 0;
}

void FensterTest::arrow_keys_move_among_siblings()
{
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(QString, to);
    QFETCH(int, selected);

    Fenster f;
    QWidget *start = f.control(from.toLatin1().constData());
    // Starting from a radio button, that button is also checked, so the selection and the focus
    // begin at the same place. From elsewhere the selection is set to a known 0.
    if (auto *radio = qobject_cast<QRadioButton *>(start))
        radio->setChecked(true);
    else
        f.chances()->setItemIndex(0);
    // Focus is given directly, with a reason that is neither Tab nor mouse, since frames such as
    // rg1 are not visited by Tab.
    start->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(start, static_cast<Qt::Key>(key));
    QCOMPARE(QApplication::focusWidget()->objectName(), to);
    QCOMPARE(f.chances()->itemIndex(), selected);
}

void FensterTest::count_field_selects_all_on_keyboard_focus_only()
{
    Fenster f;
    f.edit()->setText("1234");
    // The focus must be elsewhere first, or the click would bring no change of focus and the test
    // would show nothing. deselect() then clears what may be left from before.
    f.control("BBerechnen")->setFocus();
    f.edit()->deselect();
    QTest::mouseClick(f.edit(), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(QApplication::focusWidget(), f.edit());
    QVERIFY(!f.edit()->hasSelectedText());

    f.control("BBerechnen")->setFocus();
    f.edit()->deselect();
    // Two presses are needed, since the selected chance lies between the button and the count
    // field in the tab order.
    QTest::keyClick(f.control("BBerechnen"), Qt::Key_Tab);  // to the chance
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f.edit());
    QCOMPARE(f.edit()->selectedText(), QString("1234"));

    // Typing replaces the selected text.
    QTest::keyClicks(f.edit(), "37");
    QCOMPARE(f.edit()->text(), QString("37"));
}

void FensterTest::help_contexts_walk_up_the_parents()
{
    Fenster f;
    // Covers both ways to 165: rg1 and Panel5 carry it themselves, while Edit1 has 0 and gets it
    // from Panel1, and Label2 from GroupBox2.
    for (const char *name : {"BitBtn2", "BBerechnen", "rg1", "Edit1", "Panel3", "Label2", "GroupBox1", "Panel5"})
        QCOMPARE(helpContextOf(f.control(name)), 165);
    QCOMPARE(helpContextOf(f.chance(3)), 165);
    // The form's own number differs from the panels', which shows that the walk for the controls
    // above stops at the nearest parent with a help context and does not run on to the form.
    QCOMPARE(helpContextOf(f.form()), 160);
}

void FensterTest::glyphs_make_their_bottom_left_colour_transparent()
{
    Fenster f;
    for (const char *name : {"BBerechnen", "BitBtn2"}) {
        auto *button = f.control<BitBtn>(name);
        // Taken at the button's icon size, so the check sees the picture after the transparent
        // colour has been applied, not the source bitmap.
        const QImage image = button->icon().pixmap(button->iconSize()).toImage();
        QVERIFY2(!image.isNull(), name);
        // Rows count from the top, so height - 1 is the bottom one. This pixel has the key colour
        // by definition and must be fully transparent.
        QCOMPARE(image.pixelColor(0, image.height() - 1).alpha(), 0);
        // Something of the picture itself is opaque.
        bool opaque = false;
        // Stops at the first opaque pixel. Without this search a wholly transparent picture would
        // pass the check above.
        for (int y = 0; y < image.height() && !opaque; ++y)
            for (int x = 0; x < image.width() && !opaque; ++x)
                opaque = image.pixelColor(x, y).alpha() == 255;
        QVERIFY2(opaque, name);
    }
    QCOMPARE(f.control<BitBtn>("BBerechnen")->iconSize(), QSize(15, 15));
    QCOMPARE(f.control<BitBtn>("BitBtn2")->iconSize(), QSize(16, 16));
}

void FensterTest::mul_div_rounds_to_nearest_and_halves_away_from_zero_data()
{
    // With the design's divisor 13 no product is ever a half; these are.
    QTest::addColumn<int>("a");
    // The columns stand for a * b / c. The rows vary the sign of each operand because rounding has
    // to follow the sign of the quotient, whichever operand it comes from.
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("c");
    QTest::addColumn<int>("result");
    QTest::newRow("12 * 100 / 96 = 12.5 rounds up") << 12 << 100 << 96 << 13;
    QTest::newRow("-12 * 100 / 96 = -12.5 rounds down") << -12 << 100 << 96 << -13;
    QTest::newRow("12 * 100 / -96 = -12.5 rounds down") << 12 << 100 << -96 << -13;
    QTest::newRow("-12 * -100 / 96 = 12.5 rounds up") << -12 << -100 << 96 << 13;
    // Here rounding half to even would give 2, and simple truncation would too; 3 is right.
    QTest::newRow("5 * 13 / 26 = 2.5: away from zero, not to even") << 5 << 13 << 26 << 3;
    QTest::newRow("-5 * 13 / 26 = -2.5: away from zero, not to even") << -5 << 13 << 26 << -3;
    QTest::newRow("1 * 13 / 26 = 0.5") << 1 << 13 << 26 << 1;
    QTest::newRow("-1 * 13 / 26 = -0.5") << -1 << 13 << 26 << -1;
    QTest::newRow("11 * 16 / 13 = 13.54 rounds up") << 11 << 16 << 13 << 14;
    QTest::newRow("-11 * 16 / 13 = -13.54 rounds down") << -11 << 16 << 13 << -14;
    QTest::newRow("10 * 16 / 13 = 12.31 rounds down") << 10 << 16 << 13 << 12;
    QTest::newRow("-10 * 16 / 13 = -12.31 rounds up") << -10 << 16 << 13 << -12;
    // The product is 10,000,000,000, far above the 2,147,483,647 of a 32-bit int, while the
    // quotient fits again. The multiplication has to be done in a wider type.
    QTest::newRow("product beyond 32 bits") << 100000 << 100000 << 100000 << 100000;
}

void FensterTest::mul_div_rounds_to_nearest_and_halves_away_from_zero()
{
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, c);
    QFETCH(int, result);
    QCOMPARE(mulDiv(a, b, c), result);
}

void FensterTest::scaling_moves_edges_by_mul_div_data()
{
    QTest::addColumn<int>("measured");
    QTest::addColumn<QRect>("design");
    QTest::addColumn<QRect>("scaled");
    QTest::newRow("13: as designed") << 13 << QRect(145, 86, 89, 28) << QRect(145, 86, 89, 28);
    // Left 145 becomes 178 (178.46) and right 145 + 89 = 234 becomes 288, so the width is 110. Top
    // 86 becomes 106 (105.85) and bottom 114 becomes 140 (140.31), so the height is 34.
    QTest::newRow("16: larger") << 16 << QRect(145, 86, 89, 28) << QRect(178, 106, 110, 34);
    QTest::newRow("12: smaller") << 12 << QRect(0, 268, 384, 41) << QRect(0, 247, 354, 38);
    // Edges, not sizes: two panels side by side stay flush.
    QTest::newRow("16: left panel") << 16 << QRect(5, 27, 70, 25) << QRect(6, 33, 86, 31);
    // The left panel ends at 5 + 70 = 75, where this one begins. Both turn that edge into 92
    // (92.31), so neither a gap nor an overlap can appear.
    QTest::newRow("16: right neighbour") << 16 << QRect(75, 27, 70, 25) << QRect(92, 33, 86, 31);
}

void FensterTest::scaling_moves_edges_by_mul_div()
{
    QFETCH(int, measured);
    QFETCH(QRect, design);
    QFETCH(QRect, scaled);
    QCOMPARE(scaledRect(design, measured, 13), scaled);
}

void FensterTest::group_box_title_sits_in_the_frame_line()
{
    // The labels of a band sit right below the frame's top line; a title
    // above the line would push the frame down onto them.
    Fenster f;
    for (const char *name : {"GroupBox1", "GroupBox2", "GroupBox3", "rg1"}) {
        auto *box = f.control<QGroupBox>(name);
        const QStyleOptionGroupBox option = groupBoxOption(box);
        // Asks the style in use for the layout instead of reading pixels; both rectangles are in
        // the box's own coordinates.
        const QRect frame = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, box);
        // QRect::center() works in whole pixels, which is why the comparison with the frame line
        // below allows a difference of one.
        const QRect title = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
        const QString seen = QString("%1: title %2,%3 %4x%5, frame top %6")
                                 .arg(name)
                                 .arg(title.x()).arg(title.y()).arg(title.width()).arg(title.height())
                                 .arg(frame.top());
        // The frame's top line runs through the title's middle...
        QVERIFY2(qAbs(title.center().y() - frame.top()) <= 1, qPrintable(seen));
        // ...and the title stands inside the frame's width, at the box's top.
        QVERIFY2(title.left() > frame.left() && title.right() < frame.right(), qPrintable(seen));
        // The frame must start below the box's top edge, since the upper half of the title needs
        // that room.
        QVERIFY2(title.top() >= 0 && frame.top() > 0, qPrintable(seen));
    }
}

// The window is centred on the primary screen; the desktop, which may span several screens, only
// limits how far left and up it may go.
void FensterTest::centring_truncates_and_stays_on_the_desktop_data()
{
    QTest::addColumn<QRect>("primary");
    QTest::addColumn<QRect>("desktop");
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<QPoint>("position");
    // (1024 - 386) / 2 = 319 and (768 - 330) / 2 = 219.
    QTest::newRow("1024x768") << QRect(0, 0, 1024, 768) << QRect(0, 0, 1024, 768) << QSize(386, 330)
                              << QPoint(319, 219);
    QTest::newRow("odd remainders truncate") << QRect(0, 0, 1023, 767) << QRect(0, 0, 1023, 767)
                                             << QSize(386, 330) << QPoint(318, 218);
    // The primary screen's own origin is added: 1920 + 319 = 2239.
    QTest::newRow("primary right of another screen")
        << QRect(1920, 0, 1024, 768) << QRect(0, 0, 2944, 1080) << QSize(386, 330) << QPoint(2239, 219);
    // Centring alone would give (300 - 386) / 2 = -43 and (200 - 330) / 2 = -65; both are pulled
    // back to the desktop's corner at 0.
    QTest::newRow("screen smaller than the window")
        << QRect(0, 0, 300, 200) << QRect(0, 0, 300, 200) << QSize(386, 330) << QPoint(0, 0);
    // The remainders are -87 and -131, halved to -43.5 and -65.5. Truncation gives -43 and -65,
    // where rounding down would give -44 and -66. The desktop reaches to -500 and -100, so nothing
    // is pulled back here.
    QTest::newRow("negative remainder truncates toward zero")
        << QRect(0, 0, 300, 200) << QRect(-500, -100, 800, 300) << QSize(387, 331) << QPoint(-43, -65);
}

void FensterTest::centring_truncates_and_stays_on_the_desktop()
{
    QFETCH(QRect, primary);
    QFETCH(QRect, desktop);
    QFETCH(QSize, outer);
    QFETCH(QPoint, position);
    QCOMPARE(centredPosition(primary, desktop, outer), position);
}

void FensterTest::title_comes_from_the_executable_name_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    // The first letter is kept as it is, not raised to a capital; only the letters after it are
    // changed.
    QTest::newRow("installed") << "/usr/bin/kessomat" << "kessomat";
    QTest::newRow("capital first letter kept") << "/opt/Kessomat" << "Kessomat";
    QTest::newRow("rest lower case") << "/opt/KESSOMAT" << "Kessomat";
    // The cut is at the first full stop, not the last, so this is more than removing an extension.
    QTest::newRow("cut at the first full stop") << "/home/a/Delta.Rechner.exe" << "Delta";
    // The folder has to be dropped before the search for a full stop, or the title would be lost
    // to the one in the path.
    QTest::newRow("folder with a full stop") << "/home/a.b/rechner" << "rechner";
    QTest::newRow("umlauts") << "/x/ÄPFEL.bin" << "Äpfel";
    // Nothing stands before the full stop, so the title is empty.
    QTest::newRow("leading full stop") << "/x/.versteckt" << "";
}

void FensterTest::title_comes_from_the_executable_name()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(Anwendung::titleFromExecutable(path), title);
}

void FensterTest::screen_reader_reads_every_control()
{
    Fenster f;
    // A widget without an accessible interface yields a text that matches no expected name, so the
    // failure is readable.
    const auto read = [](QWidget *widget, QAccessible::Text what) {
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(widget);
        return a ? a->text(what) : QString("<none>");
    };
    const auto role = [](QWidget *widget) { return QAccessible::queryAccessibleInterface(widget)->role(); };

    // The field has no caption of its own; the expected name is the text of Label1 above it.
    QCOMPARE(read(f.edit(), QAccessible::Name), QString("Anzahl der Coups"));
    QCOMPARE(role(f.edit()), QAccessible::EditableText);
    QCOMPARE(role(f.chance(6)), QAccessible::RadioButton);
    QCOMPARE(read(f.chance(6), QAccessible::Name), QString("Zahl"));
    QCOMPARE(read(f.chances(), QAccessible::Name), QString("Chance"));
    // The ampersand that marks the shortcut in "&Berechnen" must not be read out.
    QCOMPARE(read(f.control("BBerechnen"), QAccessible::Name), QString("Berechnen"));
    QCOMPARE(read(f.control("Image1"), QAccessible::Name), QString("Roulettekessel"));

    // Each meaning in a delta band joins the frame's title with the label above the panel, which a
    // sighted user reads together: "1 - Delta - Bereich" and "unten" for Panel4.
    const QList<std::pair<const char *, const char *>> panels{
        {"Panel3", "Erwartungswert"},
        {"Panel4", "1 - Delta - Bereich unten"},
        {"Panel2", "1 - Delta - Bereich oben"},
        {"Panel8", "1 - Delta - Bereich Abweichung"},
        {"Panel5", "3 - Delta - Bereich unten"},
        {"Panel7", "3 - Delta - Bereich oben"},
        {"Panel9", "3 - Delta - Bereich Abweichung"},
    };
    for (const auto &[name, meaning] : panels) {
        // Sets a result first, to show that the name follows the panel's current text while the
        // description keeps saying what the number means.
        f.control<QLabel>(name)->setText("12,34");
        QCOMPARE(read(f.control(name), QAccessible::Description), QString(meaning));
        QCOMPARE(read(f.control(name), QAccessible::Name), QString("12,34"));
    }
}

// The moc output is included after this because the Q_OBJECT class is defined in a source file,
// not a header; without it the class's meta-object code would be missing at link time.
KESSOMAT_TEST_MAIN(FensterTest)
#include "fenster_test.moc"
