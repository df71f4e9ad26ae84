// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "permanenzfenster/Ablage.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "permanenz/leser.h"
#include "permanenz/wurf.h"

namespace kessomat::permanenzfenster {

namespace fs = std::filesystem;

// The closing newline matters: Anlege writes the content straight after it, and the first record
// must begin on a line of its own. The extern declaration in the header gives this const its
// external linkage.
const std::string_view Kopfzeile = "# Permanenz aus kessomat-permanenz: ein Coup je Zeile\n";

namespace {

constexpr std::string_view Endung = ".txt";

// Takes the error number as an argument because a later call such as close may overwrite errno;
// callers that clean up first save it.
std::string Systemfehler(const std::string &was, int nummer)
{
    return was + ": " + std::strerror(nummer);
}

// Writes all of it, or says why not.
bool SchreibeAlles(int fd, std::string_view text, int &nummer)
{
    while (!text.empty()) {
        // write may take only part of the text. If 2 bytes of "36\n" went out, the next round
        // writes just the "\n"; a call interrupted by a signal is simply repeated.
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            nummer = errno;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace

// The newline is what makes a record whole: LiesGespeichert counts nothing after the last one.
std::string Satzende(int zahl)
{
    return std::to_string(zahl) + "\n";
}

std::string Wechselsatz()
{
    return std::string(permanenz::Croupierwechsel) + "\n";
}

// For "17\n3" the last newline is at 2, so Ganz is 3, the reader gets "17\n" and "3" is reported
// in Abgerissen. Without any newline Ganz is 0 and the reader gets an empty text.
Gelesen LiesGespeichert(std::string_view text, const std::string &quelle)
{
    Gelesen gelesen;
    const std::size_t ende = text.rfind('\n');
    const std::size_t ganz = ende == std::string_view::npos ? 0 : ende + 1;
    const std::string_view rest = text.substr(ganz);
    // A tail of blanks alone is not reported as torn, but Ganz still ends before it.
    if (rest.find_first_not_of(" \t\r") != std::string_view::npos)
        gelesen.Abgerissen = std::string(rest);
    gelesen.Ganz = ganz;
    permanenz::Permanenzleser leser(quelle, gelesen.Liste, &gelesen.Spins);
    leser.Lies(text.substr(0, ganz));
    // A permanence without spins is a new one, not a fault.
    if (gelesen.Liste.Coups > 0)
        leser.Ende();
    return gelesen;
}

// --- Schreiber ---------------------------------------------------------------

std::unique_ptr<Schreiber> Schreiber::Oeffne(const fs::path &pfad, bool &besetzt)
{
    besetzt = false;
    // The file must exist already, as nothing here creates it. O_APPEND puts each record at the
    // current end, also after Kuerze, and reading is needed for Text. O_CLOEXEC keeps a started
    // program from inheriting the descriptor, and with it the lock.
    const int fd = ::open(pfad.c_str(), O_RDWR | O_APPEND | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        throw Ablagefehler(Systemfehler("„" + pfad.string() + "“ lässt sich nicht zum Schreiben öffnen", errno));
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int nummer = errno;
        ::close(fd);
        if (nummer == EWOULDBLOCK) {
            besetzt = true;
            return nullptr;
        }
        throw Ablagefehler(Systemfehler("„" + pfad.string() + "“ lässt sich nicht sperren", nummer));
    }
    return std::unique_ptr<Schreiber>(new Schreiber(fd, pfad));
}

// The thread starts in the body, when all members it uses are initialised. From here on the object
// owns the descriptor.
Schreiber::Schreiber(int fd, fs::path pfad) : fd_(fd), pfad_(std::move(pfad))
{
    faden_ = std::thread([this] { Lauf(); });
}

// Lauf empties the queue before it heeds ende_, so a record already handed over is still written.
// The descriptor may be closed only after the join. Must not run from within BeiFehler, since the
// writing thread would then join itself.
Schreiber::~Schreiber()
{
    {
        std::lock_guard lock(mutex_);
        ende_ = true;
    }
    cv_.notify_all();
    faden_.join();
    // Closing the file frees its lock.
    ::close(fd_);
}

// pread keeps its own offset and leaves the file position alone. No mutex is taken: call Warte
// first when a record may still be on its way.
std::string Schreiber::Text() const
{
    std::string text;
    char puffer[1 << 16];
    off_t stelle = 0;
    for (;;) {
        const ssize_t n = ::pread(fd_, puffer, sizeof puffer, stelle);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw Ablagefehler(Systemfehler("„" + pfad_.string() + "“ lässt sich nicht lesen", errno));
        }
        if (n == 0)
            return text;
        text.append(puffer, static_cast<std::size_t>(n));
        stelle += n;
    }
}

// Belongs before the first Schreibe. If "17\n3" is cut to 3 bytes, the next record gives
// "17\n36\n"; uncut it would give "17\n336\n".
void Schreiber::Kuerze(std::uint64_t ganz)
{
    if (::ftruncate(fd_, static_cast<off_t>(ganz)) != 0 || ::fdatasync(fd_) != 0)
        throw Ablagefehler(Systemfehler("„" + pfad_.string() + "“ lässt sich nicht kürzen", errno));
}

// Pushes only onto an empty queue with no write running, so at most one record waits. It returns
// before that record is on the disk. After a fault the record is dropped without a word, and only
// Kaputt tells.
void Schreiber::Schreibe(std::string satz)
{
    std::unique_lock lock(mutex_);
    cv_.wait(lock, [this] { return (warteschlange_.empty() && !schreibt_) || kaputt_; });
    if (kaputt_)
        return;
    warteschlange_.push_back(std::move(satz));
    // Lauf and the callers wait on the same condition variable, so waking just one thread could
    // wake the wrong one.
    cv_.notify_all();
}

// Also returns after a fault, so ask Kaputt before taking the records as stored.
void Schreiber::Warte()
{
    std::unique_lock lock(mutex_);
    cv_.wait(lock, [this] { return (warteschlange_.empty() && !schreibt_) || kaputt_; });
}

bool Schreiber::Kaputt() const
{
    std::lock_guard lock(mutex_);
    return kaputt_;
}

std::vector<std::chrono::nanoseconds> Schreiber::Dauern() const
{
    std::lock_guard lock(mutex_);
    return dauern_;
}

// Holds the mutex except during disk work and the fault callback, so Kaputt and Dauern need not
// wait for a slow disk.
void Schreiber::Lauf()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        cv_.wait(lock, [this] { return ende_ || !warteschlange_.empty(); });
        if (warteschlange_.empty())
            return;  // ende_, and everything is written
        std::string satz = std::move(warteschlange_.front());
        warteschlange_.pop_front();
        // Set before the mutex is released: the queue is already empty, and without this flag
        // Schreibe and Warte would take the record for finished.
        schreibt_ = true;
        lock.unlock();
        const auto anfang = std::chrono::steady_clock::now();
        int nummer = 0;
        bool gut = SchreibeAlles(fd_, satz, nummer);
        // A record counts as stored only when the sync succeeds too; a failed sync is reported
        // like a failed write.
        if (gut && ::fdatasync(fd_) != 0) {
            nummer = errno;
            gut = false;
        }
        const auto dauer = std::chrono::steady_clock::now() - anfang;
        lock.lock();
        schreibt_ = false;
        if (dauern_.size() < 10000)
            dauern_.push_back(std::chrono::duration_cast<std::chrono::nanoseconds>(dauer));
        if (!gut && !kaputt_) {
            kaputt_ = true;
            warteschlange_.clear();
            const std::string meldung = Systemfehler("Der Coup ließ sich nicht in „" + pfad_.string() + "“ schreiben", nummer);
            // The callback is copied and called without the mutex, so it may itself call Kaputt
            // without blocking. Set BeiFehler before the first Schreibe, as assigning it is not
            // guarded by the mutex.
            auto melde = BeiFehler;
            lock.unlock();
            if (melde)
                melde(meldung);
            lock.lock();
        }
        cv_.notify_all();
    }
}

// --- Ablage --------------------------------------------------------------------

Ablage::Ablage(fs::path ordner) : ordner_(std::move(ordner)) {}

// "Bad/1" becomes "Bad%2F1.txt" and a UTF-8 "ä" becomes "%C3%A4". The percent sign is escaped as
// well, so NameAus can read each one as the start of an escape.
std::string Ablage::Dateiname(std::string_view name)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string datei;
    for (const char c : name) {
        const auto b = static_cast<unsigned char>(c);
        const bool frei = (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9')
            || std::strchr(" .,-_()", c) != nullptr;
        // A dot is escaped only in first place: ".x" gives "%2Ex.txt", while "a.b" stays as it is.
        if (frei && !(datei.empty() && c == '.')) {
            datei += c;
        } else {
            datei += '%';
            datei += Hex[b >> 4];
            datei += Hex[b & 15];
        }
    }
    return datei + std::string(Endung);
}

// Returns an empty string for a file that is not a permanence, which Namen skips. "%41.txt"
// decodes to "A", but "A" is written as "A.txt", so the comparison at the end rejects it.
std::string Ablage::NameAus(std::string_view dateiname)
{
    if (dateiname.size() <= Endung.size() || !dateiname.ends_with(Endung))
        return {};
    dateiname.remove_suffix(Endung.size());
    std::string name;
    for (std::size_t i = 0; i < dateiname.size(); ++i) {
        if (dateiname[i] != '%') {
            name += dateiname[i];
            continue;
        }
        if (i + 2 >= dateiname.size())
            return {};
        const auto wert = [](char c) {
            return c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        };
        const int hoch = wert(dateiname[i + 1]), tief = wert(dateiname[i + 2]);
        if (hoch < 0 || tief < 0)
            return {};
        name += static_cast<char>(hoch * 16 + tief);
        i += 2;
    }
    // Only a name this program wrote counts: writing it again gives the file.
    return Dateiname(name) == std::string(dateiname) + std::string(Endung) ? name : std::string();
}

// An empty result means the name is good. The limit applies to the escaped name with its ending:
// 41 times "ä" gives 246 + 4 = 250 bytes and passes, 42 times does not.
std::string Ablage::Pruefe(std::string_view name)
{
    if (name.find_first_not_of(" \t") == std::string_view::npos)
        return "Der Name ist leer.";
    if (name.find_first_of("\n\r") != std::string_view::npos)
        return "Der Name darf keinen Zeilenumbruch enthalten.";
    // Three bytes per escaped byte must stay within a file name's 255.
    if (Dateiname(name).size() > 250)
        return "Der Name ist zu lang.";
    return {};
}

std::vector<std::string> Ablage::Namen() const
{
    std::vector<std::string> namen;
    std::error_code fehler;
    // With the error code, a folder that does not exist yet gives an empty list instead of an
    // exception.
    for (const auto &eintrag : fs::directory_iterator(ordner_, fehler)) {
        const std::string name = NameAus(eintrag.path().filename().string());
        if (!name.empty() && eintrag.is_regular_file(fehler))
            namen.push_back(name);
    }
    // Sorted by bytes, so "Z" comes before "a".
    std::sort(namen.begin(), namen.end());
    return namen;
}

fs::path Ablage::Pfad(const std::string &name) const
{
    return ordner_ / Dateiname(name);
}

bool Ablage::Gibt(const std::string &name) const
{
    std::error_code fehler;
    // Looks at the entry itself, not at a link's target: a dangling link also takes the name, just
    // as it does for the creating open and for link.
    return fs::exists(fs::symlink_status(Pfad(name), fehler));
}

// With "Abend" and "Abend (2)" taken the result is "Abend (3)". Nothing is reserved, so Anlege may
// still find the name taken.
std::string Ablage::FreierName(const std::string &wunsch) const
{
    if (!Gibt(wunsch))
        return wunsch;
    for (int i = 2;; ++i) {
        std::string name = wunsch + " (" + std::to_string(i) + ")";
        if (!Gibt(name))
            return name;
    }
}

void Ablage::Anlege(const std::string &name, std::string_view inhalt)
{
    if (const std::string falsch = Pruefe(name); !falsch.empty())
        throw Ablagefehler(falsch);
    std::error_code fehler;
    fs::create_directories(ordner_, fehler);
    if (fehler)
        throw Ablagefehler("Der Ordner „" + ordner_.string() + "“ lässt sich nicht anlegen: " + fehler.message());
    const fs::path pfad = Pfad(name);
    // O_EXCL checks and creates in one step, so two programs cannot both create the same name.
    const int fd = ::open(pfad.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (errno == EEXIST)
            throw Ablagefehler("Eine Permanenz „" + name + "“ gibt es schon.");
        throw Ablagefehler(Systemfehler("„" + pfad.string() + "“ lässt sich nicht anlegen", errno));
    }
    int nummer = 0;
    // Stops at the first failure. The comma expression saves errno from fsync before close can
    // change it, and yields false.
    const bool gut = SchreibeAlles(fd, Kopfzeile, nummer) && SchreibeAlles(fd, inhalt, nummer)
        && (::fsync(fd) == 0 || ((nummer = errno), false));
    ::close(fd);
    // A half-written file is removed, which also frees the name for another try.
    if (!gut) {
        ::unlink(pfad.c_str());
        throw Ablagefehler(Systemfehler("„" + pfad.string() + "“ lässt sich nicht schreiben", nummer));
    }
    // The new name itself on the disk.
    const int ordner = ::open(ordner_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (ordner >= 0) {
        ::fsync(ordner);
        ::close(ordner);
    }
}

void Ablage::Umbenenne(const std::string &alt, const std::string &neu)
{
    if (const std::string falsch = Pruefe(neu); !falsch.empty())
        throw Ablagefehler(falsch);
    // Needed before link, which would find the name taken by the permanence itself.
    if (alt == neu)
        return;
    // link and unlink: the new name never replaces a permanence of that name.
    const fs::path von = Pfad(alt), nach = Pfad(neu);
    if (::link(von.c_str(), nach.c_str()) != 0) {
        if (errno == EEXIST)
            throw Ablagefehler("Eine Permanenz „" + neu + "“ gibt es schon.");
        throw Ablagefehler(Systemfehler("„" + alt + "“ lässt sich nicht umbenennen", errno));
    }
    // For a moment both names lead to the same file. If the old one cannot be removed, the new one
    // is taken back, so that the permanence is not listed twice.
    if (::unlink(von.c_str()) != 0) {
        const int nummer = errno;
        ::unlink(nach.c_str());
        throw Ablagefehler(Systemfehler("„" + alt + "“ lässt sich nicht umbenennen", nummer));
    }
    const int ordner = ::open(ordner_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (ordner >= 0) {
        ::fsync(ordner);
        ::close(ordner);
    }
}

// Takes away the name only: a Schreiber still open goes on writing to a file that vanishes when it
// is closed, so end it first.
void Ablage::Loesche(const std::string &name)
{
    if (::unlink(Pfad(name).c_str()) != 0)
        throw Ablagefehler(Systemfehler("„" + name + "“ lässt sich nicht löschen", errno));
}

// Tries the lock and gives it back by closing. A flock belongs to the opened file, not the
// process, so a Schreiber in this same program counts as well. The answer holds for the moment
// only; Oeffne decides. A file that cannot be opened counts as not busy.
bool Ablage::Besetzt(const std::string &name) const
{
    const int fd = ::open(Pfad(name).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    const bool besetzt = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return besetzt;
}

} // namespace kessomat::permanenzfenster
