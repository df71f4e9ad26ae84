// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// The count field: its key filter, Enter, and the whole text selected when
// the keyboard brings the focus.

// What the desktop's filter lets through: Backspace (a deletion here), the
// full stop and the digits. Every other typed character is dropped. Text
// pasted or dropped into the field is not typed and is not filtered.
const erlaubt = (z) => z === "." || (z >= "0" && z <= "9");
const getippt = new Set(["insertText", "insertCompositionText", "insertReplacementText"]);
const nurErlaubtes = (text) => Array.from(text).filter(erlaubt).join("");

// Where two texts differ: the length of the common start and end, and what
// the new text has between them.
function unterschied(alt, neu) {
  let vorn = 0;
  while (vorn < alt.length && vorn < neu.length && alt[vorn] === neu[vorn]) vorn++;
  let hinten = 0;
  while (hinten < alt.length - vorn && hinten < neu.length - vorn &&
         alt[alt.length - 1 - hinten] === neu[neu.length - 1 - hinten]) hinten++;
  return { vorn, hinten, mitte: neu.slice(vorn, neu.length - hinten) };
}

class Eingabefilter {
  constructor(feld) {
    this.feld = feld;
    // The field as it was before the change under way: a composition (dead
    // key, input method) is checked as a whole when it ends.
    this.stand = { wert: "", anfang: 0, ende: 0 };
    this.komponiert = false;
  }

  merke() {
    const f = this.feld;
    this.stand = { wert: f.value, anfang: f.selectionStart, ende: f.selectionEnd };
  }

  // Keeps of the text that came in only what the filter passes: the field
  // stays as it was where nothing passes.
  pruefe() {
    const f = this.feld;
    const alt = this.stand.wert;
    const { vorn, hinten, mitte } = unterschied(alt, f.value);
    const gut = nurErlaubtes(mitte);
    if (gut !== mitte && gut === "") {
      f.value = alt;
      f.setSelectionRange(this.stand.anfang, this.stand.ende);
    } else if (gut !== mitte) {
      f.value = alt.slice(0, vorn) + gut + alt.slice(alt.length - hinten);
      f.setSelectionRange(vorn + gut.length, vorn + gut.length);
    }
    this.merke();
  }

  // Edit1KeyPress: typed text that the filter does not pass all through is
  // kept from the field, and what passes of it is inserted instead.
  Edit1KeyPress(e) {
    if (this.komponiert || e.isComposing) return;
    this.merke();
    if (!getippt.has(e.inputType) || e.data == null || !e.cancelable) return;
    const gut = nurErlaubtes(e.data);
    if (gut === e.data) return;
    e.preventDefault();
    if (gut === "") return;
    const f = this.feld;
    const platz = f.maxLength - (f.value.length - (f.selectionEnd - f.selectionStart));
    f.setRangeText(gut.slice(0, Math.max(platz, 0)), f.selectionStart, f.selectionEnd, "end");
    this.merke();
  }

  eingegeben(e) {
    if (this.komponiert || e.isComposing) return;
    if (getippt.has(e.inputType)) this.pruefe();
    else this.merke();
  }

  verbinde() {
    const f = this.feld;
    f.addEventListener("compositionstart", () => {
      this.merke();
      this.komponiert = true;
    });
    f.addEventListener("compositionend", () => {
      this.komponiert = false;
      this.pruefe();
    });
    f.addEventListener("beforeinput", (e) => this.Edit1KeyPress(e));
    f.addEventListener("input", (e) => this.eingegeben(e));
  }
}

// Enter calculates. The field itself does nothing with it; kept from the
// browser, the key cannot go on to the error box's button once that is
// open. Ctrl with a letter types a control character, which the filter
// drops: no shortcuts in the field (its context menu still pastes).
function tasten(feld, berechne) {
  feld.addEventListener("keydown", (e) => {
    if (e.isComposing || e.keyCode === 229) return;
    if (e.key === "Enter" && !e.altKey && !e.ctrlKey && !e.metaKey) {
      e.preventDefault();
      berechne();
      return;
    }
    if (e.ctrlKey && !e.altKey && !e.metaKey && /^[a-z]$/i.test(e.key)) e.preventDefault();
  });
}

// Focus given by the keyboard selects the whole text, so that typing
// replaces it; a click places the caret.
function waehleBeiTastaturfokus(feld) {
  let perZeiger = false;
  feld.addEventListener("pointerdown", () => { perZeiger = true; });
  feld.addEventListener("focus", () => {
    if (!perZeiger) feld.select();
    perZeiger = false;
  });
}

export function richteZaehlfeldEin(feld, berechne) {
  // The field takes digits: phones show their numeric keyboard.
  feld.inputMode = "numeric";
  new Eingabefilter(feld).verbinde();
  tasten(feld, berechne);
  waehleBeiTastaturfokus(feld);
}
