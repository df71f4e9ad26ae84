// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

// The permanence window beside the game: a small window that stays on top,
// with the wheel's verdict and what stands out, an entry for the spins (a
// number and Enter; Backspace in the empty entry takes the last one back),
// the pad, the count, and behind tabs the table of all bets, the wheel and
// the Ecart curve. It holds several named permanences, one file each in its
// folder (Ablage.h); one of them is shown. Every text it shows of a
// permanence comes from the permanence library.

#include <QWidget>

#include <memory>
#include <string>

#include "permanenzfenster/Ablage.h"
#include "permanenzfenster/Urteilsstand.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QLocalServer;
class QFileSystemWatcher;
class QPushButton;
class QSvgWidget;
class QTabWidget;
class QTableView;
class QTimer;

namespace kessomat::permanenzfenster {

class Zeilenmodell;

class Permanenzfenster : public QWidget {
    Q_OBJECT

public:
    // ordner: where the permanences are kept.
    explicit Permanenzfenster(const std::filesystem::path &ordner, QWidget *parent = nullptr);
    ~Permanenzfenster() override;

    // How the shown permanence is held: written by this window, shown
    // read-only while another window writes it, or kept in memory because
    // it cannot be written.
    enum class Zustand { Schreibt, Anderswo, NurImSpeicher };
    Zustand Halten() const { return zustand_; }
    const std::string &Name() const { return name_; }
    Urteilsstand &Stand() { return stand_; }
    Zeilenmodell *Modell() const { return modell_; }
    const Ablage &Dateien() const { return ablage_; }
    // The writer of the shown permanence, if this window writes it.
    Schreiber *Schreibend() const { return schreiber_.get(); }

    // What the user does, also from the tests.
    void Oeffne(const std::string &name);
    void Neu();
    // Imports a permanence text file as a new permanence named after it;
    // false with the message shown when it cannot be read.
    bool Importiere(const QString &pfad);
    bool Umbenenne(const std::string &neu);
    // Deletes the shown permanence without asking (the menu asks first).
    void LoescheOhneFrage();
    bool SpeichereUnter(const QString &pfad);
    // Takes the permanence over from the window that writes it.
    void Uebernimm();
    // Typed text: one or more spins, or the reader's message.
    void Eingabe(const QString &text);
    // A change of croupier: the next spin has no throw length.
    void Wechsel();
    void Zurueck();

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void Baue();
    void Schliesse();
    void Horche();
    void Abgeben();
    void Tippe(int zahl);
    void TippeWechsel();
    void Schreibe(const std::string &satz);
    void Aktualisiere();
    void ZeigeBilder();
    void ZeigeListe();
    void Hinweis(const QString &text, bool uebernehmen, bool speichern);
    void Schreibfehler(const std::string &meldung);
    void Melde(const QString &text);
    void FrageLoeschen();
    void FrageUmbenennen();
    void FrageOeffnen();
    void FrageSpeichern();
    void Wechsle(int schritt);
    std::string Quelle() const;

    Ablage ablage_;
    std::string name_;
    Zustand zustand_ = Zustand::NurImSpeicher;
    std::unique_ptr<Schreiber> schreiber_;
    std::uint64_t ganz_ = 0;  // bytes of the file: where the next spin goes
    Urteilsstand stand_;
    permanenz::Darstellung darstellung_;

    QComboBox *auswahl_ = nullptr;
    QLabel *hinweis_ = nullptr;
    QPushButton *uebernehmen_ = nullptr;
    QPushButton *speichernHinweis_ = nullptr;
    QLabel *urteil_ = nullptr;
    QLabel *auffaellig_[5] = {};
    QLabel *erklaert_[5] = {};
    QLineEdit *eingabe_ = nullptr;
    QLabel *meldung_ = nullptr;
    QPushButton *zurueck_ = nullptr;
    QPushButton *wechsel_ = nullptr;
    QWidget *tafel_ = nullptr;
    QLabel *coups_ = nullptr;
    QTabWidget *reiter_ = nullptr;
    QTableView *tabelle_ = nullptr;
    Zeilenmodell *modell_ = nullptr;
    QSvgWidget *kessel_ = nullptr;
    QSvgWidget *ecart_ = nullptr;
    QSvgWidget *wurf_ = nullptr;
    QLocalServer *server_ = nullptr;
    QFileSystemWatcher *beobachter_ = nullptr;
    QTimer *nachladen_ = nullptr;
};

// The name of the local socket over which the window that writes a
// permanence is asked to hand it over.
QString Uebergabename(const std::filesystem::path &pfad);

} // namespace kessomat::permanenzfenster
