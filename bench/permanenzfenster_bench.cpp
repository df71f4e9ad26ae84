// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// The permanence window with 100 000 spins (offscreen): a typed spin, from
// the Enter key until the window has painted the count, the verdict and the
// table's visible rows; the write and sync of that spin, which runs beside
// the painting and ends before the next spin is taken; and a switch to
// another permanence of 100 000 spins until its verdict is painted.
// Medians and 95th percentiles; the spins come from a fixed seed.
//
//   QT_QPA_PLATFORM=offscreen kessomat_bench_permanenzfenster [FOLDER]
// FOLDER, on the disk to measure (default: a new one under /tmp).
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "permanenzfenster/Ablage.h"
#include "permanenzfenster/Permanenzfenster.h"

using namespace kessomat::permanenzfenster;

namespace {

std::string Spins(std::uint32_t saat, int anzahl)
{
    std::mt19937 zufall(saat);
    std::uniform_int_distribution<int> zahl(0, 36);
    std::string text;
    for (int i = 0; i < anzahl; ++i)
        text += Satzende(zahl(zufall));
    return text;
}

// The processor time of this thread, in ms: what the work costs apart from
// the other programs of a busy machine.
double Prozessorzeit()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void Bericht(const char *was, std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    const auto bei = [&](double anteil) { return ms[static_cast<std::size_t>(anteil * static_cast<double>(ms.size() - 1))]; };
    std::printf("%-52s n=%4zu  median %7.3f ms  95 %% %7.3f ms  max %7.3f ms\n", was, ms.size(), bei(0.5), bei(0.95),
                ms.back());
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication anwendung(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("kessomat-bench"));
    QSettings().clear();
    QTemporaryDir tmp(argc > 1 ? QString::fromLocal8Bit(argv[1]) + QStringLiteral("/kessomat-bench-XXXXXX")
                               : QDir::tempPath() + QStringLiteral("/kessomat-bench-XXXXXX"));
    const std::filesystem::path ordner = (tmp.path() + QStringLiteral("/permanenzen")).toStdString();
    constexpr int Anzahl = 100000;
    {
        Ablage ablage(ordner);
        ablage.Anlege("Tisch 3", Spins(3, Anzahl));
        ablage.Anlege("Tisch 5", Spins(5, Anzahl));
    }
    QSettings().setValue(QStringLiteral("zuletzt"), QStringLiteral("Tisch 3"));

    Permanenzfenster fenster(ordner);
    fenster.show();
    if (!QTest::qWaitForWindowExposed(&fenster)) {
        std::fprintf(stderr, "the window was not shown\n");
        return 1;
    }
    fenster.repaint();
    auto *feld = fenster.findChild<QLineEdit *>();
    std::printf("permanence \"%s\": %llu spins\n", fenster.Name().c_str(),
                static_cast<unsigned long long>(fenster.Stand().Coups()));

    // Typed spins: as a player types them, each after the sync of the one
    // before has ended.
    std::mt19937 zufall(37);
    std::uniform_int_distribution<int> zahl(0, 36);
    std::vector<double> getippt, getipptProzessor;
    constexpr int Runden = 300;
    for (int i = 0; i < Runden; ++i) {
        fenster.Schreibend()->Warte();
        QTest::keyClicks(feld, QString::number(zahl(zufall)));
        QElapsedTimer uhr;
        uhr.start();
        const double vorher = Prozessorzeit();
        QTest::keyClick(feld, Qt::Key_Return);
        fenster.repaint();
        getipptProzessor.push_back(Prozessorzeit() - vorher);
        getippt.push_back(static_cast<double>(uhr.nsecsElapsed()) / 1e6);
    }
    fenster.Schreibend()->Warte();
    Bericht("typed spin at 100 000 spins, until painted", getippt);
    Bericht("  the same, processor time of the window's thread", getipptProzessor);
    std::vector<double> sync;
    for (const auto dauer : fenster.Schreibend()->Dauern())
        sync.push_back(static_cast<double>(dauer.count()) / 1e6);
    Bericht("its write and fdatasync (beside the painting)", sync);

    // Switching between two permanences of 100 000 spins.
    std::vector<double> gewechselt, gewechseltProzessor;
    for (int i = 0; i < 20; ++i) {
        QElapsedTimer uhr;
        uhr.start();
        const double vorher = Prozessorzeit();
        fenster.Oeffne(i % 2 == 0 ? "Tisch 5" : "Tisch 3");
        fenster.repaint();
        gewechseltProzessor.push_back(Prozessorzeit() - vorher);
        gewechselt.push_back(static_cast<double>(uhr.nsecsElapsed()) / 1e6);
    }
    Bericht("switch to a permanence of 100 000 spins, painted", gewechselt);
    Bericht("  the same, processor time of the window's thread", gewechseltProzessor);
    return 0;
}
