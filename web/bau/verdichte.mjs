// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// Each text file of the site and the WebAssembly modules also compressed,
// beside the plain file (name.gz, name.br), for a server that sends a file
// compressed when the browser accepts it and a compressed copy is there
// (nginx: gzip_static and brotli_static). Node's own zlib, at its highest
// levels. The service worker keeps the plain files only; Python's
// http.server sends the plain files.
//
//   node verdichte.mjs SITE
import { readdirSync, readFileSync, writeFileSync } from "node:fs";
import { extname, join } from "node:path";
import { brotliCompressSync, constants, gzipSync } from "node:zlib";

const VERDICHTET = [".html", ".js", ".css", ".wasm", ".svg", ".webmanifest"];

function dateien(ordner) {
  return readdirSync(ordner, { withFileTypes: true, recursive: true })
    .filter((e) => e.isFile() && VERDICHTET.includes(extname(e.name)))
    .map((e) => join(e.parentPath ?? e.path, e.name));
}

const [site] = process.argv.slice(2);
if (!site) {
  console.error("usage: node verdichte.mjs SITE");
  process.exit(2);
}
for (const datei of dateien(site)) {
  const inhalt = readFileSync(datei);
  writeFileSync(`${datei}.gz`, gzipSync(inhalt, { level: 9 }));
  writeFileSync(`${datei}.br`, brotliCompressSync(inhalt, {
    params: {
      [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
      [constants.BROTLI_PARAM_SIZE_HINT]: inhalt.length,
      [constants.BROTLI_PARAM_MODE]: extname(datei) === ".wasm" ? constants.BROTLI_MODE_GENERIC : constants.BROTLI_MODE_TEXT,
    },
  }));
}
