// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// The folder of permanences: names that never lead out of it, records that
// tell a whole spin from a torn one, one writer at a time, and a full disk
// said instead of passed over.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "permanenz/leser.h"
#include "permanenzfenster/Ablage.h"

namespace kessomat::permanenzfenster {
namespace {

namespace fs = std::filesystem;

// Gives each test a fresh temporary folder and removes it with everything in it afterwards.
class Ordner : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A writable array, because mkdtemp puts the name it chose in place of the six X.
        char muster[] = "/tmp/kessomat-ablage-XXXXXX";
        ASSERT_NE(mkdtemp(muster), nullptr);
        pfad = muster;
    }
    void TearDown() override { fs::remove_all(pfad); }

    std::string Inhalt(const fs::path &datei)
    {
        // Binary, so that the comparisons see the exact bytes on the disk.
        std::ifstream ein(datei, std::ios::binary);
        std::ostringstream text;
        text << ein.rdbuf();
        return text.str();
    }

    fs::path pfad;
};

TEST(Dateiname, EveryNameGoesBothWaysAndStaysInItsFolder)
{
    for (const std::string name : {"Tisch 3", "Tisch 5, 15.12.", "../../etc/passwd", ".versteckt", "a/b", "100%",
                                   "Spielbank Baden-Baden (Tisch 2)", "Ära", "x\\y"}) {
        // Encodes the name, checks the file name, and decodes it again. A slash would lead into
        // another folder, and a leading dot would hide the file or, as in \"../\", point upwards.
        const std::string datei = Ablage::Dateiname(name);
        EXPECT_EQ(datei.find('/'), std::string::npos) << name;
        EXPECT_NE(datei.front(), '.') << name;
        EXPECT_EQ(Ablage::NameAus(datei), name) << datei;
    }
    // Files the program did not name are not permanences of the list.
    for (const std::string datei : {"Tisch%2f3.txt", "Tisch 3", ".txt", "a%4.txt", "a%zz.txt", "Tisch%203.txt"})
        EXPECT_EQ(Ablage::NameAus(datei), "") << datei;
}

TEST(Gespeichert, ATornLastRecordIsDroppedAndSaid)
{
    // abgerissen is the tail expected to be cut off, coups the number of spins expected from the
    // text before it.
    struct Fall {
        std::string text;
        std::uint64_t coups;
        std::string abgerissen;
    };
    // A record counts only with its newline, since 3 may be the start of 36. The second case has
    // 13 bytes: the torn \"3\" leaves Ganz at 12. The last case passes its length, 8, because the
    // string would otherwise end at its first null byte.
    const Fall faelle[] = {
        {"# Kopf\n17\n5\n36\n", 3, ""},
        {"# Kopf\n17\n5\n3", 2, "3"},        // "36" cut after its first digit
        {"# Kopf\n17\n5\n36", 2, "36"},      // its end not yet written
        {"# Kopf\n", 0, ""},
        {"# Kopf", 0, "# Kopf"},             // even the head torn
        {"", 0, ""},
        {std::string("17\n5\n\0\0\0", 8), 2, std::string("\0\0\0", 3)},  // a file grown by a cut
    };
    for (const Fall &fall : faelle) {
        const Gelesen gelesen = LiesGespeichert(fall.text, "Tisch");
        EXPECT_EQ(gelesen.Liste.Coups, fall.coups) << fall.text;
        EXPECT_EQ(gelesen.Spins.Groesse(), fall.coups) << fall.text;
        EXPECT_EQ(gelesen.Abgerissen, fall.abgerissen) << fall.text;
        // Ganz is the length of the whole records in bytes; together with the torn tail it makes
        // up the entire text.
        EXPECT_EQ(gelesen.Ganz, fall.text.size() - fall.abgerissen.size()) << fall.text;
    }
    // A fault inside the whole records is the reader's, with its message.
    try {
        // The bad line ends in a newline, so it is not a torn record to be dropped but an error
        // that has to reach the caller.
        LiesGespeichert("17\n99\n5\n", "Tisch");
        FAIL() << "99 read";
    } catch (const permanenz::Permanenzfehler &fehler) {
        EXPECT_STREQ(fehler.what(), "Tisch, Zeile 2: „99“ liegt nicht zwischen 0 und 36");
    }
}

TEST_F(Ordner, NewRenameAndDeleteNeverTouchAnotherPermanence)
{
    // This subfolder does not exist yet, so it has to come into being along the way.
    Ablage ablage(pfad / "permanenzen");
    ablage.Anlege("Tisch 3", "17\n");
    ablage.Anlege("Tisch 5", "5\n");
    EXPECT_EQ(ablage.Namen(), (std::vector<std::string>{"Tisch 3", "Tisch 5"}));
    EXPECT_THROW(ablage.Anlege("Tisch 3"), Ablagefehler);
    EXPECT_THROW(ablage.Umbenenne("Tisch 3", "Tisch 5"), Ablagefehler);
    EXPECT_THROW(ablage.Umbenenne("Tisch 3", " "), Ablagefehler);
    // Checked after the refused calls: the permanence whose name was wanted still has its own
    // spin.
    EXPECT_EQ(Inhalt(ablage.Pfad("Tisch 5")), std::string(Kopfzeile) + "5\n");
    ablage.Umbenenne("Tisch 3", "Tisch 3, 15.12.");
    EXPECT_EQ(Inhalt(ablage.Pfad("Tisch 3, 15.12.")), std::string(Kopfzeile) + "17\n");
    EXPECT_EQ(ablage.FreierName("Tisch 5"), "Tisch 5 (2)");
    ablage.Loesche("Tisch 5");
    EXPECT_EQ(ablage.Namen(), (std::vector<std::string>{"Tisch 3, 15.12."}));
}

TEST_F(Ordner, OneWriterAtATimeAndEverySpinOnTheDisk)
{
    Ablage ablage(pfad);
    ablage.Anlege("Tisch");
    // Starts as true, so that the check below shows that Oeffne has set it.
    bool besetzt = true;
    auto erster = Schreiber::Oeffne(ablage.Pfad("Tisch"), besetzt);
    ASSERT_TRUE(erster);
    EXPECT_FALSE(besetzt);
    EXPECT_TRUE(ablage.Besetzt("Tisch"));
    // A null result alone does not say why; besetzt tells that another writer holds the file. The
    // lock works even between two openings within one process.
    EXPECT_EQ(Schreiber::Oeffne(ablage.Pfad("Tisch"), besetzt), nullptr);
    EXPECT_TRUE(besetzt);

    for (int zahl : {17, 36, 0, 5})
        erster->Schreibe(Satzende(zahl));
    // Records are only sure to be in the file after Warte, so it comes before the file is read.
    erster->Warte();
    EXPECT_EQ(Inhalt(ablage.Pfad("Tisch")), std::string(Kopfzeile) + "17\n36\n0\n5\n");
    EXPECT_EQ(erster->Dauern().size(), 4u);
    // Six bytes after the head are \"17\\n36\\n\"; the records of 0 and 5 are cut off.
    erster->Kuerze(Kopfzeile.size() + 6);
    EXPECT_EQ(erster->Text(), std::string(Kopfzeile) + "17\n36\n");

    // The lock ends with its writer.
    erster.reset();
    EXPECT_FALSE(ablage.Besetzt("Tisch"));
    EXPECT_TRUE(Schreiber::Oeffne(ablage.Pfad("Tisch"), besetzt));
}

TEST(Schreiber, AFullDiskIsSaidOnceAndNothingMoreIsWritten)
{
    // /dev/full answers every write with ENOSPC.
    bool besetzt = false;
    auto schreiber = Schreiber::Oeffne("/dev/full", besetzt);
    ASSERT_TRUE(schreiber);
    // Atomic, so that the count holds even if the callback comes from another thread.
    std::atomic<int> meldungen = 0;
    std::string gesagt;
    // Set before the first record, so that no failure can come before it.
    schreiber->BeiFehler = [&](const std::string &meldung) {
        gesagt = meldung;
        ++meldungen;
    };
    schreiber->Schreibe(Satzende(17));
    schreiber->Warte();
    EXPECT_TRUE(schreiber->Kaputt());
    // The second record goes to a writer that has already failed; the count below has to stay at
    // 1.
    schreiber->Schreibe(Satzende(5));
    schreiber->Warte();
    EXPECT_EQ(meldungen.load(), 1);
    EXPECT_NE(gesagt.find("ließ sich nicht in „/dev/full“ schreiben"), std::string::npos) << gesagt;
    // The system's text is asked for rather than spelled out, since it can depend on the language.
    EXPECT_NE(gesagt.find(std::strerror(ENOSPC)), std::string::npos) << gesagt;
}

} // namespace
} // namespace kessomat::permanenzfenster
