// The page around the game: the canvas it draws on, a loading screen whose bar follows the whole
// first download (the game and its first part), the rest of the content fetched in the background
// once the game runs (content.json: the parts in the order a player meets them) and kept for offline play,
// and a message when it cannot start.
"use strict";
(function () {
  const loading = document.getElementById("loading");
  const bar = document.getElementById("loading-bar");
  // What the first download holds: { wasm: name, bytes: { name: size } } (tools/web_site.mjs).
  const start = JSON.parse(document.querySelector('meta[name="vistaloom-start"]').content);
  const received = {};
  // Resolved when nothing is left to load (each part's data written into the game's files).
  let settled = [];
  let fetching = false;
  let version = null;

  function showProgress() {
    let done = 0;
    let total = 0;
    for (const [name, size] of Object.entries(start.bytes)) {
      done += Math.min(received[name] || 0, size);
      total += size;
    }
    bar.style.width = (total > 0 ? (100 * done) / total : 0) + "%";
  }

  // Reads `response` through, counting its bytes under `name`; resolves to a copy to use.
  function counted(name, response) {
    if (!response.ok || !response.body) return response;
    const [mine, theirs] = response.body.tee();
    (async () => {
      const reader = mine.getReader();
      for (;;) {
        const { done, value } = await reader.read();
        if (done) return;
        received[name] = (received[name] || 0) + value.length;
        showProgress();
      }
    })().catch(() => {});
    return new Response(theirs, { status: response.status, headers: response.headers });
  }

  window.Module = {
    canvas: document.getElementById("canvas"),
    // The game's WebAssembly, compiled as it streams in, its bytes counted for the bar.
    instantiateWasm(imports, ready) {
      fetch(start.wasm)
        .then((response) => WebAssembly.instantiateStreaming(counted(start.wasm, response), imports))
        .then((result) => ready(result.instance, result.module))
        .catch((error) => window.Module.showFailure("Vistaloom cannot start: " + error.message));
      return {};
    },
    // Called by the loader with "Downloading data... (done/total)" while a part arrives: the
    // first download's bar, then the bar of a picture the game waits for.
    setStatus(text) {
      const match = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || "");
      if (!match) return;
      if (!window.Module.vistaloom) {
        received[start.data] = Number(match[1]);
        showProgress();
      } else {
        bar.style.width = Math.min(100, (100 * Number(match[1])) / Number(match[2])) + "%";
      }
    },
    // The game waits for a picture still on its way: the bar shows its part coming, over the
    // game, which can still be left for the gallery.
    showContentWait(waiting) {
      window.Module.waitingForContent = waiting;
      loading.classList.toggle("waiting", waiting);
      if (waiting) bar.style.width = "0%";
      loading.hidden = !waiting;
    },
    monitorRunDependencies(left) {
      if (left === 0) {
        if (!window.Module.waitingForContent && (!fetching || window.Module.vistaloom)) {
          loading.hidden = true;
        }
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
    // A word the player should read while playing on (progress that cannot be saved).
    showNotice(message) {
      const notice = document.getElementById("notice");
      notice.textContent = message;
      notice.hidden = false;
    },
    hideNotice() {
      document.getElementById("notice").hidden = true;
    },
    // The player quit where the window cannot close itself: the game stops, and a tap starts it
    // again.
    showQuitScreen() {
      window.Module.pauseMainLoop();
      const quit = document.getElementById("quit");
      quit.hidden = false;
      quit.addEventListener("click", () => location.reload(), { once: true });
    },
    showFailure(message) {
      const failure = document.getElementById("failure");
      failure.textContent = message;
      failure.hidden = false;
      loading.hidden = true;
    },
  };

  // Keeps `files` of this version for offline play, beside what the worker keeps: a part that
  // came before the worker ran is kept too, from the browser's cache, without a second download.
  // True once they are kept.
  async function keepInCache(files) {
    if (!version || !("caches" in window)) return false;
    try {
      const cache = await caches.open("vistaloom-" + version);
      for (const file of files) {
        if (!(await cache.match(file, { ignoreVary: true }))) await cache.add(file);
      }
      return true;
    } catch (error) {
      console.warn("vistaloom: cannot keep " + files.join(", ") + " for offline play: " + error.message);
      return false;
    }
  }

  // One part at a time, so the first theme's pictures are not held up by the last theme's. A
  // part that cannot be fetched is tried again when the browser is back online.
  let contents = null;
  let nextPart = 0;
  let keptAll = true;
  async function fetchLaterContent() {
    try {
      if (!contents) {
        contents = await (await fetch("content.json", { cache: "no-cache" })).json();
        version = contents.version;
      }
      for (; nextPart < contents.later.length; ++nextPart) {
        const part = contents.later[nextPart];
        const written = new Promise((resolve) => settled.push(resolve));
        await new Promise((loaded, failed) => {
          const script = document.createElement("script");
          script.src = part.script;
          script.onload = loaded;
          script.onerror = () => failed(new Error("cannot load " + part.script));
          document.body.appendChild(script);
        });
        await written;
        if (!(await keepInCache([part.script, part.data]))) keptAll = false;
      }
      window.Module.contentFailed = false;
      window.Module.contentComplete = true;
      // Everything of this version is kept and a worker runs to answer from it.
      if (keptAll && "serviceWorker" in navigator) {
        await navigator.serviceWorker.ready;
        window.Module.offlineReady = true;
      }
    } catch (error) {
      window.Module.contentFailed = true;
      console.warn("vistaloom: " + error.message + "; the rest comes when the network is back");
      window.addEventListener("online", fetchLaterContent, { once: true });
    }
  }
  window.addEventListener("contextmenu", (event) => event.preventDefault());

  // Registered once the game runs, so its first copies do not compete with the first download
  // (they come from the browser's cache by then).
  function keepForOffline() {
    if (!("serviceWorker" in navigator)) return;
    navigator.serviceWorker
      .register("service-worker.js")
      .then((registration) => {
        const worker = registration.installing;
        if (!worker) return;
        worker.addEventListener("statechange", () => {
          if (worker.state === "redundant" && !registration.active) {
            window.Module.showNotice("No offline play: this browser has no room left for the game's files.");
          }
        });
      })
      .catch((error) => console.warn("vistaloom: no offline play: " + error.message));
  }
})();
