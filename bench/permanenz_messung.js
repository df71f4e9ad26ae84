// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// The measurements of bench/permanenz_modul.mjs, as a plain script without
// imports: Node runs it, and the page gets it as a script tag, so that both
// time the very same code. It sets globalThis.messePermanenz.
"use strict";

(() => {
  function funktionen(m) {
    return {
      tippe: m.cwrap("permanenz_tippe", "string", ["number"]),
      tabelle: m.cwrap("permanenz_tabelle", "string", ["string"]),
      werte: m.cwrap("permanenz_werte", "string", []),
      zurueck: m.cwrap("permanenz_zurueck", "number", []),
      neu: m.cwrap("permanenz_neu", null, []),
      anfang: m.cwrap("permanenz_lies_anfang", null, ["string"]),
      lies: m.cwrap("permanenz_lies", "string", ["number", "number"]),
      ende: m.cwrap("permanenz_lies_ende", "string", []),
    };
  }

  // Twelve numbers a line, as a casino prints them; repeatable.
  function text(n, saat) {
    const zeilen = [];
    let s = saat;
    let zeile = [];
    for (let i = 0; i < n; i++) {
      s = (Math.imul(s, 1103515245) + 12345) >>> 0;
      zeile.push(Math.floor(((s >>> 8) / 16777216) * 37));
      if (zeile.length === 12 || i === n - 1) {
        zeilen.push(zeile.join(" "));
        zeile = [];
      }
    }
    return new TextEncoder().encode(zeilen.join("\n") + "\n");
  }

  // As the page reads an opened file: piece by piece through one buffer.
  function lies(m, f, bytes, stueck) {
    f.anfang("bench");
    const p = m._malloc(stueck);
    for (let i = 0; i < bytes.length; i += stueck) {
      const teil = bytes.subarray(i, i + stueck);
      m.HEAPU8.set(teil, p);
      const meldung = f.lies(p, teil.length);
      if (meldung) throw new Error(meldung);
    }
    m._free(p);
    const meldung = f.ende();
    if (meldung) throw new Error(meldung);
  }

  function zeit(g) {
    const t0 = performance.now();
    g();
    return performance.now() - t0;
  }

  function statistik(zeiten) {
    const s = [...zeiten].sort((a, b) => a - b);
    return { min: s[0], median: s[s.length >> 1], p95: s[Math.floor(s.length * 0.95)], max: s[s.length - 1] };
  }

  // Under Node also the processor time, which other programs on the machine
  // do not lengthen; null in the page.
  const prozessor = (seit) => (globalThis.process ? process.cpuUsage(seit) : null);

  // Taps with 100 000 spins entered: the first ones apart, then each one's
  // parts; then as many taken back.
  function taps(f, { taps, erste }) {
    const anfang = [], tippe = [], tabelle = [], werte = [], zurueck = [];
    for (let i = 0; i < erste; i++)
      anfang.push(zeit(() => (f.tippe(i % 37), f.tabelle(","), f.werte())));
    const cpu = prozessor();
    for (let i = 0; i < taps; i++) {
      tippe.push(zeit(() => f.tippe(i % 37)));
      tabelle.push(zeit(() => f.tabelle(",")));
      werte.push(zeit(() => f.werte()));
    }
    const verbraucht = cpu && prozessor(cpu);
    for (let i = 0; i < taps; i++) zurueck.push(zeit(() => (f.zurueck(), f.tabelle(","), f.werte())));
    return {
      erste: anfang,
      cpuJeTap: verbraucht && (verbraucht.user + verbraucht.system) / 1000 / taps,
      update: statistik(tippe.map((t, i) => t + tabelle[i] + werte[i])),
      tippe: statistik(tippe), tabelle: statistik(tabelle), werte: statistik(werte), zurueck: statistik(zurueck),
    };
  }

  // A million spins read and the first table, several times; then taps
  // beyond a million, where the probabilities take another path.
  function million(m, f, { erste, runden }) {
    const bytes = text(1000000, 13);
    const lesen = [];
    for (let r = 0; r < runden; r++) {
      f.neu();
      lesen.push(zeit(() => (lies(m, f, bytes, 1 << 20), f.tabelle(","), f.werte())));
    }
    const darueber = [];
    for (let i = 0; i < erste; i++) darueber.push(zeit(() => (f.tippe(i), f.tabelle(","), f.werte())));
    return { million: { ...statistik(lesen), bytes: bytes.length }, darueber };
  }

  globalThis.messePermanenz = async (laden, optionen) => {
    const m = await laden();
    const f = funktionen(m);
    lies(m, f, text(100000, 11), 1 << 20);
    return { ...taps(f, optionen), ...million(m, f, optionen) };
  };
})();
