// The page around the game: the canvas it draws on, a progress bar while its files load, the rest
// of the content fetched in the background once the game runs (content.json, in the order a
// player meets it), and a message when it cannot start.
"use strict";
(function () {
  const loading = document.getElementById("loading");
  const bar = document.getElementById("loading-bar");
  const slow = setTimeout(() => loading.classList.add("slow"), 400);
  let total = 0;
  // Resolved when nothing is left to load (each part's data written into the game's files).
  let settled = [];
  let fetching = false;

  window.Module = {
    canvas: document.getElementById("canvas"),
    // Called by the loader with "Downloading data... (done/total)" while the content arrives.
    setStatus(text) {
      const match = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || "");
      if (match) bar.style.width = (100 * Number(match[1]) / Number(match[2])) + "%";
    },
    monitorRunDependencies(left) {
      total = Math.max(total, left);
      if (left === 0) {
        clearTimeout(slow);
        if (!fetching || window.Module.vistaloom) loading.hidden = true;
        settled.forEach((resolve) => resolve());
        settled = [];
      }
    },
    onRuntimeInitialized() {
      // The first picture's download comes first: the rest waits for the game's first frame.
      const started = () => {
        if (!window.Module.vistaloom) return setTimeout(started, 100);
        loading.hidden = true;
        keepForOffline();
        window.Module.fetchContentNow();
      };
      started();
    },
    // Fetches the rest of the content now, once: also asked by the game before its first frame
    // when a returning player's picture is in it.
    fetchContentNow() {
      if (fetching) return;
      fetching = true;
      // Asked before the first frame: the bar stays until the game draws.
      if (!window.Module.vistaloom) loading.hidden = false;
      fetchLaterContent();
    },
    showFailure(message) {
      const failure = document.getElementById("failure");
      failure.textContent = message;
      failure.hidden = false;
      loading.hidden = true;
    },
  };
  // One part at a time, so the first theme's pictures are not held up by the last theme's.
  async function fetchLaterContent() {
    try {
      const response = await fetch("content.json", { cache: "no-cache" });
      const { later } = await response.json();
      for (const part of later) {
        const written = new Promise((resolve) => settled.push(resolve));
        await new Promise((loaded, failed) => {
          const script = document.createElement("script");
          script.src = part;
          script.onload = loaded;
          script.onerror = () => failed(new Error("cannot load " + part));
          document.body.appendChild(script);
        });
        await written;
      }
      window.Module.contentComplete = true;
    } catch (error) {
      window.Module.contentFailed = true;
      console.warn("vistaloom: " + error.message + "; the pictures that came will do for now");
    }
  }
  window.addEventListener("contextmenu", (event) => event.preventDefault());
  // Registered once the game runs, so its first copies do not compete with the first download.
  function keepForOffline() {
    if (!("serviceWorker" in navigator)) return;
    navigator.serviceWorker.register("service-worker.js").catch((error) => {
      console.warn("vistaloom: no offline play: " + error.message);
    });
  }
})();
