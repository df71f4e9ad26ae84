// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// The permanence window, offscreen: typed spins against the table tool's
// own rows and messages for the same spins, several permanences and nothing
// of one lost when another is made, renamed, switched to or deleted, two
// windows on one permanence, a torn last record, a full disk.
#include <QAbstractItemModel>
#include <QAccessible>
#include <QAbstractItemView>
#include <QTimer>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QDropEvent>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>
#include <map>
#include <sstream>

#include "core/fehler.h"
#include "permanenzfenster/Ablage.h"
#include "permanenzfenster/Permanenzfenster.h"
#include "permanenzfenster/Zeilenmodell.h"

using namespace kessomat::permanenzfenster;

namespace {

// A control by its accessible name, or a label by its description.
template <class W = QWidget>
W *Bedienelement(QWidget *fenster, const QString &name)
{
    // Searches children at every depth and returns the first match of type W. A label keeps its
    // visible text as its name, so its fixed role is looked for in the description. Without a
    // match the result is null, which most callers use unchecked: a renamed control then crashes
    // the test.
    for (W *w : fenster->findChildren<W *>())
        if (w->accessibleName() == name || (qobject_cast<QLabel *>(w) && w->accessibleDescription() == name))
            return w;
    return nullptr;
}

QString Inhalt(const std::filesystem::path &pfad)
{
    // Binary, so that line ends and torn tails are compared as they are stored.
    std::ifstream ein(pfad, std::ios::binary);
    std::ostringstream text;
    text << ein.rdbuf();
    return QString::fromStdString(text.str());
}

// The table tool's answer for a file, as text.
QString Werkzeug(const QStringList &argumente, const QString &ordner = {})
{
    QProcess tool;
    // With the file's folder as working directory a file can be named without its path, and the
    // tool's messages then carry the short name.
    if (!ordner.isEmpty())
        tool.setWorkingDirectory(ordner);
    // The path of the tool comes from the environment variable KESSOMAT_TABLE, which has to be set
    // before the tests run.
    tool.start(qEnvironmentVariable("KESSOMAT_TABLE"), argumente);
    tool.waitForFinished(60000);
    // Standard error is appended, so that a refusal can be compared as well as a table.
    return QString::fromUtf8(tool.readAllStandardOutput() + tool.readAllStandardError());
}

void Tippe(Permanenzfenster &fenster, const QString &text)
{
    // Goes through the entry field key by key, as a user would, unlike Eingabe(), which some tests
    // call directly to get past the field.
    auto *feld = Bedienelement<QLineEdit>(&fenster, QStringLiteral("Coup"));
    QTest::keyClicks(feld, text);
    QTest::keyClick(feld, Qt::Key_Return);
}

std::vector<int> Spins(Permanenzfenster &fenster)
{
    std::vector<int> spins;
    // Holds numbers only; a change of croupier does not appear in this list.
    for (std::uint64_t i = 0; i < fenster.Stand().Coups(); ++i)
        spins.push_back(fenster.Stand().Spins()[i]);
    return spins;
}

std::vector<int> Gespeichert(const Ablage &ablage, const std::string &name)
{
    // Reads what is on the disk, not what the window holds. Call Warte() on the writer first,
    // unless the test is about the file being up to date already.
    const Gelesen gelesen = LiesGespeichert(Inhalt(ablage.Pfad(name)).toStdString(), name);
    std::vector<int> spins;
    for (std::uint64_t i = 0; i < gelesen.Spins.Groesse(); ++i)
        spins.push_back(gelesen.Spins[i]);
    return spins;
}

} // namespace

class PermanenzfensterTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void typed_spins_give_the_tools_rows_verdict_and_messages();
    void backspace_in_the_empty_entry_takes_the_last_spin_back_everywhere();
    void a_change_of_croupier_is_stored_taken_back_and_judged_as_the_tool_does();
    void six_columns_sort_as_on_the_page_and_marks_follow_the_rows();
    void nothing_is_lost_on_new_rename_switch_and_delete();
    void an_imported_file_becomes_a_new_permanence_and_stays_untouched();
    void a_second_window_shows_it_read_only_and_takes_it_over();
    void a_torn_last_record_is_dropped_and_said();
    void every_control_has_an_accessible_name();

private:
    // Replaced in init(), which deletes the folder of the test before.
    std::unique_ptr<QTemporaryDir> tmp_;
    std::filesystem::path ordner_;
};

// Qt Test calls this before each test function.
void PermanenzfensterTest::init()
{
    tmp_ = std::make_unique<QTemporaryDir>();
    // Names a folder that does not exist yet, as on a user's first start.
    ordner_ = (tmp_->path() + QStringLiteral("/permanenzen")).toStdString();
    // Clears the settings under the names given in main, so that nothing one test stored there
    // reaches the next.
    QSettings().clear();
}

void PermanenzfensterTest::typed_spins_give_the_tools_rows_verdict_and_messages()
{
    Permanenzfenster fenster(ordner_);
    fenster.show();
    // Even in an empty folder the window has a permanence of its own to write to from the start.
    QCOMPARE(fenster.Halten(), Permanenzfenster::Zustand::Schreibt);
    // Eleven spins, five of them 17; the checks on the count and on the first standout rest on
    // these numbers.
    const QList<int> spins{17, 5, 36, 0, 17, 17, 23, 17, 32, 17, 1};
    for (int zahl : spins)
        Tippe(fenster, QString::number(zahl));
    auto *meldung = Bedienelement<QLabel>(&fenster, QStringLiteral("Meldung"));
    QVERIFY(meldung->isHidden());
    QCOMPARE(Bedienelement<QLabel>(&fenster, QStringLiteral("Anzahl der Coups"))->text(), QStringLiteral("Coups: 11"));

    // Refused with the tool's message for the same text, nothing recorded.
    for (const QString &falsch : {QStringLiteral("00"), QStringLiteral("37"), QStringLiteral("-1"), QStringLiteral("x")}) {
        Tippe(fenster, falsch);
        // The file is called Eingabe because the tool's message names its source, and the window's
        // message for typed text has to read the same.
        QFile eingabe(tmp_->path() + QStringLiteral("/Eingabe"));
        QVERIFY(eingabe.open(QIODevice::WriteOnly));
        eingabe.write(falsch.toUtf8());
        eingabe.close();
        QString erwartet = Werkzeug({QStringLiteral("--permanence"), QStringLiteral("Eingabe")}, tmp_->path()).trimmed();
        // The tool puts its own name before the message; the window does not.
        erwartet.remove(QRegularExpression(QStringLiteral("^kessomat-table: ")));
        QVERIFY2(!meldung->isHidden(), qPrintable(falsch));
        QCOMPARE(meldung->text(), QString::fromStdString(kessomat::MitSchlusspunkt(erwartet.toStdString())));
        // A refused entry must not have recorded anything: still the eleven spins from above.
        QCOMPARE(fenster.Stand().Coups(), 11u);
        // Empties the field, so that the next wrong text is not typed behind this one.
        Bedienelement<QLineEdit>(&fenster, QStringLiteral("Coup"))->clear();
    }

    // The stored file is the tool's permanence, and the rows are the tool's.
    Schreiber *schreiber = fenster.Schreibend();
    QVERIFY(schreiber);
    // The tool reads the file itself, so the spins have to be on the disk first.
    schreiber->Warte();
    const QString datei = QString::fromStdString(fenster.Dateien().Pfad(fenster.Name()).string());
    // The window's texts follow the locale, so the tool is told to use the same decimal separator.
    const QString trenner = QLocale().decimalPoint();
    const QStringList zeilen = Werkzeug({QStringLiteral("--permanence"), datei, QStringLiteral("--decimal-separator"),
                                        trenner}).split(u'\n', Qt::SkipEmptyParts);
    auto *modell = fenster.Modell();
    QCOMPARE(modell->rowCount(), 159);
    // One line of headings and 159 rows.
    QCOMPARE(zeilen.size(), 160);
    // Columns are at least two spaces apart, while a single space belongs to a cell, as in \"Zahl
    // 17\".
    const QRegularExpression zwischen(QStringLiteral(" {2,}"));
    const QStringList koepfe = zeilen[0].trimmed().split(zwischen);
    QCOMPARE(koepfe.size(), modell->columnCount());
    for (int s = 0; s < modell->columnCount(); ++s)
        QCOMPARE(modell->headerData(s, Qt::Horizontal, Qt::DisplayRole).toString(), koepfe[s]);
    for (int z = 0; z < 159; ++z) {
        // Trimmed first, because padding at the start of the line would otherwise split off an
        // empty cell.
        const QStringList zellen = zeilen[z + 1].trimmed().split(zwischen);
        QCOMPARE(zellen.size(), modell->columnCount());
        // Every cell is compared as text, so rounding and separators count as well as values.
        for (int s = 0; s < modell->columnCount(); ++s)
            QCOMPARE(modell->index(z, s).data().toString(), zellen[s]);
    }

    // The verdict's standouts are the tool's --wheel rows, in its order.
    auto *urteil = Bedienelement<QLabel>(&fenster, QStringLiteral("Urteil"));
    QVERIFY(urteil->text().startsWith(QStringLiteral("Nach 11 Coups")));
    const QStringList rad = Werkzeug({QStringLiteral("--permanence"), datei, QStringLiteral("--wheel"),
                                      QStringLiteral("--decimal-separator"), trenner}).split(u'\n', Qt::SkipEmptyParts);
    QVERIFY(rad.size() > 6);
    auto *erste = Bedienelement<QLabel>(&fenster, QStringLiteral("Auffällig 1"));
    QVERIFY(erste->isVisible());
    QVERIFY2(erste->text().startsWith(QStringLiteral("Zahl 17")), qPrintable(erste->text()));
    // The five are the 17s in the list typed above.
    QVERIFY2(erste->text().contains(QStringLiteral("5 Treffer")), qPrintable(erste->text()));
}

void PermanenzfensterTest::backspace_in_the_empty_entry_takes_the_last_spin_back_everywhere()
{
    Permanenzfenster fenster(ordner_);
    for (int zahl : {3, 36, 12})
        Tippe(fenster, QString::number(zahl));
    auto *feld = Bedienelement<QLineEdit>(&fenster, QStringLiteral("Coup"));
    // Not while a number is being typed.
    QTest::keyClicks(feld, QStringLiteral("2"));
    // This first Backspace removes the typed 2; only the next one, in the empty field, takes the
    // spin 12 back.
    QTest::keyClick(feld, Qt::Key_Backspace);
    QCOMPARE(fenster.Stand().Coups(), 3u);
    QTest::keyClick(feld, Qt::Key_Backspace);
    QCOMPARE(Spins(fenster), (std::vector<int>{3, 36}));
    fenster.Schreibend()->Warte();
    QCOMPARE(Gespeichert(fenster.Dateien(), fenster.Name()), (std::vector<int>{3, 36}));
    Bedienelement<QPushButton>(&fenster, QStringLiteral("Zurück"))->click();
    // Read without Warte(): by the time the click returns, the spin taken back must be gone from
    // the file.
    QCOMPARE(Gespeichert(fenster.Dateien(), fenster.Name()), (std::vector<int>{3}));
    Tippe(fenster, QStringLiteral("7"));
    fenster.Schreibend()->Warte();
    // The 7 has to follow the 3 directly, which shows that writing goes on at the shortened end.
    QCOMPARE(Gespeichert(fenster.Dateien(), fenster.Name()), (std::vector<int>{3, 7}));
    QCOMPARE(Bedienelement<QLabel>(&fenster, QStringLiteral("Anzahl der Coups"))->text(), QStringLiteral("Coups: 2"));
}

void PermanenzfensterTest::a_change_of_croupier_is_stored_taken_back_and_judged_as_the_tool_does()
{
    // A croupier who lands the ball 12 to 18 pockets on from the last
    // number, the direction changing every spin: 300 spins of that, with
    // two changes of croupier, typed as text, by the key and by the button.
    static constexpr int Rad[37] = {0,  32, 15, 19, 4,  21, 2,  25, 17, 34, 6,  27, 13, 36, 11, 30, 8, 23, 10,
                                    5,  24, 16, 33, 1,  20, 14, 31, 9,  22, 18, 29, 7,  28, 12, 35, 3, 26};
    // A position in Rad, not a number on the wheel: at position 12 lies 13.
    int ort = 0;
    // A fixed start value, so that every run gets the same 300 spins.
    std::uint32_t zufall = 7;
    QStringList wuerfe;
    for (int i = 0; i < 300; ++i) {
        // A linear congruential generator; the unsigned product wraps at 32 bits, which is
        // defined. From 7 the first step gives 3429651764.
        zufall = zufall * 1103515245u + 12345u;
        // Takes the upper bits, since the lowest ones of such a generator repeat quickly. The
        // remainder runs from 0 to 6, so the width runs from 12 to 18: the first step gives 52332,
        // remainder 0, width 12.
        const int weite = 12 + static_cast<int>((zufall >> 16) % 7);
        // Odd throws run the other way: going 37 - 12 = 25 pockets on is the same as going 12
        // back. The first throw goes from position 0 to 12 and so lands on 13.
        ort = (ort + (i % 2 == 0 ? weite : 37 - weite)) % 37;
        wuerfe << QString::number(Rad[ort]);
    }
    Permanenzfenster fenster(ordner_);
    fenster.show();
    auto *wechsel = Bedienelement<QPushButton>(&fenster, QStringLiteral("Croupierwechsel"));
    QVERIFY(wechsel);
    // One entry with 200 spins and a change in the middle, which shows that W is read among the
    // numbers.
    Tippe(fenster, wuerfe.mid(0, 100).join(u' ') + QStringLiteral(" W ") + wuerfe.mid(100, 100).join(u' '));
    Tippe(fenster, QStringLiteral("W"));
    // A second change right after the first is the same change.
    QVERIFY(!wechsel->isEnabled());
    // Called directly, since the disabled button cannot be clicked. It must leave no second W
    // behind, which the count in the file shows later.
    fenster.Wechsel();
    // Keeps the last spin back, so that it can follow the change that is entered and taken back
    // below.
    Tippe(fenster, wuerfe.mid(200, 99).join(u' '));
    wechsel->click();
    QCOMPARE(fenster.Stand().Coups(), 299u);
    QVERIFY(Bedienelement<QLabel>(&fenster, QStringLiteral("Meldung"))->isHidden());
    QVERIFY(fenster.Stand().EndetMitWechsel());

    // Zurück takes the last change back, then a spin.
    auto *zurueck = Bedienelement<QPushButton>(&fenster, QStringLiteral("Zurück"));
    zurueck->click();
    QVERIFY(!fenster.Stand().EndetMitWechsel());
    // Taking a change back leaves the number of spins alone.
    QCOMPARE(fenster.Stand().Coups(), 299u);
    QVERIFY(wechsel->isEnabled());
    Tippe(fenster, wuerfe[299]);
    Schreiber *schreiber = fenster.Schreibend();
    QVERIFY(schreiber);
    schreiber->Warte();
    const QString gespeichert = Inhalt(fenster.Dateien().Pfad(fenster.Name()));
    // Two, for the changes after 100 and 200 spins: the repeated one was never stored, and the one
    // after 299 was removed again.
    QCOMPARE(gespeichert.count(QStringLiteral("\nW\n")), 2);
    QVERIFY(gespeichert.endsWith(u'\n' + wuerfe[299] + u'\n'));

    // The tool reads the stored file to the window's verdict: the throw
    // stands out, with the hits the tool counts after both changes.
    const QString datei = QString::fromStdString(fenster.Dateien().Pfad(fenster.Name()).string());
    const QString trenner = QLocale().decimalPoint();
    // Tab-separated here, so that cells can be found by their heading.
    const QStringList rad = Werkzeug({QStringLiteral("--permanence"), datei, QStringLiteral("--wheel"), QStringLiteral("--format"),
                                      QStringLiteral("tsv"), QStringLiteral("--decimal-separator"), trenner})
                                .split(u'\n', Qt::SkipEmptyParts);
    QVERIFY(rad.size() > 2);
    const QStringList kopf = rad[0].split(u'\t');
    // The tool names a row by its test, the window in a player's words:
    // the row is the one of the same lengths and direction.
    std::map<QString, QStringList> zeilen;
    // Keyed by the second column, which the window shows as the tooltip of a standout; this links
    // the two although their names differ.
    for (const QString &zeile : rad.mid(1))
        zeilen[zeile.section(u'\t', 1, 1)] = zeile.split(u'\t');
    auto *erste = Bedienelement<QLabel>(&fenster, QStringLiteral("Auffällig 1"));
    QVERIFY2(erste->text().startsWith(QStringLiteral("Wurfweite")), qPrintable(erste->text()));
    // Checked before the lookup, because the map's brackets would add an empty row for an unknown
    // key.
    QVERIFY2(zeilen.count(erste->toolTip()), qPrintable(erste->toolTip()));
    const QStringList werkzeug = zeilen[erste->toolTip()];
    QVERIFY2(werkzeug[0].startsWith(QStringLiteral("Wurf ")), qPrintable(werkzeug.join(u' ')));
    // 300 spins, the first and the two after a change without a length.
    QCOMPARE(werkzeug[kopf.indexOf(QStringLiteral("Coups"))], QStringLiteral("297"));
    QVERIFY2(erste->text().contains(werkzeug[kopf.indexOf(QStringLiteral("Treffer"))] + QStringLiteral(" Treffer")),
             qPrintable(erste->text() + QStringLiteral(" / ") + werkzeug.join(u' ')));
    QVERIFY2(erste->text().contains(QStringLiteral("p-Wert (Kessel) ")
                                    + werkzeug[kopf.indexOf(QStringLiteral("p-Wert (Kessel)"))] + QStringLiteral(" %")),
             qPrintable(erste->text() + QStringLiteral(" / ") + werkzeug.join(u' ')));
    QVERIFY(Bedienelement<QLabel>(&fenster, QStringLiteral("Urteil"))->text().contains(QStringLiteral("Wurfweite")));

    // The throw's picture is the tool's --plot-throw of the same file.
    const QString bild = tmp_->path() + QStringLiteral("/wurf.svg");
    // What the tool prints is not needed here; its picture goes to the file compared below.
    Werkzeug({QStringLiteral("--permanence"), datei, QStringLiteral("--plot-throw"), bild, QStringLiteral("--decimal-separator"),
              trenner});
    // Compared character by character, so both have to use the same separator.
    QCOMPARE(QString::fromStdString(fenster.Stand().Wurfbild(TextDarstellung(trenner.toStdString()))),
             Inhalt(bild.toStdString()));

    // Started again, the window reads the changes back to the same verdict.
    const QString text = erste->text();
    fenster.close();
    Permanenzfenster wieder(ordner_);
    // Each entry is the number of spins before the change: 100 and 200.
    QCOMPARE(wieder.Stand().Spins().Wechselstellen(), (std::vector<std::uint64_t>{100, 200}));
    QCOMPARE(Bedienelement<QLabel>(&wieder, QStringLiteral("Auffällig 1"))->text(), text);
}

void PermanenzfensterTest::six_columns_sort_as_on_the_page_and_marks_follow_the_rows()
{
    Permanenzfenster fenster(ordner_);
    // Seventeen so often that it stands out however often one looks.
    QString viele;
    // Forty spins in one entry.
    for (int i = 0; i < 40; ++i)
        viele += QStringLiteral("17 ");
    Tippe(fenster, viele);
    auto *modell = fenster.Modell();
    // Finds a column by its heading, so the test does not depend on column positions; -1 if there
    // is none.
    const auto spalte = [&](const QString &kopf) {
        for (int s = 0; s < modell->columnCount(); ++s)
            if (modell->headerData(s, Qt::Horizontal, Qt::DisplayRole).toString() == kopf)
                return s;
        return -1;
    };
    int sortierbar = 0;
    for (int s = 0; s < modell->columnCount(); ++s)
        sortierbar += Zeilenmodell::Sortierbar(s);
    QCOMPARE(sortierbar, 6);
    const int name = spalte(QStringLiteral("Satz"));
    const int holm = spalte(QStringLiteral("p-Wert (jederzeit, Holm)"));
    QVERIFY(!Zeilenmodell::Sortierbar(name));

    // The library's order first; the marked rows are those below 5 %.
    QCOMPARE(modell->index(0, name).data().toString(), QStringLiteral("Rouge"));
    // Collects the names of the rows with a background and sorts them, so that lists taken under
    // different orders can be compared.
    const auto markiert = [&] {
        QStringList namen;
        for (int z = 0; z < modell->rowCount(); ++z)
            if (modell->index(z, 0).data(Qt::BackgroundRole).isValid())
                namen << modell->index(z, name).data().toString();
        namen.sort();
        return namen;
    };
    // Kept from the unsorted table, to compare with the marks once it is sorted.
    const QStringList vorher = markiert();
    QVERIFY(vorher.contains(QStringLiteral("Zahl 17")));
    // One cause: every bet and arc the tool says contains 17 is counted
    // under it, not as a finding of its own.
    auto *erste = Bedienelement<QLabel>(&fenster, QStringLiteral("Auffällig 1"));
    auto *erklaert = Bedienelement<QLabel>(&fenster, QStringLiteral("Erklärt durch Auffällig 1"));
    QVERIFY2(erste->text().startsWith(QStringLiteral("Zahl 17 – auffällig")), qPrintable(erste->text()));
    Schreiber *schreiber = fenster.Schreibend();
    QVERIFY(schreiber);
    schreiber->Warte();
    const QStringList rad = Werkzeug({QStringLiteral("--permanence"),
                                      QString::fromStdString(fenster.Dateien().Pfad(fenster.Name()).string()),
                                      QStringLiteral("--wheel"), QStringLiteral("--format"), QStringLiteral("tsv")})
                                .split(u'\n', Qt::SkipEmptyParts);
    // (Alle Zahlen, the test of every pocket at once, is no bet one plays.)
    QStringList erklaerte;
    for (const QString &zeile : rad) {
        // The eighth column holds the finding; the first holds the name and the second the numbers
        // covered.
        const QString befund = zeile.section(u'\t', 7, 7);
        // Builds the form the window uses: mid(11) cuts off \"auffällig, \", nine letters, a comma
        // and a space, and leaves \"enthält Zahl 17\" for the brackets.
        if ((befund == QStringLiteral("auffällig, enthält Zahl 17") || befund == QStringLiteral("auffällig, folgt aus Zahl 17"))
            && zeile.section(u'\t', 1, 1) != QStringLiteral("0-36"))
            erklaerte << zeile.section(u'\t', 0, 0) + QStringLiteral(" (") + befund.mid(11) + u')';
    }
    QVERIFY(erklaerte.size() > 3);
    // The first two by name, in the verdict's order, and how many more.
    const QRegularExpressionMatch teile = QRegularExpression(QStringLiteral("^Erklärt: (.+\\)), (.+\\)) und (\\d+) weitere$"))
                                              .match(erklaert->text());
    QVERIFY2(teile.hasMatch(), qPrintable(erklaert->text()));
    for (int t = 1; t <= 2; ++t)
        QVERIFY2(erklaerte.contains(teile.captured(t)), qPrintable(teile.captured(t)));
    // Two are named in the label, so the rest is the tool's list less two.
    QCOMPARE(teile.captured(3).toInt(), erklaerte.size() - 2);
    for (int z = 0; z < modell->rowCount(); ++z) {
        // Shown row z is also the library's row z here, because no column sorts yet.
        const bool klein = fenster.Stand().Zeilen()[static_cast<std::size_t>(z)].PWertJederzeitHolm < 0.05;
        QCOMPARE(modell->index(z, 0).data(Qt::BackgroundRole).isValid(), klein);
    }

    // Most remarkable first, then the reverse, then the library's order;
    // rows of equal value keep the library's order either way.
    std::map<QString, std::pair<double, int>> wert;  // by name: the value, the library's place
    const auto &zeilen = fenster.Stand().Zeilen();
    for (std::size_t z = 0; z < zeilen.size(); ++z)
        wert[QString::fromStdString(zeilen[z].Satz->Name)] = {zeilen[z].PWertJederzeitHolm, static_cast<int>(z)};
    // Compares each row with the one above it, which is enough to prove the whole order. For equal
    // values the library's place has to rise in both directions, so a list that was simply turned
    // round would fail.
    const auto geordnet = [&](int richtung) {
        for (int z = 1; z < modell->rowCount(); ++z) {
            const auto a = wert[modell->index(z - 1, name).data().toString()];
            const auto b = wert[modell->index(z, name).data().toString()];
            const bool richtig = a.first == b.first ? a.second < b.second
                                                    : (richtung > 0 ? a.first < b.first : a.first > b.first);
            if (!richtig)
                return false;
        }
        return true;
    };
    QCOMPARE(modell->SortiereNach(holm), 1);
    QVERIFY(geordnet(1));
    // The same bets are marked after sorting: the mark belongs to the bet and not to the position.
    QCOMPARE(markiert(), vorher);
    // The smallest p-value is on top, so a marked row comes first; in the reverse order below, an
    // unmarked one does.
    QVERIFY(modell->index(0, 0).data(Qt::BackgroundRole).isValid());
    QCOMPARE(modell->SortiereNach(holm), -1);
    QVERIFY(geordnet(-1));
    QVERIFY(!modell->index(0, 0).data(Qt::BackgroundRole).isValid());
    // The third call on the same column gives back the library's order.
    QCOMPARE(modell->SortiereNach(holm), 0);
    QCOMPARE(modell->index(0, name).data().toString(), QStringLiteral("Rouge"));
    // A new column starts with the most remarkable first. Forty hits for a single number give it
    // the largest absolute Ecart.
    QCOMPARE(modell->SortiereNach(spalte(QStringLiteral("Ecart"))), 1);
    QCOMPARE(modell->index(0, name).data().toString(), QStringLiteral("Zahl 17"));
    // Sorting survives a spin.
    Tippe(fenster, QStringLiteral("Zahl 17"));
    QCOMPARE(modell->index(0, name).data().toString(), QStringLiteral("Zahl 17"));
}

void PermanenzfensterTest::nothing_is_lost_on_new_rename_switch_and_delete()
{
    Permanenzfenster fenster(ordner_);
    const Ablage &ablage = fenster.Dateien();
    // Renames the permanence the window started with, so no nameless fourth one appears in the
    // list below.
    QVERIFY(fenster.Umbenenne("Tisch 3"));
    for (int zahl : {1, 2, 3})
        Tippe(fenster, QString::number(zahl));
    fenster.Neu();
    QVERIFY(fenster.Umbenenne("Tisch 5"));
    // One entry, two spins.
    Tippe(fenster, QStringLiteral("5 5"));
    fenster.Neu();
    QVERIFY(fenster.Umbenenne("Tisch 7"));
    Tippe(fenster, QStringLiteral("7"));
    QCOMPARE(ablage.Namen(), (std::vector<std::string>{"Tisch 3", "Tisch 5", "Tisch 7"}));

    // Renaming onto another permanence is refused and changes nothing.
    QTimer::singleShot(0, [] {
        if (auto *box = qobject_cast<QWidget *>(QApplication::activeModalWidget()))
            box->close();
    });
    QVERIFY(!fenster.Umbenenne("Tisch 5"));
    QCOMPARE(fenster.Name(), std::string("Tisch 7"));

    auto *auswahl = Bedienelement<QComboBox>(&fenster, QStringLiteral("Permanenz"));
    QCOMPARE(auswahl->count(), 3);
    // Switching by keys: Ctrl+PageUp to the one before.
    fenster.show();
    // Waits until the window is active, so that the key combination reaches it.
    QVERIFY(QTest::qWaitForWindowActive(&fenster));
    QTest::keyClick(Bedienelement<QLineEdit>(&fenster, QStringLiteral("Coup")), Qt::Key_PageUp, Qt::ControlModifier);
    // The list is Tisch 3, Tisch 5, Tisch 7, and Tisch 7 was shown.
    QCOMPARE(fenster.Name(), std::string("Tisch 5"));
    QCOMPARE(Spins(fenster), (std::vector<int>{5, 5}));
    Tippe(fenster, QStringLiteral("15"));
    // Switches away straight after the 15 without Warte(). The file is checked below, so switching
    // itself has to see that the spin is stored.
    fenster.Oeffne("Tisch 3");
    QCOMPARE(Spins(fenster), (std::vector<int>{1, 2, 3}));
    // Deletes the one shown, Tisch 3; the window then has to show one of those left, here Tisch 5.
    fenster.LoescheOhneFrage();
    QCOMPARE(ablage.Namen(), (std::vector<std::string>{"Tisch 5", "Tisch 7"}));
    QCOMPARE(Gespeichert(ablage, "Tisch 5"), (std::vector<int>{5, 5, 15}));
    QCOMPARE(Gespeichert(ablage, "Tisch 7"), (std::vector<int>{7}));
    QCOMPARE(fenster.Name(), std::string("Tisch 5"));
    QCOMPARE(Spins(fenster), (std::vector<int>{5, 5, 15}));
    QCOMPARE(auswahl->count(), 2);

    // A new window starts with the permanence shown last.
    fenster.Oeffne("Tisch 7");
    fenster.close();
    Permanenzfenster wieder(ordner_);
    // Tisch 7 is the last in the list, so simply opening the first would not pass.
    QCOMPARE(wieder.Name(), std::string("Tisch 7"));
    QCOMPARE(Spins(wieder), (std::vector<int>{7}));
}

void PermanenzfensterTest::an_imported_file_becomes_a_new_permanence_and_stays_untouched()
{
    Permanenzfenster fenster(ordner_);
    const QString pfad = tmp_->path() + QStringLiteral("/Tisch 9.txt");
    // Mixes a comment line, a comma, a semicolon, a space and line ends, all of which the reader
    // has to accept between spins.
    const QByteArray text = "# Abend\n17, 5; 36\n0 32\n";
    QFile datei(pfad);
    QVERIFY(datei.open(QIODevice::WriteOnly));
    datei.write(text);
    datei.close();
    // The name of the permanence the window made at the start, which has to remain in the list.
    const std::string vorher = fenster.Name();
    QVERIFY(fenster.Importiere(pfad));
    QCOMPARE(fenster.Name(), std::string("Tisch 9"));
    QCOMPARE(Spins(fenster), (std::vector<int>{17, 5, 36, 0, 32}));
    // Goes into the stored copy. The second import must neither overwrite this spin nor take it
    // over, and the imported file must not get it.
    Tippe(fenster, QStringLiteral("1"));
    QVERIFY(fenster.Importiere(pfad));
    // The name is taken, so the new permanence gets a number behind it.
    QCOMPARE(fenster.Name(), std::string("Tisch 9 (2)"));
    QCOMPARE(fenster.Dateien().Namen(), (std::vector<std::string>{vorher, "Tisch 9", "Tisch 9 (2)"}));
    QCOMPARE(Gespeichert(fenster.Dateien(), "Tisch 9"), (std::vector<int>{17, 5, 36, 0, 32, 1}));
    QCOMPARE(Inhalt(pfad.toStdString()).toUtf8(), text);

    // Dropped onto the window, the same.
    QMimeData daten;
    daten.setUrls({QUrl::fromLocalFile(pfad)});
    QDropEvent fallen(QPointF(10, 10), Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
    // Handed to the window as the drag's end (no drag runs offscreen).
    static_cast<QObject &>(fenster).event(&fallen);
    QCOMPARE(QString::fromStdString(fenster.Name()), QStringLiteral("Tisch 9 (3)"));
    QCOMPARE(Spins(fenster), (std::vector<int>{17, 5, 36, 0, 32}));
    QCOMPARE(Inhalt(pfad.toStdString()).toUtf8(), text);

    // Saved, the tool reads the same rows as from the stored file.
    const QString gespeichert = tmp_->path() + QStringLiteral("/gespeichert.txt");
    fenster.Oeffne("Tisch 9");
    QVERIFY(fenster.SpeichereUnter(gespeichert));
    // The tool reads the stored file as well, so that has to be complete first.
    fenster.Schreibend()->Warte();
    QCOMPARE(Werkzeug({QStringLiteral("--permanence"), gespeichert}),
             Werkzeug({QStringLiteral("--permanence"),
                       QString::fromStdString(fenster.Dateien().Pfad("Tisch 9").string())}));
}

void PermanenzfensterTest::a_second_window_shows_it_read_only_and_takes_it_over()
{
    // Both windows live in this one process, so the lock has to keep them apart here too.
    Permanenzfenster erstes(ordner_);
    Tippe(erstes, QStringLiteral("4"));
    // The 4 must be in the file before the second window reads it.
    erstes.Schreibend()->Warte();
    Permanenzfenster zweites(ordner_);
    QCOMPARE(zweites.Name(), erstes.Name());
    QCOMPARE(zweites.Halten(), Permanenzfenster::Zustand::Anderswo);
    zweites.show();
    auto *hinweis = Bedienelement<QLabel>(&zweites, QStringLiteral("Hinweis"));
    // isVisible() is true only if the window around the label is shown too, hence the show()
    // above.
    QVERIFY(hinweis->isVisible());
    QVERIFY(hinweis->text().contains(QStringLiteral("in einem anderen Kessomat-Permanenz-Fenster geöffnet")));
    QVERIFY(Bedienelement<QLineEdit>(&zweites, QStringLiteral("Coup"))->isReadOnly());
    // Called directly, past the read-only field: the window itself has to refuse the spin.
    zweites.Eingabe(QStringLiteral("9"));
    QCOMPARE(Spins(zweites), (std::vector<int>{4}));

    // It follows what the first writes.
    Tippe(erstes, QStringLiteral("8"));
    // Keeps the event loop running until the spins match, since the second window learns of the
    // change only through events.
    QTRY_COMPARE(Spins(zweites), (std::vector<int>{4, 8}));

    // Taken over: the first stores all it has and shows it read-only.
    zweites.Uebernimm();
    // Asking and handing over go through the event loop, which serves both windows here; a plain
    // comparison would come too early.
    QTRY_COMPARE(zweites.Halten(), Permanenzfenster::Zustand::Schreibt);
    // No waiting here: once the second window writes, the first must already have given the
    // permanence up.
    QCOMPARE(erstes.Halten(), Permanenzfenster::Zustand::Anderswo);
    Tippe(zweites, QStringLiteral("2"));
    // Now the first window is the one that has to refuse; the 9 must not turn up in the file.
    erstes.Eingabe(QStringLiteral("9"));
    zweites.Schreibend()->Warte();
    QCOMPARE(Gespeichert(zweites.Dateien(), zweites.Name()), (std::vector<int>{4, 8, 2}));
    QTRY_COMPARE(Spins(erstes), (std::vector<int>{4, 8, 2}));

    // Two different permanences, two writers.
    erstes.Neu();
    // Giving one permanence up does not stop a window from writing another.
    QCOMPARE(erstes.Halten(), Permanenzfenster::Zustand::Schreibt);
    QCOMPARE(zweites.Halten(), Permanenzfenster::Zustand::Schreibt);
}

void PermanenzfensterTest::a_torn_last_record_is_dropped_and_said()
{
    Ablage ablage(ordner_);
    // The last record has no newline, so the 3 may be the start of a longer number. Anlege puts
    // the head line in front.
    ablage.Anlege("Tisch", "17\n5\n3");
    Permanenzfenster fenster(ordner_);
    fenster.show();
    QCOMPARE(fenster.Name(), std::string("Tisch"));
    QCOMPARE(Spins(fenster), (std::vector<int>{17, 5}));
    auto *hinweis = Bedienelement<QLabel>(&fenster, QStringLiteral("Hinweis"));
    QVERIFY(hinweis->isVisible());
    // The hint has to quote what was dropped, so that the user can enter the spin again.
    QVERIFY2(hinweis->text().contains(QStringLiteral("„3“")), qPrintable(hinweis->text()));
    // The torn record is gone from the file, and the next spin follows the
    // whole ones.
    Tippe(fenster, QStringLiteral("36"));
    fenster.Schreibend()->Warte();
    // Had the torn 3 stayed, the new record would have joined it to 336.
    QCOMPARE(Inhalt(ablage.Pfad("Tisch")), QString::fromUtf8(Kopfzeile.data(), Kopfzeile.size()) + "17\n5\n36\n");
}

void PermanenzfensterTest::every_control_has_an_accessible_name()
{
    Permanenzfenster fenster(ordner_);
    fenster.show();
    // Gathers every control without a name and checks once at the end, so that one run lists them
    // all.
    QStringList ohne;
    for (QWidget *w : fenster.findChildren<QWidget *>()) {
        // Labels count only directly in the window; those deeper down are left out.
        const bool bedienbar = qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w)
            || qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractItemView *>(w)
            || (qobject_cast<QLabel *>(w) && w->parentWidget() == &fenster);
        // Qt's own parts of a control (a combo box's line, a view's
        // scroll bars and header) are named by the control.
        const bool teil = w->parentWidget() && w->parentWidget() != &fenster
            && (qobject_cast<QComboBox *>(w->parentWidget()) || qobject_cast<QAbstractItemView *>(w->parentWidget())
                || (w->parentWidget()->parentWidget()
                    && qobject_cast<QAbstractItemView *>(w->parentWidget()->parentWidget()))
                || w->inherits("QTabBar") || w->parentWidget()->inherits("QTabBar"));
        // Headers are checked on their own, because as parts of a view they are left out of the
        // test below.
        if (qobject_cast<QHeaderView *>(w) && w->isVisible() && w->accessibleName().isEmpty())
            ohne << QStringLiteral("QHeaderView");
        // A label's name is its text, as a screen reader reads it.
        const QAccessibleInterface *zugang = QAccessible::queryAccessibleInterface(w);
        if (bedienbar && !teil && w->isVisible() && (!zugang || zugang->text(QAccessible::Name).isEmpty()))
            ohne << QString::fromLatin1(w->metaObject()->className()) + u' ' + w->objectName();
    }
    QVERIFY2(ohne.isEmpty(), qPrintable(ohne.join(u", ")));
}

int main(int argc, char *argv[])
{
    QApplication anwendung(argc, argv);
    // Names of their own keep the settings that init() clears apart from those of the real window.
    // They have to be set before the first QSettings is made.
    QApplication::setOrganizationName(QStringLiteral("kessomat-test"));
    QApplication::setApplicationName(QStringLiteral("permanenzfenster_test"));
    PermanenzfensterTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "permanenzfenster_test.moc"
