// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
import { FASSUNG } from "./fassung.js";

// The service worker that keeps the page for use without a network; browsers
// run it only over HTTPS and on localhost. The page tells each worker that
// takes it over which version it runs, so that its later requests are
// answered from that version's files (sw.js).
export function meldeOfflineAn() {
  if (!("serviceWorker" in navigator) || !window.isSecureContext) return;
  const nenneFassung = () => {
    if (FASSUNG.fassung) navigator.serviceWorker.controller?.postMessage({ fassung: FASSUNG.fassung });
  };
  navigator.serviceWorker.addEventListener("controllerchange", nenneFassung);
  nenneFassung();
  window.addEventListener("load", () => {
    navigator.serviceWorker.register("sw.js").catch(() => {});
  });
}
