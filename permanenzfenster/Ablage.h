// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

// Where the permanence window keeps its permanences: one file for each, in
// one folder, named after the permanence. A file is the table tool's text
// (kessomat-table --permanence reads it as it is): a comment line, then
// every spin on a line of its own, each "N\n", and each change of croupier
// as "W\n". A spin is appended and handed
// to the disk (fdatasync) before the next is taken, so a killed program
// loses none. A power cut may leave the spin being written torn ("3" of a
// "36"): the last line is then without its "\n", and reading drops it and
// says so, instead of counting a number nobody entered.
//
// One program writes a permanence at a time: the writer holds a lock on the
// file (flock), which the kernel frees when the writer ends however it ends.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/fehler.h"
#include "permanenz/strichliste.h"

namespace kessomat::permanenzfenster {

// A fault of the folder or a file; the message is German.
class Ablagefehler : public Fehler {
public:
    using Fehler::Fehler;
};

// The spins of a stored permanence as read.
struct Gelesen {
    permanenz::Strichliste Liste;
    permanenz::Verlauf Spins;
    // The text of a last record without its end, dropped; empty when the
    // last record was whole.
    std::string Abgerissen;
    // Bytes of whole records: where the next spin is appended.
    std::uint64_t Ganz = 0;
};

// Reads a stored permanence (its whole text): the reader of the table tool
// (permanenz/leser.h) up to the last "\n", the rest a torn record. A fault
// of the reader throws its Permanenzfehler, naming `quelle`.
Gelesen LiesGespeichert(std::string_view text, const std::string &quelle);

// The record of one spin, and that of a change of croupier ("W\n", as the
// table tool reads it).
std::string Satzende(int zahl);
std::string Wechselsatz();

// Writes the spins of one permanence: appends and syncs in a thread of its
// own, so that the window shows a spin while it goes to the disk. Schreibe
// waits until the spin before is on the disk: no spin is taken before the
// last one is. Holds the file's lock while it lives.
class Schreiber {
public:
    // Opens the file and takes its lock. besetzt: another program holds it
    // (then the result is null). Throws Ablagefehler when the file cannot be
    // opened for writing.
    static std::unique_ptr<Schreiber> Oeffne(const std::filesystem::path &pfad, bool &besetzt);
    ~Schreiber();

    // The file's text as it is now (under the lock).
    std::string Text() const;
    // Cuts a torn last record off: the file ends after `ganz` bytes.
    void Kuerze(std::uint64_t ganz);

    // Hands the record to the writing thread, after the one before is on
    // the disk. A fault, once, goes to beiFehler (called from the writing
    // thread) with its German message; from then on nothing more is
    // written, and Kaputt() says so.
    void Schreibe(std::string satz);
    // Waits until everything handed over is on the disk.
    void Warte();
    bool Kaputt() const;
    std::function<void(const std::string &meldung)> BeiFehler;

    // How long each of the last writes with its sync took (for the
    // benchmark), at most the last 10 000.
    std::vector<std::chrono::nanoseconds> Dauern() const;

private:
    Schreiber(int fd, std::filesystem::path pfad);
    void Lauf();

    int fd_;
    std::filesystem::path pfad_;
    mutable std::mutex mutex_;
    std::condition_variable cv_;
    std::deque<std::string> warteschlange_;
    bool schreibt_ = false;
    bool ende_ = false;
    bool kaputt_ = false;
    std::vector<std::chrono::nanoseconds> dauern_;
    std::thread faden_;
};

// The folder of the permanences.
class Ablage {
public:
    explicit Ablage(std::filesystem::path ordner);
    const std::filesystem::path &Ordner() const { return ordner_; }

    // The names of the permanences stored, sorted.
    std::vector<std::string> Namen() const;
    std::filesystem::path Pfad(const std::string &name) const;
    bool Gibt(const std::string &name) const;
    // A name not yet taken: the wish itself, or the wish with " (2)", " (3)"...
    std::string FreierName(const std::string &wunsch) const;

    // A new empty permanence (creates the folder where needed). Throws
    // Ablagefehler when it exists or cannot be made.
    void Anlege(const std::string &name, std::string_view inhalt = {});
    // Never replaces another permanence.
    void Umbenenne(const std::string &alt, const std::string &neu);
    void Loesche(const std::string &name);
    // Whether another program writes the permanence now.
    bool Besetzt(const std::string &name) const;

    // A file name for a permanence's name, and back: every byte that is
    // not a letter, digit, space or one of ".,-_()" of ASCII is written
    // %XX, so that no name leads out of the folder, or to a hidden file.
    static std::string Dateiname(std::string_view name);
    static std::string NameAus(std::string_view dateiname);
    // Whether a name can name a permanence; otherwise the message.
    static std::string Pruefe(std::string_view name);

private:
    std::filesystem::path ordner_;
};

// The comment at the head of a new permanence file.
extern const std::string_view Kopfzeile;

} // namespace kessomat::permanenzfenster
