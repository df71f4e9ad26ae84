#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Kessomat developers
# SPDX-License-Identifier: MIT
"""Assembles the page into one folder that any static web server can serve:
the page's own files (web/seite; its modules and style sheets bundled by
esbuild from web/node_modules, following the imports of seite.js, vorab.js
and seite.css), the
window drawn from its form
(ui/Delta2.ui: controls, captions, layout and fonts), the WebAssembly modules
(the calculator's and the permanence evaluation's, their JavaScript minified
by esbuild), the window's pictures as
PNG and the service worker with the list of everything to keep offline,
each module's WebAssembly also packed for the page to unpack itself, and
beside each text file and module its compressed copies for servers that
send those (bau/verdichte.mjs). The site's version is drawn from its files'
contents. Python's standard library, esbuild and Node.

    baue_seite.py --quelle REPO --modul BUILD/web --ziel BUILD/site
"""
import argparse
import base64
import gzip
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys

sys.dont_write_bytecode = True  # nothing of the build in the source tree

from bau import bilder, fenster, formular  # noqa: E402 (after the line above)

# The calculator's module and the permanence evaluation's, built side by side.
MODUL = ["kessomat.js", "kessomat.wasm", "permanenz.js", "permanenz.wasm"]
SYMBOLE = ["kessomat.svg", "kessomat-32.png"]
# Filled in here rather than copied.
VORLAGEN = {"index.html", "sw.js"}
# Each module's WebAssembly also packed (gzip), as NAME.gepackt, a name no
# server takes for an encoding of its own: a browser that unpacks gzip
# itself fetches it instead, less than half the bytes from a server that
# sends every file as it is (Python's http.server), and unpacks it as it
# arrives (wasm.js).
GEPACKT = {name: name + ".gepackt" for name in MODUL if name.endswith(".wasm")}
# The modules' files, which the page loads by script, maybe long after its
# start: the page names their integrity.
SPAETER = MODUL + list(GEPACKT.values())


# The page's modules: one file, seite.js, made from seite.js and every module
# it imports, minified. A first visit on a slow network then waits for one
# request instead of one per module. vorab.js, which the page runs as soon as
# it arrives, is made the same way from its own imports, and seite.css from
# the style sheets it imports.
EINSTIEG = "seite.js"
VORAB = "vorab.js"
STIL = "seite.css"
VERDICHTE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "bau", "verdichte.mjs")
ESBUILD = os.path.join(os.path.dirname(os.path.abspath(__file__)), "node_modules", "esbuild", "bin", "esbuild")


def buendle(seite, ziel):
    """Bundles the page's modules into ziel/seite.js and ziel/vorab.js, its
    style sheets into ziel/seite.css; returns the page's files that went into
    them, relative to its folder."""
    if not os.path.exists(ESBUILD):
        sys.exit(f"baue_seite.py: no esbuild in {ESBUILD}: scripts/install-deps.sh installs it (npm ci in web/)")
    meta = os.path.join(ziel, ".bundle.json")
    try:
        subprocess.run(["node", ESBUILD, *(os.path.join(seite, e) for e in (EINSTIEG, VORAB, STIL)), "--bundle",
                        "--format=esm", "--minify", "--target=es2020", "--log-level=warning", "--charset=utf8",
                        "--outdir=" + ziel, "--entry-names=[name]", "--metafile=" + meta], check=True)
        with open(meta, encoding="utf-8") as f:
            eingaben = json.load(f)["inputs"]
    finally:
        if os.path.exists(meta):
            os.remove(meta)
    return {os.path.relpath(os.path.abspath(e), seite).replace(os.sep, "/") for e in eingaben}


def verkleinere(quelle, ziel):
    """The modules' JavaScript, as emscripten writes it (its own names kept,
    only the blanks taken out), minified by esbuild into ziel: the page's
    first visit fetches a good part less of it. Nothing is bundled: each
    stays the classic script that defines its module's factory."""
    subprocess.run(["node", ESBUILD, quelle, "--minify", "--target=es2020", "--log-level=warning", "--charset=utf8",
                    "--outfile=" + ziel], check=True)


def packe(quelle, ziel):
    """quelle packed with gzip into ziel, the same bytes at every build."""
    with open(quelle, "rb") as f:
        inhalt = f.read()
    with open(ziel, "wb") as f:
        f.write(gzip.compress(inhalt, compresslevel=9, mtime=0))


def seitendateien(seite):
    """The page's own files, as paths relative to its folder."""
    for ordner, _, namen in os.walk(seite):
        for name in namen:
            yield os.path.relpath(os.path.join(ordner, name), seite).replace(os.sep, "/")


def schreibe_bilder(form, bmp_ordner, ziel):
    """Each picture of the form as PNG in the site; returns each one's size
    as the page shows it (a glyph alone, without the rest of its strip)."""
    groessen = {}
    for s in formular.alle(form.kinder):
        for datei, glyphen in ((s.glyphe, s.glyphen), (s.bild, None)):
            if not datei:
                continue
            zeilen = bilder.lies_bmp(os.path.join(bmp_ordner, datei))
            # A glyph's bottom-left colour is drawn transparent; a picture is drawn whole.
            bild, durchsichtig = bilder.glyphe(zeilen, glyphen) if glyphen else (zeilen, None)
            bilder.schreibe_png(os.path.join(ziel, fenster.png(datei)), bild, durchsichtig)
            groessen[datei] = (len(bild[0]), len(bild))
    return groessen


def setze_ein(vorlage, marke, text):
    """The template with its one line marked <!--marke--> replaced by text,
    each of whose lines is indented as the mark was."""
    treffer = list(re.finditer(rf"^( *)<!--{marke}-->\n", vorlage, re.M))
    if len(treffer) != 1:
        raise ValueError(f"the page's template needs one line <!--{marke}-->, has {len(treffer)}")
    t = treffer[0]
    eingerueckt = "".join(t.group(1) + z + "\n" if z else "\n" for z in text.split("\n"))
    return vorlage[:t.start()] + eingerueckt + vorlage[t.end():]


def integritaet(datei):
    """The file's hash as a page's integrity attribute names it."""
    with open(datei, "rb") as f:
        return "sha256-" + base64.b64encode(hashlib.sha256(f.read()).digest()).decode()


def fassung_json(fassung, ziel):
    return json.dumps({"fassung": fassung, "integritaet": {n: integritaet(os.path.join(ziel, n)) for n in SPAETER}},
                      ensure_ascii=False)


def schreibe_index(seite, form, groessen, module, ziel):
    with open(os.path.join(seite, "index.html"), encoding="utf-8") as f:
        html = f.read()
    html = html.replace("<!--FORMULAR:TITEL-->", fenster.beschriftung(form.titel))
    html = setze_ein(html, "FORMULAR:STIL", "<style>\n" + fenster.stil(form) + "\n</style>")
    html = setze_ein(html, "FORMULAR:STEUERELEMENTE", fenster.markup(form, groessen, 0))
    # The browser fetches every module at once instead of one import after another.
    html = setze_ein(html, "MODULE", "\n".join(f'<link rel="modulepreload" href="{m}">' for m in module))
    # The version is filled in once it is known (schreibe_fassung).
    html = setze_ein(html, "FASSUNG", f'<script type="application/json" id="Fassung">{fassung_json("", ziel)}</script>')
    with open(os.path.join(ziel, "index.html"), "w", encoding="utf-8") as f:
        f.write(html)


def schreibe_fassung(seite, ziel):
    """The site's version, drawn from its files' contents (the page's with an
    empty version), into the page and the service worker. The worker keeps
    every file of the site, in a cache named by the version, with the hash
    each file must have."""
    dateien = sorted(seitendateien(ziel))
    summe = hashlib.sha256()
    for name in dateien:
        with open(os.path.join(ziel, name), "rb") as f:
            summe.update(name.encode() + b"\0" + f.read())
    fassung = summe.hexdigest()[:16]

    index = os.path.join(ziel, "index.html")
    with open(index, encoding="utf-8") as f:
        html = f.read()
    leer, voll = fassung_json("", ziel), fassung_json(fassung, ziel)
    if html.count(leer) != 1:
        raise ValueError("the page holds its version's placeholder once")
    with open(index, "w", encoding="utf-8") as f:
        f.write(html.replace(leer, voll))

    liste = {"./": integritaet(index)} | {"./" + n: integritaet(os.path.join(ziel, n)) for n in dateien}
    with open(os.path.join(seite, "sw.js"), encoding="utf-8") as f:
        sw = f.read()
    for marke, wert in (("/*DATEIEN*/{}", json.dumps(liste, indent=0)), ("/*VERSION*/\"\"", json.dumps(fassung))):
        if sw.count(marke) != 1:
            raise ValueError(f"the service worker's template needs {marke} once")
        sw = sw.replace(marke, wert)
    with open(os.path.join(ziel, "sw.js"), "w", encoding="utf-8") as f:
        f.write(sw)


def main():
    args = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    args.add_argument("--quelle", required=True, help="the repository")
    args.add_argument("--modul", required=True, help="folder of the WebAssembly modules (kessomat.js, permanenz.js, ...)")
    args.add_argument("--ziel", required=True, help="the site folder to write")
    a = args.parse_args()

    seite = os.path.join(a.quelle, "web", "seite")
    if os.path.isdir(a.ziel):
        shutil.rmtree(a.ziel)
    os.makedirs(a.ziel)

    gebuendelt = buendle(seite, a.ziel)
    eigene = sorted(n for n in seitendateien(seite) if n not in VORLAGEN and n not in gebuendelt)
    for name in eigene:
        os.makedirs(os.path.dirname(os.path.join(a.ziel, name)), exist_ok=True)
        shutil.copyfile(os.path.join(seite, name), os.path.join(a.ziel, name))
    for name in MODUL:
        if name.endswith(".js"):
            verkleinere(os.path.join(a.modul, name), os.path.join(a.ziel, name))
        else:
            shutil.copyfile(os.path.join(a.modul, name), os.path.join(a.ziel, name))
    for name, gepackt in GEPACKT.items():
        packe(os.path.join(a.ziel, name), os.path.join(a.ziel, gepackt))
    for name in SYMBOLE:
        shutil.copyfile(os.path.join(a.quelle, "data", "icons", name), os.path.join(a.ziel, name))

    form = formular.lies(os.path.join(a.quelle, "ui", "Delta2.ui"))
    groessen = schreibe_bilder(form, os.path.join(a.quelle, "ui", "bilder"), a.ziel)
    schreibe_index(seite, form, groessen, [EINSTIEG], a.ziel)
    schreibe_fassung(seite, a.ziel)
    # Last, once every file is as it is served; the version and the offline
    # worker's list are drawn from the plain files alone.
    subprocess.run(["node", VERDICHTE, a.ziel], check=True)


if __name__ == "__main__":
    main()
