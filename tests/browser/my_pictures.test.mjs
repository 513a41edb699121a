// A player on a phone turns a photo of their own into a puzzle: the "+" card at the end of the
// gallery asks for a difficulty and opens the browser's file picker, the chosen photo is played
// (and solved by the built-in player), and it is still in My pictures after a reload.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdirSync, writeFileSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";
import { serve } from "../../tools/web_server.mjs";
import {
  PHONE,
  gameState,
  launch,
  openPage,
  tapTarget,
  target,
  touchDrag,
  waitForFrames,
  waitForGame,
  waitForMoreFrames,
} from "./browser.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const build = resolve(process.env.VISTALOOM_WEB_BUILD || join(here, "../../build/web"));
const shots = join(build, "browser-shots");
mkdirSync(shots, { recursive: true });
// Flings up the gallery before giving up on reaching its end.
const MAX_FLINGS = 60;
// Frames the built-in player may take over a picture, and how long a loaded machine may take over
// what does not wait on the game's frames: a file chooser, a message.
const FRAMES_PER_WIN = 3600;
const PATIENCE_MS = 300000;

let server;
let address;
let browser;
let page;
const problems = [];
const warnings = [];
// What the page printed last, to say where the game was when a step failed.
const recentLines = [];
const RECENT_LINES = 30;

before(async () => {
  ({ server, address } = await serve(join(build, "site")));
  browser = await launch();
  page = await openPage(await browser.newContext({ ...PHONE }));
  page.on("pageerror", (error) => problems.push(error.message));
  page.on("console", (message) => {
    if (message.type() === "warning") warnings.push(message.text());
    recentLines.push(message.text());
    if (recentLines.length > RECENT_LINES) recentLines.shift();
  });
});

after(async () => {
  await browser?.close();
  server?.close();
});

// Opens the gallery and flings its list up until the "+" card can be pressed.
async function galleryEnd() {
  await tapTarget(page, "gallery");
  // The gallery covers the game's screen, its button too.
  await waitForGame(page, () => !window.Module.vistaloom.targets.gallery.ready, {
    frames: 120,
    what: "the gallery to open",
  });
  const { width, height } = PHONE.viewport;
  for (let fling = 0; fling < MAX_FLINGS; ++fling) {
    if ((await gameState(page)).targets?.addPicture?.ready) return;
    await touchDrag(page, [width / 2, height * 0.75], [width / 2, height * 0.25], 4);
    await waitForMoreFrames(page, 20);
  }
  try {
    await target(page, "addPicture", 600);
  } catch (error) {
    writeFileSync(join(shots, "my-pictures-no-plus-card.png"), await page.screenshot());
    error.message += "\nwhat the page printed last:\n" + recentLines.join("\n");
    throw error;
  }
}

// Presses the "+" card, then "Normal", and returns the browser's file chooser that opens.
async function openChooser() {
  await tapTarget(page, "addPicture");
  try {
    const [chooser] = await Promise.all([page.waitForEvent("filechooser", { timeout: PATIENCE_MS }),
                                         tapTarget(page, "difficultyNormal")]);
    return chooser;
  } catch (error) {
    error.message += "\nwhat the page printed last:\n" + recentLines.join("\n");
    throw error;
  }
}

// A photo as a phone's camera leaves it: a JPEG, wider than tall, with something to recognise.
function photo() {
  const file = join(build, "browser-photo.jpg");
  execFileSync("convert", ["-size", "1200x900", "gradient:#f4a742-#3b5fc0", "-fill", "white",
                           "-draw", "circle 600,450 600,250", "-quality", "85", file]);
  return file;
}

test("a photo picked on the phone becomes a puzzle, is solved and stays in My pictures", async () => {
  await page.goto(address + "?autoplay=4");
  await waitForGame(page, () => window.Module?.autoplayDone === true, {
    frames: 4 * FRAMES_PER_WIN,
    what: "the built-in player's four wins",
  });
  assert.equal((await gameState(page)).myPictureCount, 0);

  await galleryEnd();
  writeFileSync(join(shots, "my-pictures-plus-card.png"), await page.screenshot());
  const chooser = await openChooser();
  assert.equal(chooser.isMultiple(), false);
  assert.equal(await chooser.element().getAttribute("accept"), "image/*");
  await chooser.setFiles(photo());
  await waitForGame(page, () => window.Module.vistaloom.myPicture > 0, {
    frames: 1800,
    what: "the photo's puzzle",
  });
  assert.equal((await gameState(page)).myPictureCount, 1);
  assert.deepEqual(warnings.filter((text) => text.includes("without a recent tap")), [],
                   "the picker was opened right after the tap, as browsers require");

  await page.evaluate(() => {
    window.Module.autoplayDone = false;
    window.Module._vistaloom_autoplay(1);
  });
  await waitForGame(page, () => window.Module.autoplayDone === true, {
    frames: FRAMES_PER_WIN,
    what: "the built-in player's win of the photo",
  });
  const won = await gameState(page);
  assert.equal(won.won, true);
  assert.ok(won.myPicture > 0, "the player's own picture was the one won");
  writeFileSync(join(shots, "my-pictures-won.png"), await page.screenshot());

  // The player is past the first theme's first pictures: the one they resume on is in a content
  // part the page fetches later, and the game waits for it rather than stopping.
  // Opened again without ?autoplay, whose player would otherwise play on beside the test's taps.
  await page.goto(address);
  await waitForFrames(page, 30);
  assert.equal((await gameState(page)).myPictureCount, 1, "kept across the reload");
  await galleryEnd();
  await target(page, "firstOwnPicture");
  writeFileSync(join(shots, "my-pictures-after-reload.png"), await page.screenshot());
  assert.deepEqual(problems, []);
});

test("a file over the picker's limit is refused before it is read, and nothing is kept", async () => {
  const chooser = await openChooser();
  const refused = page.waitForEvent("console", {
    predicate: (message) => message.text().includes("refused (too large)"),
    timeout: PATIENCE_MS,
  });
  const huge = Buffer.alloc(41 * 1024 * 1024, 0xff);
  await chooser.setFiles({ name: "huge.jpg", mimeType: "image/jpeg", buffer: huge });
  await refused;
  await waitForMoreFrames(page, 10);
  assert.equal((await gameState(page)).myPictureCount, 1);
  writeFileSync(join(shots, "my-pictures-too-large.png"), await page.screenshot());
});

test("a chooser closed without a file leaves My pictures as it was", async () => {
  // With nobody waiting for the chooser, headless Chromium closes it at once, as a player's cancel.
  const cancelled = page.waitForEvent("console", {
    predicate: (message) => message.text().includes("image picker: cancelled"),
    timeout: PATIENCE_MS,
  });
  await tapTarget(page, "addPicture");
  await tapTarget(page, "difficultyNormal");
  await cancelled;
  await waitForMoreFrames(page, 10);
  const state = await gameState(page);
  assert.equal(state.myPictureCount, 1);
  assert.equal(state.targets.addPicture.ready, true, "back in the gallery, ready for another try");
});
