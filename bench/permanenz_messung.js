// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// The measurements of bench/permanenz_modul.mjs, as a plain script without
// imports: Node runs it, and the page gets it as a script tag, so that both
// time the very same code. It sets globalThis.messePermanenz.
"use strict";

(() => {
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

  // As the page reads an opened file: piece by piece.
  function lies(p, bytes, stueck) {
    p.liesAnfang("bench");
    for (let i = 0; i < bytes.length; i += stueck) {
      const meldung = p.lies(bytes.subarray(i, i + stueck));
      if (meldung) throw new Error(meldung);
    }
    const meldung = p.liesEnde();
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
  function taps(p, { taps, erste }) {
    const anfang = [], tippe = [], zeilen = [], zurueck = [];
    for (let i = 0; i < erste; i++) anfang.push(zeit(() => (p.tippe(i % 37), p.zeilen(","))));
    const cpu = prozessor();
    for (let i = 0; i < taps; i++) {
      tippe.push(zeit(() => p.tippe(i % 37)));
      zeilen.push(zeit(() => p.zeilen(",")));
    }
    const verbraucht = cpu && prozessor(cpu);
    for (let i = 0; i < taps; i++) zurueck.push(zeit(() => (p.zurueck(), p.zeilen(","))));
    return {
      erste: anfang,
      cpuJeTap: verbraucht && (verbraucht.user + verbraucht.system) / 1000 / taps,
      update: statistik(tippe.map((t, i) => t + zeilen[i])),
      tippe: statistik(tippe), zeilen: statistik(zeilen), zurueck: statistik(zurueck),
    };
  }

  // A million spins read and the first table, several times; then taps
  // beyond a million, where the double's error bound is wider: the first
  // ones apart, then many.
  function million(p, { taps, erste, runden }) {
    const bytes = text(1000000, 13);
    const lesen = [];
    for (let r = 0; r < runden; r++) {
      p.neu();
      lesen.push(zeit(() => (lies(p, bytes, 1 << 20), p.zeilen(","))));
    }
    const darueber = [];
    for (let i = 0; i < erste; i++) darueber.push(zeit(() => (p.tippe(i), p.zeilen(","))));
    const viele = [];
    for (let i = 0; i < taps; i++) viele.push(zeit(() => (p.tippe(i % 37), p.zeilen(","))));
    return { million: { ...statistik(lesen), bytes: bytes.length }, darueber, ueberMillion: statistik(viele) };
  }

  globalThis.messePermanenz = async (laden, optionen) => {
    const m = await laden();
    const p = new m.Permanenz();
    try {
      lies(p, text(100000, 11), 1 << 20);
      return { ...taps(p, optionen), ...million(p, optionen) };
    } finally {
      p.delete();
    }
  };
})();
