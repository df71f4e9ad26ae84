// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// A pasted text or an opened file, handed to the module piece by piece: a
// million spins neither freeze the page nor are held as text beside their
// counts. Between pieces the page may draw.

const LESESTUECK = 1 << 20;

const atemzug = () => new Promise((weiter) => setTimeout(weiter, 0));

// The pieces of a text as UTF-8; encodeInto never splits a character.
export async function* stueckeAusText(text) {
  const encoder = new TextEncoder();
  const puffer = new Uint8Array(LESESTUECK);
  for (let i = 0; i < text.length;) {
    // At most three bytes a code unit; a pair of surrogates stays whole.
    let bis = Math.min(text.length, i + Math.floor(LESESTUECK / 3));
    if (bis < text.length && /[\uD800-\uDBFF]/.test(text[bis - 1])) bis--;
    const { read, written } = encoder.encodeInto(text.slice(i, bis), puffer);
    yield puffer.subarray(0, written);
    i += read;
  }
}

export async function* stueckeAusDatei(datei) {
  for (let i = 0; i < datei.size; i += LESESTUECK) {
    yield new Uint8Array(await datei.slice(i, i + LESESTUECK).arrayBuffer());
  }
}

// Reads the pieces as the permanence of the source named quelle: "" when
// its spins now replace the entered ones, else the message of its fault
// (and the spins entered stay as they were).
export async function lies(permanenz, quelle, stuecke) {
  permanenz.liesAnfang(quelle);
  for await (const stueck of stuecke) {
    const meldung = permanenz.lies(stueck);
    if (meldung) return meldung;
    await atemzug();
  }
  return permanenz.liesEnde();
}
