// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// Both views through axe-core, as phones with touch and as a screen with a
// mouse: no rule of WCAG 2.2 (A and AA) or of axe's best practice broken,
// with the calculator's result and the permanence's table shown.
import { after, before, test as nodeTest } from "node:test";
import assert from "node:assert/strict";
import { createRequire } from "node:module";
import { readFileSync } from "node:fs";

import { browserFuerTests, siteOderUeberspringen } from "./umgebung.mjs";

siteOderUeberspringen();

const offen = browserFuerTests({ before, after, test: nodeTest });
const AXE = readFileSync(createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf8");

const AUFBAUTEN = [
  { name: "phone 320 × 568 by touch", breite: 320, hoehe: 568, touch: true },
  { name: "phone 360 × 740 by touch", breite: 360, hoehe: 740, touch: true },
  { name: "1280 × 800 with a mouse", breite: 1280, hoehe: 800, touch: false },
];

// A view's violations, each with its rule, its impact and the elements that
// break it (selector and axe's account of why), for the failure's message.
async function pruefe(seite) {
  await seite.addScriptTag({ content: AXE });
  return seite.evaluate(async () => {
    const { violations } = await window.axe.run(document, {
      runOnly: { type: "tag", values: ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22aa", "best-practice"] },
    });
    return violations.map((v) => ({
      regel: v.id, gewicht: v.impact, hilfe: v.help,
      stellen: v.nodes.map((n) => ({ ziel: n.target.join(" "), warum: n.failureSummary })),
    }));
  });
}
const bericht = (verstoesse) => JSON.stringify(verstoesse, null, 2);

for (const aufbau of AUFBAUTEN) {
  offen.test(`${aufbau.name}: the calculator with its result, then the permanence view with its table, break no rule`, async () => {
    const { kontext, seite, fehler } = await offen.oeffne(aufbau);
    try {
      await seite.evaluate(() => window.Kessomat.bereit);
      await seite.locator('#rg1 input[value="6"]').check();
      await seite.fill("#Edit1", "3700");
      await seite.click("#BBerechnen");
      await seite.waitForFunction(() => document.getElementById("Panel3").textContent !== "");
      const rechner = await pruefe(seite);

      await seite.click("#ZurPermanenz");
      await seite.fill("#Eingabe", "17 5 0 32 17 36 1 2 3 17 ".repeat(30));
      await seite.click("#Auswerten");
      await seite.waitForFunction(() => document.getElementById("AnzahlCoups").textContent === "300");
      // The rows are written a few dozen a frame: every one of them, so that
      // axe sees the table the user has once the view is still.
      await seite.waitForFunction(() => {
        const zeilen = [...document.querySelectorAll("#Auswertung tbody tr")];
        return zeilen.length === 159 && zeilen.every((z) => z.cells[0]?.textContent.trim() !== ""
          && [...z.querySelectorAll("th")].every((th) => th.textContent.trim() !== ""));
      });
      const permanenz = await pruefe(seite);

      assert.deepEqual(fehler, []);
      assert.equal(rechner.length + permanenz.length, 0,
        `calculator: ${bericht(rechner)}\npermanence view: ${bericht(permanenz)}`);
    } finally {
      await kontext.close();
    }
  }, 180000);
}
