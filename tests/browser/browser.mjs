// Debian's Chromium, headless, through playwright-core, emulating a phone with a touch screen.
// The browser is found on PATH (or VISTALOOM_CHROMIUM); Playwright never downloads its own.
import { execFileSync } from "node:child_process";
import { chromium, devices } from "playwright-core";

export const PHONE = devices["Pixel 7"];

function chromiumPath() {
  if (process.env.VISTALOOM_CHROMIUM) return process.env.VISTALOOM_CHROMIUM;
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("which", [name], { encoding: "utf8" }).trim();
    } catch {}
  }
  throw new Error("no chromium on PATH: run scripts/install-deps web, or set VISTALOOM_CHROMIUM");
}

export function launch() {
  return chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    // The sandbox only works for an ordinary user; Chromium refuses to start as root with it.
    chromiumSandbox: process.getuid?.() !== 0,
    // This machine's network is closed: Chromium's own background traffic would only fail.
    args: [
      "--disable-gpu",
      "--disable-quic",
      "--no-first-run",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
    ],
  });
}

// Resolves once the game has run `frames` frames since the page loaded.
export async function waitForFrames(page, frames, timeout = 60000) {
  await page.waitForFunction((wanted) => window.Module?.vistaloom?.frame >= wanted, frames, {
    timeout,
  });
}

export function gameState(page) {
  return page.evaluate(() => window.Module.vistaloom);
}

async function nextFrame(page) {
  await waitForFrames(page, (await gameState(page)).frame + 1);
}

// A one-finger drag across the screen, in CSS pixels, as the phone's touch screen sends it: one
// step a frame, as a finger's motion spans frames however slowly the page draws. With
// `betweenFrames` the whole swipe is sent at once instead, as a flick during a frame hitch.
export async function touchDrag(page, from, to, steps = 12, betweenFrames = false) {
  const session = await page.context().newCDPSession(page);
  const point = (x, y) => [{ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
  await session.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: point(...from) });
  for (let i = 1; i <= steps; ++i) {
    if (!betweenFrames) await nextFrame(page);
    const x = from[0] + ((to[0] - from[0]) * i) / steps;
    const y = from[1] + ((to[1] - from[1]) * i) / steps;
    await session.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: point(x, y) });
  }
  if (!betweenFrames) await nextFrame(page);
  await session.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await session.detach();
}
