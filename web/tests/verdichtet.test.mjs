// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// The compressed copies beside the site's files, for servers that send
// them instead of the plain file: each one is its plain file, byte for
// byte, once unpacked; every text file and module has both; none is
// without its plain file; and the offline worker's list names no such
// copy, but the packed modules that the worker unpacks itself.
import { test } from "node:test";
import assert from "node:assert/strict";
import { readdirSync, readFileSync } from "node:fs";
import { extname, join, relative } from "node:path";
import { brotliDecompressSync, gunzipSync } from "node:zlib";

import { SITE, siteOderUeberspringen } from "./umgebung.mjs";

siteOderUeberspringen();

const ARTEN = { ".gz": gunzipSync, ".br": brotliDecompressSync };
const dateien = readdirSync(SITE, { withFileTypes: true, recursive: true })
  .filter((e) => e.isFile())
  .map((e) => relative(SITE, join(e.parentPath ?? e.path, e.name)));
const plain = dateien.filter((d) => !(extname(d) in ARTEN));
const verdichtet = dateien.filter((d) => extname(d) in ARTEN);

test("every page, script, style sheet, picture in SVG and module has a .gz and a .br copy", () => {
  const texte = plain.filter((d) => [".html", ".js", ".css", ".wasm", ".svg", ".webmanifest"].includes(extname(d)));
  assert.ok(texte.includes("index.html") && texte.includes("permanenz.wasm"), `the site's files: ${plain.join(", ")}`);
  const fehlen = texte.flatMap((d) => Object.keys(ARTEN).map((a) => d + a)).filter((d) => !verdichtet.includes(d));
  assert.deepEqual(fehlen, [], "compressed copies missing");
});

test("each compressed copy unpacks to its plain file, byte for byte, and none is without one", () => {
  const falsch = [];
  for (const d of verdichtet) {
    const basis = d.slice(0, -extname(d).length);
    if (!plain.includes(basis)) {
      falsch.push(`${d}: no ${basis}`);
      continue;
    }
    const entpackt = ARTEN[extname(d)](readFileSync(join(SITE, d)));
    if (!entpackt.equals(readFileSync(join(SITE, basis)))) {
      falsch.push(`${d}: ${entpackt.length} bytes unpacked, ${basis} has ${readFileSync(join(SITE, basis)).length}`);
    }
  }
  assert.deepEqual(falsch, []);
});

test("each module's packed WebAssembly, which the page unpacks itself, is its module byte for byte", () => {
  for (const modul of ["kessomat.wasm", "permanenz.wasm"]) {
    assert.ok(gunzipSync(readFileSync(join(SITE, `${modul}.gepackt`))).equals(readFileSync(join(SITE, modul))), modul);
  }
});

test("the offline worker's list names the plain files and the packed modules, no .gz or .br copy", () => {
  const liste = Object.keys(JSON.parse(/const DATEIEN = (\{[^}]*\});/.exec(readFileSync(join(SITE, "sw.js"), "utf8"))[1]));
  for (const datei of ["./permanenz.wasm", "./permanenz.wasm.gepackt", "./kessomat.wasm", "./kessomat.wasm.gepackt"]) {
    assert.ok(liste.includes(datei), `${datei} in the worker's list: ${liste.join(", ")}`);
  }
  assert.deepEqual(liste.filter((d) => extname(d) in ARTEN), []);
});
