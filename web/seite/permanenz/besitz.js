// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// Each permanence for all tabs and windows of the page. Its spins are kept
// once, in the browser's store; two tabs that both took taps would each
// write over what the other stored, and after a reload only one tab's spins
// would be left. So one tab holds the permanence and takes taps. Every
// other tab shows it as the holder changes it, says that it is open
// elsewhere and takes no taps, until it is taken over there.
//
// Who holds it is a Web Lock rather than an agreement between the tabs: the
// browser grants it to one tab at a time and frees it when that tab closes,
// crashes or is discarded; the tab that has waited longest then takes over
// by itself. A tab that takes over on request first asks the holder
// (BroadcastChannel) to hand over: the holder stops taking taps, stores
// what it has and answers; only then is the lock taken from it. A holder
// that does not answer within a second (frozen in the background, hung)
// loses the lock all the same; that none of its late writes then lands on
// top of what the new holder took over, the store sees to (speicher.js),
// and the tab says that its last spins are not in the permanence.
//
// Where there are no Web Locks (a page served by plain http), or the
// browser refuses them, the tab that opens the view, or takes over, last
// holds the permanence; it tells the others, and the store fences their
// writes just the same.

// The lock's and the channel's names: one pair for each permanence.
const NAME = "kessomat-permanenzen/";
const ANTWORTZEIT = 1000;   // for the holder to answer a request to hand over
const ABGABEZEIT = 20000;   // and to store what it has, once it has answered

// h.nimm(token, uebergabe): this tab holds the permanence now, under the
// store's token; uebergabe is what the last holder handed over where the
// store does not have it ({ spins, wechsel, quelle }), else null.
// h.gib(): another tab takes over: take no more taps, store everything,
// and resolve to what the store does not have ({ spins, wechsel, quelle }) or null.
// h.fort(grund): this tab does not hold the permanence ("anderswo": from the
// start; "genommen": taken over elsewhere without handing over).
// h.geaendert(nachricht): the holder has changed the permanence; it carries
// { spins, wechsel, quelle } where the store does not have them.
// h.stand(): the holder's message for a tab that has just opened the view:
// {}, or { spins, wechsel, quelle } where the store does not have them.
// permanenzId: the permanence's id in the store.
export function teilePermanenz(permanenzId, h) {
  const name = NAME + permanenzId;
  let locks = typeof navigator.locks?.request === "function" ? navigator.locks : null;
  const kanal = typeof BroadcastChannel === "function" ? new BroadcastChannel(name) : null;
  const id = `${Date.now().toString(36)}-${Math.random().toString(36).slice(2)}`;
  let nummer = 0;
  let haelt = false;
  let griff = null;    // the grant by which this tab holds the lock
  let loslassen = null;  // gives the lock up
  let beendet = false;
  let warten = null;   // the request that waits for the lock to come free
  const sende = (nachricht) => beendet || kanal?.postMessage({ ...nachricht, von: id });

  const gewinne = async (uebergabe) => {
    haelt = true;
    await h.nimm(`${id}-${++nummer}`, uebergabe);
  };
  const verliere = () => {
    if (!haelt) return;
    haelt = false;
    h.fort("genommen");
    warteAufFrei();
  };

  // Asks for the lock: true once this tab holds it, false where it was
  // not free (ifAvailable) or the request was called off, or where the
  // browser refuses locks (then locks is null from here on). A lock is held
  // until it is taken (steal) or the page goes.
  const fordere = (optionen) => new Promise((erhalten) => {
    const dieser = {};
    let gewaehrt = false;
    locks.request(name, optionen, (lock) => {
      gewaehrt = true;
      if (!lock || beendet) {
        erhalten(false);
        return undefined;
      }
      griff = dieser;
      erhalten(true);
      return new Promise((los) => (loslassen = los));
    }).catch((e) => {
      if (griff === dieser) {
        griff = null;
        if (!beendet) verliere();
      } else if (!gewaehrt && e?.name !== "AbortError") {
        console.warn("Web Locks:", e);
        locks = null;
      }
      erhalten(false);
    });
  });

  const warteAufFrei = () => {
    if (!locks || warten || beendet) return;
    const w = (warten = new AbortController());
    fordere({ signal: w.signal }).then((frei) => {
      if (warten === w) warten = null;
      if (frei && !haelt && !beendet) gewinne(null);
    });
  };

  // Asks the holder to hand over: its answer, or null where no tab answers.
  const bitteUmAbgabe = () => new Promise((fertig) => {
    let uhr = setTimeout(() => ende(null), ANTWORTZEIT);
    const hoere = ({ data: n }) => {
      if (n.an !== id) return;
      clearTimeout(uhr);
      if (n.art === "gibt-ab") uhr = setTimeout(() => ende(null), ABGABEZEIT);
      if (n.art === "abgegeben") ende(n.uebergabe ?? null);
    };
    const ende = (antwort) => {
      clearTimeout(uhr);
      kanal?.removeEventListener("message", hoere);
      fertig(antwort);
    };
    if (!kanal) ende(null);
    kanal?.addEventListener("message", hoere);
    sende({ art: "gib-ab" });
  });

  kanal?.addEventListener("message", async ({ data: n }) => {
    if (beendet) return;
    if (n.art === "gib-ab" && haelt) {
      haelt = false;
      sende({ art: "gibt-ab", an: n.von });
      let uebergabe = null;
      try {
        uebergabe = await h.gib();
      } finally {
        sende({ art: "abgegeben", an: n.von, uebergabe });
        warteAufFrei();
      }
    } else if (n.art === "uebernommen" && !locks) {
      verliere();
    } else if (n.art === "geaendert" && !haelt) {
      h.geaendert(n);
    } else if (n.art === "wie-steht-es" && haelt) {
      sende({ ...h.stand(), art: "geaendert" });
    }
  });

  return {
    get haelt() {
      return haelt;
    },
    // When the view starts: holds the permanence where no other tab does.
    async starte() {
      if (locks && (await fordere({ ifAvailable: true }))) {
        await gewinne(null);
      } else if (locks) {
        h.fort("anderswo");
        warteAufFrei();
        sende({ art: "wie-steht-es" });
      } else {
        sende({ art: "uebernommen" });
        await gewinne(null);
      }
    },
    // "Hier weiterführen".
    async uebernimm() {
      if (haelt) return;
      const uebergabe = await bitteUmAbgabe();
      if (haelt) return;  // the lock came free meanwhile
      if (locks) {
        warten?.abort();
        warten = null;
        if (await fordere({ steal: true })) await gewinne(uebergabe);
      }
      if (!locks) {
        sende({ art: "uebernommen" });
        await gewinne(uebergabe);
      }
    },
    // The holder's change, stored (or not, where nachricht carries the spins).
    geaendert(nachricht) {
      if (haelt) sende({ ...nachricht, art: "geaendert" });
    },
    // The store says that another tab holds the permanence, which this tab
    // did not hear of: it holds it no longer (and may take it back).
    verdraengt() {
      if (!haelt) return;
      haelt = false;
      warteAufFrei();
    },
    // Another permanence is shown: this one is let go (the tab that has
    // waited longest for it takes it), and nothing more is heard of it.
    beende() {
      beendet = true;
      haelt = false;
      warten?.abort();
      warten = null;
      loslassen?.();
      loslassen = null;
      griff = null;
      kanal?.close();
    },
  };
}
