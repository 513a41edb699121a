// Debian's Chromium, headless, through playwright-core, emulating a phone with a touch screen.
// The browser is found on PATH (or VISTALOOM_CHROMIUM); Playwright never downloads its own.
//
// Every wait is on what the page reports (a frame count, a control at rest, a stored value) and is bounded in the game's frames, so a slow machine draws fewer frames a second but
// takes no fewer steps; only a game that draws nothing at all for minutes gives up on the clock.
// VISTALOOM_CPU_THROTTLE=N runs every page N times slower (DevTools' CPU throttling), to try the
// tests as a slow phone or a loaded machine runs them.
//
// Nothing leaves this machine: the browser (and a desktop game a test starts, through
// outsideGuardEnvironment) sends every request for an address beyond loopback to a proxy of the
// harness on loopback, which refuses it. For the studio's own addresses (those in settings.json,
// built into the page) the proxy stands in for a studio that is never reachable, so the page plays
// offline on every machine; a request for any other address fails the test it came in.
import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { createServer } from "node:net";
import { dirname, join } from "node:path";
import { afterEach } from "node:test";
import { fileURLToPath } from "node:url";
import assert from "node:assert/strict";
import { chromium, devices } from "playwright-core";

export const PHONE = devices["Pixel 7"];

// How many times slower than the machine every page runs.
export const CPU_THROTTLE = Number(process.env.VISTALOOM_CPU_THROTTLE || 1);

// How long the game may draw no frame before a wait gives up: a loaded machine holds frames back
// for long while a content part unpacks.
const STALL_MS = 300000;
// Frames a control must stay in one place before it is pressed: a tap on a list still sliding
// from a fling only stops the list, as on a phone.
const STILL_FRAMES = 5;

const here = dirname(fileURLToPath(import.meta.url));
const STUDIO_HOSTS = new Set(
  Object.values(JSON.parse(readFileSync(join(here, "../../assets/settings.json"), "utf8")))
    .filter((value) => typeof value === "string" && /^https?:\/\//.test(value))
    .map((address) => new URL(address).hostname),
);

// What was asked of addresses other than the studio's since the running test began.
let outsideRequests = [];
let proxyAddress = null;

function startProxy() {
  if (proxyAddress) return Promise.resolve(proxyAddress);
  const proxy = createServer((socket) => {
    let head = "";
    socket.on("error", () => {});
    socket.on("data", (bytes) => {
      if (head.includes("\r\n")) return;
      head += bytes.toString("latin1");
      const line = head.split("\r\n")[0];
      if (!head.includes("\r\n")) return;
      const [method, target = ""] = line.split(" ");
      // Addressed to the proxy itself: Chromium's own services, sent here by launch().
      if (target.startsWith("/")) return refuse(socket);
      const host = method === "CONNECT" ? target.replace(/:\d+$/, "") : hostOf(target);
      if (!STUDIO_HOSTS.has(host)) outsideRequests.push(`${method} ${target}`);
      refuse(socket);
    });
  });
  // The proxy never keeps a test file's process alive.
  proxy.unref();
  return new Promise((started) => {
    proxy.listen(0, "127.0.0.1", () => {
      proxyAddress = `http://127.0.0.1:${proxy.address().port}`;
      started(proxyAddress);
    });
  });
}

function refuse(socket) {
  socket.end("HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
}

function hostOf(target) {
  try {
    return new URL(target).hostname;
  } catch {
    return target;
  }
}

afterEach(() => {
  const outside = outsideRequests;
  outsideRequests = [];
  assert.deepEqual(outside, [], "requests for addresses beyond loopback (refused on this machine)");
});

// The environment for a desktop game a test starts: its requests go through the same proxy.
export function outsideGuardEnvironment() {
  assert.ok(proxyAddress, "launch() the browser first");
  const proxied = {};
  for (const name of ["http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"]) {
    proxied[name] = proxyAddress;
  }
  return { ...process.env, ...proxied, no_proxy: "127.0.0.1,localhost,::1",
           NO_PROXY: "127.0.0.1,localhost,::1" };
}

function chromiumPath() {
  if (process.env.VISTALOOM_CHROMIUM) return process.env.VISTALOOM_CHROMIUM;
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("which", [name], { encoding: "utf8" }).trim();
    } catch {}
  }
  throw new Error("no chromium on PATH: run scripts/install-deps web, or set VISTALOOM_CHROMIUM");
}

export async function launch() {
  const proxy = await startProxy();
  return chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    // The sandbox only works for an ordinary user; Chromium refuses to start as root with it.
    chromiumSandbox: process.getuid?.() !== 0,
    args: [
      "--disable-gpu",
      "--disable-quic",
      "--no-first-run",
      // Chromium's own background traffic would only reach the proxy.
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      // Given here rather than as Playwright's proxy option, which sends loopback through it too.
      `--proxy-server=${proxy}`,
      // Chromium's own calls home (sign-in, API keys, updates) go to the proxy too, by address.
      ...["--gaia-url", "--google-apis-url", "--lso-url"].map((flag) => `${flag}=${proxy}`),
      `--component-updater=url-source=${proxy}`,
    ],
  });
}

// A new page in `context`, running CPU_THROTTLE times slower when asked.
export async function openPage(context) {
  const page = await context.newPage();
  if (CPU_THROTTLE > 1) {
    // The session stays open for the page's life: the throttling ends with it.
    const session = await context.newCDPSession(page);
    await session.send("Emulation.setCPUThrottlingRate", { rate: CPU_THROTTLE });
  }
  return page;
}

export function gameState(page) {
  return page.evaluate(() => window.Module?.vistaloom);
}

// Waits until `predicate(arg)`, run in the page, is true. Gives up, naming `what`, once the game
// has drawn `frames` frames since the wait began, or when it draws none for minutes.
export async function waitForGame(page, predicate, { arg, frames = Infinity, what } = {}) {
  const id = `${Date.now()}-${Math.random()}`;
  const handle = await page.waitForFunction(
    ({ source, arg, frames, stallMs, id }) => {
      const waits = (window.vistaloomWaits ||= {});
      const wait = (waits[id] ||= {
        test: (0, eval)(`(${source})`),
        first: null,
        frame: null,
        since: performance.now(),
      });
      const frame = window.Module?.vistaloom?.frame ?? null;
      if (frame !== wait.frame) {
        wait.frame = frame;
        wait.since = performance.now();
        if (wait.first === null) wait.first = frame;
      }
      let outcome = null;
      if (wait.test(arg)) outcome = { met: true };
      else if (frame !== null && wait.first !== null && frame - wait.first > frames) {
        outcome = { met: false, why: `${frames} frames passed` };
      } else if (performance.now() - wait.since > stallMs) {
        outcome = { met: false, why: `the game drew no frame for ${stallMs / 1000} s` };
      }
      if (outcome) delete waits[id];
      return outcome;
    },
    { source: predicate.toString(), arg, frames, stallMs: STALL_MS, id },
    { timeout: 0 },
  );
  const outcome = await handle.jsonValue();
  if (!outcome.met) {
    throw new Error(`waited for ${what || predicate.toString()}: ${outcome.why} (frame ` +
                    `${(await gameState(page))?.frame})`);
  }
}

// Resolves once the game has run `frames` frames since the page loaded.
export function waitForFrames(page, frames) {
  return waitForGame(page, (wanted) => window.Module?.vistaloom?.frame >= wanted, {
    arg: frames,
    what: `frame ${frames}`,
  });
}

// Resolves once the game has run `count` more frames.
export async function waitForMoreFrames(page, count) {
  await waitForFrames(page, ((await gameState(page))?.frame ?? 0) + count);
}

function nextFrame(page) {
  return waitForMoreFrames(page, 1);
}

const fingerAt = (x, y) => [{ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];

// A one-finger drag across the screen, in CSS pixels, as the phone's touch screen sends it: one
// step a frame, as a finger's motion spans frames however slowly the page draws. With
// `betweenFrames` the whole swipe is sent at once instead, as a flick during a frame hitch.
export async function touchDrag(page, from, to, steps = 12, betweenFrames = false) {
  const session = await page.context().newCDPSession(page);
  await session.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: fingerAt(...from) });
  for (let i = 1; i <= steps; ++i) {
    if (!betweenFrames) await nextFrame(page);
    const x = from[0] + ((to[0] - from[0]) * i) / steps;
    const y = from[1] + ((to[1] - from[1]) * i) / steps;
    await session.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: fingerAt(x, y) });
  }
  if (!betweenFrames) await nextFrame(page);
  await session.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await session.detach();
}

// A finger's tap at `at`, in CSS pixels: down for a frame, then up, and a frame for the game to
// take it in.
export async function touchTap(page, at) {
  const session = await page.context().newCDPSession(page);
  await session.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: fingerAt(...at) });
  await nextFrame(page);
  await session.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await session.detach();
  await nextFrame(page);
}

// Waits until the named control (in the page's report of the controls a test taps) can be
// pressed, uncovered, and has come to rest, within `frames` frames, and returns where it is.
export async function target(page, name, frames = 1200) {
  await waitForGame(
    page,
    ([wanted, stillFrames]) => {
      const state = window.Module?.vistaloom;
      const control = state?.targets?.[wanted];
      const resting = (window.restingTargets ||= {});
      const last = resting[wanted];
      // Nothing of the page (its loading bar) may lie over the control either.
      const onCanvas = control && document.elementFromPoint(control.x, control.y)?.id === "canvas";
      if (!control?.ready || !onCanvas) {
        delete resting[wanted];
        return false;
      }
      if (!last || last.x !== control.x || last.y !== control.y) {
        resting[wanted] = { x: control.x, y: control.y, since: state.frame };
        return false;
      }
      return state.frame - last.since >= stillFrames;
    },
    { arg: [name, STILL_FRAMES], frames, what: `the control "${name}" at rest` },
  );
  return (await gameState(page)).targets[name];
}

// Taps the named control once it is at rest.
export async function tapTarget(page, name) {
  const { x, y } = await target(page, name);
  await touchTap(page, [x, y]);
}
