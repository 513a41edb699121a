// The built-in player in the page (?autoplay=N, as --autoplay N on the desktop) accepts the terms
// and wins the first pictures by the same input path a finger takes; its won frame is the
// desktop's won frame, drawn by another GL.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";
import { serve } from "../../tools/web_server.mjs";
import { PHONE, gameState, launch, openPage, outsideGuardEnvironment, waitForGame } from "./browser.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, "../..");
const build = resolve(process.env.VISTALOOM_WEB_BUILD || join(root, "build/web"));
const shots = join(build, "browser-shots");
mkdirSync(shots, { recursive: true });
// Peak signal-to-noise ratio the two won pictures must reach. The win text is drawn at random
// and the rays turn with real time, so the comparison covers the picture: the box a little inside
// it on this phone's screen, as fractions of the frame (left, top, right, bottom).
const MIN_PSNR_DB = 45;
const PICTURE_BOX = [0.2, 0.36, 0.8, 0.64];
// Frames the built-in player may take over a picture, and how long the desktop game may take over
// its own win on a loaded machine.
const FRAMES_PER_WIN = 3600;
const DESKTOP_PATIENCE_MS = 600000;

let server;
let browser;
let page;
let address;

before(async () => {
  ({ server, address } = await serve(join(build, "site")));
  browser = await launch();
  // At one pixel per CSS pixel the page's density is the desktop's default, so both lay the
  // screen out alike.
  page = await openPage(await browser.newContext({ ...PHONE, deviceScaleFactor: 1 }));
  // The phone's vibration call, recorded: headless Chromium has no motor to ask.
  await page.addInitScript(() => {
    window.vibrations = [];
    navigator.vibrate = (pattern) => {
      window.vibrations.push(Array.from(pattern));
      return true;
    };
  });
});

after(async () => {
  await browser?.close();
  server?.close();
});

function nativeGame() {
  for (const preset of ["release", "debug"]) {
    const game = join(root, "build", preset, "src/app/vistaloom");
    if (existsSync(game)) return game;
  }
  return null;
}

test("the built-in player accepts the terms and wins the first two pictures", async () => {
  await page.goto(address + "?autoplay=2");
  await waitForGame(page, () => window.Module?.autoplayDone === true, {
    frames: 2 * FRAMES_PER_WIN,
    what: "the built-in player's two wins",
  });
  const state = await gameState(page);
  assert.equal(state.theme, 0);
  assert.equal(state.picture, 1, "the second picture was the last one played");
  assert.equal(state.won, true);
  const names = await page.evaluate(() => Object.keys(window.Module.screenshots));
  assert.ok(names.some((name) => name.includes("-won-theme0-picture1")), names.join(", "));
  const vibrations = await page.evaluate(() => window.vibrations);
  assert.deepEqual(vibrations, [[40, 60, 90], [40, 60, 90]], "one buzz per win");
});

test("the won frame matches the desktop's", { skip: !nativeGame() && "no desktop build (scripts/build)" }, async () => {
  const name = (await page.evaluate(() => Object.keys(window.Module.screenshots))).find((n) =>
    n.includes("-won-theme0-picture0"),
  );
  const web = Buffer.from(await page.evaluate((n) => Array.from(window.Module.screenshots[n]), name));
  writeFileSync(join(shots, "web-" + name), web);

  const profile = mkdtempSync(join(tmpdir(), "vistaloom-won-"));
  try {
    const canvas = await page.evaluate(() => {
      const c = document.getElementById("canvas");
      return `${c.width}x${c.height}`;
    });
    execFileSync(nativeGame(), ["--headless", "--autoplay", "1", "--window", canvas,
      "--data-dir", join(profile, "data"), "--screenshot-dir", join(profile, "shots")],
      { env: { ...outsideGuardEnvironment(), SDL_AUDIODRIVER: "dummy" }, stdio: "ignore",
        timeout: DESKTOP_PATIENCE_MS });
    const nativeName = readdirSync(join(profile, "shots")).find((n) => n.includes("-won-theme0-picture0"));
    const native = readFileSync(join(profile, "shots", nativeName));
    writeFileSync(join(shots, "native-" + nativeName), native);

    const psnr = await page.evaluate(async ([a, b, box]) => {
      const pixels = async (bytes) => {
        const bitmap = await createImageBitmap(new Blob([new Uint8Array(bytes)], { type: "image/png" }));
        const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
        const context = canvas.getContext("2d");
        context.drawImage(bitmap, 0, 0);
        return context.getImageData(0, 0, bitmap.width, bitmap.height);
      };
      const [one, two] = [await pixels(a), await pixels(b)];
      if (one.width !== two.width || one.height !== two.height) return -1;
      const [left, top, right, bottom] = [box[0] * one.width, box[1] * one.height,
        box[2] * one.width, box[3] * one.height].map(Math.round);
      let squared = 0;
      let count = 0;
      for (let y = top; y < bottom; ++y) {
        for (let x = left; x < right; ++x) {
          const i = (y * one.width + x) * 4;
          for (let c = 0; c < 3; ++c) squared += (one.data[i + c] - two.data[i + c]) ** 2;
          count += 3;
        }
      }
      const mean = squared / count;
      return mean === 0 ? Infinity : 10 * Math.log10((255 * 255) / mean);
    }, [Array.from(web), Array.from(native), PICTURE_BOX]);
    console.log(`won picture, web against desktop: ${psnr.toFixed(1)} dB`);
    assert.ok(psnr >= MIN_PSNR_DB, `PSNR ${psnr} dB (sizes differ when -1)`);
  } finally {
    rmSync(profile, { recursive: true, force: true });
  }
});
