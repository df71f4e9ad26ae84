# SPDX-FileCopyrightText: 2026 The Kessomat developers
# SPDX-License-Identifier: MIT
"""The window of the form as the page draws it: the controls' markup (kinds,
captions with their accelerators, names for screen readers, the order that
Tab follows) and a style sheet with every control's place and size in pixels
of its parent and the fonts the form sets. The look of each kind of control
is the page's own style sheet, kessomat.css."""
import html

from bau.formular import alle

# The height of a line of the window's font at the design's 96 pixels per
# inch: a radio group lays its items out below a caption line of this height.
TEXTHOEHE = 13


def _attribute(paare):
    """HTML attributes from (name, value) pairs in order: True stands alone,
    None and False are left out."""
    teile = []
    for name, wert in paare:
        if wert is True:
            teile.append(f" {name}")
        elif wert is not None and wert is not False:
            teile.append(f' {name}="{html.escape(str(wert))}"')
    return "".join(teile)


def _zeichen(text):
    """A caption's characters as it reads, each with whether it is an
    accelerator: "&" marks the character after it and does not show, "&&"
    shows one "&", a lone "&" at the end shows as it is. The rule of the
    window's own ui/Textmessung.cpp, readCaption."""
    i = 0
    while i < len(text):
        if text[i] == "&" and i + 1 < len(text):
            yield text[i + 1], text[i + 1] != "&"
            i += 2
        else:
            yield text[i], False
            i += 1


def ohne_kuerzel(text):
    """A caption as it reads: without the "&" that marks an accelerator."""
    return "".join(zeichen for zeichen, _ in _zeichen(text))


def beschriftung(text):
    """A caption as HTML, the accelerator underlined."""
    return "".join(f"<u>{html.escape(zeichen, quote=False)}</u>" if kuerzel else html.escape(zeichen, quote=False)
                   for zeichen, kuerzel in _zeichen(text))


def png(bmp):
    return bmp.rsplit(".", 1)[0] + ".png"


def _reihenfolge(kinder):
    """The controls in the order of the form, which is the order of Tab; a
    label that names a control stands right before it, so that a screen
    reader reads the name before the field."""
    namen = {s.name for s in kinder}
    folgen = [s for s in kinder if s.partner not in namen]
    for label in (s for s in kinder if s.partner in namen):
        folgen.insert(next(i for i, s in enumerate(folgen) if s.name == label.partner), label)
    return folgen


class _Markup:
    """Writes the controls' HTML, one line for each, indented by depth."""

    # No control carries autofocus: the browser would scroll it into view,
    # and on a phone the first stop of Tab (the close button) stands at the
    # bottom of the page. The page's script gives it the focus in place.
    def __init__(self, bildgroessen):
        self.bildgroessen = bildgroessen
        self.zeilen = []

    def schreibe(self, kinder, tiefe):
        for s in _reihenfolge(kinder):
            schreiber = getattr(self, "_" + s.art, None)
            if schreiber is None:
                raise ValueError(f"{s.name}: the page has no drawing of a {s.art}")
            schreiber(s, kinder, "  " * tiefe, tiefe)

    def _bild(self, datei, alt, anfang=()):
        breite, hoehe = self.bildgroessen[datei]
        return f"<img{_attribute([*anfang, ('src', png(datei)), ('alt', alt), ('width', breite), ('height', hoehe)])}>"

    def _QFrame(self, s, _, einzug, tiefe):
        if s.rahmen not in (None, "Raised"):
            raise ValueError(f"{s.name}: the page draws no {s.rahmen} panel")
        klasse = "panel erhaben" if s.rahmen == "Raised" else "panel"
        self.zeilen.append(f"{einzug}<div{_attribute([('id', s.name), ('class', klasse)])}>")
        self.schreibe(s.kinder, tiefe + 1)
        self.zeilen.append(f"{einzug}</div>")

    def _BitBtn(self, s, _, einzug, __):
        kopf = _attribute([("type", "button"), ("id", s.name), ("class", "knopf"), ("hidden", not s.sichtbar)])
        glyphe = self._bild(s.glyphe, "") if s.glyphe else ""
        self.zeilen.append(f"{einzug}<button{kopf}>{glyphe}<span>{beschriftung(s.text)}</span></button>")

    def _QLabel(self, s, geschwister, einzug, _):
        if s.bild:
            self.zeilen.append(einzug + self._bild(s.bild, s.zugangsname or "", [("id", s.name)]))
        elif s.rahmen == "Sunken":
            # A result panel: its text is its value, and what the form
            # describes it as is its name.
            name = s.zugangsname or s.beschreibung
            kopf = _attribute([("id", s.name), ("class", "tafel"), ("aria-label", name)])
            self.zeilen.append(f"{einzug}<output{kopf}>{beschriftung(s.text)}</output>")
        else:
            self.zeilen.append(einzug + _label(s, geschwister))

    def _QLineEdit(self, s, geschwister, einzug, _):
        benannt = any(g.partner == s.name and ohne_kuerzel(g.text) == s.zugangsname for g in geschwister)
        self.zeilen.append(einzug + "<input" + _attribute([
            ("id", s.name), ("type", "text"), ("maxlength", s.max_laenge),
            ("aria-label", None if benannt else s.zugangsname),
            ("autocomplete", "off"), ("autocorrect", "off"), ("autocapitalize", "off"),
            ("spellcheck", "false")]) + ">")

    def _fieldset(self, s, einzug, inhalt):
        kopf = _attribute([("id", s.name), ("class", "gruppe"), ("tabindex", -1 if s.kann_fokus else None)])
        self.zeilen.append(f"{einzug}<fieldset{kopf}>")
        self.zeilen.append(f"{einzug}  <legend>{beschriftung(s.text)}</legend>")
        inhalt()
        self.zeilen.append(f"{einzug}</fieldset>")

    def _QGroupBox(self, s, _, einzug, tiefe):
        self._fieldset(s, einzug, lambda: self.schreibe(s.kinder, tiefe + 1))

    def _RadioGroup(self, s, _, einzug, __):
        self._fieldset(s, einzug, lambda: self._wahlen(s, einzug + "  "))

    def _wahlen(self, s, einzug):
        gruppe = ohne_kuerzel(s.text)
        for i, eintrag in enumerate(s.eintraege):
            knopf = _attribute([("type", "radio"), ("name", gruppe), ("value", i), ("checked", i == s.eintrag)])
            self.zeilen.append(f'{einzug}<label class="wahl"><input{knopf}><span>{beschriftung(eintrag)}</span></label>')


def _label(s, geschwister):
    """A label: one that names a field is that field's label; one that only
    heads a column of panels whose names already end in its text is kept
    from screen readers, which would read it twice."""
    text = ohne_kuerzel(s.text)
    kopf = any(g.beschreibung and g.beschreibung.endswith(" " + text) for g in geschwister)
    klasse = "label umbrechend" if s.umbruch else "label"
    tag = "label" if s.partner else ("div" if s.umbruch else "span")
    attribute = _attribute([("id", s.name), ("class", klasse), ("for", s.partner),
                            ("aria-hidden", "true" if kopf and not s.partner else None)])
    return f"<{tag}{attribute}>{beschriftung(s.text)}</{tag}>"


def markup(formular, bildgroessen, tiefe):
    """The HTML of the window's controls, indented for a place tiefe levels
    deep. bildgroessen gives each picture's (width, height), a glyph's
    alone where it comes in a strip."""
    m = _Markup(bildgroessen)
    m.schreibe(formular.kinder, tiefe)
    return "\n".join(m.zeilen)


def _css_text(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def _schrift(schrift, fenster):
    if schrift is None:
        return []
    regeln = []
    if schrift.familie and schrift.familie != fenster.familie:
        regeln.append(f"font-family: {_css_text(schrift.familie)}, var(--ersatzschriften)")
    if schrift.pixel and schrift.pixel != fenster.pixel:
        regeln.append(f"font-size: {schrift.pixel}px")
    if schrift.fett:
        regeln.append("font-weight: bold")
    return regeln


def _wahl_lagen(s):
    """A radio group of one column shares its height below the caption line
    and a few pixels of frame out among its items in equal rows; what the
    division leaves over is split above and below."""
    frei = s.lage.hoehe - TEXTHOEHE - 5
    zeile = frei // len(s.eintraege)
    oben = TEXTHOEHE + 1 + (frei % len(s.eintraege)) // 2
    regeln = [f"#{s.name} > .wahl {{ left: 8px; width: {s.lage.breite - 10}px; height: {zeile}px; }}"]
    for i in range(len(s.eintraege)):
        regeln.append(f"#{s.name} > .wahl:nth-of-type({i + 1}) {{ top: {oben + i * zeile}px; }}")
    return regeln


def _raster(kinder, raster=None):
    """Each control's column and row among its siblings, counted from 1 by
    the distinct left and top edges they stand at: a layout that sets them
    in a grid (the page on a touch screen) keeps the form's arrangement,
    such as a band's columns "unten", "Abweichung", "oben"."""
    raster = {} if raster is None else raster
    spalten = sorted({s.lage.links for s in kinder})
    zeilen = sorted({s.lage.oben for s in kinder})
    for s in kinder:
        raster[s.name] = (spalten.index(s.lage.links) + 1, zeilen.index(s.lage.oben) + 1)
        _raster(s.kinder, raster)
    return raster


def stil(formular):
    """The style sheet of the window's layout: the form's sizes and fonts,
    and each control's column and row among its siblings (--spalte,
    --zeile), which the window itself does not use."""
    f = formular.schrift
    wurzel = [f"--client-breite: {formular.client.breite}px", f"--client-hoehe: {formular.client.hoehe}px"]
    if f.familie:
        wurzel.append(f"--formschrift: {_css_text(f.familie)}")
    if f.pixel:
        wurzel.append(f"--formschriftgroesse: {f.pixel}px")
    regeln = [":root { " + "; ".join(wurzel) + "; }"]
    raster = _raster(formular.kinder)
    for s in alle(formular.kinder):
        lage = [f"left: {s.lage.links}px", f"top: {s.lage.oben}px"]
        if not s.passt_sich_an:
            lage += [f"width: {s.lage.breite}px", f"height: {s.lage.hoehe}px"]
        spalte, zeile = raster[s.name]
        lage += [f"--spalte: {spalte}", f"--zeile: {zeile}"]
        regeln.append(f"#{s.name} {{ " + "; ".join(lage + _schrift(s.schrift, f)) + "; }")
        if s.eintraege:
            regeln += _wahl_lagen(s)
    return "\n".join(regeln)
