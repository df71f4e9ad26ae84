# SPDX-FileCopyrightText: 2026 The Kessomat developers
# SPDX-License-Identifier: MIT
"""The window's form (ui/Delta2.ui, Qt Designer's XML) read into plain
records: the window and its tree of controls with their places, texts,
pictures and fonts, as far as the page draws them."""
from dataclasses import dataclass, field
import xml.etree.ElementTree as ET


@dataclass(frozen=True)
class Rechteck:
    links: int
    oben: int
    breite: int
    hoehe: int


@dataclass(frozen=True)
class Schrift:
    """A font the form sets: None where the control keeps its parent's."""
    familie: str | None = None
    pixel: int | None = None
    fett: bool = False


@dataclass
class Steuerelement:
    name: str
    art: str                            # the widget class, "QGroupBox", "BitBtn", ...
    lage: Rechteck                      # in pixels of the parent
    text: str = ""                      # text or title, "&" before an accelerator
    eintraege: list[str] = field(default_factory=list)
    eintrag: int = -1                   # the item selected at start
    sichtbar: bool = True
    kann_fokus: bool = False            # takes focus although its kind does not
    passt_sich_an: bool = False         # sized to its text or picture
    umbruch: bool = False
    zugangsname: str | None = None
    beschreibung: str | None = None
    partner: str | None = None          # the control a label names
    bild: str | None = None             # a picture's file name
    glyphe: str | None = None           # a button's strip of glyphs
    glyphen: int = 1                    # images in that strip
    rahmen: str | None = None           # "Raised" or "Sunken" for a bevelled panel
    schrift: Schrift | None = None
    max_laenge: int | None = None
    kinder: list["Steuerelement"] = field(default_factory=list)


@dataclass
class Formular:
    klasse: str                         # "TFDelta2"
    titel: str
    client: Rechteck
    schrift: Schrift
    kinder: list[Steuerelement]


def _wert(knoten):
    """The value of a <property>, by the kind of its one child."""
    art = knoten.tag
    if art == "rect":
        return Rechteck(*(int(knoten.findtext(k)) for k in ("x", "y", "width", "height")))
    if art == "number":
        return int(knoten.text)
    if art == "bool":
        return knoten.text == "true"
    if art == "stringlist":
        return [s.text or "" for s in knoten.findall("string")]
    if art == "font":
        return Schrift(familie=knoten.findtext("family"), fett=knoten.findtext("bold") == "true")
    if art == "pixmap":
        return knoten.text.rsplit("/", 1)[-1]
    return knoten.text or ""  # string, cstring, enum, set


def _eigenschaften(widget):
    return {p.get("name"): _wert(p[0]) for p in widget.findall("property")}


def _schrift(e):
    if "font" not in e and "fontHeight" not in e:
        return None
    schrift = e.get("font", Schrift())
    hoehe = e.get("fontHeight")
    # A negative height counts pixels of the character, not of the line.
    return Schrift(schrift.familie, abs(hoehe) if hoehe else None, schrift.fett)


def _rahmen(e):
    if e.get("frameShape") != "QFrame::Panel":
        return None
    return e.get("frameShadow", "QFrame::Plain").split("::")[-1]


def _steuerelement(widget):
    e = _eigenschaften(widget)
    return Steuerelement(
        name=widget.get("name"), art=widget.get("class"), lage=e["geometry"],
        text=e.get("text", e.get("title", "")),
        eintraege=e.get("items", []), eintrag=e.get("itemIndex", -1),
        sichtbar=e.get("visible", True), kann_fokus=e.get("canFocus", False),
        passt_sich_an=e.get("autoSize", False), umbruch=e.get("wordWrap", False),
        zugangsname=e.get("accessibleName"), beschreibung=e.get("accessibleDescription"),
        partner=e.get("buddy"), bild=e.get("pixmap"), glyphe=e.get("glyph"),
        glyphen=e.get("numGlyphs", 1), rahmen=_rahmen(e), schrift=_schrift(e),
        max_laenge=e.get("maxLength"),
        kinder=[_steuerelement(w) for w in widget.findall("widget")])


def lies(pfad):
    ui = ET.parse(pfad).getroot()
    # The page's Tab follows the order of the controls in the form, which is
    # Qt's own where the form names no other.
    if ui.find("tabstops") is not None:
        raise ValueError(f"{pfad}: the page cannot follow a tab order of <tabstops>")
    wurzel = ui.find("widget")
    e = _eigenschaften(wurzel)
    return Formular(klasse=wurzel.get("name"), titel=e.get("windowTitle", ""),
                    client=e["geometry"], schrift=_schrift(e),
                    kinder=[_steuerelement(w) for w in wurzel.findall("widget")])


def alle(elemente):
    """Every control of a tree, parents before their children."""
    for s in elemente:
        yield s
        yield from alle(s.kinder)
