// The page on a phone: it loads and shows the first lesson, a finger turns the pictures, and a
// reload carries on where the player was.
import assert from "node:assert/strict";
import { mkdirSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";
import { serve } from "../../tools/web_server.mjs";
import {
  PHONE,
  gameState,
  launch,
  openPage,
  touchDrag,
  touchTap,
  waitForFrames,
  waitForGame,
  waitForMoreFrames,
} from "./browser.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const build = resolve(process.env.VISTALOOM_WEB_BUILD || join(here, "../../build/web"));
const shots = join(build, "browser-shots");
mkdirSync(shots, { recursive: true });

// Where the terms dialog keeps its switch and its continue button on this phone's screen, as
// fractions of the viewport.
const TERMS_SWITCH = [0.76, 0.63];
const TERMS_CONTINUE = [0.5, 0.71];

let server;
let address;
let browser;
let context;
let page;
const problems = [];
// Bytes of every response, and those that came before the game's first frame.
const responses = [];
let firstDownload = null;

// How long a loaded machine may take over what does not wait on the game's frames: the page's
// first load in another tab, the offline copy.
const PATIENCE_MS = 300000;

async function tapAt([fx, fy]) {
  await touchTap(page, [PHONE.viewport.width * fx, PHONE.viewport.height * fy]);
  await waitForMoreFrames(page, 10);
}

before(async () => {
  ({ server, address } = await serve(join(build, "site")));
  browser = await launch();
  context = await browser.newContext({ ...PHONE });
  page = await openPage(context);
  page.on("pageerror", (error) => problems.push(error.message));
  page.on("response", async (response) => {
    const body = await response.body().catch(() => Buffer.alloc(0));
    responses.push({ url: response.url(), bytes: body.length });
  });
});

after(async () => {
  await browser?.close();
  server?.close();
});

test("the page loads and shows the first lesson behind the terms", async () => {
  await page.goto(address);
  await waitForFrames(page, 1);
  firstDownload = [...responses];
  await waitForFrames(page, 30);
  const state = await gameState(page);
  assert.equal(state.theme, 0);
  assert.equal(state.picture, 0);
  assert.ok(state.popups >= 1, "the terms are asked for first");
  const canvas = await page.evaluate(() => {
    const c = document.getElementById("canvas");
    return { width: c.width, height: c.height, css: c.clientWidth, ratio: devicePixelRatio };
  });
  assert.equal(canvas.width, Math.round(canvas.css * canvas.ratio), "drawn at the screen's pixels");
  await page.screenshot({ path: join(shots, "start.png") });
  assert.deepEqual(problems, []);
});

test("the first download fits a phone's budget and the other themes follow", async () => {
  const total = firstDownload.reduce((sum, r) => sum + r.bytes, 0);
  const wasm = firstDownload.find((r) => r.url.endsWith(".wasm"));
  assert.ok(wasm, "the game's WebAssembly came first");
  assert.ok(wasm.bytes <= 2000000, `wasm is ${wasm.bytes} bytes`);
  assert.ok(total <= 5000000, `the first download is ${total} bytes`);
  assert.ok(!firstDownload.some((r) => /content-(?!core)/.test(r.url)), "only the core part first");
  await waitForGame(page, () => window.Module.contentComplete === true, {
    frames: 3600,
    what: "the rest of the content",
  });
  console.log(`first download ${(total / 1048576).toFixed(2)} MB, wasm ${(wasm.bytes / 1048576).toFixed(2)} MB`);
});

test("a finger drag turns the picture once the terms are accepted", async () => {
  await tapAt(TERMS_SWITCH);
  await tapAt(TERMS_CONTINUE);
  await waitForGame(page, () => window.Module.vistaloom.popups === 0, {
    frames: 120,
    what: "the terms dialog to close",
  });
  // The intro turn (under a second of game time) ends before the drag starts.
  await waitForMoreFrames(page, 90);
  const before = await gameState(page);
  await waitForMoreFrames(page, 30);
  assert.deepEqual((await gameState(page)).turn, before.turn, "nothing turns by itself");

  const { width, height } = PHONE.viewport;
  await touchDrag(page, [width * 0.3, height * 0.5], [width * 0.7, height * 0.42]);
  await waitForMoreFrames(page, 10);
  const turned = await gameState(page);
  assert.notDeepEqual(turned.turn, before.turn, "the drag turned the target");
  await page.screenshot({ path: join(shots, "dragged.png") });

  // Back the other way, the whole swipe sent between two frames: still a drag, not a tap.
  await touchDrag(page, [width * 0.7, height * 0.5], [width * 0.5, height * 0.5], 12, true);
  await waitForMoreFrames(page, 10);
  assert.notDeepEqual((await gameState(page)).turn, turned.turn, "the flick turned the target");
});

test("a reload carries on without asking for the terms again", async () => {
  const before = await gameState(page);
  await page.reload();
  await waitForFrames(page, 30);
  const state = await gameState(page);
  assert.equal(state.popups, 0, "the accepted terms were kept");
  assert.equal(state.theme, before.theme);
  assert.equal(state.picture, before.picture);
  await page.screenshot({ path: join(shots, "reloaded.png") });
  assert.deepEqual(problems, []);
});

test("a second tab waits for the first instead of writing over its progress", async () => {
  const second = await openPage(context);
  await second.goto(address);
  await second.waitForSelector("#failure:not([hidden])", { timeout: PATIENCE_MS });
  assert.match(await second.textContent("#failure"), /open in another tab/);
  assert.equal(await second.evaluate(() => window.Module.vistaloom), undefined, "it does not run");
  await waitForMoreFrames(page, 10);

  await page.close();
  await waitForFrames(second, 30);
  assert.equal((await gameState(second)).popups, 0, "it starts on the first tab's progress");
  page = second;
});

test("a returning player plays offline", async () => {
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, {
    timeout: PATIENCE_MS,
  });
  await waitForGame(page, () => window.Module.contentComplete === true, {
    frames: 3600,
    what: "the rest of the content",
  });
  await context.setOffline(true);
  try {
    await page.reload();
    await waitForFrames(page, 30);
    assert.equal((await gameState(page)).popups, 0);
    await page.screenshot({ path: join(shots, "offline.png") });
  } finally {
    await context.setOffline(false);
  }
});
