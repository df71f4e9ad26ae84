// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// The window's form (ui/Delta2.ui), which the page's tests compare the page
// with: read in the page by the browser's XML parser, apart from the code
// that builds the page from it.
import { readFileSync } from "node:fs";

const FORMULAR = readFileSync(new URL("../../ui/Delta2.ui", import.meta.url), "utf8");

// The form as { titel, breite, hoehe, schrift, controls }: each control with
// its name, parent (the window's client area is "Client"), kind, place and
// size, caption (null where it has none), items, visibility, names for screen readers and font.
export function leseFormular(seite) {
  return seite.evaluate((xml) => {
    const doc = new DOMParser().parseFromString(xml, "application/xml");
    const kinder = (el, name) => [...el.children].filter((k) => k.localName === name);
    const wert = (w, name) => {
      const p = kinder(w, "property").find((k) => k.getAttribute("name") === name);
      return p ? p.firstElementChild : null;
    };
    const text = (w, name) => wert(w, name)?.textContent ?? null;
    const zahl = (w, name) => (wert(w, name) ? Number(wert(w, name).textContent) : null);
    const ja = (w, name, sonst) => (wert(w, name) ? wert(w, name).textContent === "true" : sonst);
    const rechteck = (w) => Object.fromEntries(["x", "y", "width", "height"].map(
      (k) => [k, Number(wert(w, "geometry").querySelector(k).textContent)]));
    const schrift = (w) => ({
      pixel: zahl(w, "fontHeight") === null ? null : Math.abs(zahl(w, "fontHeight")),
      familie: wert(w, "font")?.querySelector("family")?.textContent ?? null,
      fett: wert(w, "font")?.querySelector("bold")?.textContent === "true",
    });
    const controls = [];
    const lies = (w, eltern) => {
      for (const k of kinder(w, "widget")) {
        const { x, y, width, height } = rechteck(k);
        controls.push({
          name: k.getAttribute("name"), eltern, art: k.getAttribute("class"), x, y, breite: width, hoehe: height,
          text: text(k, "text") ?? text(k, "title"),
          eintraege: wert(k, "items") ? [...wert(k, "items").children].map((s) => s.textContent) : [],
          eintrag: zahl(k, "itemIndex"), sichtbar: ja(k, "visible", true), passtSichAn: ja(k, "autoSize", false),
          zugangsname: text(k, "accessibleName"), beschreibung: text(k, "accessibleDescription"),
          schrift: schrift(k),
        });
        lies(k, k.getAttribute("name"));
      }
    };
    const fenster = doc.querySelector("ui > widget");
    lies(fenster, "Client");
    const { width, height } = rechteck(fenster);
    return { titel: text(fenster, "windowTitle"), breite: width, hoehe: height, schrift: schrift(fenster), controls };
  }, FORMULAR);
}

// A caption as it reads, and its accelerator: "Sch&ließen" reads
// "Schließen" with the accelerator "l"; "&&" is an ampersand.
export function beschriftung(text) {
  const kuerzel = /&([^&])/.exec(text.replaceAll("&&", ""))?.[1] ?? null;
  return { text: text.replace(/&(.)/g, "$1"), kuerzel };
}
