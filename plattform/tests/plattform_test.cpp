// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// The choice of Qt's platform at start-up: X11 in a Wayland session whose
// X server answers, unless the user chose; everything else left to Qt.
#include <QHash>
#include <QTest>

#include <vector>

#include "plattform/Plattform.h"

// Checks platformChoice against a table of made-up environments and command lines, and
// xServerReachable against display names that must fail. The table test passes lambdas for the
// environment reader and the X server probe, so its result depends neither on the session it runs
// in nor on a running X server. Qt Test runs each slot ending in _data first, then calls the slot
// of the same name without the suffix once per row.
class PlattformTest : public QObject {
    Q_OBJECT

private slots:
    void runs_through_x11_in_a_wayland_session_unless_the_user_chose_data();
    void runs_through_x11_in_a_wayland_session_unless_the_user_chose();
    void an_x_server_that_does_not_answer_is_not_reachable_data();
    void an_x_server_that_does_not_answer_is_not_reachable();
};

using Variables = QHash<QByteArray, QByteArray>;

void PlattformTest::runs_through_x11_in_a_wayland_session_unless_the_user_chose_data()
{
    // Rows stream their values in this column order, and QFETCH finds them by name and type.
    // xAnswers is what the fake probe returns; xAsked is whether it must be called at all.
    QTest::addColumn<Variables>("environment");
    QTest::addColumn<QList<QByteArray>>("arguments");
    QTest::addColumn<bool>("xAnswers");
    QTest::addColumn<QByteArray>("platform");
    QTest::addColumn<bool>("xAsked");

    const QByteArray x11 = "xcb;wayland";
    const Variables gnome{{"XDG_SESSION_TYPE", "wayland"}, {"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":0"}};
    // The set is taken by value, so each row alters its own copy and gnome stays intact for the
    // rows after it.
    auto with = [](Variables v, const QByteArray &name, const QByteArray &value) {
        v.insert(name, value);
        return v;
    };
    auto without = [](Variables v, const QByteArray &name) {
        v.remove(name);
        return v;
    };

    QTest::newRow("Wayland session with Xwayland: X11")
        << gnome << QList<QByteArray>{} << true << x11 << true;
    QTest::newRow("WAYLAND_DISPLAY alone marks the session (a compositor started by hand)")
        << without(gnome, "XDG_SESSION_TYPE") << QList<QByteArray>{} << true << x11 << true;
    QTest::newRow("XDG_SESSION_TYPE=wayland alone marks the session")
        << without(gnome, "WAYLAND_DISPLAY") << QList<QByteArray>{} << true << x11 << true;
    // WAYLAND_DISPLAY is still set here, and either variable is enough to mark the session.
    QTest::newRow("nested Wayland compositor in an X11 session: X11")
        << with(gnome, "XDG_SESSION_TYPE", "x11") << QList<QByteArray>{} << true << x11 << true;
    QTest::newRow("X server does not answer: Qt's choice (Wayland)")
        << gnome << QList<QByteArray>{} << false << QByteArray() << true;
    // Rows that expect no question still let the X server answer, so their empty result must come
    // from an earlier check and not from a failed probe.
    QTest::newRow("no DISPLAY: Qt's choice, no X server asked")
        << without(gnome, "DISPLAY") << QList<QByteArray>{} << true << QByteArray() << false;
    QTest::newRow("empty DISPLAY counts as none")
        << with(gnome, "DISPLAY", "") << QList<QByteArray>{} << true << QByteArray() << false;
    QTest::newRow("X11 session: Qt's choice, no X server asked")
        << Variables{{"XDG_SESSION_TYPE", "x11"}, {"DISPLAY", ":0"}} << QList<QByteArray>{} << true << QByteArray()
        << false;
    QTest::newRow("no session at all")
        << Variables{} << QList<QByteArray>{} << true << QByteArray() << false;
    QTest::newRow("QT_QPA_PLATFORM=wayland wins")
        << with(gnome, "QT_QPA_PLATFORM", "wayland") << QList<QByteArray>{} << true << QByteArray() << false;
    QTest::newRow("QT_QPA_PLATFORM=xcb is the user's too")
        << with(gnome, "QT_QPA_PLATFORM", "xcb") << QList<QByteArray>{} << true << QByteArray() << false;
    QTest::newRow("empty QT_QPA_PLATFORM is no choice")
        << with(gnome, "QT_QPA_PLATFORM", "") << QList<QByteArray>{} << true << x11 << true;
    QTest::newRow("-platform wayland wins")
        << gnome << QList<QByteArray>{"-platform", "wayland"} << true << QByteArray() << false;
    QTest::newRow("--platform wayland wins")
        << gnome << QList<QByteArray>{"--platform", "wayland"} << true << QByteArray() << false;
    // With the program name in front argc is 5, and the match at index 3 counts because index 4
    // holds a name.
    QTest::newRow("-platform after other Qt arguments wins")
        << gnome << QList<QByteArray>{"-style", "fusion", "-platform", "offscreen"} << true << QByteArray() << false;
    // Here argc is 2, so the search ends before index 1 and the X server is asked as usual.
    QTest::newRow("-platform without a name is no choice (Qt ignores it)")
        << gnome << QList<QByteArray>{"-platform"} << true << x11 << true;
    QTest::newRow("other arguments are no choice")
        << gnome << QList<QByteArray>{"-style", "fusion", "platform"} << true << x11 << true;
}

void PlattformTest::runs_through_x11_in_a_wayland_session_unless_the_user_chose()
{
    QFETCH(Variables, environment);
    QFETCH(QList<QByteArray>, arguments);
    QFETCH(bool, xAnswers);

    // The search for a platform argument starts at index 1, so a program name must fill index 0.
    // It goes in before the pointers below are taken, as they point into this list's strings.
    arguments.prepend("kessomat");
    std::vector<const char *> argv;
    for (const QByteArray &argument : arguments)
        argv.push_back(argument.constData());
    argv.push_back(nullptr);

    // Records every probe call, so the final comparison catches a missing, repeated or wrongly
    // addressed one.
    QList<QByteArray> asked;
    const QByteArray platform = platformChoice(
        static_cast<int>(arguments.size()), argv.data(),
        [&](const char *name) { return environment.value(name); },
        [&](const QByteArray &display) {
            asked.append(display);
            return xAnswers;
        });

    QTEST(platform, "platform");
    QFETCH(bool, xAsked);
    // The X server is asked only where its answer matters, and on the
    // display the user's session names.
    QCOMPARE(asked, xAsked ? QList<QByteArray>{environment.value("DISPLAY")} : QList<QByteArray>{});
}

void PlattformTest::an_x_server_that_does_not_answer_is_not_reachable_data()
{
    QTest::addColumn<QByteArray>("display");
    // This row and the next need KESSOMAT_WITH_XCB; without it any non-empty name counts as
    // reachable.
    QTest::newRow("no server on the display") << QByteArray(":65533");
    QTest::newRow("malformed display name") << QByteArray("kein Display");
    QTest::newRow("empty") << QByteArray();
}

void PlattformTest::an_x_server_that_does_not_answer_is_not_reachable()
{
    QFETCH(QByteArray, display);
    QVERIFY(!xServerReachable(display));
}

// No application object is created, so the tests themselves need no window-system platform.
QTEST_APPLESS_MAIN(PlattformTest)
#include "plattform_test.moc"
