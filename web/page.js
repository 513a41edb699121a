// The page around the game: the canvas it draws on, a progress bar while its files load, and a
// message when it cannot start.
"use strict";
(function () {
  const loading = document.getElementById("loading");
  const bar = document.getElementById("loading-bar");
  const slow = setTimeout(() => loading.classList.add("slow"), 400);
  let total = 0;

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
        loading.hidden = true;
      }
    },
    showFailure(message) {
      const failure = document.getElementById("failure");
      failure.textContent = message;
      failure.hidden = false;
      loading.hidden = true;
    },
  };
  window.addEventListener("contextmenu", (event) => event.preventDefault());
})();
