// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "tabelle/hilfe.h"

namespace kessomat::tabelle {

// Returns the whole help page as one fixed German string. Nothing in it is computed: names, limits
// and defaults are written out by hand, so a change in the option reading does not reach this text
// by itself. The defaults text and 2 repeat the initial values of Optionen::Ausgabeformat and
// Optionen::Dezimalen, and text|csv|tsv repeats Formatnamen.
std::string Hilfetext()
{
    return "Aufruf: kessomat-table --coups LISTE [OPTIONEN]\n"
           "        kessomat-table --permanence DATEI [OPTIONEN]\n"
           "\n"
           "Erwartungswert und Delta-Bereiche der Roulette-Chancen als Tabelle, mit der\n"
           "exakten Wahrscheinlichkeit, dass die Zahl der Treffer in den Bereich f\u00e4llt;\n"
           "oder eine Permanenz, Satz f\u00fcr Satz an ihren Delta-Bereichen gemessen.\n"
           "\n"
           "  --chance LISTE         Chancen, durch Kommas getrennt: 0 bis 9, der Name aus\n"
           "                         der Chancenliste (z. B. Zahl, \"Kol./Dutzend\", Carre)\n"
           "                         oder all (Voreinstellung)\n"
           "  --coups LISTE          Anzahlen der Coups, durch Kommas getrennt: Zahlen und\n"
           "                         Bereiche VON:BIS oder VON:BIS:SCHRITT\n"
           "  --permanence DATEI     die gefallenen Zahlen (0 bis 36) der Reihe nach, durch\n"
           "                         Leerraum, Kommas oder Semikolons getrennt; \"#\" leitet\n"
           "                         einen Kommentar ein; - liest die Standardeingabe. Eine\n"
           "                         Zeile f\u00fcr jeden Satz der gew\u00e4hlten Chancen\n"
           "  --sort ecart           mit --permanence: nach dem Betrag des Ecarts ordnen,\n"
           "                         den gr\u00f6\u00dften zuerst\n"
           "  --plot DATEI.svg       mit --permanence: der Verlauf des Ecarts der Zeilen\n"
           "                         (h\u00f6chstens acht, die mit dem gr\u00f6\u00dften Ecart) als SVG\n"
           "  --format text|csv|tsv  Ausgabeformat (Voreinstellung: text)\n"
           "  --decimal-separator Z  Dezimaltrennzeichen (Voreinstellung: das der Sprache);\n"
           "                         keine Ziffer, kein Vorzeichen, kein Leerraum, kein\n"
           "                         Zeilenumbruch und nicht das Feldtrennzeichen\n"
           "  --decimals N           Dezimalen der Wahrscheinlichkeiten (Voreinstellung: 2)\n"
           "  --observed H           beobachtete Treffer, f\u00fcr genau eine Anzahl der Coups:\n"
           "                         Ecart in Deltas und exakter zweiseitiger p-Wert\n"
           "  --help                 diese Hilfe\n"
           "  --version              die Version\n"
           "\n"
           "Spalten mit --coups: Chance, Coups, die sieben Werte des Rechners, Abdeckung\n"
           "1-Delta und 3-Delta (Wahrscheinlichkeit in Prozent, dass die Trefferzahl im\n"
           "Bereich liegt), P(0 Treffer), Normaln\u00e4herung (ja, wenn das Delta gr\u00f6\u00dfer als 3\n"
           "ist).\n"
           "\n"
           "Spalten mit --permanence: Chance, Satz, Zahlen, Coups, Treffer, die sieben Werte\n"
           "des Rechners, Ecart ((Treffer - Erwartungswert) / Delta), p-Wert (exakt,\n"
           "zweiseitig, in Prozent), p-Wert (Holm) (\u00fcber alle Zeilen angepasst: was nach\n"
           "dem Blick auf jede Zeile noch z\u00e4hlt), Lage (1-Delta, 3-Delta oder au\u00dferhalb),\n"
           "Ausbleiben (Coups seit dem letzten Treffer).\n"
           "\n"
           "In csv und tsv steht f\u00fcr einen unter null abgeschnittenen Bereich die Zahl null\n"
           "mit dem gew\u00e4hlten Dezimaltrennzeichen, im Textformat wie im Rechner \"0.00\".\n"
           "\n"
           "Beispiele:\n"
           "  kessomat-table --chance Zahl --coups 37:370:37\n"
           "  kessomat-table --chance Zahl --coups 370 --observed 5\n"
           "  kessomat-table --permanence tisch3.txt --sort ecart --plot ecart.svg\n";
}

} // namespace kessomat::tabelle
