// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// The permanence view loses no spin and drops no request without a word:
// two tabs of one browser (one holds the permanence, the other shows it and
// takes it over), a tab that hears nothing from the other, a text or file
// given before the view's module is there, a module that does not load,
// and a browser that refuses its store or whose store is full; changes of
// croupier kept as the spins are, also where the store was written by the
// version before. The spins the view shows are checked against the table
// tool's rows for them.
import { after, before, describe, test as nodeTest } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

import { bild, browserFuerTests, siteOderUeberspringen, spinsAus } from "./umgebung.mjs";

siteOderUeberspringen();

const TOOL = process.env.KESSOMAT_TABLE ??
  new URL("../../build/tabelle/kessomat-table", import.meta.url).pathname;
const ordner = mkdtempSync(join(tmpdir(), "kessomat-kein-verlust-"));
const offen = browserFuerTests({ before, after, test: nodeTest });
const test = offen.test;
after(() => rmSync(ordner, { recursive: true, force: true }));

// The tool's rows for spins, as the page shows pasted or tapped spins (the
// source "Eingabe") with the decimal comma.
let nummer = 0;
function toolZeilen(spins) {
  const datei = join(ordner, `Eingabe-${++nummer}`);
  writeFileSync(datei, spins.join(" ") + "\n");
  return toolZeilenAus(datei);
}
function toolZeilenAus(datei) {
  const r = spawnSync(TOOL, ["--permanence", datei, "--format", "tsv", "--decimal-separator", ","],
                      { encoding: "utf8", maxBuffer: 1 << 26 });
  assert.equal(r.status, 0, `${TOOL} ${datei}: ${r.stderr}`);
  return r.stdout.replace(/\n$/, "").split("\n").slice(1).map((z) => z.split("\t"));
}

// ---------------------------------------------------------------------------
// The pages.

// Pages of one browser context, as tabs of one browser window: opened with
// neueSeite(), all closed with the context whatever the test does. An
// exception in any page fails the test. optionen.vorher: a script that runs
// in every page before the page's own.
async function mitKontext(optionen, pruefe) {
  const { vorher, breite = 1024, hoehe = 768, touch = false } = optionen;
  const kontext = await offen.browser.newContext({
    locale: "de-DE", viewport: { width: breite, height: hoehe }, hasTouch: touch, isMobile: touch, serviceWorkers: "block",
  });
  const fehler = [];
  if (vorher) await kontext.addInitScript(vorher);
  const neueSeite = async ({ ansicht = "#permanenz", warten = true, eigenesSkript } = {}) => {
    const seite = await kontext.newPage();
    seite.on("pageerror", (e) => fehler.push(e.message));
    if (eigenesSkript) await seite.addInitScript(eigenesSkript);
    await seite.goto(offen.url + ansicht);
    if (warten) await bereit(seite);
    return seite;
  };
  try {
    await pruefe({ kontext, neueSeite });
    assert.deepEqual(fehler, [], "exceptions in the pages");
  } finally {
    await kontext.close();
  }
}

const bereit = (seite) => seite.evaluate(() => window.KessomatPermanenz.bereit.then(() => window.KessomatPermanenz.ruhig()));

// What a user sees of the view: the count, the notices, which of the
// controls that change the permanence shown are disabled (a new one, or a
// text or file read, may be made in any tab), whether the button to
// take over is there, the status beside Auswerten, the message and the rows;
// once the view has done its work, or (jetzt) as it is.
const GESPERRT = ["Zahl0", "Zahl17", "Zahl36", "Loeschen"];
const lage = (seite, jetzt = false) => seite.evaluate(async ([gesperrt, jetzt]) => {
  if (!jetzt) await window.KessomatPermanenz.ruhig();
  const $ = (id) => document.getElementById(id);
  return {
    coups: $("AnzahlCoups").textContent,
    hinweise: [...$("Hinweise").children].filter((p) => p.checkVisibility()).map((p) => p.textContent),
    gesperrt: gesperrt.filter((id) => $(id)?.disabled ?? true),
    weiter: $("Weiterfuehren").checkVisibility(),
    stand: $("Einlesestand").textContent,
    meldung: $("PermanenzMeldung").textContent,
    zeilen: [...document.querySelectorAll("#Auswertung tbody tr")].map((tr) => [...tr.cells].map((td) => td.textContent)),
    urteil: $("Urteil").textContent,
    liste: [...$("Permanenzen").options].map((o) => o.text),
    gezeigt: $("Permanenzen").selectedOptions[0]?.text,
    wechsel: $("Wechselstand").hidden ? "" : $("Wechselstand").textContent,
  };
}, [GESPERRT, jetzt]);

// The module's WebAssembly held back until the returned function is called,
// then delivered (or, with dann, whatever dann does with the request): the
// view as a slow phone shows it before the module is there.
async function halteModulZurueck(kontext, dann = (route) => route.continue()) {
  let freigeben;
  const frei = new Promise((f) => (freigeben = f));
  await kontext.route(/permanenz\.wasm/, async (route) => {
    await frei;
    await dann(route);
  });
  return freigeben;
}

const kurz = (l) => JSON.stringify({ ...l, zeilen: `${l.zeilen.length} rows` });

// Waits until the view is as passt() says, at most zeit ms; fails with what
// it saw last.
async function warteAuf(seite, passt, was, zeit = 10000) {
  const ende = Date.now() + zeit;
  let l;
  while (!passt((l = await lage(seite)))) {
    if (Date.now() > ende) assert.fail(`${was}: not within ${zeit} ms; the view: ${kurz(l)}`);
    await seite.waitForTimeout(50);
  }
  return l;
}

// The tab that holds the permanence takes taps; every other one says that it
// is open elsewhere, takes none, and offers to take over.
const haelt = (l) => l.gesperrt.length === 0 && !l.weiter && l.hinweise.every((h) => !/anderen Tab/.test(h));
const zeigtNur = (l) => l.gesperrt.length === GESPERRT.length && l.weiter && l.hinweise.some((h) => /anderen Tab oder Fenster/.test(h));

function pruefeRollen(halter, anderer, was) {
  assert.ok(haelt(halter), `${was}: the holding tab: ${kurz(halter)}`);
  assert.ok(zeigtNur(anderer), `${was}: the other tab: ${kurz(anderer)}`);
}

// Numbers, and "W" for the key of a change of croupier.
async function tippe(seite, zahlen) {
  for (const z of zahlen) await seite.click(z === "W" ? "#Croupierwechsel" : `#Zahl${z}`);
  await bereit(seite);
}

// The view's rows and count are the tool's for the spins.
function pruefeSpins(l, spins, was) {
  assert.equal(l.coups, String(spins.length), `${was}: #AnzahlCoups; the view: ${kurz(l)}`);
  assert.deepEqual(l.zeilen, spins.length ? toolZeilen(spins) : [], `${was}: the rows`);
}

// ---------------------------------------------------------------------------

// Browsers without Web Locks: a page served by plain http (the lock exists
// only in secure contexts), taken away before the page's scripts run; and a
// browser that has them but refuses every request.
const OHNE_LOCKS = () => Object.defineProperty(Navigator.prototype, "locks", { get: () => undefined });
const LOCKS_VERWEIGERT = () => {
  LockManager.prototype.request = () => Promise.reject(new DOMException("Access to the Locks API is denied.", "SecurityError"));
};
// A tab that hears nothing from the others (frozen in the background, or a
// browser that loses the message): its BroadcastChannel delivers nothing.
const TAUB = () => {
  BroadcastChannel.prototype.addEventListener = () => {};
  Object.defineProperty(BroadcastChannel.prototype, "onmessage", { set() {} });
};
// A browser that refuses the store, as some private modes do: at once, or
// by an error event after the request.
const SPEICHER_GESPERRT = () => {
  IDBFactory.prototype.open = () => {
    throw new DOMException("The user denied permission to access the database.", "SecurityError");
  };
};
const SPEICHER_FEHLT_SPAETER = () => {
  IDBFactory.prototype.open = () => {
    const anfrage = { result: undefined, error: null };
    setTimeout(() => {
      anfrage.error = new DOMException("A mutation operation was attempted on a database that did not allow mutations.",
                                       "InvalidStateError");
      anfrage.onerror?.(new Event("error"));
    }, 20);
    return anfrage;
  };
};
// A store that fills up: its writes fail while window.speicherVoll is set.
const SPEICHER_VOLL = () => {
  const put = IDBObjectStore.prototype.put;
  IDBObjectStore.prototype.put = function (...a) {
    if (window.speicherVoll) throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
    return put.apply(this, a);
  };
};

describe("two tabs", () => {
  // With Web Locks the tab that opened the view first holds the
  // permanence; without them the one that opened it last.
  for (const { name, vorher, ersterHaelt } of [
    { name: "with Web Locks", vorher: undefined, ersterHaelt: true },
    { name: "without Web Locks", vorher: OHNE_LOCKS, ersterHaelt: false },
    { name: "with Web Locks refused", vorher: LOCKS_VERWEIGERT, ersterHaelt: false },
  ]) {
    test(`${name}: one tab takes taps, the other shows them and takes over on request; a reload shows every spin`, async () => {
      await mitKontext({ vorher }, async ({ neueSeite }) => {
        const erste = await neueSeite();
        const zweite = await neueSeite();
        let [halter, anderer] = ersterHaelt ? [erste, zweite] : [zweite, erste];
        pruefeRollen(await lage(halter), await lage(anderer), "both opened");

        // Three spins in the holding tab show in the other at once.
        const spins = [];
        await tippe(halter, [5, 0, 32]);
        spins.push(5, 0, 32);
        await warteAuf(anderer, (l) => l.coups === "3", "the other tab follows three taps");
        pruefeSpins(await lage(anderer), spins, "the other tab after three taps");
        // Its pad takes no taps, not even a click from a script.
        await anderer.evaluate(() => document.getElementById("Zahl7").click());
        assert.equal((await lage(anderer)).coups, "3", "a tap in the tab that only shows the permanence");

        // Taken over there: the first one now only shows it.
        await anderer.click("#Weiterfuehren");
        await bereit(anderer);
        [halter, anderer] = [anderer, halter];
        await warteAuf(anderer, zeigtNur, "the tab that handed over shows it only");
        pruefeRollen(await lage(halter), await lage(anderer), "after taking over");
        assert.ok((await lage(anderer)).hinweise.some((h) => /weitergeführt/.test(h)), "the notice of the tab that handed over");
        await tippe(halter, [36, 17]);
        spins.push(36, 17);
        await warteAuf(anderer, (l) => l.coups === "5", "the first tab follows two taps");
        pruefeSpins(await lage(halter), spins, "the tab that took over");
        pruefeSpins(await lage(anderer), spins, "the tab that handed over");

        // Both reloaded: every spin of both tabs, and still one holder.
        for (const seite of [erste, zweite]) {
          await seite.reload();
          await bereit(seite);
        }
        const nachher = [await lage(erste), await lage(zweite)];
        for (const [i, l] of nachher.entries()) pruefeSpins(l, spins, `tab ${i + 1} after the reload`);
        assert.equal(nachher.filter(haelt).length, 1, `one holder after the reload: ${nachher.map(kurz).join("; ")}`);
      });
    });
  }

  test("with Web Locks: the holding tab closed, the other takes over by itself", async () => {
    await mitKontext({}, async ({ neueSeite }) => {
      const erste = await neueSeite();
      const zweite = await neueSeite();
      await tippe(erste, [1, 2]);
      await erste.close();
      await warteAuf(zweite, haelt, "the remaining tab holds the permanence");
      await tippe(zweite, [3]);
      await zweite.reload();
      await bereit(zweite);
      pruefeSpins(await lage(zweite), [1, 2, 3], "after the reload");
    });
  });

  // A holder that does not answer loses the permanence all the same. With
  // Web Locks it knows at once and takes no more taps; without them it
  // cannot know, and its next tap is refused by the store, said to be
  // missing, and the tab shows what is stored. Either way the stored
  // permanence is the new holder's, with none of the deaf tab's late taps.
  for (const { name, vorher, uebernimm } of [
    { name: "with Web Locks", vorher: undefined, uebernimm: (seite) => seite.click("#Weiterfuehren") },
    { name: "without Web Locks", vorher: OHNE_LOCKS, uebernimm: async () => {} },
  ]) {
    test(`${name}: a holding tab that hears nothing from the others loses no spin and adds none`, async () => {
      await mitKontext({ vorher }, async ({ neueSeite }) => {
        const taub = await neueSeite({ eigenesSkript: TAUB });
        await tippe(taub, [1, 2]);
        const zweite = await neueSeite();
        await uebernimm(zweite);
        await bereit(zweite);
        await warteAuf(zweite, haelt, "the second tab holds the permanence");
        await tippe(zweite, [3]);

        if ((await lage(taub)).gesperrt.length === 0) {
          await tippe(taub, [30]);
          const l = await warteAuf(taub, (l) => l.hinweise.some((h) => /fehlen ihr/.test(h)),
                                   "the deaf tab says that its spin is missing");
          pruefeSpins(l, [1, 2, 3], "the deaf tab, showing what is stored");
        }
        await warteAuf(taub, zeigtNur, "the deaf tab shows the permanence only");

        // It takes the permanence back on request (no answer reaches it: it
        // waits a second for one), with the spins the other tab entered.
        await taub.click("#Weiterfuehren");
        await bereit(taub);
        await warteAuf(taub, haelt, "the deaf tab, having taken over");
        await warteAuf(zweite, zeigtNur, "the second tab, the permanence taken from it");
        await tippe(taub, [31]);
        await zweite.reload();
        await bereit(zweite);
        pruefeSpins(await lage(zweite), [1, 2, 3, 31], "the second tab reloaded");
      });
    });
  }

  test("without a store the spins go along with the permanence from tab to tab", async () => {
    await mitKontext({ vorher: SPEICHER_GESPERRT }, async ({ neueSeite }) => {
      const erste = await neueSeite();
      await tippe(erste, [8, 9]);
      const zweite = await neueSeite();
      const spins = [8, 9];
      await warteAuf(zweite, (l) => l.coups === "2", "the second tab shows the first tab's spins");
      await tippe(erste, [10]);
      spins.push(10);
      await warteAuf(zweite, (l) => l.coups === "3", "the second tab follows");
      await zweite.click("#Weiterfuehren");
      await bereit(zweite);
      await tippe(zweite, [11]);
      spins.push(11);
      await warteAuf(erste, (l) => l.coups === "4", "the first tab follows the second");
      pruefeRollen(await lage(zweite), await lage(erste), "after taking over");
      pruefeSpins(await lage(zweite), spins, "the second tab");
      pruefeSpins(await lage(erste), spins, "the first tab");
    });
  });

  test("360 × 740: the tab that shows the permanence says so on its first screen", async () => {
    await mitKontext({ breite: 360, hoehe: 740, touch: true }, async ({ neueSeite }) => {
      await neueSeite();
      const zweite = await neueSeite();
      await zweite.screenshot({ path: bild("permanenz-anderswo-360x740.png") });
      console.log(`screenshot: ${bild("permanenz-anderswo-360x740.png")}`);
      assert.deepEqual(await nichtImBlick(zweite, ["#Hinweise > p", "#Weiterfuehren"]), [], "off the first screen");
      assert.equal(await zweite.evaluate(() => document.documentElement.scrollWidth > innerWidth), false,
                   "the page scrolls sideways");
    });
  });
});

// Which of the elements do not stand wholly on the screen at the top of the
// page, with their boxes.
const nichtImBlick = (seite, selektoren) => seite.evaluate((selektoren) => {
  scrollTo(0, 0);
  const draussen = [];
  for (const s of selektoren) {
    const el = document.querySelector(s);
    const r = el?.getBoundingClientRect();
    if (!r || !el.checkVisibility() || r.top < 0 || r.left < 0 || r.bottom > innerHeight ||
        r.right > document.documentElement.clientWidth) {
      draussen.push(r ? `${s} ${Math.round(r.left)},${Math.round(r.top)} ${Math.round(r.width)}×${Math.round(r.height)}` : `${s} missing`);
    }
  }
  return draussen;
}, selektoren);

// ---------------------------------------------------------------------------

describe("several permanences", () => {
  // Waits for the view to show the permanence named name, then checks its
  // spins against the tool and its verdict's count.
  async function pruefePermanenz(seite, name, spins, was) {
    const l = await warteAuf(seite, (l) => l.gezeigt === name && l.coups === String(spins.length), `${was}: ${name}`);
    pruefeSpins(l, spins, `${was}: ${name}`);
    assert.match(l.urteil, spins.length ? new RegExp(`^Nach ${spins.length} Coups`) : /^Noch keine Coups/, `${was}: ${name}'s verdict`);
    return l;
  }
  async function zeige(seite, name) {
    await seite.selectOption("#Permanenzen", { label: name });
    await bereit(seite);
  }

  test("two tabs hold two permanences, each with its own spins and verdict; the list follows; a reload keeps both", async () => {
    await mitKontext({}, async ({ neueSeite }) => {
      const erste = await neueSeite();
      await tippe(erste, [1, 2, 3]);
      const zweite = await neueSeite();
      assert.ok(zeigtNur(await lage(zweite)), "the second tab first shows the same permanence");
      await zweite.click("#Neu");
      await bereit(zweite);
      await tippe(zweite, [4, 5]);
      await tippe(erste, [6]);
      const [l1, l2] = [await lage(erste), await lage(zweite)];
      assert.ok(haelt(l1) && haelt(l2), `both tabs hold theirs: ${kurz(l1)}; ${kurz(l2)}`);
      await pruefePermanenz(erste, "Permanenz", [1, 2, 3, 6], "the first tab");
      await pruefePermanenz(zweite, "Permanenz 2", [4, 5], "the second tab");
      await warteAuf(erste, (l) => l.liste.join() === "Permanenz,Permanenz 2", "the first tab's list");

      for (const seite of [erste, zweite]) {
        await seite.reload();
        await bereit(seite);
      }
      await pruefePermanenz(erste, "Permanenz", [1, 2, 3, 6], "the first tab after a reload");
      await pruefePermanenz(zweite, "Permanenz 2", [4, 5], "the second tab after a reload");
      assert.ok(haelt(await lage(erste)) && haelt(await lage(zweite)), "both hold theirs after a reload");

      // The same permanence in both: one holds it, the other shows it.
      await zeige(zweite, "Permanenz");
      pruefeRollen(await lage(erste), await lage(zweite), "both on Permanenz");
      await pruefePermanenz(zweite, "Permanenz", [1, 2, 3, 6], "the second tab on Permanenz");

      // Deleted where it is held: the tab that showed it goes on to the
      // other one, whose spins are whole; one tab holds that.
      await erste.click("#Loeschen");
      await erste.click("#LoeschenJa");
      await bereit(erste);
      for (const [seite, was] of [[erste, "the tab that deleted"], [zweite, "the tab that showed the deleted one"]]) {
        const l = await pruefePermanenz(seite, "Permanenz 2", [4, 5], `${was}`);
        assert.deepEqual(l.liste, ["Permanenz 2"], `${was}: the list`);
      }
      const beide = [await lage(erste), await lage(zweite)];
      assert.equal(beide.filter(haelt).length, 1, `one holder of Permanenz 2: ${beide.map(kurz).join("; ")}`);
    });
  });

  test("Neu, a pasted text and an opened file each make a permanence; rename, switch and delete lose none of the others", async () => {
    const datei = join(ordner, "Tisch 6.txt");
    writeFileSync(datei, "13 14\n15\n");
    await mitKontext({}, async ({ neueSeite }) => {
      const seite = await neueSeite();
      const erwartet = new Map();
      await tippe(seite, [7, 8]);
      erwartet.set("Permanenz", [7, 8]);
      await seite.click("#Neu");
      await bereit(seite);
      await tippe(seite, [9]);
      erwartet.set("Permanenz 2", [9]);
      await seite.fill("#Eingabe", "10 11 12");
      await seite.click("#Auswerten");
      await bereit(seite);
      const eingabe = (await lage(seite)).gezeigt;
      assert.match(eingabe, /^Eingabe \d\d\.\d\d\.\d{4}, \d\d:\d\d$/, "a pasted text's permanence");
      erwartet.set(eingabe, [10, 11, 12]);
      await seite.setInputFiles("#Datei", datei);
      await bereit(seite);
      erwartet.set("Tisch 6", [13, 14, 15]);
      await pruefePermanenz(seite, "Tisch 6", [13, 14, 15], "an opened file");
      // A faulty text makes none and leaves the one shown as it is.
      await seite.fill("#Eingabe", "10 37");
      await seite.click("#Auswerten");
      await bereit(seite);
      const falsch = await pruefePermanenz(seite, "Tisch 6", [13, 14, 15], "after a faulty text");
      assert.notEqual(falsch.meldung, "", "the message of the faulty text");
      assert.equal(falsch.liste.length, 4, `no permanence from a faulty text: ${falsch.liste}`);

      await zeige(seite, "Permanenz 2");
      await seite.keyboard.press("Alt+U");
      await seite.fill("#Name", "Tisch 5");
      await seite.keyboard.press("Enter");
      await bereit(seite);
      // Renamed in its place: the list keeps the order the permanences were made in.
      const umbenannt = [...erwartet].map(([n, spins]) => [n === "Permanenz 2" ? "Tisch 5" : n, spins]);
      erwartet.clear();
      for (const [n, spins] of umbenannt) erwartet.set(n, spins);
      await pruefePermanenz(seite, "Tisch 5", [9], "renamed");

      // Deleting asks; called off, nothing goes.
      await zeige(seite, eingabe);
      await seite.click("#Loeschen");
      assert.match(await seite.textContent("#LoeschText"), new RegExp(`„${eingabe}“`), "the question names the permanence");
      await seite.click("#LoeschFrage button[value=nein]");
      await bereit(seite);
      await pruefePermanenz(seite, eingabe, [10, 11, 12], "deleting called off");
      // From the keyboard: Alt+L, and Alt+L again to confirm.
      await seite.keyboard.press("Alt+L");
      assert.equal(await seite.evaluate(() => document.getElementById("LoeschFrage").open), true, "Alt+L asks");
      await seite.keyboard.press("Alt+L");
      await bereit(seite);
      erwartet.delete(eingabe);
      assert.deepEqual((await lage(seite)).liste, [...erwartet.keys()], "the list after deleting");

      await seite.reload();
      await bereit(seite);
      assert.deepEqual((await lage(seite)).liste, [...erwartet.keys()], "the list after a reload");
      for (const [name, spins] of erwartet) {
        await zeige(seite, name);
        await pruefePermanenz(seite, name, spins, "after a reload");
      }
      // Saved under its name, in the tool's format.
      await zeige(seite, "Tisch 5");
      const [download] = await Promise.all([seite.waitForEvent("download"), seite.click("#Speichern")]);
      assert.equal(download.suggestedFilename(), "Tisch 5.txt", "the saved file's name");
      const gespeichert = join(ordner, `gespeichert-${++nummer}.txt`);
      await download.saveAs(gespeichert);
      assert.deepEqual(toolZeilenAus(gespeichert), toolZeilen([9]), "the saved file");
    });
  });
});

// ---------------------------------------------------------------------------

describe("before the module is there", () => {
  const text = "12 35 3 26 0 32\n";
  const spins = [12, 35, 3, 26, 0, 32];
  const datei = join(ordner, "Tisch 4.txt");
  writeFileSync(datei, text);

  for (const [weg, gib, erwartet] of [
    ["Auswerten", async (seite) => {
      await seite.fill("#Eingabe", text);
      await seite.click("#Auswerten");
    }, () => toolZeilen(spins)],
    ["Datei öffnen", (seite) => seite.setInputFiles("#Datei", datei), () => toolZeilenAus(datei)],
  ]) {
    test(`${weg} while the module loads: the view says it waits, then shows the spins`, async () => {
      await mitKontext({}, async ({ kontext, neueSeite }) => {
        const freigeben = await halteModulZurueck(kontext);
        const seite = await neueSeite({ warten: false });
        await gib(seite);
        const wartend = await lage(seite, true);
        assert.match(wartend.stand, /wird noch geladen/, `#Einlesestand while the module loads: ${kurz(wartend)}`);
        assert.equal(await seite.isVisible("#Einlesestand"), true, "#Einlesestand hidden");
        assert.equal(await seite.getAttribute("#Einlesestand", "role"), "status", "#Einlesestand's role");
        freigeben();
        await bereit(seite);
        const l = await lage(seite);
        assert.equal(l.stand, "", `#Einlesestand once read: ${kurz(l)}`);
        assert.equal(l.meldung, "");
        assert.equal(l.coups, String(spins.length));
        assert.deepEqual(l.zeilen, erwartet(), "the rows once read");
      });
    });
  }

  // Auswerten in a new tab while its module is held back (dann: what becomes
  // of the request), then the module let through: the tab, and how it
  // stands once ready.
  async function auswertenWaehrendModulLaedt(kontext, neueSeite, dann) {
    const freigeben = await halteModulZurueck(kontext, dann);
    const seite = await neueSeite({ warten: false });
    await seite.fill("#Eingabe", text);
    await seite.click("#Auswerten");
    freigeben();
    await bereit(seite);
    return { seite, l: await lage(seite) };
  }

  test("Auswerten while the module loads, in a tab where another holds the permanence: the text becomes one of its own", async () => {
    await mitKontext({}, async ({ kontext, neueSeite }) => {
      const halter = await neueSeite();
      await tippe(halter, [2]);
      const { l } = await auswertenWaehrendModulLaedt(kontext, neueSeite);
      assert.equal(l.stand, "", `#Einlesestand: ${kurz(l)}`);
      assert.ok(haelt(l), `the tab that read the text holds its permanence: ${kurz(l)}`);
      assert.match(l.gezeigt, /^Eingabe \d\d\.\d\d\.\d{4}, \d\d:\d\d$/, "its name");
      pruefeSpins(l, spins, "the tab that read the text");
      const h = await warteAuf(halter, (l) => l.liste.length === 2, "the holding tab's list");
      assert.ok(haelt(h), `the holding tab still holds its permanence: ${kurz(h)}`);
      pruefeSpins(h, [2], "the holding tab");
    });
  });

  test("a module that does not load: the view says so, the text is not read, a button reloads", async () => {
    await mitKontext({}, async ({ kontext, neueSeite }) => {
      const { seite, l } = await auswertenWaehrendModulLaedt(kontext, neueSeite,
                                                             (route) => route.abort("connectionrefused"));
      assert.match(l.stand, /Nicht ausgewertet/, `#Einlesestand: ${kurz(l)}`);
      assert.ok(l.hinweise.some((h) => /ließ sich nicht laden/.test(h)), `the notice: ${kurz(l)}`);
      assert.equal(await seite.isVisible("#NeuLaden"), true, "#NeuLaden hidden");
      await kontext.unroute(/permanenz\.wasm/);
      await Promise.all([seite.waitForEvent("load"), seite.click("#NeuLaden")]);
      await bereit(seite);
      assert.deepEqual((await lage(seite)).hinweise, [], "the notices after reloading");
    });
  });
});

// ---------------------------------------------------------------------------

describe("a store that is refused or full", () => {
  for (const [fall, vorher] of [["refused at once", SPEICHER_GESPERRT], ["refused by an error event", SPEICHER_FEHLT_SPAETER]]) {
    test(`${fall}: the view says so on its first screen and works in memory; Speichern saves the spins`, async () => {
      await mitKontext({ vorher, breite: 360, hoehe: 740, touch: true }, async ({ neueSeite }) => {
        const seite = await neueSeite();
        const vorne = await lage(seite);
        assert.ok(vorne.hinweise.some((h) => /speichert die Coups nicht/.test(h) && /Speichern/.test(h)),
                  `the notice: ${kurz(vorne)}`);
        assert.deepEqual(await nichtImBlick(seite, ["#Hinweise > p"]), [], "off the first screen");
        assert.equal(await seite.evaluate(() => document.querySelector("#Hinweise > p").closest("[role=status], [role=alert], [aria-live]")?.id),
                     "Hinweise", "the notice in a live region");
        if (vorher === SPEICHER_GESPERRT) {
          await seite.screenshot({ path: bild("permanenz-kein-speicher-360x740.png") });
          console.log(`screenshot: ${bild("permanenz-kein-speicher-360x740.png")}`);
        }

        const spins = [7, 28, 12, 35];
        for (const z of spins) await seite.tap(`#Zahl${z}`);
        await bereit(seite);
        pruefeSpins(await lage(seite), spins, "tapped");
        const [download] = await Promise.all([seite.waitForEvent("download"), seite.click("#Speichern")]);
        const gespeichert = join(ordner, `gespeichert-${++nummer}.txt`);
        await download.saveAs(gespeichert);
        assert.deepEqual(toolZeilenAus(gespeichert), toolZeilen(spins), "the saved file");
        assert.ok((await lage(seite)).hinweise.length > 0, "the notice after tapping");
      });
    });
  }

  test("full: the permanence with spins the store has not taken stays shown; once it takes them, the switch loses none", async () => {
    await mitKontext({ vorher: SPEICHER_VOLL }, async ({ neueSeite }) => {
      const seite = await neueSeite();
      await seite.click("#Neu");
      await bereit(seite);
      await seite.selectOption("#Permanenzen", { label: "Permanenz" });
      await bereit(seite);
      await tippe(seite, [1, 2]);
      await seite.evaluate(() => (window.speicherVoll = true));
      await tippe(seite, [3]);
      await seite.selectOption("#Permanenzen", { label: "Permanenz 2" });
      await bereit(seite);
      const l = await lage(seite);
      assert.equal(l.gezeigt, "Permanenz", `the permanence shown: ${kurz(l)}`);
      assert.match(l.meldung, /nicht speichern/, "the message");
      pruefeSpins(l, [1, 2, 3], "the permanence kept shown");

      await seite.evaluate(() => (window.speicherVoll = false));
      await seite.selectOption("#Permanenzen", { label: "Permanenz 2" });
      await bereit(seite);
      assert.equal((await lage(seite)).gezeigt, "Permanenz 2", "switched once stored");
      await seite.reload();
      await bereit(seite);
      await seite.selectOption("#Permanenzen", { label: "Permanenz" });
      await bereit(seite);
      pruefeSpins(await lage(seite), [1, 2, 3], "after a reload");
    });
  });

  // The store keeps spins in pieces of 16 384; the spins it could not take
  // reach across the end of the first piece, and the write that finally
  // succeeds must rewrite that piece too.
  test("full across a piece's end: the view says so, keeps every spin, and stores them all once it can", async () => {
    await mitKontext({ vorher: SPEICHER_VOLL }, async ({ neueSeite }) => {
      const spins = Array.from(spinsAus(16382, 24));
      const datei = join(ordner, "lang.txt");
      writeFileSync(datei, spins.join("\n") + "\n");
      const seite = await neueSeite();
      await seite.setInputFiles("#Datei", datei);
      await tippe(seite, [4]);
      spins.push(4);
      assert.deepEqual((await lage(seite)).hinweise, [], "notices while the store takes the spins");
      await seite.evaluate(() => (window.speicherVoll = true));
      await tippe(seite, [5, 6, 7]);
      spins.push(5, 6, 7);
      const voll = await lage(seite);
      assert.ok(voll.hinweise.some((h) => /nicht speichern/.test(h)), `the notice: ${kurz(voll)}`);
      pruefeSpins(voll, spins, "while full");
      assert.equal(await seite.isEnabled("#Speichern"), true, "#Speichern while full");

      // A second tab shows them all: the store has some, the holder the rest.
      const zweite = await neueSeite();
      await warteAuf(zweite, (l) => l.coups === String(spins.length), "a second tab");
      pruefeSpins(await lage(zweite), spins, "a second tab");
      await zweite.close();

      await seite.evaluate(() => (window.speicherVoll = false));
      await tippe(seite, [9]);
      spins.push(9);
      assert.deepEqual((await lage(seite)).hinweise, [], "notices once the store takes spins again");
      await seite.reload();
      await bereit(seite);
      pruefeSpins(await lage(seite), spins, "after a reload");
    });
  });
});

// ---------------------------------------------------------------------------

describe("changes of croupier", () => {
  // What the tool reads for the words, W among them: its --wheel rows, in
  // which the throw's rows change with a change of croupier.
  function toolRad(woerter) {
    const datei = join(ordner, `Eingabe-${++nummer}`);
    writeFileSync(datei, woerter.join("\n") + "\n");
    const r = spawnSync(TOOL, ["--permanence", datei, "--wheel", "--format", "tsv", "--decimal-separator", ","], { encoding: "utf8" });
    assert.equal(r.status, 0, `${TOOL} ${datei}: ${r.stderr}`);
    return r.stdout;
  }
  // The tool's --wheel on the file the page saves.
  async function gespeichertesRad(seite) {
    const [download] = await Promise.all([seite.waitForEvent("download"), seite.click("#Speichern")]);
    const datei = join(ordner, `gespeichert-${++nummer}.txt`);
    await download.saveAs(datei);
    return { text: readFileSync(datei, "utf8"), rad: toolRad(readFileSync(datei, "utf8").trimEnd().split("\n")) };
  }

  for (const { name, vorher } of [{ name: "with the store", vorher: undefined }, { name: "without a store", vorher: SPEICHER_GESPERRT }]) {
    test(`${name}: a change tapped in one tab shows in the other, goes with taking over and back, and is saved`, async () => {
      await mitKontext({ vorher }, async ({ neueSeite }) => {
        const erste = await neueSeite();
        await tippe(erste, [1, 2, "W", 3]);
        const zweite = await neueSeite();
        const l = await warteAuf(zweite, (l) => l.coups === "3" && l.wechsel !== "", "the second tab shows the change");
        assert.equal(l.wechsel, "Croupierwechsel: 1, zuletzt nach Coup 2.");
        pruefeSpins(l, [1, 2, 3], "the second tab");
        // Taken over: Zurück takes the spin, then the change, and the first
        // tab follows.
        await zweite.click("#Weiterfuehren");
        await bereit(zweite);
        await tippe(zweite, ["W"]);
        await warteAuf(erste, (l) => l.wechsel === "Croupierwechsel: 2, zuletzt nach Coup 3.", "the first tab follows a change");
        for (const wechsel of ["Croupierwechsel: 1, zuletzt nach Coup 2.", "Croupierwechsel: 1, zuletzt nach Coup 2.", ""]) {
          await zweite.click("#Zurueck");
          await bereit(zweite);
          assert.equal((await lage(zweite)).wechsel, wechsel, "the tab that took over");
        }
        await warteAuf(erste, (l) => l.coups === "2" && l.wechsel === "", "the first tab follows the change taken back");
        await tippe(zweite, ["W", 4]);
        const soll = ["1", "2", "W", "4"];
        await warteAuf(erste, (l) => l.coups === "3" && l.wechsel === "Croupierwechsel: 1, zuletzt nach Coup 2.", "the first tab follows");
        const { text, rad } = await gespeichertesRad(zweite);
        assert.equal(text, soll.join("\n") + "\n", "the saved text");
        assert.equal(rad, toolRad(soll), "the tool's --wheel on the saved file");
        assert.notEqual(rad, toolRad(["1", "2", "4"]), "the change counts in the tool's --wheel");
        if (vorher) return;
        // A reload of both: kept in the store.
        for (const seite of [erste, zweite]) {
          await seite.reload();
          await bereit(seite);
          const r = await lage(seite);
          assert.equal(r.wechsel, "Croupierwechsel: 1, zuletzt nach Coup 2.", "after a reload");
          pruefeSpins(r, [1, 2, 4], "after a reload");
        }
        assert.equal((await gespeichertesRad(await neueSeite())).text, soll.join("\n") + "\n", "a new tab saves the change");
      });
    });
  }

  // The version before kept no changes in a permanence's record: such a
  // record reads as spins without any, and takes changes from then on.
  test("a permanence stored by the version before, without changes, reads back whole and keeps the next change", async () => {
    await mitKontext({}, async ({ neueSeite }) => {
      const seite = await neueSeite();
      await tippe(seite, [7, 8, 9]);
      const alt = await seite.evaluate(() => new Promise((fertig, fehler) => {
        const a = indexedDB.open("kessomat-permanenzen");
        a.onerror = () => fehler(a.error);
        a.onsuccess = () => {
          const t = a.result.transaction("permanenzen", "readwrite");
          const liste = t.objectStore("permanenzen");
          const alle = liste.getAll();
          alle.onsuccess = () => {
            for (const e of alle.result) {
              delete e.wechsel;
              liste.put(e);
            }
          };
          t.oncomplete = () => {
            a.result.close();
            fertig(alle.result.map((e) => Object.keys(e).sort().join(" ")));
          };
        };
      }));
      assert.deepEqual(alt, ["angelegt besitzer coups id name quelle"], "the record as the version before wrote it");
      await seite.reload();
      await bereit(seite);
      let l = await lage(seite);
      pruefeSpins(l, [7, 8, 9], "the old record");
      assert.equal(l.wechsel, "", "no change in the old record");
      await tippe(seite, ["W", 10]);
      await seite.reload();
      await bereit(seite);
      l = await lage(seite);
      pruefeSpins(l, [7, 8, 9, 10], "after a change and a reload");
      assert.equal(l.wechsel, "Croupierwechsel: 1, zuletzt nach Coup 3.");
    });
  });
});
