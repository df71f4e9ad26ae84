// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "tabelle/dateien.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <istream>

#include "core/zitat.h"
#include "permanenz/bild.h"
#include "permanenz/leser.h"
#include "tabelle/optionen.h"

namespace kessomat::tabelle {
namespace {

// Feeds a permanence block by block into a Permanenzleser and writes drawings to files through a
// callback. LiesPermanenz sets up the reader over the caller's Strichliste and Verlauf, picks the
// stream or the file as source, and closes with Ende. Both sources share one buffer of 1 << 18 =
// 262144 bytes, so the input is never held here as a whole. ZeichneDatei passes its picture
// through SchreibeDatei, which does the checks on the output file.
constexpr std::size_t Lesepuffer = 1 << 18;

void LiesStrom(std::istream &eingabe, permanenz::Permanenzleser &leser, std::vector<char> &puffer)
{
    while (true) {
        // sgetn on the stream buffer may deliver a short last block without setting the stream's
        // fail state; 0 means the end.
        const auto gelesen = eingabe.rdbuf()->sgetn(puffer.data(), static_cast<std::streamsize>(puffer.size()));
        if (gelesen <= 0)
            return;
        leser.Lies({puffer.data(), static_cast<std::size_t>(gelesen)});
    }
}

void LiesDatei(const std::string &datei, const std::string &name, permanenz::Permanenzleser &leser,
               std::vector<char> &puffer)
{
    const int fd = ::open(datei.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw Eingabefehler(name + ": kann nicht gelesen werden: " + std::strerror(errno));
    // Closes the descriptor on each way out, also when leser.Lies throws in the middle of the
    // file.
    struct Schliessen {
        int fd;
        ~Schliessen() { ::close(fd); }
    } schliessen{fd};
    while (true) {
        const ssize_t gelesen = ::read(fd, puffer.data(), puffer.size());
        if (gelesen < 0) {
            // A signal that interrupts read before any data arrives is no fault: the same read is
            // tried again.
            if (errno == EINTR)
                continue;
            throw Eingabefehler(name + ": kann nicht gelesen werden: " + std::strerror(errno));
        }
        if (gelesen == 0)
            return;
        leser.Lies({puffer.data(), static_cast<std::size_t>(gelesen)});
    }
}

} // namespace

std::string Quellname(const std::string &datei)
{
    return datei == "-" ? "Standardeingabe" : Lesbar(datei);
}

void LiesPermanenz(const std::string &datei, std::istream &eingabe, permanenz::Strichliste &liste,
                   permanenz::Verlauf *verlauf)
{
    const std::string name = Quellname(datei);
    permanenz::Permanenzleser leser(name, liste, verlauf);
    std::vector<char> puffer(Lesepuffer);
    if (datei == "-")
        LiesStrom(eingabe, leser, puffer);
    else
        LiesDatei(datei, name, leser, puffer);
    // Ende may run only after the last block has been fed.
    leser.Ende();
}

void SchreibeDatei(const std::string &datei, const std::function<void(std::ostream &)> &zeichne)
{
    std::ofstream svg(datei, std::ios::binary | std::ios::trunc);
    if (!svg)
        throw Eingabefehler(Quellname(datei) + ": kann nicht geschrieben werden: " + std::strerror(errno));
    zeichne(svg);
    // Output may still sit in the buffer, and a full disk would show only when it is written.
    // Without this flush the check below would miss it, as the destructor reports nothing.
    svg.flush();
    if (!svg)
        throw Eingabefehler(Quellname(datei) + ": kann nicht geschrieben werden: " + std::strerror(errno));
}

void ZeichneDatei(const std::string &datei, const std::vector<permanenz::Zeile> &zeilen,
                  const permanenz::Verlauf &verlauf, std::string_view quelle, std::string_view trenner)
{
    SchreibeDatei(datei, [&](std::ostream &svg) {
        svg << permanenz::ZeichneEcart(permanenz::Gezeichnet(zeilen), verlauf, quelle, trenner);
    });
}

} // namespace kessomat::tabelle
