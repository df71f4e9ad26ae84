// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// The window's commands driven by real keys and clicks: calculate, the count
// field's key filter, close, help, and the error box. Run once under a German
// and once under an English locale.
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QStyleHints>

#include "fenster.h"
#include "testmain.h"

namespace {

// The user's separator under the locale this run was started with.
QString separator()
{
    // Read from the system locale, so the environment of the run decides, not a default set inside
    // the program.
    return QLocale::system().decimalPoint();
}

// A number text as the window writes it, "." standing for the separator.
QString localised(QString text)
{
    // Replaces every full stop in the by-value copy, so a text that must keep its own cannot pass
    // through here.
    return text.replace(u'.', separator());
}

// "0.00 fixed" marks a zero that keeps its full stop under each locale, while a plain "0.00"
// becomes "0,00" where the separator is a comma.
QStringList localised(const QStringList &texts)
{
    QStringList result;
    for (const QString &text : texts)
        result << (text == "0.00 fixed" ? QString("0.00") : localised(text));
    return result;
}

// The texts for 37 on chance 1, in the order of panels(). They are rounded one by one from
// unrounded values: with 12 expected and a delta of sqrt(12 * 25 / 37) = 2.8475, three deltas make
// 8.5424, so the lower bound is 3.4576 and shows 3.46. Working on with the rounded 2.85 would give
// 3.45.
const QStringList Dozen37{"12.00", "9.15", "14.85", "2.85", "3.46", "20.54", "8.54"};

void type(QWidget *widget, const QString &text)
{
    // The events go straight to the given widget, whether or not it has the focus.
    QTest::keyClicks(widget, text);
}

// A click on a chance's round button, where a user aims.
void pick(QRadioButton *chance)
{
    // Without a position QTest clicks the widget's centre, which can lie beyond a short caption,
    // where a radio button takes no click.
    QTest::mouseClick(chance, Qt::LeftButton, {}, QPoint(8, chance->height() / 2));
}

// The ways text is pasted into a field without being typed.
enum class PasteWay { ContextMenu, ShiftInsert, Drop };

// The clipboard is filled for each way, but the drop carries its text in its own mime data and
// does not read it.
void paste(QLineEdit *edit, const QString &text, PasteWay how = PasteWay::ContextMenu)
{
    QGuiApplication::clipboard()->setText(text);
    switch (how) {
    case PasteWay::ContextMenu:
        edit->paste();  // what the context menu's "Paste" does
        break;
    case PasteWay::ShiftInsert:
        QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case PasteWay::Drop: {
        // Text dragged from another program and dropped on the field.
        QMimeData data;
        data.setText(text);
        const QPoint where(2, edit->height() / 2);
        // Qt delivers a drop to the widget that accepted the preceding enter event, so the two
        // must be sent in this order.
        QDragEnterEvent enter(where, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(edit, &enter);
        QDropEvent drop(where, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(edit, &drop);
        break;
    }
    }
}

// What an input method sends the field: composed text, committed at once,
// or a preview (preedit) that a later commit replaces.
void commit(QWidget *field, const QString &text)
{
    // The event's preview text is empty by default, so a commit also ends a preview that is still
    // open.
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(field, &event);
}

void preedit(QWidget *field, const QString &text)
{
    // The cursor attribute puts the caret behind the preview; its length of 1 makes it visible, 0
    // would hide it.
    QInputMethodEvent event(text, {{QInputMethodEvent::Cursor, static_cast<int>(text.size()), 1, {}}});
    QApplication::sendEvent(field, &event);
}

} // namespace

// Lets PasteWay be a column of a data table. The macro specialises a Qt template and therefore has
// to stand at global scope, outside the namespace above.
Q_DECLARE_METATYPE(PasteWay)

class BefehleTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and every data row. The clipboard outlives a
    // window, so a text pasted in one row would otherwise still be there in the next.
    void init() { QGuiApplication::clipboard()->clear(); }

    // Qt Test finds a test's table by name: the same name with "_data" behind it. Rename both
    // together, or the test runs once without a table and its QFETCH fails.
    void enter_and_button_give_the_same_seven_texts_data();
    void enter_and_button_give_the_same_seven_texts();
    void enter_in_count_field_calculates_and_keeps_focus_and_text();
    void empty_count_field_does_nothing();
    void changing_the_chance_does_not_recalculate();
    void key_filter_lets_only_digits_full_stop_and_backspace_through_data();
    void key_filter_lets_only_digits_full_stop_and_backspace_through();
    void input_method_commits_go_through_the_key_filter_data();
    void input_method_commits_go_through_the_key_filter();
    void input_method_preview_leaves_no_stray_characters();
    void pasted_text_is_not_filtered_but_cut_at_eight_characters_data();
    void pasted_text_is_not_filtered_but_cut_at_eight_characters();
    void failures_show_the_error_box_and_change_nothing_else_data();
    void failures_show_the_error_box_and_change_nothing_else();
    void window_works_normally_after_an_error();
    void f1_asks_for_help_from_every_control_data();
    void f1_asks_for_help_from_every_control();
    void hidden_help_button_asks_for_help_too();
    void accelerators_work_from_every_focus_position_data();
    void accelerators_work_from_every_focus_position();
    void escape_does_nothing();
    void enter_and_space_on_the_close_button_close_data();
    void enter_and_space_on_the_close_button_close();
    void separator_and_qt_strings_follow_the_locale();
};

void BefehleTest::enter_and_button_give_the_same_seven_texts_data()
{
    QTest::addColumn<int>("chance");
    QTest::addColumn<QString>("count");
    // The expected texts are written with a full stop and localised only when compared, so one
    // table serves both locales.
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("Kol./Dutzend, 37") << 1 << "37" << Dozen37;
    QTest::newRow("Einf. Chance, 100")
        << 0 << "100" << QStringList{"48.65", "43.65", "53.65", "5.00", "33.65", "63.64", "14.99"};
    // Here the lower three-delta bound is exactly zero: the delta is sqrt(324 * 36) / 37 = 108 /
    // 37, and three of them equal the expected 324 / 37. The row expects the fixed text for it.
    QTest::newRow("Zahl, 324: cut 3-delta band")
        << 6 << "324" << QStringList{"8.76", "5.84", "11.68", "2.92", "0.00 fixed", "17.51", "8.76"};
    // Arithmetically zero as well, since three deltas of 102 / 37 equal the expected 306 / 37, yet
    // this row expects a zero formatted with the user's separator. The two rows therefore hold the
    // floating-point result itself in place: reordering the calculation's steps could turn one
    // into the other.
    QTest::newRow("Transv. pleine, 102: formatted zero")
        << 4 << "102" << QStringList{"8.27", "5.51", "11.03", "2.76", "0.00", "16.54", "8.27"};
    // With a count of 0 all seven texts are formatted zeros; none is the fixed one.
    QTest::newRow("Orphelins, 0") << 9 << "0" << QStringList(7, "0.00");
}

void BefehleTest::enter_and_button_give_the_same_seven_texts()
{
    QFETCH(int, chance);
    QFETCH(QString, count);
    QFETCH(QStringList, texts);

    Fenster byEnter;
    pick(byEnter.chance(chance));
    type(byEnter.edit(), count);
    QTest::keyClick(byEnter.edit(), Qt::Key_Return);
    QCOMPARE(byEnter.panels(), localised(texts));

    // A second, fresh window: its panels start empty, so the texts can only come from the click on
    // the button.
    Fenster byButton;
    pick(byButton.chance(chance));
    type(byButton.edit(), count);
    QTest::mouseClick(byButton.control("BBerechnen"), Qt::LeftButton);
    QCOMPARE(byButton.panels(), localised(texts));
}

void BefehleTest::enter_in_count_field_calculates_and_keeps_focus_and_text()
{
    Fenster f;
    // Counts the Enter keys that get as far as the field itself; the test of the failures expects
    // 0 from the same kind of spy.
    QSignalSpy reachedField(f.edit(), &QLineEdit::returnPressed);
    f.chance(1)->click();
    f.edit()->setFocus(Qt::MouseFocusReason);
    type(f.edit(), "37");
    QTest::keyClick(f.edit(), Qt::Key_Return);
    QCOMPARE(f.panels(), localised(Dozen37));
    QCOMPARE(f.edit()->text(), QString("37"));
    QCOMPARE(QApplication::focusWidget(), f.edit());
    QCOMPARE(f.chances()->itemIndex(), 1);
    // After a successful command Enter goes on to the field itself.
    QCOMPARE(reachedField.count(), 1);
}

void BefehleTest::empty_count_field_does_nothing()
{
    Fenster f;
    // Both ways to calculate run inside one catch, so a box from either would show up in its text.
    const ErrorBoxSeen box = catchErrorBox([&] {
        QTest::mouseClick(f.control("BBerechnen"), Qt::LeftButton);
        QTest::keyClick(f.edit(), Qt::Key_Return);
    });
    QVERIFY(box.text.isEmpty());
    // Seven empty texts are the state of a window that has not calculated yet; zeros here would
    // mean that an empty field had been read as 0.
    QCOMPARE(f.panels(), QStringList(7, QString()));
}

void BefehleTest::changing_the_chance_does_not_recalculate()
{
    Fenster f;
    f.chance(1)->click();
    type(f.edit(), "37");
    QTest::keyClick(f.edit(), Qt::Key_Return);
    pick(f.chance(6));
    // The selection changes twice, by the click to 6 and by the arrow key to 7, because a radio
    // button reached with the arrows is also selected. Neither change may touch the panels.
    QTest::keyClick(f.chance(6), Qt::Key_Down);
    QCOMPARE(f.chances()->itemIndex(), 7);
    QCOMPARE(f.panels(), localised(Dozen37));
}

void BefehleTest::key_filter_lets_only_digits_full_stop_and_backspace_through_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("field");
    // The field takes eight characters, so the 8 and the 9 are lost.
    QTest::newRow("digits") << "0123456789" << "01234567";  // and no more than eight
    QTest::newRow("full stop") << "1.000" << "1.000";
    QTest::newRow("letters") << "12abcXYZ3" << "123";
    QTest::newRow("blanks") << "1 2\t3" << "123";
    QTest::newRow("signs and punctuation") << "-1+2:3,4;5" << "12345";
    // The last character is an Arabic-Indic three. It counts as a digit in Unicode, so a filter
    // built on QChar::isDigit would let it through and fail this row.
    QTest::newRow("umlauts and other scripts") << "1ä2ß3٣" << "123";
    // Backspace takes the 3 away again before the 4 arrives.
    QTest::newRow("backspace") << "123\b4" << "124";
}

void BefehleTest::key_filter_lets_only_digits_full_stop_and_backspace_through()
{
    QFETCH(QString, keys);
    QFETCH(QString, field);
    Fenster f;
    f.edit()->setFocus();
    // Each character needs its own kind of event: backspace goes by its key code, ASCII by its
    // character, and the rest as a bare text with an unknown key, because toLatin1 would turn a
    // character outside Latin-1 into a null.
    for (const QChar c : keys) {
        if (c == u'\b')
            QTest::keyClick(f.edit(), Qt::Key_Backspace);
        else if (c == u'\t')
            continue;  // Tab moves the focus; it never reaches the field as a character
        else if (c.unicode() < 128)
            QTest::keyClick(f.edit(), c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, f.edit(), Qt::Key_unknown, QString(c), {});
    }
    // Compared before the Ctrl key below as well, so that a failure tells which of the two steps
    // changed the field.
    QCOMPARE(f.edit()->text(), field);

    // Control characters are characters too: Ctrl+letter types nothing.
    QTest::keyClick(f.edit(), Qt::Key_H, Qt::ControlModifier);
    QCOMPARE(f.edit()->text(), field);
}

void BefehleTest::input_method_commits_go_through_the_key_filter_data()
{
    // Keys typed on the keyboard ("k:") and texts an input method commits
    // ("c:"), in the order they arrive.
    QTest::addColumn<QStringList>("input");
    // What the field holds after the last step, not after each one.
    QTest::addColumn<QString>("field");
    QTest::newRow("German dead keys: 1 2 ^3 ´e `a 4")
        << QStringList{"k:1", "k:2", "c:³", "c:é", "c:à", "k:4"} << "124";
    QTest::newRow("digits committed whole") << QStringList{"c:12"} << "12";
    // The filter works on single characters, not on the commit as a whole: from 1, ³, 2, é, full
    // stop, à, 5 it keeps 1, 2, the full stop and 5.
    QTest::newRow("digits and composed letters mixed in one commit") << QStringList{"c:1³2é.à5"} << "12.5";
    QTest::newRow("commits after typed digits") << QStringList{"k:9", "c:8é", "k:7"} << "987";
    // These look like digits but are other characters than 0 to 9, so nothing is left of the
    // commit.
    QTest::newRow("full-width digits of an East Asian input method") << QStringList{"c:１２３"} << "";
    // The emoji takes two 16-bit units in a QString. Both have to go, and the 4 behind them has to
    // stay.
    QTest::newRow("signs, blanks and a character outside the 16-bit range")
        << QStringList{"c:-1 +2,3😀4"} << "1234";
    // Typed and committed characters share the limit: after the typed 1 there is room for seven
    // more, so the 9 and the 0 are cut off.
    QTest::newRow("at most eight characters") << QStringList{"k:1", "c:234567890"} << "12345678";
}

void BefehleTest::input_method_commits_go_through_the_key_filter()
{
    QFETCH(QStringList, input);
    QFETCH(QString, field);
    Fenster f;
    f.edit()->setFocus();
    for (const QString &step : input) {
        // Cuts off the two-character prefix that says how the text arrives.
        const QString text = step.mid(2);
        if (step.startsWith("k:"))
            QTest::keyClicks(f.edit(), text);
        else
            commit(f.edit(), text);
    }
    QCOMPARE(f.edit()->text(), field);
    // No Enter was sent, so a commit alone must not have calculated anything.
    QCOMPARE(f.panels(), QStringList(7, QString()));
}

void BefehleTest::input_method_preview_leaves_no_stray_characters()
{
    // A steady caret, so that two looks at the field differ only in its text.
    const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
    // A flash time of 0 stops the blinking. It is an application-wide hint, so the guard below
    // puts it back even when a failed check leaves the function early.
    QGuiApplication::styleHints()->setCursorFlashTime(0);
    const auto restore = qScopeGuard([flashTime] { QGuiApplication::styleHints()->setCursorFlashTime(flashTime); });

    Fenster f;
    f.edit()->setFocus();
    QTest::keyClicks(f.edit(), "12");
    // The reference picture is taken with the text and focus the field should have again once the
    // accent is gone.
    const QImage before = f.edit()->grab().toImage();

    // A dead key shows its accent while it waits for the letter...
    preedit(f.edit(), "´");
    QVERIFY2(f.edit()->grab().toImage() != before, "the preview is not drawn: this check would see nothing");
    // ...and the composed letter, discarded, takes the accent with it.
    QInputMethodEvent composed;
    // Nothing of this commit passes the filter, but the event must still reach the field in some
    // form: its empty preview text is what clears the accent.
    composed.setCommitString("é");
    QApplication::sendEvent(f.edit(), &composed);
    QCOMPARE(f.edit()->text(), QString("12"));
    QVERIFY2(f.edit()->grab().toImage() == before, "the field still shows the accent");

    // A preview of a digit ends in the digit.
    preedit(f.edit(), "3");
    // The commit takes the preview's place. Were the preview kept as text, the field would read
    // 1233.
    commit(f.edit(), "3");
    QCOMPARE(f.edit()->text(), QString("123"));
}

void BefehleTest::pasted_text_is_not_filtered_but_cut_at_eight_characters_data()
{
    QTest::addColumn<int>("chance");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<PasteWay>("how");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("texts");
    // Every text below is tried in each of these ways, which makes nine rows in all.
    const QList<std::pair<const char *, PasteWay>> ways{{"context menu", PasteWay::ContextMenu},
                                                          {"Shift+Insert", PasteWay::ShiftInsert},
                                                          {"dropped", PasteWay::Drop}};
    for (const auto &[way, how] : ways) {
        // The dollar sign marks hexadecimal: seven F are 268435455, and 18 / 37 of that is the
        // 130590221.35 expected first. The sign and the digits fill the eight characters exactly,
        // so nothing is cut.
        QTest::addRow("hexadecimal count, %s", way)
            << 0 << "$FFFFFFF" << how << "$FFFFFFF"
            << QStringList{"130590221.35", "130582032.34", "130598410.36", "8189.01",
                           "130565654.33", "130614788.37", "24567.02"};
        // Typing could not bring these blanks into the field. They stay in its text, and the count
        // is still read as 37.
        QTest::addRow("leading spaces, %s", way) << 1 << "   37" << how << "   37" << Dozen37;
        // The cut comes before the reading: of 0000003712 the first eight characters remain, and
        // 00000037 is 37. The whole number would have been 3712.
        QTest::addRow("more than eight digits, %s", way) << 1 << "0000003712" << how << "00000037" << Dozen37;
    }
}

void BefehleTest::pasted_text_is_not_filtered_but_cut_at_eight_characters()
{
    QFETCH(int, chance);
    QFETCH(QString, clipboard);
    QFETCH(PasteWay, how);
    QFETCH(QString, field);
    QFETCH(QStringList, texts);
    Fenster f;
    f.chance(chance)->click();
    f.edit()->setFocus();
    paste(f.edit(), clipboard, how);
    // Checked before Enter, so that a wrongly pasted text is told apart from a wrongly read one.
    QCOMPARE(f.edit()->text(), field);
    QTest::keyClick(f.edit(), Qt::Key_Return);
    QCOMPARE(f.panels(), localised(texts));
}

void BefehleTest::failures_show_the_error_box_and_change_nothing_else_data()
{
    // A row fills either typed or pasted. The key filter drops a comma, a minus and a blank, so
    // those counts can only be pasted.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<int>("chance");
    // The doubled quote marks belong to the expected message; they are not an escape of this
    // source.
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("panels");  // before: the Dutzend 37 result

    // The filter lets the full stop through, so this text can be typed and fails only when it is
    // read as an integer.
    QTest::newRow("count typed with a full stop")
        << "1.000" << "" << 1 << "''1.000'' is not a valid integer value." << localised(Dozen37);
    QTest::newRow("count pasted with a comma")
        << "" << "1,5" << 1 << "''1,5'' is not a valid integer value." << localised(Dozen37);
    QTest::newRow("lone minus pasted")
        << "" << "-" << 1 << "''-'' is not a valid integer value." << localised(Dozen37);
    QTest::newRow("blank inside pasted")
        << "" << "1 2" << 1 << "''1 2'' is not a valid integer value." << localised(Dozen37);
    // The expected value is shown before the delta fails.
    QTest::newRow("negative count pasted")
        << "" << "-5" << 6 << "Invalid floating point operation."
        << (QStringList{localised("-0.14")} + localised(Dozen37).mid(1));
}

void BefehleTest::failures_show_the_error_box_and_change_nothing_else()
{
    QFETCH(QString, typed);
    QFETCH(QString, pasted);
    QFETCH(int, chance);
    QFETCH(QString, message);
    QFETCH(QStringList, panels);

    // A good calculation comes first, so that the panels hold texts which a failure could wrongly
    // clear or overwrite.
    Fenster f;
    f.chance(1)->click();
    type(f.edit(), "37");
    QTest::keyClick(f.edit(), Qt::Key_Return);

    f.chance(chance)->click();
    f.edit()->clear();
    f.edit()->setFocus();
    type(f.edit(), typed);
    if (!pasted.isEmpty())
        paste(f.edit(), pasted);
    // Read back from the field and not taken from the table, so the later check compares it with
    // what really stood there before Enter.
    const QString field = f.edit()->text();

    QSignalSpy reachedField(f.edit(), &QLineEdit::returnPressed);
    QString shownWithBox;  // what the expected value panel shows while the box is open
    // The connection has no context object, so it would outlive this function. The lambda refers
    // to the locals f and shownWithBox, hence the disconnect as soon as the box has been caught.
    const auto connection = QObject::connect(Anwendung::instance(), &Anwendung::errorBoxShown,
                                             [&] { shownWithBox = f.panel("Panel3"); });
    const ErrorBoxSeen box = catchErrorBox([&] { QTest::keyClick(f.edit(), Qt::Key_Return); });
    QObject::disconnect(connection);
    QCOMPARE(box.text, message);
    // A count that cannot be read leaves the old 12.00 in place. For -5 on chance 6 the new value,
    // -5 / 37 = -0.14, must already be visible while the box is open.
    QCOMPARE(shownWithBox, panels.front());
    QCOMPARE(box.caption, Anwendung::instance()->Title());
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, 1);
    QVERIFY(box.modal);
    // The keystroke ended with the error.
    QCOMPARE(reachedField.count(), 0);

    QCOMPARE(f.panels(), panels);
    QCOMPARE(f.edit()->text(), field);
    QCOMPARE(f.chances()->itemIndex(), chance);
    // After the box closes, the focus may return only when the window is active again, which can
    // take some turns of the event loop; a plain compare could come too early.
    QTRY_COMPARE(QApplication::focusWidget(), f.edit());

    // The button reports the same.
    const ErrorBoxSeen again = catchErrorBox([&] { QTest::mouseClick(f.control("BBerechnen"), Qt::LeftButton); });
    // The same message is due again because the first failure left the field's text and the chance
    // as they were.
    QCOMPARE(again.text, message);
}

void BefehleTest::window_works_normally_after_an_error()
{
    Fenster f;
    f.chance(1)->click();
    f.edit()->setFocus();
    type(f.edit(), "1.000");
    // The box is caught only to get past it; its text is checked in the test above.
    catchErrorBox([&] { QTest::keyClick(f.edit(), Qt::Key_Return); });
    QTRY_COMPARE(QApplication::focusWidget(), f.edit());
    // With everything selected, the first key replaces the rejected text; otherwise 37 would be
    // added to it.
    f.edit()->selectAll();
    type(f.edit(), "37");
    QTest::keyClick(f.edit(), Qt::Key_Return);
    QCOMPARE(f.panels(), localised(Dozen37));
}

void BefehleTest::f1_asks_for_help_from_every_control_data()
{
    QTest::addColumn<QString>("focus");
    // Besides buttons, radio buttons and the field, the list names two containers, rg1 and
    // GroupBox3, which must be able to hold the focus too.
    for (const char *name : {"BitBtn2", "BBerechnen", "rg1_0", "rg1_7", "Edit1", "rg1", "GroupBox3"})
        QTest::newRow(name) << name;
}

void BefehleTest::f1_asks_for_help_from_every_control()
{
    QFETCH(QString, focus);
    Fenster f;
    f.chance(7)->click();
    QWidget *control = f.control(focus.toLatin1().constData());
    control->setFocus();
    // Tastenfilter acts on a key only when its target is the window's focus widget, so a control
    // that refused the focus has to be noticed before F1 is sent.
    QCOMPARE(QApplication::focusWidget(), control);
    const ErrorBoxSeen box = catchErrorBox([&] { QTest::keyClick(control, Qt::Key_F1); });
    QCOMPARE(box.text, QString("No context-sensitive help installed."));
    QCOMPARE(box.caption, Anwendung::instance()->Title());
    // Asking for help must not calculate on the side.
    QCOMPARE(f.panels(), QStringList(7, QString()));
    QTRY_COMPARE(QApplication::focusWidget(), control);
}

void BefehleTest::hidden_help_button_asks_for_help_too()
{
    Fenster f;
    // click() works on a hidden button as long as it is enabled, which a mouse event aimed at a
    // place in the window could not do.
    const ErrorBoxSeen box = catchErrorBox([&] { f.control<BitBtn>("BitBtn1")->click(); });
    QCOMPARE(box.text, QString("No context-sensitive help installed."));
}

void BefehleTest::accelerators_work_from_every_focus_position_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("alt");
    QTest::addColumn<bool>("calculates");
    QTest::addColumn<bool>("closes");

    for (const char *focus : {"BitBtn2", "BBerechnen", "rg1_1", "Edit1"}) {
        // In the text field a bare letter is input, not a command, so B and L have an effect there
        // only together with Alt.
        const bool inField = QByteArray(focus) == "Edit1";
        QTest::addRow("Alt+B on %s", focus) << focus << int(Qt::Key_B) << true << true << false;
        QTest::addRow("Alt+L on %s", focus) << focus << int(Qt::Key_L) << true << false << true;
        QTest::addRow("B on %s", focus) << focus << int(Qt::Key_B) << false << !inField << false;
        // L closes the window without calculating, so the panels are expected empty even where the
        // letter works.
        QTest::addRow("L on %s", focus) << focus << int(Qt::Key_L) << false << false << !inField;
    }
    QTest::newRow("H on a button: the hidden help button has no accelerator")
        << "BBerechnen" << int(Qt::Key_H) << false << false << false;
}

void BefehleTest::accelerators_work_from_every_focus_position()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(bool, alt);
    QFETCH(bool, calculates);
    QFETCH(bool, closes);

    Fenster f;
    f.chance(1)->click();
    // Set directly and not typed: the window then has a count ready, and its panels stay empty
    // until a command calculates.
    f.edit()->setText("37");
    QWidget *control = f.control(focus.toLatin1().constData());
    control->setFocus();

    const ErrorBoxSeen box = catchErrorBox([&] {
        QTest::keyClick(control, static_cast<Qt::Key>(key), alt ? Qt::AltModifier : Qt::NoModifier);
    });
    QVERIFY(box.text.isEmpty());
    QCOMPARE(f.panels(), calculates ? localised(Dozen37) : QStringList(7, QString()));
    // The form can still be asked after closing, because it is hidden and f keeps it until the end
    // of the test.
    QCOMPARE(f.form()->isVisible(), !closes);
    if (!closes) {
        // The command leaves the focus where it was.
        QCOMPARE(QApplication::focusWidget(), control);
        // For B and L pressed in the field this also shows that the letter was not taken in as
        // text.
        QCOMPARE(f.edit()->text(), QString("37"));
    }
}

void BefehleTest::escape_does_nothing()
{
    Fenster f;
    // One window serves all four positions, so an Escape that closed it or moved the focus would
    // show at once at the position concerned.
    for (const char *name : {"BitBtn2", "BBerechnen", "rg1_0", "Edit1"}) {
        f.control(name)->setFocus();
        QTest::keyClick(f.control(name), Qt::Key_Escape);
        QVERIFY(f.form()->isVisible());
        QCOMPARE(QApplication::focusWidget(), f.control(name));
    }
    QCOMPARE(f.panels(), QStringList(7, QString()));
}

void BefehleTest::enter_and_space_on_the_close_button_close_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    // Qt reports the keypad's Enter as a key of its own, so code that handles only Key_Return
    // would miss it.
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    QTest::newRow("space") << int(Qt::Key_Space);
}

void BefehleTest::enter_and_space_on_the_close_button_close()
{
    QFETCH(int, key);
    Fenster f;
    // The test does not set the focus: the close button must have it from the start, so that a key
    // pressed right after opening closes the window.
    QCOMPARE(QApplication::focusWidget(), f.control("BitBtn2"));
    QTest::keyClick(f.control("BitBtn2"), static_cast<Qt::Key>(key));
    QVERIFY(!f.form()->isVisible());
}

void BefehleTest::separator_and_qt_strings_follow_the_locale()
{
    // The expected strings are spelled out for each locale; taking them from the same source as
    // the window would let a missing translation pass.
    const QString locale = QLocale::system().name();
    QString paste;
    if (locale == "de_DE") {
        QCOMPARE(separator(), QString(","));
        paste = "Einf&ügen";
    } else if (locale == "en_US") {
        QCOMPARE(separator(), QString("."));
        paste = "&Paste";
    } else {
        // The test is registered for these two locales only: a run that
        // gets another has lost its locale, and would check nothing.
        QFAIL(qPrintable("the run's locale is " + locale + ", not de_DE or en_US"));
    }

    Fenster f;
    f.chance(1)->click();
    type(f.edit(), "37");
    QTest::keyClick(f.edit(), Qt::Key_Return);
    // The separator is put in by hand here, so this check does not lean on localised().
    QCOMPARE(f.panel("Panel3"), QString("12") + separator() + "00");
    QCOMPARE(f.panel("Panel4"), QString("9") + separator() + "15");

    f.chance(6)->click();
    f.edit()->setText("100");
    QTest::keyClick(f.edit(), Qt::Key_Return);
    // On chance 6 a count of 100 expects 2.70 with a delta of 1.62, so three deltas reach below
    // zero and the fixed text is due, under the German locale too.
    QCOMPARE(f.panel("Panel5"), QString("0.00"));  // the fixed text keeps its full stop

    // Qt's own strings come in the user's language.
    std::unique_ptr<QMenu> menu(f.edit()->createStandardContextMenu());
    // An action's text can carry its shortcut behind a tab; only the part before it is compared.
    // The ampersand stays, as it belongs to the translated string.
    QStringList actions;
    for (QAction *action : menu->actions())
        actions << action->text().section(u'\t', 0, 0);
    QVERIFY2(actions.contains(paste), qPrintable(actions.join(", ")));
}

// The include below brings in moc's output for BefehleTest. It is needed because a class with
// Q_OBJECT is defined in this source file and not in a header.
KESSOMAT_TEST_MAIN(BefehleTest)
#include "befehle_test.moc"
