// The page's life on a phone: a hidden tab is silent, "Quit" in a tab of the game's own leaves the
// game, a lost screen says so, and the server's date comes from the page's own site.
import assert from "node:assert/strict";
import { dirname, join, resolve } from "node:path";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";
import { serve } from "../../tools/web_server.mjs";
import { PHONE, gameState, launch, waitForFrames } from "./browser.mjs";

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

// A new player's page, the terms accepted by the built-in player.
async function openGame() {
  const context = await browser.newContext({ ...PHONE });
  const page = await context.newPage();
  await page.goto(address + "?autoplay=1");
  await page.waitForFunction(() => window.Module?.vistaloom?.popups === 0, null, { timeout: 180000 });
  return page;
}

// The DevTools id of `context`, for a tab opened in it by hand.
async function contextId(context) {
  const page = await context.newPage();
  const session = await context.newCDPSession(page);
  const { targetInfo } = await session.send("Target.getTargetInfo");
  await page.close();
  return targetInfo.browserContextId;
}

// Tells the page it went to the background (true) or came back, as a phone's browser does.
async function setHidden(page, hidden) {
  await page.evaluate((state) => {
    Object.defineProperty(document, "visibilityState", { value: state, configurable: true });
    Object.defineProperty(document, "hidden", { value: state === "hidden", configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden ? "hidden" : "visible");
}

function music(page) {
  return page.evaluate(() => {
    const audio = window.Module.vistaloomAudio;
    const elements = [...audio.voices.values()].filter((voice) => voice.element && voice.wanted);
    return { context: audio.context.state, playing: elements.filter((v) => !v.element.paused).length, tracks: elements.length };
  });
}

test("the music stops while the tab is hidden and goes on when it is back", async () => {
  const page = await openGame();
  // A touch lets the page make sounds.
  await page.touchscreen.tap(5, 5);
  await page.waitForFunction(() => {
    const audio = window.Module.vistaloomAudio;
    return [...audio.voices.values()].some((voice) => voice.element && !voice.element.paused);
  }, null, { timeout: 60000 });
  await setHidden(page, true);
  assert.deepEqual(await music(page), { context: "suspended", playing: 0, tracks: 1 });
  await setHidden(page, false);
  await page.waitForFunction(() => window.Module.vistaloomAudio.context.state === "running");
  assert.equal((await music(page)).playing, 1);
  await page.context().close();
});

test("quitting the game in a tab of its own leaves the game and offers it again", async () => {
  // A tab opened on the game's address, with no page before it.
  const context = await browser.newContext({ ...PHONE });
  const browserContextId = await contextId(context);
  const session = await browser.newBrowserCDPSession();
  const [page] = await Promise.all([
    context.waitForEvent("page"),
    session.send("Target.createTarget", { url: address + "?autoplay=1", browserContextId }),
  ]);
  await page.waitForFunction(() => window.Module?.vistaloom?.popups === 0, null, { timeout: 180000 });
  // The phone's back opens the quit dialog; its button is tapped as a finger would.
  await page.evaluate(() => history.back());
  await page.waitForFunction(() => window.Module.vistaloom.targets?.quit?.ready === true, null, {
    timeout: 30000,
  });
  const { x, y } = (await gameState(page)).targets.quit;
  await page.touchscreen.tap(x, y);
  await page.waitForSelector("#quit:not([hidden])", { timeout: 30000 });
  assert.match(await page.textContent("#quit"), /Vistaloom is closed/);
  await Promise.all([page.waitForNavigation(), page.click("#quit")]);
  await waitForFrames(page, 5);
  await context.close();
});

test("a lost screen says so until it comes back", async () => {
  const page = await openGame();
  await page.evaluate(() => {
    window.lostScreen = document.getElementById("canvas").getContext("webgl2").getExtension("WEBGL_lose_context");
    window.lostScreen.loseContext();
  });
  await page.waitForSelector("#notice:not([hidden])", { timeout: 30000 });
  assert.match(await page.textContent("#notice"), /lost for a moment/);
  await Promise.all([page.waitForNavigation(), page.evaluate(() => window.lostScreen.restoreContext())]);
  await waitForFrames(page, 5);
  assert.equal((await gameState(page)).popups, 0);
  await page.context().close();
});

test("the game reads the date from the page's own site", async () => {
  const context = await browser.newContext({ ...PHONE });
  const page = await context.newPage();
  const said = [];
  page.on("console", (message) => said.push(message.text()));
  const reachable = page.waitForEvent("console", {
    predicate: (message) => message.text().startsWith("internet reachable"),
    timeout: 120000,
  });
  await page.goto(address);
  await reachable;
  assert.deepEqual(said.filter((text) => text.includes("unreadable date header")), []);
  await context.close();
});

test("a touch the phone cancels ends the finger without an error", async () => {
  const page = await openGame();
  const errors = [];
  page.on("console", (message) => {
    if (message.type() === "error") errors.push(message.text());
  });
  const session = await page.context().newCDPSession(page);
  const finger = [{ x: 200, y: 400, id: 1 }];
  await session.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: finger });
  await waitForFrames(page, (await gameState(page)).frame + 2);
  await session.send("Input.dispatchTouchEvent", { type: "touchCancel", touchPoints: [] });
  await waitForFrames(page, (await gameState(page)).frame + 5);
  assert.deepEqual(errors.filter((text) => !/Failed to load resource/.test(text)), []);
  await page.context().close();
});
