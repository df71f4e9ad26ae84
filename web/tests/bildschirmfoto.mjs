// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// The README's picture of the page on a phone: 360 CSS pixels wide at two
// device pixels each, "Kol./Dutzend" with 37 coups calculated by touch, the
// whole page at once (on a screen as tall as the page).
//
//     node web/tests/bildschirmfoto.mjs docs/web-telefon.png
import { siteOderUeberspringen, starteChromium, starteServer } from "./umgebung.mjs";

siteOderUeberspringen();
const ziel = process.argv[2] ?? "web-telefon.png";
const { server, url } = await starteServer();
const browser = await starteChromium();
try {
  const kontext = await browser.newContext({
    locale: "de-DE", viewport: { width: 360, height: 640 }, deviceScaleFactor: 2,
    hasTouch: true, isMobile: true, serviceWorkers: "block",
  });
  const seite = await kontext.newPage();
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
} finally {
  await browser.close();
  server.close();
}
