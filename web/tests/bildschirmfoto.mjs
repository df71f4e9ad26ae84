// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// The pictures of the page on a phone in docs/, 360 CSS pixels wide at two
// device pixels each: the calculator with "Kol./Dutzend" and 37 coups
// calculated by touch, the whole page at once (on a screen as tall as the
// page); and, where a second file is named, the permanence view with the
// example permanence opened and three spins tapped, as its first screen
// shows it (740 pixels high): the pad and the wheel's verdict.
//
//     node web/tests/bildschirmfoto.mjs docs/web-telefon.png [docs/permanenz-telefon.png]
import { siteOderUeberspringen, starteChromium, starteServer } from "./umgebung.mjs";

siteOderUeberspringen();
const [ziel = "web-telefon.png", zielPermanenz] = process.argv.slice(2);
const BEISPIEL = new URL("../../docs/permanenz-beispiel.txt", import.meta.url).pathname;
const { server, url } = await starteServer();
const browser = await starteChromium();

async function telefon(hoehe) {
  const kontext = await browser.newContext({
    locale: "de-DE", viewport: { width: 360, height: hoehe }, deviceScaleFactor: 2,
    hasTouch: true, isMobile: true, serviceWorkers: "block",
  });
  return kontext.newPage();
}

async function rechner() {
  const seite = await telefon(640);
  await seite.goto(url);
  await seite.evaluate(() => window.Kessomat.bereit);
  await seite.tap("#rg1 .wahl:nth-of-type(2)");
  await seite.tap("#Edit1");
  await seite.keyboard.type("37");
  await seite.tap("#BBerechnen");
  await seite.waitForFunction(() => document.getElementById("Panel9").textContent !== "");
  await seite.tap("#Edit1");
  const hoehe = await seite.evaluate(() => document.documentElement.scrollHeight);
  await seite.setViewportSize({ width: 360, height: hoehe });
  await seite.screenshot({ path: ziel });
  console.log(`written: ${ziel}`);
}

async function permanenz() {
  const seite = await telefon(740);
  await seite.goto(url + "#permanenz");
  await seite.evaluate(() => window.KessomatPermanenz.bereit);
  await seite.setInputFiles("#Datei", BEISPIEL);
  await seite.evaluate(() => window.KessomatPermanenz.ruhig());
  for (const zahl of [14, 13, 32]) await seite.tap(`#Zahl${zahl}`);
  await seite.evaluate(() => window.KessomatPermanenz.ruhig());
  await seite.evaluate(() => scrollTo(0, 0));
  await seite.screenshot({ path: zielPermanenz });
  console.log(`written: ${zielPermanenz}`);
}

try {
  await rechner();
  if (zielPermanenz) await permanenz();
} finally {
  await browser.close();
  server.close();
}
