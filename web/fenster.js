// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// The calculator window's behaviour in the page: the calculate command, the
// count field's key filter, the accelerators, the arrow keys, help and the
// error box. Every number and message comes from the core (the WebAssembly
// module kessomat.js loads); this file only moves texts.
"use strict";

(function () {
  const $ = (id) => document.getElementById(id);
  const fenster = $("FDelta2");
  const edit = $("Edit1");
  const rg1 = $("rg1");
  const berechnen = $("BBerechnen");
  const schliessen = $("BitBtn2");
  const hilfe = $("BitBtn1");
  const fehlerbox = $("Fehlerbox");

  // The core, once its module is loaded. Commands given before that wait.
  // It also names the panels, in the order the calculate command writes them.
  const kern = KessomatKern().then((m) => {
    const panels = [];
    for (let i = 0; ; i++) {
      const id = m.ccall("kessomat_panel", "string", ["number"], [i]);
      if (id === "") break;
      panels.push(id);
    }
    return {
      panels,
      berechne: (chance, text, trenner) =>
        m.ccall("kessomat_berechne", "string", ["number", "string", "string"], [chance, text, trenner]),
      hilfe: () => m.ccall("kessomat_hilfe", "string", [], []),
    };
  });

  // The decimal separator of the browser's language, read at every
  // calculation as the desktop reads the user's settings.
  function dezimaltrenner() {
    try {
      const teile = new Intl.NumberFormat(navigator.language).formatToParts(1.5);
      const teil = teile.find((t) => t.type === "decimal");
      return teil ? teil.value : ".";
    } catch (e) {
      return ".";
    }
  }

  function gewaehlteChance() {
    const r = rg1.querySelector("input:checked");
    return r ? Number(r.value) : 0;
  }

  // ---- the error box -------------------------------------------------

  let fokusVorher = null;
  function zeigeFehler(meldung) {
    $("Meldung").textContent = meldung;
    fokusVorher = document.activeElement;
    fehlerbox.showModal();
    $("FehlerOK").focus();
  }
  fehlerbox.addEventListener("close", () => {
    if (fokusVorher && document.contains(fokusVorher)) fokusVorher.focus();
    fokusVorher = null;
  });
  fehlerbox.querySelectorAll("[data-schliesst]").forEach((k) =>
    k.addEventListener("click", () => fehlerbox.close()));

  // ---- commands ------------------------------------------------------

  // BBerechnenClick: the core answers with the seven panel texts (empty
  // where a panel keeps its text) and the error box's message, if any. The
  // expected value is written before the box shows.
  let laufend = Promise.resolve();
  function BBerechnenClick() {
    const text = edit.value;
    const chance = gewaehlteChance();
    const trenner = dezimaltrenner();
    const befehl = laufend.then(() => kern).then((k) => {
      const zeilen = k.berechne(chance, text, trenner).split("\n");
      const meldung = zeilen.slice(k.panels.length).join("\n");
      k.panels.forEach((id, i) => {
        if (zeilen[i] !== "") $(id).textContent = zeilen[i];
      });
      if (meldung !== "") zeigeFehler(meldung);
    });
    // One failed command (a module that did not load) does not stop the next.
    laufend = befehl.catch(() => {});
    return befehl;
  }

  // BitBtn2Click: a page cannot end the browser. A window that a script
  // opened closes; any other shows that the calculator is closed.
  function BitBtn2Click() {
    window.close();
    setTimeout(() => {
      if (window.closed) return;
      $("Platz").hidden = true;
      $("Geschlossen").hidden = false;
      $("Neustart").focus();
    }, 0);
  }

  // BitBtn1Click and F1: no help is installed, and the core says so.
  function BitBtn1Click() {
    kern.then((k) => zeigeFehler(k.hilfe()));
  }

  berechnen.addEventListener("click", BBerechnenClick);
  schliessen.addEventListener("click", BitBtn2Click);
  $("Schliessfeld").addEventListener("click", BitBtn2Click);
  hilfe.addEventListener("click", BitBtn1Click);
  $("Neustart").addEventListener("click", () => location.reload());

  // ---- the count field's key filter ------------------------------------

  // What the desktop's filter lets through: Backspace (a deletion here),
  // the full stop and the digits. Every other typed character is dropped.
  // Text pasted or dropped into the field is not typed and is not filtered.
  const erlaubt = (z) => z === "." || (z >= "0" && z <= "9");
  const getippt = new Set(["insertText", "insertCompositionText", "insertReplacementText"]);

  // The field as it was before the change under way: a composition (dead
  // key, input method) is checked as a whole when it ends.
  let stand = { wert: "", anfang: 0, ende: 0 };
  let komponiert = false;
  function merke() {
    stand = { wert: edit.value, anfang: edit.selectionStart, ende: edit.selectionEnd };
  }

  // Keeps of the text that came in only what the filter passes: the field
  // stays as it was where nothing passes.
  function pruefe() {
    const alt = stand.wert;
    const neu = edit.value;
    let vorn = 0;
    while (vorn < alt.length && vorn < neu.length && alt[vorn] === neu[vorn]) vorn++;
    let hinten = 0;
    while (hinten < alt.length - vorn && hinten < neu.length - vorn &&
           alt[alt.length - 1 - hinten] === neu[neu.length - 1 - hinten]) hinten++;
    const neuMitte = neu.slice(vorn, neu.length - hinten);
    const gut = Array.from(neuMitte).filter(erlaubt).join("");
    if (gut === neuMitte) {
      merke();
      return;
    }
    if (gut === "") {
      edit.value = alt;
      edit.setSelectionRange(stand.anfang, stand.ende);
    } else {
      edit.value = alt.slice(0, vorn) + gut + alt.slice(alt.length - hinten);
      const stelle = vorn + gut.length;
      edit.setSelectionRange(stelle, stelle);
    }
    merke();
  }

  edit.addEventListener("compositionstart", () => {
    merke();
    komponiert = true;
  });
  edit.addEventListener("compositionend", () => {
    komponiert = false;
    pruefe();
  });
  // Edit1KeyPress: typed text that the filter does not pass all through is
  // kept from the field, and what passes of it is inserted instead.
  function Edit1KeyPress(e) {
    if (komponiert || e.isComposing) return;
    merke();
    if (!getippt.has(e.inputType) || e.data == null || !e.cancelable) return;
    const gut = Array.from(e.data).filter(erlaubt).join("");
    if (gut === e.data) return;
    e.preventDefault();
    if (gut === "") return;
    const platz = edit.maxLength - (edit.value.length - (edit.selectionEnd - edit.selectionStart));
    edit.setRangeText(gut.slice(0, Math.max(platz, 0)), edit.selectionStart, edit.selectionEnd, "end");
    merke();
  }
  edit.addEventListener("beforeinput", Edit1KeyPress);
  edit.addEventListener("input", (e) => {
    if (komponiert || e.isComposing) return;
    if (getippt.has(e.inputType)) pruefe();
    else merke();
  });

  edit.addEventListener("keydown", (e) => {
    if (e.isComposing || e.keyCode === 229) return;
    if (e.key === "Enter" && !e.altKey && !e.ctrlKey && !e.metaKey) {
      // The field itself does nothing with Enter; kept from the browser, the
      // key cannot go on to the error box's button once that is open.
      e.preventDefault();
      BBerechnenClick();
      return;
    }
    // Ctrl with a letter types a control character, which the filter drops:
    // no shortcuts in the field (its context menu still pastes).
    if (e.ctrlKey && !e.altKey && !e.metaKey && /^[a-z]$/i.test(e.key)) e.preventDefault();
  });

  // Focus given by the keyboard selects the whole text, so that typing
  // replaces it; a click places the caret.
  let perZeiger = false;
  edit.addEventListener("pointerdown", () => { perZeiger = true; });
  edit.addEventListener("focus", () => {
    if (!perZeiger) edit.select();
    perZeiger = false;
  });

  // ---- keys of the whole window ----------------------------------------

  // Controls that the arrow keys move between, per parent, in tab order.
  const geschwister = [
    [schliessen, hilfe],
    [berechnen, rg1, edit, $("GroupBox1"), $("GroupBox2"), $("GroupBox3")],
  ];
  const kannFokus = (el) => !el.hidden && !el.disabled;

  function pfeil(von, vor) {
    const reihe = geschwister.find((r) => r.includes(von));
    if (!reihe) return false;
    const n = reihe.length;
    const i = reihe.indexOf(von);
    for (let schritt = 1; schritt < n; schritt++) {
      const ziel = reihe[(i + (vor ? schritt : n - schritt)) % n];
      if (kannFokus(ziel)) {
        ziel.focus();
        return true;
      }
    }
    return true; // no other sibling: the key is spent all the same
  }

  document.addEventListener("keydown", (e) => {
    if (fehlerbox.open || !$("Geschlossen").hidden) {
      if (e.key === "F1") e.preventDefault();
      return;
    }
    const fokus = document.activeElement;
    const imFeld = fokus === edit;
    const buchstabe = (e.key || "").toLowerCase();
    const code = e.code || "";

    if (e.key === "F1" && !e.altKey && !e.ctrlKey && !e.metaKey) {
      e.preventDefault();
      BitBtn1Click();
      return;
    }
    // Alt with the accelerator: anywhere.
    if (e.altKey && !e.ctrlKey && !e.metaKey) {
      if (code === "KeyB" || buchstabe === "b") {
        e.preventDefault();
        berechnen.click();
      } else if (code === "KeyL" || buchstabe === "l") {
        e.preventDefault();
        schliessen.click();
      }
      return;
    }
    if (e.ctrlKey || e.metaKey || imFeld) return;
    // The accelerator alone, while the focus is not in the count field.
    if (buchstabe === "b") {
      e.preventDefault();
      berechnen.click();
      return;
    }
    if (buchstabe === "l") {
      e.preventDefault();
      schliessen.click();
      return;
    }
    if (e.shiftKey) return;
    const vor = e.key === "ArrowRight" || e.key === "ArrowDown";
    const zurueck = e.key === "ArrowLeft" || e.key === "ArrowUp";
    if (!vor && !zurueck) return;
    // The chances move among themselves as radio buttons do.
    if (fokus && fokus.name === "Chance") return;
    if (pfeil(fokus, vor)) e.preventDefault();
  });

  // Tab runs round the window: from the last stop back to the first.
  document.addEventListener("keydown", (e) => {
    if (e.key !== "Tab" || e.altKey || e.ctrlKey || e.metaKey || fehlerbox.open) return;
    const fokus = document.activeElement;
    if (!e.shiftKey && fokus === edit) {
      e.preventDefault();
      schliessen.focus();
    } else if (e.shiftKey && fokus === schliessen) {
      e.preventDefault();
      edit.focus();
    }
  });

  // F1 in browsers that route help through an event of their own.
  window.addEventListener("help", (e) => e.preventDefault());

  // ---- the window on this screen ----------------------------------------

  // The window keeps its design size on screens with a mouse and shrinks
  // to fit narrower ones (from 320 pixels). On touch screens it takes the
  // screen's width, up to the height there is (never less than the design
  // height, so that an on-screen keyboard does not shrink it).
  const breite = 390;
  const hoehe = 334;
  function skaliere() {
    const w = document.documentElement.clientWidth;
    const h = window.innerHeight;
    const beruehrung = window.matchMedia && window.matchMedia("(pointer: coarse)").matches;
    const mass = beruehrung ? Math.min(w / breite, Math.max(h / hoehe, 1), 3) : Math.min(w / breite, 1);
    document.documentElement.style.setProperty("--mass", String(mass));
  }
  skaliere();
  window.addEventListener("resize", skaliere);

  // At start the close button has the focus.
  schliessen.focus();

  // ---- offline ------------------------------------------------------------

  if ("serviceWorker" in navigator && window.isSecureContext) {
    window.addEventListener("load", () => {
      navigator.serviceWorker.register("sw.js").catch(() => {});
    });
  }

  // For the tests and the curious: the commands by their names.
  window.Kessomat = { BBerechnenClick, BitBtn2Click, bereit: kern.then((k) => k.panels) };
})();
