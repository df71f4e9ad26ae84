// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// "Neben dem Spiel" in a real, headed Chromium on an X server of the
// test's own (Xvfb, with the openbox window manager, as the real-window
// tests run): the window opens above the others with the pad, the count and
// the verdict; a tap there, of a number or of the change of croupier, is
// the view's, shown in the page, stored, and the same as the tool's;
// closing it brings the pad back. Where the browser
// has no such window, there is no button.
//
// The test ends exactly what it started: each of Xvfb and openbox runs in a
// process group of its own (and dies with the test's process), ended by
// that group. When a check fails, the message carries what the test saw:
// the windows the window manager manages and the X server's and openbox's
// output.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { spawn, spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

import { bild, CHROMIUM, siteOderUeberspringen, starteServer } from "./umgebung.mjs";

siteOderUeberspringen();
for (const programm of ["Xvfb", "openbox", "xprop", "import"]) {
  if (spawnSync("sh", ["-c", `command -v ${programm}`]).status !== 0) {
    console.log(`skipped: ${programm} is missing`);
    process.exit(77);
  }
}

const TOOL = process.env.KESSOMAT_TABLE ?? new URL("../../build/tabelle/kessomat-table", import.meta.url).pathname;
const ordner = mkdtempSync(join(tmpdir(), "kessomat-neben-"));
const prozesse = [];   // { name, kind, log }: what the test started
let anzeige = "";
let server;
let adresse;
let browser;

// A program in a process group of its own, ended with the test's process
// should that die first; its output in a log.
function starte(name, argumente, env, weitere = {}) {
  const log = join(ordner, `${name}.log`);
  writeFileSync(log, "");
  const kind = spawn("setpriv", ["--pdeathsig", "TERM", "--", ...argumente],
                     { env, detached: true, stdio: ["ignore", "ignore", "ignore"], ...weitere });
  const eintrag = { name, kind, log };
  prozesse.push(eintrag);
  return eintrag;
}

const xprop = (...a) => spawnSync("xprop", ["-display", anzeige, ...a], { encoding: "utf8" }).stdout ?? "";

// The windows openbox manages: id, title, state.
function fenster() {
  const liste = /_NET_CLIENT_LIST\(WINDOW\): window id # (.*)/.exec(xprop("-root", "_NET_CLIENT_LIST"))?.[1] ?? "";
  return liste.split(", ").filter(Boolean).map((id) => ({
    id,
    titel: /= "(.*)"/.exec(xprop("-id", id, "_NET_WM_NAME"))?.[1] ?? "",
    zustand: xprop("-id", id, "_NET_WM_STATE").split("=")[1]?.trim() ?? "",
  }));
}

function bericht() {
  const teile = [`windows: ${JSON.stringify(fenster(), null, 1)}`];
  for (const p of prozesse) {
    const text = readFileSync(p.log, "utf8");
    teile.push(`--- ${p.name} (pid ${p.kind.pid}, exit ${p.kind.exitCode ?? "running"}) ---\n${text.slice(-4000) || "(nothing)"}`);
  }
  return teile.join("\n");
}

async function warte(bedingung, was, zeit = 20000) {
  const ende = Date.now() + zeit;
  let wert;
  while (!(wert = await bedingung())) {
    if (Date.now() > ende) assert.fail(`${was}: not within ${zeit} ms\n${bericht()}`);
    await new Promise((f) => setTimeout(f, 100));
  }
  return wert;
}

before(async () => {
  const env = { ...process.env, HOME: ordner, XDG_RUNTIME_DIR: ordner };
  delete env.WAYLAND_DISPLAY;
  // Xvfb names its display on a pipe (fd 3) once it takes connections.
  const x = spawn("setpriv", ["--pdeathsig", "TERM", "--", "Xvfb", "-displayfd", "3", "-screen", "0", "1280x800x24",
                              "-nolisten", "tcp", "-noreset"], { env, detached: true, stdio: ["ignore", "ignore", "pipe", "pipe"] });
  prozesse.push({ name: "Xvfb", kind: x, log: join(ordner, "Xvfb.log") });
  writeFileSync(join(ordner, "Xvfb.log"), "");
  x.stderr.on("data", (d) => writeFileSync(join(ordner, "Xvfb.log"), d, { flag: "a" }));
  anzeige = ":" + await new Promise((fertig, fehler) => {
    let s = "";
    x.stdio[3].on("data", (d) => {
      s += d;
      if (s.includes("\n")) fertig(s.trim());
    });
    x.on("exit", (code) => fehler(new Error(`Xvfb ended with ${code}: ${readFileSync(join(ordner, "Xvfb.log"), "utf8")}`)));
  });
  env.DISPLAY = anzeige;
  const wm = starte("openbox", ["openbox", "--sm-disable"], env);
  wm.kind.stdio = null;
  await warte(() => xprop("-root", "_NET_SUPPORTING_WM_CHECK").includes("window id"), "openbox manages the screen");
  ({ server, url: adresse } = await starteServer());
  const { chromium } = await import("playwright-core");
  browser = await chromium.launch({
    executablePath: CHROMIUM, headless: false, env,
    args: ["--no-sandbox", "--disable-gpu", "--no-first-run", "--disable-background-networking",
           "--disable-component-update", "--disable-sync", "--window-position=0,0"],
  });
});

after(async () => {
  await browser?.close();
  server?.close();
  for (const { kind } of prozesse.reverse()) {
    if (kind.exitCode !== null || kind.signalCode !== null) continue;
    const ende = new Promise((f) => kind.once("exit", f));
    try {
      process.kill(-kind.pid, "SIGTERM");
    } catch {
      continue;
    }
    await ende;
  }
  rmSync(ordner, { recursive: true, force: true });
});

// The tool's rows for the words, W among them.
function toolZeilen(spins) {
  const datei = join(ordner, "Eingabe");
  writeFileSync(datei, spins.join(" ") + "\n");
  const r = spawnSync(TOOL, ["--permanence", datei, "--format", "tsv", "--decimal-separator", ","], { encoding: "utf8" });
  assert.equal(r.status, 0, `${TOOL}: ${r.stderr}`);
  return r.stdout.replace(/\n$/, "").split("\n").slice(1).map((z) => z.split("\t"));
}

const ruhig = (seite) => seite.evaluate(() => window.KessomatPermanenz.bereit.then(() => window.KessomatPermanenz.ruhig()));
const lage = (seite) => seite.evaluate(() => ({
  coups: document.getElementById("AnzahlCoups").textContent,
  urteil: document.getElementById("Urteil").textContent,
  auffaellig: document.getElementById("Auffaellig").textContent,
  wechsel: document.getElementById("Wechselstand").checkVisibility() ? document.getElementById("Wechselstand").textContent : "",
  tafelHier: document.querySelector("#Permanenz .tafelteil #Tafel") !== null,
  zeilen: [...document.querySelectorAll("#Auswertung tbody tr")].map((tr) => [...tr.cells].map((td) => td.textContent)),
}));
const nebenLage = (neben) => neben.evaluate(() => ({
  titel: document.getElementById("NebenTitel").textContent,
  coups: document.getElementById("AnzahlCoups").textContent,
  urteil: document.getElementById("Urteil").textContent,
  auffaellig: document.getElementById("Auffaellig").textContent,
  wechsel: document.getElementById("Wechselstand").checkVisibility() ? document.getElementById("Wechselstand").textContent : "",
  tasten: document.querySelectorAll("#Tafel button").length,
  wechselTaste: document.querySelector(".tafelknoepfe #Croupierwechsel")?.textContent,
}));

test("Neben dem Spiel: the window stays above, a tap there is the page's and is stored; closed, the pad is back", { timeout: 180000 }, async () => {
  // The windows' own sizes: a viewport set for the context would be laid
  // on the small window too.
  const kontext = await browser.newContext({ locale: "de-DE", viewport: null, serviceWorkers: "block" });
  const fehler = [];
  try {
    const seite = await kontext.newPage();
    seite.on("pageerror", (e) => fehler.push(e.message));
    await seite.goto(adresse + "#permanenz");
    await ruhig(seite);
    assert.equal(await seite.isVisible("#NebenDemSpiel"), true, "#NebenDemSpiel where the browser has the window");
    assert.equal(await seite.textContent("#NebenDemSpiel"), "Neben dem Spiel");

    const [neben] = await Promise.all([kontext.waitForEvent("page"), seite.click("#NebenDemSpiel")]);
    neben.on("pageerror", (e) => fehler.push(`beside the game: ${e.message}`));
    await neben.waitForSelector("#Zahl17");
    assert.equal((await lage(seite)).tafelHier, false, "the pad left the page");
    assert.equal(await seite.isVisible("#TafelHolen"), true, "#TafelHolen where the pad stood");
    const oben = await warte(() => fenster().find((f) => /_NET_WM_STATE_ABOVE/.test(f.zustand) && f.titel !== ""),
                             "a window kept above the others");

    // Taps in the window, a change of croupier among them: the page shows
    // them as the tool's rows, and the window the count, the change and
    // the same verdict.
    const spins = [17, 0, "W", 17];
    for (const z of spins) await neben.click(z === "W" ? "#Croupierwechsel" : `#Zahl${z}`);
    await ruhig(seite);
    const hier = await lage(seite);
    assert.equal(hier.coups, "3", "the page's count after three taps beside the game");
    assert.deepEqual(hier.zeilen, toolZeilen(spins), "the page's rows after taps beside the game");
    assert.equal(hier.wechsel, "Croupierwechsel: 1, zuletzt nach Coup 2.", "the page's change of croupier");
    const dort = await nebenLage(neben);
    assert.deepEqual({ coups: dort.coups, urteil: dort.urteil, auffaellig: dort.auffaellig, wechsel: dort.wechsel, tasten: dort.tasten,
                       wechselTaste: dort.wechselTaste },
                     { coups: "3", urteil: hier.urteil, auffaellig: hier.auffaellig, wechsel: hier.wechsel, tasten: 37,
                       wechselTaste: "Croupierwechsel" }, "the window beside the game");
    assert.match(dort.urteil, /^Nach 3 Coups/, "the verdict beside the game");
    assert.equal(dort.titel, await seite.evaluate(() => document.getElementById("Permanenzen").selectedOptions[0].text),
                 "the window's heading: the permanence's name");

    await neben.screenshot({ path: bild("neben-dem-spiel.png") });
    const bildschirm = bild("neben-dem-spiel-bildschirm.png");
    const r = spawnSync("import", ["-display", anzeige, "-window", "root", bildschirm], { encoding: "utf8" });
    assert.equal(r.status, 0, `import: ${r.stderr}`);
    console.log(`screenshots: ${bild("neben-dem-spiel.png")}, ${bildschirm}; the window above: ${JSON.stringify(oben)}`);

    // Closed: the pad is back in the page and takes taps there.
    await neben.close();
    await warte(async () => (await lage(seite)).tafelHier, "the pad back in the page");
    assert.equal(await seite.isVisible("#TafelHolen"), false, "#TafelHolen once the pad is back");
    await seite.click("#Zahl5");
    await ruhig(seite);
    spins.push(5);
    await seite.reload();
    await ruhig(seite);
    const neu = await lage(seite);
    assert.equal(neu.coups, "4", "after a reload: the taps beside the game were stored");
    assert.deepEqual(neu.zeilen, toolZeilen(spins), "after a reload: the rows");
    assert.equal(neu.wechsel, "Croupierwechsel: 1, zuletzt nach Coup 2.", "after a reload: the change beside the game was stored");
    assert.deepEqual(fehler, [], "exceptions in the pages");
  } finally {
    await kontext.close();
  }
});

test("where the browser has no such window there is no button, and the view works as before", { timeout: 120000 }, async () => {
  const kontext = await browser.newContext({ locale: "de-DE", viewport: { width: 1000, height: 700 }, serviceWorkers: "block" });
  try {
    await kontext.addInitScript(() => {
      delete window.documentPictureInPicture;
      delete Window.prototype.documentPictureInPicture;
    });
    const seite = await kontext.newPage();
    await seite.goto(adresse + "#permanenz");
    await ruhig(seite);
    assert.equal(await seite.evaluate(() => "documentPictureInPicture" in window), false, "the API taken away");
    assert.equal(await seite.isVisible("#NebenDemSpiel"), false, "#NebenDemSpiel without the API");
    await seite.click("#Zahl9");
    await ruhig(seite);
    assert.equal((await lage(seite)).coups, "1", "a tap");
  } finally {
    await kontext.close();
  }
});
