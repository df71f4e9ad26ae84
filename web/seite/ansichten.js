// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// The page's two views, by the address's fragment: the calculator, and the
// permanence evaluation at #permanenz. Links between them are plain links,
// so the browser's back button goes back to the other view.

export function zeigeAnsichten(permanenz) {
  const zeige = () => {
    const beiPermanenz = location.hash === "#permanenz";
    document.getElementById("Buehne").hidden = beiPermanenz;
    document.getElementById("Permanenz").hidden = !beiPermanenz;
    if (beiPermanenz) permanenz.starte();
  };
  window.addEventListener("hashchange", () => {
    zeige();
    // The focus goes along: to the view's heading, or back to the link.
    document.getElementById(location.hash === "#permanenz" ? "PermanenzTitel" : "ZurPermanenz").focus();
  });
  zeige();
}
