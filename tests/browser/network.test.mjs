// The page on a phone's network: the first visit shows its loading screen at once and its first
// lesson within a small download; after one visit the whole catalogue plays offline, a second
// launch transfers almost nothing, a network that answers nothing does not hold the game up, and
// an update that cannot be fetched whole leaves the version that runs alone.
import assert from "node:assert/strict";
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";
import { serve, siteHandler } from "../../tools/web_server.mjs";
import { PHONE, gameState, launch, waitForFrames } from "./browser.mjs";
import { gatedSite, throttle } from "./phone_network.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const build = resolve(process.env.VISTALOOM_WEB_BUILD || join(here, "../../build/web"));
const FIRST_FRAME_BYTES = 2000000;
const SECOND_LAUNCH_BYTES = 200000;

// A copy of the site, so a test can put a new version on it.
const folder = mkdtempSync(join(tmpdir(), "vistaloom-site-"));
cpSync(join(build, "site"), folder, { recursive: true });
const site = gatedSite(siteHandler(folder));
let server;
let address;
let browser;
let context;

before(async () => {
  ({ server, address } = await serve(folder, 0, site.handler));
  browser = await launch();
  context = await browser.newContext({ ...PHONE });
});

after(async () => {
  await browser?.close();
  server?.close();
  rmSync(folder, { recursive: true, force: true });
});

// Resolves once the page says every file of its version is kept and its worker runs.
async function keptWhole(page) {
  await page.waitForFunction(() => window.Module?.offlineReady === true, null, { timeout: 300000 });
}

test("a first visit on fast 3G shows its loading screen, then the first lesson within its budget", async () => {
  const page = await context.newPage();
  await throttle(page);
  site.sent = 0;
  const begun = Date.now();
  await page.goto(address, { waitUntil: "commit" });
  await page.waitForSelector("#loading-bar", { state: "visible", timeout: 60000 });
  const loadingShown = Date.now() - begun;
  const shownBeforeGame = await page.evaluate(() => !window.Module?.vistaloom);
  assert.ok(shownBeforeGame, "the loading screen came before the game");
  await waitForFrames(page, 1, 300000);
  const firstFrame = Date.now() - begun;
  const bytes = site.sent;
  console.log(`first visit, fast 3G, CPU 4x: loading screen at ${loadingShown} ms, first lesson ` +
    `frame at ${firstFrame} ms after ${bytes} bytes`);
  assert.equal((await gameState(page)).picture, 0);
  assert.ok(bytes <= FIRST_FRAME_BYTES, `${bytes} bytes before the first lesson frame`);
  await page.close();
});

test("a quick player waits for a picture whose part is still coming, and plays on", async () => {
  // A new player: the first theme's part is held back while the built-in player wins the
  // three lessons; the fourth picture is in it.
  const newcomer = await browser.newContext({ ...PHONE });
  const page = await newcomer.newPage();
  site.holding = /content-animals\./;
  try {
    await page.goto(address + "?autoplay=4");
    await page.waitForFunction(() => window.Module?.waitingForContent === true, null, { timeout: 300000 });
    assert.equal(await page.isVisible("#loading-track"), true, "the wait shows its progress");
    assert.equal((await gameState(page)).picture, 3, "the fourth picture is the one waited for");
    site.release();
    await page.waitForFunction(() => window.Module.autoplayDone === true, null, { timeout: 300000 });
    assert.equal(await page.isVisible("#failure"), false);
    assert.equal(await page.isVisible("#loading"), false);
    assert.equal((await gameState(page)).won, true, "the fourth picture was won");
  } finally {
    site.release();
    await newcomer.close();
  }
});

test("after one visit the whole catalogue plays offline", async () => {
  const page = await context.newPage();
  await page.goto(address);
  await keptWhole(page);
  await page.close();
  await context.setOffline(true);
  const offline = await context.newPage();
  try {
    await offline.goto(address);
    await waitForFrames(offline, 5);
    await offline.waitForFunction(
      () => window.Module.contentComplete === true || window.Module.contentFailed === true,
      null,
      { timeout: 120000 },
    );
    assert.equal(await offline.evaluate(() => window.Module.contentComplete), true, "every part came");
  } finally {
    await offline.close();
    await context.setOffline(false);
  }
});

test("a second launch transfers almost nothing", async () => {
  site.sent = 0;
  const page = await context.newPage();
  await page.goto(address);
  await waitForFrames(page, 5);
  await page.waitForFunction(() => window.Module.contentComplete === true, null, { timeout: 120000 });
  console.log(`second launch: ${site.sent} bytes`);
  assert.ok(site.sent <= SECOND_LAUNCH_BYTES, `${site.sent} bytes`);
  await page.close();
});

test("a network that answers nothing does not hold up a returning player", async () => {
  site.hanging = true;
  const page = await context.newPage();
  try {
    await page.goto(address);
    await waitForFrames(page, 5, 60000);
  } finally {
    await page.close();
    site.hanging = false;
  }
});

test("an update that cannot be fetched whole leaves the running version whole", async () => {
  // The next version names a game file the server does not have yet, as a download cut short.
  const index = readFileSync(join(folder, "index.html"), "utf8");
  const game = /vistaloom\.[0-9a-f]{10}\.js/.exec(index)[0];
  const next = game.replace(/\.[0-9a-f]{10}\./, ".0123456789.");
  writeFileSync(join(folder, "index.html"), index.replace(game, next));
  rmSync(join(folder, "index.html.br"), { force: true });
  rmSync(join(folder, "index.html.gz"), { force: true });
  const worker = readFileSync(join(folder, "service-worker.js"), "utf8").replaceAll(game, next)
    .replace(/"version":"[0-9a-f]+"/, '"version":"0123456789"');
  writeFileSync(join(folder, "service-worker.js"), worker);
  rmSync(join(folder, "service-worker.js.br"), { force: true });
  rmSync(join(folder, "service-worker.js.gz"), { force: true });

  const page = await context.newPage();
  await page.goto(address);
  await waitForFrames(page, 5);
  await page.reload();
  await waitForFrames(page, 5);
  assert.equal(await page.isVisible("#failure"), false);
  await context.setOffline(true);
  try {
    await page.reload();
    await waitForFrames(page, 5);
    assert.equal(await page.isVisible("#failure"), false);
  } finally {
    await context.setOffline(false);
  }
  await page.close();
});
