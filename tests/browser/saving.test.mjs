// The player's progress on the page: a win outlives a page closed right after it, and a browser
// without room to save says so, keeps trying, and saves once there is room again.
import assert from "node:assert/strict";
import { join, resolve, dirname } from "node:path";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";
import { serve } from "../../tools/web_server.mjs";
import { PHONE, gameState, launch, waitForFrames } from "./browser.mjs";
import { throttle } from "./phone_network.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const build = resolve(process.env.VISTALOOM_WEB_BUILD || join(here, "../../build/web"));

let server;
let address;
let browser;

before(async () => {
  ({ server, address } = await serve(join(build, "site")));
  browser = await launch();
});

after(async () => {
  await browser?.close();
  server?.close();
});

// The lesson the page opens on in `context`, once it runs.
async function lessonAfterReopening(context) {
  const page = await context.newPage();
  await page.goto(address);
  await waitForFrames(page, 5);
  const state = await gameState(page);
  await page.close();
  return state.picture;
}

test("a win is kept when the page closes right after it", async () => {
  // Each try is a new player: the built-in player wins the first lesson on a slow phone and the
  // page is closed as soon as it reports the win.
  for (let attempt = 0; attempt < 4; ++attempt) {
    const context = await browser.newContext({ ...PHONE });
    const page = await context.newPage();
    await throttle(page, { network: null });
    await page.goto(address + "?autoplay=1");
    await page.waitForFunction(() => window.Module?.vistaloom?.won === true, null, {
      timeout: 180000,
      polling: "raf",
    });
    await page.close();
    assert.equal(await lessonAfterReopening(context), 1, `try ${attempt}: the second lesson is next`);
    await context.close();
  }
});

test("full storage is told to the player, and saving resumes once there is room", async () => {
  const context = await browser.newContext({ ...PHONE });
  const page = await context.newPage();
  const session = await context.newCDPSession(page);
  const origin = new URL(address).origin;
  await session.send("Storage.overrideQuotaForOrigin", { origin, quotaSize: 1 });
  await page.goto(address + "?autoplay=2");
  await page.waitForSelector("#notice:not([hidden])", { timeout: 180000 });
  assert.match(await page.textContent("#notice"), /cannot be saved/);
  await page.waitForFunction(() => window.Module.vistaloomStore.saving === false);

  await session.send("Storage.overrideQuotaForOrigin", { origin });
  await page.waitForFunction(() => window.Module.autoplayDone === true, null, { timeout: 180000 });
  await page.waitForSelector("#notice", { state: "hidden", timeout: 60000 });
  await page.waitForFunction(() => window.Module.vistaloomStore.saving === false);
  assert.equal(await page.evaluate(() => localStorage.length), 0, "IndexedDB holds it all");
  await page.close();
  assert.equal(await lessonAfterReopening(context), 2, "both wins were kept");
  await context.close();
});

test("a save after the site's data was cleared while the page is open goes through", async () => {
  const context = await browser.newContext({ ...PHONE });
  const page = await context.newPage();
  await page.goto(address + "?autoplay=1");
  await page.waitForFunction(() => window.Module?.vistaloom?.popups === 0, null, { timeout: 180000 });
  await page.waitForFunction(() => window.Module.vistaloomStore.saving === false);
  const session = await context.newCDPSession(page);
  await session.send("Storage.clearDataForOrigin", {
    origin: new URL(address).origin,
    storageTypes: "indexeddb",
  });
  await page.waitForFunction(() => window.Module.autoplayDone === true, null, { timeout: 180000 });
  await page.waitForFunction(() => window.Module.vistaloomStore.saving === false);
  assert.equal(await page.evaluate(() => window.Module.vistaloomStore.failure), null);
  assert.equal(await page.evaluate(() => localStorage.length), 0, "IndexedDB holds it all");
  await page.close();
  assert.equal(await lessonAfterReopening(context), 1);
  await context.close();
});
