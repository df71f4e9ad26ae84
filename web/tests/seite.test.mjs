// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// The page in the system's Chromium, served from localhost: the commands
// from the keyboard and by touch, the key filter (input methods and dead keys
// included), the error box, the layout on a phone's width, and offline use.
import { after, before, describe, test as nodeTest } from "node:test";
import assert from "node:assert/strict";

import { beschriftung, leseFormular } from "./formular.mjs";
import {
  bild, browserFuerTests, desktopTexte, groesse, MINDESTZIEL, siteOderUeberspringen, TELEFONE, ueberlappen, ZIEL, zufall,
} from "./umgebung.mjs";

siteOderUeberspringen();

const CHANCEN = ["Einf. Chance", "Kol./Dutzend", "Transv. simple", "Carré", "Transv. pleine", "Cheval",
                 "Zahl", "Große Serie", "Kleine Serie", "Orphelins"];

const offen = browserFuerTests({ before, after, test: nodeTest });
const test = offen.test;

async function oeffne({ breite = 800, hoehe = 600, ...optionen } = {}) {
  const geoeffnet = await offen.oeffne({ breite, hoehe, ...optionen });
  await geoeffnet.seite.evaluate(() => window.Kessomat.bereit);
  return geoeffnet;
}

// Every test's page: opened with the options given, handed to the test as
// { kontext, seite, fehler }, and its context closed whatever the test does.
async function mitSeite(optionen, pruefe) {
  if (typeof optionen === "function") [optionen, pruefe] = [undefined, optionen];
  const offen = await oeffne(optionen);
  try {
    await pruefe(offen);
  } finally {
    await offen.kontext.close();
  }
}

// The result panels' texts in the order the calculate command writes them,
// the order the page has from the core.
const texte = (seite) => seite.evaluate(async () =>
  (await window.Kessomat.bereit).map((id) => document.getElementById(id).textContent));
const fokus = (seite) => seite.evaluate(() => {
  const el = document.activeElement;
  return el.id || (el.name === "Chance" ? `Chance ${el.value}` : el.tagName);
});
const gewaehlt = (seite) => seite.evaluate(() => Number(document.querySelector("#rg1 input:checked").value));
const boxOffen = (seite) => seite.evaluate(() => document.getElementById("Fehlerbox").open);
const meldung = (seite) => seite.evaluate(() => document.getElementById("Meldung").textContent);

// Commands run after the module answers; this waits for the last one.
const fertig = (seite) => seite.evaluate(() => new Promise((r) => setTimeout(r, 0)));

async function rechne(seite, chance, text) {
  await seite.locator(`#rg1 input[value="${chance}"]`).check();
  await seite.fill("#Edit1", text);
  await seite.click("#BBerechnen");
  await fertig(seite);
}

describe("the calculator from the keyboard", () => {
  test("Kol./Dutzend, 37, Enter: the seven texts, the count stays and keeps the focus", async () => {
    await mitSeite(async ({ seite, fehler }) => {
      // The window at start.
      assert.equal(await fokus(seite), "BitBtn2");
      assert.equal(await gewaehlt(seite), 0);
      assert.deepEqual(await texte(seite), ["", "", "", "", "", "", ""]);
      assert.equal(await seite.isVisible("#BitBtn1"), false);

      await seite.keyboard.press("Tab");
      assert.equal(await fokus(seite), "BBerechnen");
      await seite.keyboard.press("Tab");
      assert.equal(await fokus(seite), "Chance 0");
      await seite.keyboard.press("ArrowDown");
      assert.equal(await gewaehlt(seite), 1);
      await seite.keyboard.press("Tab");
      assert.equal(await fokus(seite), "Edit1");
      await seite.keyboard.type("37");
      await seite.keyboard.press("Enter");
      await fertig(seite);

      assert.deepEqual(await texte(seite), ["12,00", "9,15", "14,85", "2,85", "3,46", "20,54", "8,54"]);
      assert.equal(await seite.inputValue("#Edit1"), "37");
      assert.equal(await fokus(seite), "Edit1");
      assert.equal(await boxOffen(seite), false);
      assert.deepEqual(fehler, []);
    });
  });

  test("Tab runs round the window's four stops, Shift+Tab the other way", async () => {
    await mitSeite(async ({ seite }) => {
      await seite.locator('#rg1 input[value="6"]').check();
      await seite.focus("#BitBtn2");
      const vor = [];
      for (let i = 0; i < 4; i++) {
        await seite.keyboard.press("Tab");
        vor.push(await fokus(seite));
      }
      assert.deepEqual(vor, ["BBerechnen", "Chance 6", "Edit1", "BitBtn2"]);
      const zurueck = [];
      for (let i = 0; i < 4; i++) {
        await seite.keyboard.press("Shift+Tab");
        zurueck.push(await fokus(seite));
      }
      assert.deepEqual(zurueck, ["Edit1", "Chance 6", "BBerechnen", "BitBtn2"]);
    });
  });

});

describe("the arrow keys and the accelerators", () => {
  test("arrow keys: among the chances, and from Berechnen to the chance frame and the 3-Delta box", async () => {
    await mitSeite(async ({ seite }) => {
      await seite.focus("#BBerechnen");
      await seite.keyboard.press("ArrowRight");
      assert.equal(await fokus(seite), "rg1");
      await seite.keyboard.press("ArrowDown");
      assert.equal(await fokus(seite), "Edit1");
      await seite.focus("#BBerechnen");
      await seite.keyboard.press("ArrowLeft");
      assert.equal(await fokus(seite), "GroupBox3");
      await seite.keyboard.press("ArrowUp");
      assert.equal(await fokus(seite), "GroupBox2");

      await seite.focus('#rg1 input[value="0"]');
      await seite.keyboard.press("ArrowDown");
      await seite.keyboard.press("ArrowDown");
      assert.equal(await fokus(seite), "Chance 2");
      assert.equal(await gewaehlt(seite), 2);
      await seite.keyboard.press("ArrowUp");
      assert.equal(await gewaehlt(seite), 1);
      // Changing the chance does not calculate.
      assert.deepEqual(await texte(seite), ["", "", "", "", "", "", ""]);
    });
  });

  test("B alone on a button or a chance and Alt+B anywhere calculate; B in the field is only a filtered key", async () => {
    await mitSeite(async ({ seite }) => {
      await seite.locator('#rg1 input[value="1"]').check();
      await seite.fill("#Edit1", "37");
      const dutzend = ["12,00", "9,15", "14,85", "2,85", "3,46", "20,54", "8,54"];

      await seite.focus("#Edit1");
      await seite.keyboard.press("b");
      await fertig(seite);
      assert.deepEqual(await texte(seite), ["", "", "", "", "", "", ""]);
      assert.equal(await seite.inputValue("#Edit1"), "37");

      await seite.keyboard.press("Alt+b");
      await fertig(seite);
      assert.deepEqual(await texte(seite), dutzend);
      assert.equal(await fokus(seite), "Edit1");

      for (const [ziel, taste, chance, erwartet] of [
        ['#rg1 input[value="6"]', "b", 6, ["1,00", "0,01", "1,99", "0,99", "0.00", "3,96", "2,96"]],
        ["#BitBtn2", "B", 0, ["18,00", "14,96", "21,04", "3,04", "8,88", "27,12", "9,12"]],
      ]) {
        await seite.locator(`#rg1 input[value="${chance}"]`).check();
        await seite.focus(ziel);
        await seite.keyboard.press(taste);
        await fertig(seite);
        assert.deepEqual(await texte(seite), erwartet, `${taste} on ${ziel}`);
        assert.equal(await seite.isVisible("#FDelta2"), true);
      }
    });
  });

});

describe("closing the calculator", () => {
  test("L on the close button, Alt+L in the field and the caption's close box close the calculator", async () => {
    for (const [ziel, taste] of [["#BitBtn2", "l"], ["#Edit1", "Alt+l"], ["#Schliessfeld", null], ["#BitBtn2", "Enter"]]) {
      await mitSeite(async ({ seite }) => {
        if (taste) {
          await seite.focus(ziel);
          await seite.keyboard.press(taste);
        } else {
          await seite.click(ziel);
        }
        await seite.waitForSelector("#Geschlossen", { state: "visible" });
        assert.equal(await seite.isVisible("#FDelta2"), false, `${taste ?? "click"} on ${ziel}`);
      });
    }
  });

  test("l typed into the count field neither closes nor reaches the field", async () => {
    await mitSeite(async ({ seite }) => {
      await seite.focus("#Edit1");
      await seite.keyboard.type("1l2");
      assert.equal(await seite.inputValue("#Edit1"), "12");
      assert.equal(await seite.isVisible("#FDelta2"), true);
    });
  });
});

// The desktop core's own examples, written out by hand for both
// separators; "0.00" is the fixed text of a cut band in either.
const BEISPIELE = [
  [0, "100", ["48,65", "43,65", "53,65", "5,00", "33,65", "63,64", "14,99"],
              ["48.65", "43.65", "53.65", "5.00", "33.65", "63.64", "14.99"]],
  [1, "37", ["12,00", "9,15", "14,85", "2,85", "3,46", "20,54", "8,54"],
            ["12.00", "9.15", "14.85", "2.85", "3.46", "20.54", "8.54"]],
  [8, "37", ["12,00", "9,15", "14,85", "2,85", "3,46", "20,54", "8,54"],
            ["12.00", "9.15", "14.85", "2.85", "3.46", "20.54", "8.54"]],
  [6, "100", ["2,70", "1,08", "4,32", "1,62", "0.00", "7,57", "4,86"],
             ["2.70", "1.08", "4.32", "1.62", "0.00", "7.57", "4.86"]],
  [6, "1", ["0,03", "0.00", "0,19", "0,16", "0.00", "0,51", "0,49"],
           ["0.03", "0.00", "0.19", "0.16", "0.00", "0.51", "0.49"]],
  [6, "36", ["0,97", "0,00", "1,95", "0,97", "0.00", "3,89", "2,92"],
            ["0.97", "0.00", "1.95", "0.97", "0.00", "3.89", "2.92"]],
  [6, "324", ["8,76", "5,84", "11,68", "2,92", "0.00", "17,51", "8,76"],
             ["8.76", "5.84", "11.68", "2.92", "0.00", "17.51", "8.76"]],
  [4, "102", ["8,27", "5,51", "11,03", "2,76", "0,00", "16,54", "8,27"],
             ["8.27", "5.51", "11.03", "2.76", "0.00", "16.54", "8.27"]],
  [0, "99999999", ["48648648,16", "48643649,99", "48653646,34", "4998,17", "48633653,64", "48663642,68", "14994,52"],
                  ["48648648.16", "48643649.99", "48653646.34", "4998.17", "48633653.64", "48663642.68", "14994.52"]],
  [3, "0", ["0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00"],
           ["0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"]],
];

describe("the texts against the desktop core", () => {
  for (const [locale, trenner, spalte] of [["de-DE", ",", 2], ["en-US", ".", 3]]) {
    test(`${locale}: the examples and random counts of every chance show the desktop's texts`, async () => {
      await mitSeite({ locale }, async ({ seite, fehler }) => {
        for (const fall of BEISPIELE) {
          await rechne(seite, fall[0], fall[1]);
          assert.deepEqual(await texte(seite), fall[spalte], `${CHANCEN[fall[0]]}, ${fall[1]} coups`);
        }
        const r = zufall();
        const faelle = [];
        for (let chance = 0; chance < 10; chance++) {
          for (let i = 0; i < 3; i++) faelle.push([chance, Math.floor(r() * (i === 0 ? 1000 : 100000000))]);
        }
        const erwartet = desktopTexte(trenner, faelle);
        for (let i = 0; i < faelle.length; i++) {
          const [chance, n] = faelle[i];
          await rechne(seite, chance, String(n));
          assert.deepEqual(await texte(seite), erwartet[i], `${CHANCEN[chance]}, ${n} coups`);
        }
        assert.deepEqual(fehler, []);
      });
    });
  }
});

describe("the error box", () => {
  test("1.000 typed and Enter: the conversion message with its full stop; no panel changes", async () => {
    await mitSeite(async ({ seite }) => {
      await rechne(seite, 1, "37");
      const vorher = await texte(seite);
      await seite.focus("#Edit1");
      await seite.keyboard.type("1.000");
      await seite.keyboard.press("Enter");
      await seite.waitForSelector("#Fehlerbox[open]");
      assert.equal(await meldung(seite), "''1.000'' is not a valid integer value.");
      assert.equal(await seite.textContent("#FehlerTitel"), "Kessomat");
      assert.equal(await fokus(seite), "FehlerOK");
      assert.deepEqual(await texte(seite), vorher);

      // Modal: the window's accelerators do nothing while it is open.
      await seite.keyboard.press("Alt+l");
      assert.equal(await seite.isVisible("#FDelta2"), true);
      await seite.keyboard.press("Enter");
      assert.equal(await boxOffen(seite), false);
      assert.equal(await fokus(seite), "Edit1");
      assert.deepEqual(await texte(seite), vorher);
    });
  });

  test("-5 pasted with Zahl: the expected value is shown, then the square-root message; the bands stay", async () => {
    await mitSeite(async ({ seite }) => {
      await rechne(seite, 1, "37");
      await seite.locator('#rg1 input[value="6"]').check();
      // The context menu's paste is not filtered: the field takes the text as it is.
      await seite.evaluate(() => {
        const feld = document.getElementById("Edit1");
        feld.value = "-5";
        feld.dispatchEvent(new InputEvent("input", { inputType: "insertFromPaste", data: "-5" }));
      });
      await seite.click("#BBerechnen");
      await seite.waitForSelector("#Fehlerbox[open]");
      assert.equal(await meldung(seite), "Invalid floating point operation.");
      assert.deepEqual(await texte(seite), ["-0,14", "9,15", "14,85", "2,85", "3,46", "20,54", "8,54"]);
      await seite.click("#FehlerOK");
      assert.equal(await boxOffen(seite), false);
      assert.equal(await seite.inputValue("#Edit1"), "-5");
    });
  });

});

describe("help, and nothing to calculate", () => {
  test("F1 anywhere: the help message, and the browser's own help stays shut", async () => {
    await mitSeite(async ({ kontext, seite }) => {
      for (const ziel of ["#BitBtn2", "#Edit1", '#rg1 input[value="0"]', "#BBerechnen"]) {
        await seite.focus(ziel);
        await seite.evaluate(() => {
          window.f1Abgefangen = new Promise((r) =>
            window.addEventListener("keydown", (e) => r(e.defaultPrevented), { once: true }));
        });
        await seite.keyboard.press("F1");
        assert.equal(await seite.evaluate(() => window.f1Abgefangen), true, `F1 on ${ziel} reached the browser`);
        await seite.waitForSelector("#Fehlerbox[open]");
        assert.equal(await meldung(seite), "No context-sensitive help installed.");
        await seite.keyboard.press("Escape");
        assert.equal(await boxOffen(seite), false);
      }
      assert.equal(kontext.pages().length, 1);
      assert.deepEqual(await texte(seite), ["", "", "", "", "", "", ""]);
    });
  });

  test("an empty field: Enter and Berechnen do nothing", async () => {
    await mitSeite(async ({ seite }) => {
      await seite.focus("#Edit1");
      await seite.keyboard.press("Enter");
      await seite.click("#BBerechnen");
      await fertig(seite);
      assert.equal(await boxOffen(seite), false);
      assert.deepEqual(await texte(seite), ["", "", "", "", "", "", ""]);
    });
  });
});

describe("the count field's key filter", () => {
  test("letters, blanks, -, : and , typed do not appear; digits and the full stop do; at most 8", async () => {
    await mitSeite(async ({ seite }) => {
      await seite.focus("#Edit1");
      await seite.keyboard.type("a1 -2:,3.X4äß5");
      assert.equal(await seite.inputValue("#Edit1"), "123.45");
      await seite.keyboard.type("67890");
      assert.equal(await seite.inputValue("#Edit1"), "123.4567");
      await seite.keyboard.press("Backspace");
      assert.equal(await seite.inputValue("#Edit1"), "123.456");
    });
  });

  test("text an input method or a dead key composes does not reach the field", async () => {
    await mitSeite(async ({ kontext, seite }) => {
      const cdp = await kontext.newCDPSession(seite);
      await seite.focus("#Edit1");
      await seite.keyboard.type("12");

      // A dead key: "^" composing, then "e" makes "ê".
      await cdp.send("Input.imeSetComposition", { text: "^", selectionStart: 1, selectionEnd: 1 });
      await cdp.send("Input.insertText", { text: "ê" });
      assert.equal(await seite.inputValue("#Edit1"), "12");

      // An input method's word, composed and committed.
      await cdp.send("Input.imeSetComposition", { text: "すう", selectionStart: 2, selectionEnd: 2 });
      await cdp.send("Input.imeSetComposition", { text: "数", selectionStart: 1, selectionEnd: 1 });
      await cdp.send("Input.insertText", { text: "数" });
      assert.equal(await seite.inputValue("#Edit1"), "12");

      // A dead key followed by a digit: the accent is dropped, the digit passes.
      await cdp.send("Input.imeSetComposition", { text: "´", selectionStart: 1, selectionEnd: 1 });
      await cdp.send("Input.insertText", { text: "´3" });
      assert.equal(await seite.inputValue("#Edit1"), "123");

      // Text inserted at once, as on-screen keyboards do.
      await cdp.send("Input.insertText", { text: "é" });
      await cdp.send("Input.insertText", { text: "4x5" });
      assert.equal(await seite.inputValue("#Edit1"), "12345");

      // Nothing else was typed over: the caret is at the end.
      await seite.keyboard.type("6");
      assert.equal(await seite.inputValue("#Edit1"), "123456");
    });
  });

});

describe("typing over a selection", () => {
  test("a digit typed over the selected text replaces it, also one the text began with", async () => {
    await mitSeite(async ({ seite }) => {
      await seite.focus("#Edit1");
      await seite.keyboard.type("12");
      await seite.keyboard.press("Shift+Tab");
      await seite.keyboard.press("Tab"); // focus from the keyboard selects all
      await seite.keyboard.type("1");
      assert.equal(await seite.inputValue("#Edit1"), "1");
      await seite.keyboard.type("2");
      assert.equal(await seite.inputValue("#Edit1"), "12");
    });
  });

  test("a composition over selected text that passes nothing leaves the text selected", async () => {
    await mitSeite(async ({ kontext, seite }) => {
      const cdp = await kontext.newCDPSession(seite);
      await seite.focus("#Edit1");
      await seite.keyboard.type("37");
      await seite.keyboard.press("Shift+Tab");
      await seite.keyboard.press("Tab"); // focus from the keyboard selects all
      await cdp.send("Input.imeSetComposition", { text: "^", selectionStart: 1, selectionEnd: 1 });
      await cdp.send("Input.insertText", { text: "â" });
      assert.equal(await seite.inputValue("#Edit1"), "37");
      await seite.keyboard.type("5");
      assert.equal(await seite.inputValue("#Edit1"), "5");
    });
  });
});

describe("screen readers", () => {
  test("the result panels, the chances and the count field carry the desktop's names", async () => {
    await mitSeite(async ({ seite }) => {
      await rechne(seite, 1, "37");
      const namen = [
        ["Erwartungswert", "Panel3", "12,00"],
        ["1 - Delta - Bereich unten", "Panel4", "9,15"],
        ["1 - Delta - Bereich oben", "Panel2", "14,85"],
        ["1 - Delta - Bereich Abweichung", "Panel8", "2,85"],
        ["3 - Delta - Bereich unten", "Panel5", "3,46"],
        ["3 - Delta - Bereich oben", "Panel7", "20,54"],
        ["3 - Delta - Bereich Abweichung", "Panel9", "8,54"],
      ];
      for (const [name, id, text] of namen) {
        const panel = seite.getByRole("status", { name, exact: true });
        assert.equal(await panel.getAttribute("id"), id, name);
        assert.equal(await panel.textContent(), text, name);
      }
      const chancen = seite.getByRole("group", { name: "Chance", exact: true }).getByRole("radio");
      assert.deepEqual(await chancen.evaluateAll((r) => r.map((e) => e.labels[0].textContent)), CHANCEN);
      assert.equal(await seite.getByRole("textbox", { name: "Anzahl der Coups" }).getAttribute("id"), "Edit1");
      assert.equal(await seite.getByRole("button", { name: "Berechnen" }).getAttribute("id"), "BBerechnen");
      assert.equal(await seite.getByRole("img", { name: "Roulettekessel" }).getAttribute("id"), "Image1");
    });
  });
});

// Where each control of the form stands in the page, relative to the
// element of its parent and in the window's own pixels (the page may draw
// the window larger), and what it shows.
const vermesse = (seite, form) => seite.evaluate((controls) => controls.map(({ name }) => {
  const client = document.getElementById("Client");
  const mass = client.getBoundingClientRect().width / client.offsetWidth;
  const massstab = (k) => ({ left: k.left / mass, top: k.top / mass, right: k.right / mass, bottom: k.bottom / mass,
                             width: k.width / mass, height: k.height / mass });
  const el = document.getElementById(name);
  const eltern = el.parentElement.closest("[id]");
  const p = massstab(eltern.getBoundingClientRect());
  const r = massstab(el.getBoundingClientRect());
  const stil = getComputedStyle(el);
  const wahlen = [...el.querySelectorAll(":scope > .wahl")];
  // A group's caption is its legend.
  const beschriftet = el.querySelector(":scope > legend") ?? el;
  return {
    eltern: eltern.id, x: r.left - p.left, y: r.top - p.top, breite: r.width, hoehe: r.height,
    sichtbar: el.checkVisibility(), text: beschriftet.textContent,
    kuerzel: beschriftet.querySelector("u")?.textContent ?? null,
    eintraege: wahlen.map((w) => w.textContent),
    eintrag: wahlen.findIndex((w) => w.querySelector("input").checked),
    zeilen: wahlen.map((w) => {
      const z = massstab(w.getBoundingClientRect());
      return { links: z.left - r.left, oben: z.top - r.top, rechts: z.right - r.left, unten: z.bottom - r.top };
    }),
    schrift: { pixel: parseFloat(stil.fontSize), familie: stil.fontFamily, fett: stil.fontWeight === "700" },
  };
}), form.controls);

// A control's parent, place and size in the page against the form's.
function vergleicheLage(soll, ist) {
  const { name } = soll;
  assert.equal(ist.eltern, soll.eltern, `${name}: parent`);
  assert.equal(ist.sichtbar, soll.sichtbar, `${name}: visible`);
  if (!soll.sichtbar) return;
  assert.deepEqual([ist.x, ist.y], [soll.x, soll.y], `${name}: place`);
  // Controls sized to their text or picture have a size of their own.
  if (soll.passtSichAn) assert.ok(ist.breite > 0 && ist.hoehe > 0, `${name}: no size`);
  else assert.deepEqual([ist.breite, ist.hoehe], [soll.breite, soll.hoehe], `${name}: size`);
  // The items stand one below the other inside the group, under its caption.
  ist.zeilen.forEach((z, j) => {
    const ueber = j === 0 ? 13 : ist.zeilen[j - 1].unten;
    assert.ok(z.links > 0 && z.rechts < soll.breite && z.oben >= ueber && z.unten < soll.hoehe,
              `${name}: item ${j} at ${JSON.stringify(z)}`);
  });
}

// A control's caption, items and font in the page against the form's.
function vergleicheInhalt(soll, ist, form) {
  const { name } = soll;
  if (soll.text !== null) {
    const { text, kuerzel } = beschriftung(soll.text);
    assert.deepEqual([ist.text, ist.kuerzel], [text, kuerzel], `${name}: caption`);
  }
  assert.deepEqual(ist.eintraege, soll.eintraege, `${name}: items`);
  if (soll.eintraege.length > 0) assert.equal(ist.eintrag, soll.eintrag, `${name}: item selected`);
  const familie = soll.schrift.familie ?? form.schrift.familie;
  assert.equal(ist.schrift.pixel, soll.schrift.pixel ?? form.schrift.pixel, `${name}: font size`);
  assert.equal(ist.schrift.fett, soll.schrift.fett, `${name}: bold`);
  assert.ok(ist.schrift.familie.startsWith(`"${familie}"`), `${name}: ${ist.schrift.familie}`);
}

describe("the window against its form", () => {
  // At its design size, and twice as large where it fits twice over: there
  // every radio button is a target of 24 pixels.
  for (const { breite, hoehe, mass } of [{ breite: 800, hoehe: 600, mass: 1 }, { breite: 1280, hoehe: 800, mass: 2 }]) {
    test(`on a screen with a mouse, ${breite} × ${hoehe}: the window drawn ${mass} times its size, every control ` +
         "where the form puts it, at its size, as it says", async () => {
      await mitSeite({ breite, hoehe }, async ({ seite }) => {
        const form = await leseFormular(seite);
        const ist = await vermesse(seite, form);
        form.controls.forEach((soll, i) => {
          vergleicheLage(soll, ist[i]);
          vergleicheInhalt(soll, ist[i], form);
        });
        const client = await seite.locator("#Client").boundingBox();
        assert.deepEqual([client.width, client.height], [mass * form.breite, mass * form.hoehe]);
        const fenster = await seite.locator("#FDelta2").boundingBox();
        assert.ok(fenster.x >= 0 && fenster.y >= 0 && fenster.x + fenster.width <= breite && fenster.y + fenster.height <= hoehe,
                  `the window leaves the screen: ${JSON.stringify(fenster)}`);
        const knoepfe = await seite.locator("#rg1 input").evaluateAll((r) => r.map((e) => e.getBoundingClientRect().width));
        assert.deepEqual(knoepfe, knoepfe.map(() => 12 * mass), "the radio buttons' width");
        assert.equal(await seite.textContent("#Titel"), form.titel);
        assert.equal(await seite.title(), form.titel);
      });
    });
  }

  test("screen readers hear each control by the name the form gives it", async () => {
    await mitSeite(async ({ kontext, seite }) => {
      const form = await leseFormular(seite);
      const cdp = await kontext.newCDPSession(seite);
      await cdp.send("Accessibility.enable");
      const { root } = await cdp.send("DOM.getDocument", { depth: 0 });
      const benannt = form.controls.filter((c) => c.zugangsname || c.beschreibung);
      assert.ok(benannt.length > 0);
      for (const c of benannt) {
        const { nodeId } = await cdp.send("DOM.querySelector", { nodeId: root.nodeId, selector: `#${c.name}` });
        const { nodes } = await cdp.send("Accessibility.getPartialAXTree", { nodeId, fetchRelatives: false });
        // A result panel's text is its value: what the form describes it as
        // names it.
        assert.equal(nodes[0]?.name?.value, c.zugangsname ?? c.beschreibung, c.name);
      }
    });
  });

  test("Tab visits the controls that take focus in the order of the form, and runs round", async () => {
    await mitSeite(async ({ seite }) => {
      const form = await leseFormular(seite);
      const stopps = form.controls.filter((c) => c.sichtbar && ["BitBtn", "QLineEdit", "RadioGroup"].includes(c.art))
        .map((c) => (c.art === "RadioGroup" ? `Chance ${c.eintrag}` : c.name));
      assert.equal(await fokus(seite), stopps[0]);
      const besucht = [];
      for (let i = 0; i < stopps.length; i++) {
        await seite.keyboard.press("Tab");
        besucht.push(await fokus(seite));
      }
      assert.deepEqual(besucht, [...stopps.slice(1), stopps[0]]);
    });
  });
});


// Where things stand in the page (page coordinates: the page may scroll):
// the form's controls ids and each chance's row, whether a panel, a button
// or a row cuts its text, and every target a finger can tap: a control, or
// the label around it, which takes its taps.
const vermesseTelefon = (seite, ids) => seite.evaluate((ids) => {
  const kasten = (r) => ({ l: r.left + scrollX, t: r.top + scrollY, r: r.right + scrollX, b: r.bottom + scrollY });
  const schneidet = (el) => el.scrollWidth > el.clientWidth || el.scrollHeight > el.clientHeight;
  const controls = {};
  for (const id of ids) {
    const el = document.getElementById(id);
    let k = kasten(el.getBoundingClientRect());
    // A label's text may be larger than its box: the text counts.
    if (el.classList.contains("label")) {
      const bereich = document.createRange();
      bereich.selectNodeContents(el);
      k = kasten(bereich.getBoundingClientRect());
    }
    const mitText = el.classList.contains("tafel") || el.classList.contains("knopf");
    controls[id] = { eltern: el.parentElement.closest("[id]").id, ...k, abgeschnitten: mitText && schneidet(el) };
  }
  document.querySelectorAll("#rg1 .wahl").forEach((w, i) => {
    controls[`Chance ${i}`] = { eltern: "rg1", ...kasten(w.getBoundingClientRect()), abgeschnitten: schneidet(w) };
  });
  const ziele = {};
  for (const el of document.querySelectorAll("#FDelta2 :is(button, input)")) {
    if (!el.checkVisibility()) continue;
    const ziel = [...(el.labels ?? [])].find((l) => l.contains(el)) ?? el;
    ziele[el.id || `Chance ${el.value}`] = kasten(ziel.getBoundingClientRect());
  }
  const wurzel = document.documentElement;
  return { controls, ziele, breite: wurzel.clientWidth, seitwaerts: wurzel.scrollWidth > wurzel.clientWidth,
           feldschrift: parseFloat(getComputedStyle(document.getElementById("Edit1")).fontSize) };
}, ids);


// Whether the element stands wholly in the part of the page on the screen.
const imBlick = (seite, id) => seite.evaluate((id) => {
  const r = document.getElementById(id).getBoundingClientRect();
  return r.top >= 0 && r.left >= 0 && r.bottom <= innerHeight + 0.5 && r.right <= innerWidth + 0.5;
}, id);

describe("on a phone", () => {
  for (const { breite, hoehe } of TELEFONE) {
    test(`${breite} × ${hoehe}: every control whole, within the screen's width, none over another; ` +
         "every target 44 pixels, the field's text 16", async () => {
      await mitSeite({ breite, hoehe, touch: true }, async ({ seite }) => {
        const ids = (await leseFormular(seite)).controls.filter((c) => c.sichtbar).map((c) => c.name);
        await rechne(seite, 0, "99999999");
        const m = await vermesseTelefon(seite, ids);

        assert.equal(m.seitwaerts, false, "the page scrolls sideways");
        const namen = Object.keys(m.controls);
        for (const id of namen) {
          const k = m.controls[id];
          assert.ok(k.l >= 0 && k.t >= 0 && k.r <= m.breite, `${id} leaves the screen: ${JSON.stringify(k)}`);
          assert.ok(k.r - k.l > 0 && k.b - k.t > 0, `${id} has no size`);
          assert.equal(k.abgeschnitten, false, `${id} cuts its text`);
        }
        namen.forEach((a, i) => namen.slice(i + 1).forEach((b) => {
          if (m.controls[a].eltern !== m.controls[b].eltern) return;
          assert.ok(!ueberlappen(m.controls[a], m.controls[b]), `${a} and ${b} overlap: ${JSON.stringify([m.controls[a], m.controls[b]])}`);
        }));

        const ziele = Object.keys(m.ziele);
        assert.deepEqual(ziele, ["Schliessfeld", "BitBtn2", "BBerechnen",
                                 ...CHANCEN.map((_, i) => `Chance ${i}`), "Edit1"]);
        for (const id of ziele) {
          const k = m.ziele[id];
          assert.ok(k.r - k.l >= MINDESTZIEL && k.b - k.t >= MINDESTZIEL, `${id}: ${groesse(k)}, below ${MINDESTZIEL} pixels`);
          assert.ok(k.r - k.l >= ZIEL && k.b - k.t >= ZIEL, `${id}: ${groesse(k)}, below ${ZIEL} pixels`);
          assert.ok(k.r <= m.breite, `${id} leaves the screen`);
        }
        ziele.forEach((a, i) => ziele.slice(i + 1).forEach((b) =>
          assert.ok(!ueberlappen(m.ziele[a], m.ziele[b]), `targets ${a} and ${b} overlap`)));
        assert.ok(m.feldschrift >= 16, `the count field's text is ${m.feldschrift} pixels`);
        console.log(`targets at ${breite} × ${hoehe}: ` + ziele.map((id) => `${id} ${groesse(m.ziele[id])}`).join(", ") +
                    `; field text ${m.feldschrift} px`);

        // The window takes the screen's width.
        const fenster = await seite.locator("#FDelta2").boundingBox();
        assert.ok(fenster.width > breite - 2 && fenster.width <= breite + 0.5, `window ${fenster.width} wide`);
        // The whole page, on a screen as tall as the page.
        const seitenhoehe = await seite.evaluate(() => document.documentElement.scrollHeight);
        await seite.setViewportSize({ width: breite, height: seitenhoehe });
        await seite.screenshot({ path: bild(`web-telefon-${breite}x${hoehe}-ganz.png`) });
        console.log(`screenshot: ${bild(`web-telefon-${breite}x${hoehe}-ganz.png`)}`);
      });
    });

    test(`${breite} × ${hoehe}: instruction, chances, the field with Berechnen beside it, results, Schließen ` +
         "from top to bottom; the groups keep the form's arrangement", async () => {
      await mitSeite({ breite, hoehe, touch: true }, async ({ seite }) => {
        const form = await leseFormular(seite);
        const { controls: k } = await vermesseTelefon(seite, form.controls.filter((c) => c.sichtbar).map((c) => c.name));
        const ueber = (a, b) => k[a].b <= k[b].t + 0.5;
        for (const [a, b] of [["Label6", "rg1"], ["rg1", "Label1"], ["Label1", "Edit1"], ["Edit1", "GroupBox2"],
                              ["Edit1", "GroupBox3"], ["GroupBox1", "GroupBox2"], ["GroupBox1", "GroupBox3"],
                              ["GroupBox2", "BitBtn2"], ["GroupBox3", "BitBtn2"]]) {
          assert.ok(ueber(a, b), `${a} is not above ${b}: ${JSON.stringify([k[a], k[b]])}`);
        }
        assert.ok(k.Edit1.r <= k.BBerechnen.l && !ueber("Edit1", "BBerechnen") && !ueber("BBerechnen", "Edit1"),
                  `Berechnen is not beside the field: ${JSON.stringify([k.Edit1, k.BBerechnen])}`);

        // Inside each group box: left of, right of, above and below as in
        // the form ("unten", "Abweichung", "oben"; each label over its panel).
        const gruppen = new Set(form.controls.filter((c) => c.art === "QGroupBox").map((c) => c.name));
        const kinder = form.controls.filter((c) => gruppen.has(c.eltern) && c.sichtbar);
        const vergleiche = (x, y) => (Math.abs(x - y) < 1 ? 0 : Math.sign(x - y));
        for (const a of kinder) {
          for (const b of kinder.filter((c) => c.eltern === a.eltern && c !== a)) {
            assert.equal(vergleiche(k[a.name].l, k[b.name].l), Math.sign(a.x - b.x), `${a.name} and ${b.name}: columns`);
            assert.equal(vergleiche(k[a.name].t, k[b.name].t), Math.sign(a.y - b.y), `${a.name} and ${b.name}: rows`);
          }
        }
      });
    });
  }

  for (const [{ breite, hoehe }, chance, coups] of [[TELEFONE[0], 6, "324"], [TELEFONE[1], 1, "37"],
                                                     [TELEFONE[2], 0, "99999999"]]) {
    test(`${breite} × ${hoehe}: ${CHANCEN[chance]}, ${coups} coups and Berechnen by tapping; the results in view`, async () => {
      await mitSeite({ breite, hoehe, touch: true }, async ({ seite }) => {
        assert.equal(await seite.getAttribute("#Edit1", "inputmode"), "numeric");
        assert.equal(await seite.getAttribute("#Edit1", "maxlength"), "8");
        await seite.tap(`#rg1 .wahl:nth-of-type(${chance + 1})`);
        assert.equal(await gewaehlt(seite), chance);
        await seite.tap("#Edit1");
        await seite.keyboard.type(coups);
        await seite.tap("#BBerechnen");
        await fertig(seite);
        const [, , erwartet] = BEISPIELE.find(([c, n]) => c === chance && n === coups);
        assert.deepEqual(await texte(seite), erwartet);
        for (const id of await seite.evaluate(() => window.Kessomat.bereit)) {
          assert.ok(await imBlick(seite, id), `${id} is not in view`);
        }
        await seite.screenshot({ path: bild(`web-telefon-${breite}x${hoehe}.png`) });
      });
    });
  }

  // An on-screen keyboard that makes the page lower while the field has the
  // focus; what must be in view after Enter: the field with its label, and
  // the result groups that fit below it.
  for (const [{ breite, hoehe }, mitTastatur, gruppen] of [
    [TELEFONE[0], 420, ["GroupBox1", "GroupBox2", "GroupBox3"]],
    [TELEFONE[1], 300, ["GroupBox1", "GroupBox2"]],
    [TELEFONE[2], 180, ["GroupBox1", "GroupBox2", "GroupBox3"]],
  ]) {
    test(`${breite} × ${hoehe}, ${mitTastatur} pixels above the keyboard: Enter brings the field and ${gruppen.length} ` +
         "result groups into view", async () => {
      await mitSeite({ breite, hoehe, touch: true }, async ({ seite }) => {
        await seite.tap("#rg1 .wahl:nth-of-type(2)");
        await seite.tap("#Edit1");
        await seite.setViewportSize({ width: breite, height: mitTastatur });
        await seite.keyboard.type("37");
        await seite.keyboard.press("Enter");
        await fertig(seite);
        assert.deepEqual(await texte(seite), BEISPIELE.find(([c, n]) => c === 1 && n === "37")[2]);
        assert.equal(await fokus(seite), "Edit1");
        for (const id of ["Label1", "Edit1", ...gruppen]) assert.ok(await imBlick(seite, id), `${id} is not in view`);
      });
    });
  }

  test("320 × 568: the error box fits the screen, its OK and close box 44 pixels", async () => {
    await mitSeite({ breite: 320, hoehe: 568, touch: true }, async ({ seite }) => {
      await seite.tap("#Edit1");
      await seite.keyboard.type("1.000");
      await seite.keyboard.press("Enter");
      await seite.waitForSelector("#Fehlerbox[open]");
      assert.equal(await meldung(seite), "''1.000'' is not a valid integer value.");
      for (const ziel of ["#Fehlerbox", "#FehlerOK", "#Fehlerbox .schliessfeld"]) {
        const k = await seite.locator(ziel).boundingBox();
        assert.ok(k.x >= 0 && k.x + k.width <= 320, `${ziel} leaves the screen: ${JSON.stringify(k)}`);
        if (ziel !== "#Fehlerbox") assert.ok(k.width >= ZIEL && k.height >= ZIEL, `${ziel}: ${k.width} × ${k.height}`);
      }
      await seite.tap("#FehlerOK");
      assert.equal(await boxOffen(seite), false);
    });
  });
});

describe("offline", () => {
  test("once loaded, the page reloads and calculates without a network", async () => {
    await mitSeite({ worker: "allow" }, async ({ kontext, seite }) => {
      await seite.evaluate(() => navigator.serviceWorker.ready);
      await seite.reload();
      await seite.evaluate(() => navigator.serviceWorker.ready.then(() => window.Kessomat.bereit));
      await kontext.setOffline(true);
      await seite.reload();
      await seite.evaluate(() => window.Kessomat.bereit);
      await rechne(seite, 4, "102");
      assert.deepEqual(await texte(seite), ["8,27", "5,51", "11,03", "2,76", "0,00", "16,54", "8,27"]);
      const manifest = await seite.evaluate(() => fetch("manifest.webmanifest").then((r) => r.json()));
      assert.equal(manifest.name, "Kessomat");
    });
  });
});
