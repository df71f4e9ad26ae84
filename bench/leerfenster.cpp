// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// The floor of the start-up benchmark: a bare Qt Widgets window of the
// calculator's size with as many plain controls of the same kinds, built in
// code, with Qt's defaults and nothing of the calculator's own.
#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Leerfenster"));
    window.setFixedSize(384, 309);

    auto *unten = new QFrame(&window);
    unten->setGeometry(0, 268, 384, 41);
    (new QPushButton(QStringLiteral("Schliessen"), unten))->setGeometry(295, 8, 75, 25);
    auto *hilfe = new QPushButton(QStringLiteral("Hilfe"), unten);
    hilfe->setGeometry(211, 8, 75, 25);
    hilfe->hide();

    auto *oben = new QFrame(&window);
    oben->setGeometry(0, 0, 384, 268);
    (new QLabel(QStringLiteral("Anzahl"), oben))->setGeometry(144, 39, 83, 13);
    (new QLabel(QStringLiteral("Text"), oben))->setGeometry(16, 6, 313, 25);
    (new QLabel(oben))->setGeometry(319, 8, 50, 50);
    (new QPushButton(QStringLiteral("Rechnen"), oben))->setGeometry(145, 86, 89, 28);
    auto *auswahl = new QGroupBox(QStringLiteral("Auswahl"), oben);
    auswahl->setGeometry(15, 38, 114, 219);
    auto *spalte = new QVBoxLayout(auswahl);
    for (int i = 0; i < 10; ++i)
        spalte->addWidget(new QRadioButton(QStringLiteral("Punkt %1").arg(i), auswahl));
    (new QLineEdit(oben))->setGeometry(144, 53, 89, 21);

    const QRect gruppen[] = {{264, 65, 105, 49}, {143, 129, 226, 59}, {142, 198, 227, 59}};
    for (int g = 0; g < 3; ++g) {
        auto *gruppe = new QGroupBox(QStringLiteral("Gruppe"), oben);
        gruppe->setGeometry(gruppen[g]);
        const int felder = g == 0 ? 1 : 3;
        for (int i = 0; i < felder; ++i) {
            if (g > 0)
                (new QLabel(QStringLiteral("L"), gruppe))->setGeometry(5 + 72 * i, 13, 27, 13);
            (new QLabel(gruppe))->setGeometry(5 + 72 * i, 27, 70, 25);
        }
    }
    window.show();
    return app.exec();
}
