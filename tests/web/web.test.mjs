// The web build in Debian's chromium at a phone's size (390x844, touch, pixel
// ratio 3): the first battle's tutorial played with touches to the battle's
// end, the save still there after a reload, and a replay recorded by the
// desktop build checked by the page. Run by scripts/web/test.sh:
// The page also saves to the cloud server across origins.
//   node --test tests/web/web.test.mjs   (TANKFALL_WEB_DIR, TANKFALL_NATIVE, TANKFALL_CLOUD)
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync, spawn } from "node:child_process";
import { promises as fs } from "node:fs";
import os from "node:os";
import path from "node:path";
import { launchPhone, findChromium } from "./browser.mjs";
import { serve } from "../../scripts/web/serve.mjs";

const webDir = process.env.TANKFALL_WEB_DIR || "build-web";
const chromium = findChromium();
const skip = chromium ? false : "chromium is not installed (./scripts/web/install.sh installs it)";
let server, base, browser;

before(async () => {
  if (skip) return;
  server = await serve(webDir, 0);
  base = `http://127.0.0.1:${server.address().port}/`;
  browser = await launchPhone(chromium);
});
after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
});

// A page of the game with its log lines and a touch screen driven through CDP.
async function openGame(context, query = "") {
  const page = await context.newPage();
  const log = [];
  page.on("console", (m) => log.push(m.text()));
  page.on("pageerror", (e) => log.push("pageerror: " + e.message));
  const cdp = await context.newCDPSession(page);
  const touch = (type, x, y) =>
    cdp.send("Input.dispatchTouchEvent", { type, touchPoints: type === "touchEnd" ? [] : [{ x, y }] });
  await page.goto(base + query);
  return { page, log, touch };
}
const saved = (page) =>
  page.evaluate(async () => {
    await Module.whenSaved();
    return JSON.parse(FS.readFile("/data/prefs/database", { encoding: "utf8" }));
  });
// The game's state ({} before it runs); until() polls it (doing `step` between
// looks) until `ready` holds, so a slow machine only makes a test slower.
const state = (page) =>
  page.evaluate(() => (window.Module && Module.calledRun ? Module.gameState() : {})).catch(() => ({}));  // mid-reload
async function until(page, what, ready, { timeout = 30_000, step } = {}) {
  const end = Date.now() + timeout;
  let s;
  while (Date.now() < end) {
    s = await state(page);
    if (ready(s)) return s;
    if (step) await step();
    else await page.waitForTimeout(50);
  }
  throw new Error(`waited ${timeout} ms for ${what}; the game: ${JSON.stringify(s)}`);
}
const inMenu = (s) => s.scene === "MainScene";

test("the first battle by touch, and the save after a reload", { skip, timeout: 300_000 }, async () => {
  const context = await browser.newContext(browser.phone);
  const { page, log, touch } = await openGame(context, "?nosw");
  const seen = (re) => log.some((l) => re.test(l));
  // The tutorial's cards hold the battle (time scale 0): hold and drag, lift, FIGHT.
  await until(page, "the tutorial's first card", (s) => s.scene === "InGame" && s.timeScale === 0, { timeout: 60_000 });
  await touch("touchStart", 195, 600);
  let sweep = 0;
  await until(page, "the drag to be taken", (s) => s.tutorial === "Skill", {
    step: async () => { await touch("touchMove", sweep++ % 2 ? 275 : 115, 600); await page.waitForTimeout(60); } });
  await touch("touchEnd");
  await until(page, "the lift to be taken", (s) => s.tutorial === "Timeout");
  await until(page, "FIGHT to start the battle", (s) => s.tutorial === "ClaimChest" && s.timeScale === 1, {
    step: async () => { await touch("touchStart", 195, 530); await touch("touchEnd"); await page.waitForTimeout(250); } });
  // The battle: one finger sweeps the field (the tank follows and fires) and
  // lifts now and then (the skill).
  const end = Date.now() + 180_000;
  let x = 60, dx = 12;
  while (!seen(/\] (Victory|Defeat)$/) && Date.now() < end) {
    await touch("touchStart", x, 650);
    for (let i = 0; i < 40 && !seen(/\] (Victory|Defeat)$/); i++) {
      x += dx;
      if (x < 40 || x > 350) dx = -dx;
      await touch("touchMove", x, 650);
      await page.waitForTimeout(40);
    }
    await touch("touchEnd");
  }
  assert.ok(seen(/\] (Victory|Defeat)$/), "the battle ended\n" + log.slice(-20).join("\n"));
  assert.ok(!seen(/pageerror|\[error\]/), log.filter((l) => /pageerror|\[error\]/.test(l)).join("\n"));
  // The results: CLAIM once its button is up; the menu follows and the claim is saved.
  const won = seen(/\] Victory$/);
  await until(page, "CLAIM to open the menu", inMenu, {
    timeout: 60_000, step: async () => { await touch("touchStart", 195, 624); await touch("touchEnd"); await page.waitForTimeout(300); } });
  const before = await saved(page);
  assert.equal(before.stage["0"], won ? 2 : 1, "the stage to play next: " + JSON.stringify(before.stage));

  await page.reload();
  await until(page, "the menu after the reload", inMenu, { timeout: 60_000 });
  const after = await saved(page);
  assert.deepEqual(after.stage, before.stage, "the stage reached is still there after the reload");
  assert.deepEqual(after.exp, before.exp);
  await context.close();
});

// The browser hiding the page: its visibility as the browser reports it, and the event.
const setHidden = (page, hidden) =>
  page.evaluate((h) => {
    Object.defineProperty(document, "hidden", { value: h, configurable: true });
    Object.defineProperty(document, "visibilityState", { value: h ? "hidden" : "visible", configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
const sound = (page) => page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);

test("a hidden page pauses the game, its frames and its sound, and resumes when shown", { skip, timeout: 90_000 }, async () => {
  const context = await browser.newContext(browser.phone);
  const { page, log } = await openGame(context, "?nosw&set=tutorial.done=1");
  await until(page, "the menu", inMenu, { timeout: 60_000 });
  await page.keyboard.press("Shift");  // a first key or touch lets the sound start
  await page.waitForFunction(() => Module.SDL2.audioContext.state === "running", null, { timeout: 10_000 });
  await page.evaluate(() => { window.framesRun = 0; Module.postMainLoop = () => { window.framesRun++; }; });
  const frames = () => page.evaluate(() => window.framesRun);

  await setHidden(page, true);
  assert.ok(log.includes("[info] Application paused"), log.slice(-5).join("\n"));
  await page.waitForFunction(() => Module.SDL2.audioContext.state === "suspended", null, { timeout: 10_000 });
  const held = await frames();
  await page.waitForTimeout(500);
  assert.equal(await frames(), held, "no frames run while the page is hidden");

  await setHidden(page, false);
  assert.ok(log.includes("[info] Application resumed"), log.slice(-5).join("\n"));
  await page.waitForFunction((n) => window.framesRun > n + 5, held, { timeout: 10_000 });
  await page.waitForFunction(() => Module.SDL2.audioContext.state === "running", null, { timeout: 10_000 });
  assert.equal(log.filter((l) => l === "[info] Application paused").length, 1);
  await context.close();
});

test("sound starts on the first touch", { skip, timeout: 60_000 }, async () => {
  const context = await browser.newContext(browser.phone);
  // A phone's rule, which headless chromium does not apply: sound stays off
  // until the page has had a touch (a trusted input event).
  await context.addInitScript(() => {
    const Real = window.AudioContext;
    window.AudioContext = window.webkitAudioContext = class extends Real {
      constructor(...a) { super(...a); super.suspend(); }
      resume() { return navigator.userActivation.hasBeenActive ? super.resume() : Promise.resolve(); }
    };
  });
  const { page, touch } = await openGame(context, "?nosw&set=tutorial.done=1");
  await until(page, "the menu", inMenu, { timeout: 60_000 });
  assert.equal(await sound(page), "suspended");
  await touch("touchStart", 330, 300);  // an empty part of the menu
  await touch("touchEnd");
  await page.waitForFunction(() => Module.SDL2.audioContext.state === "running", null, { timeout: 10_000 });
  await context.close();
});

// The first stage, and the busiest battle (stage 40: the most creeps, bullets
// and turns), recorded by the desktop program.
const replays = [
  { name: "stage 1, seed 7", args: ["--seed", "7"] },
  { name: "stage 40, seed 1", args: ["--seed", "1", "--set", "tutorial.done=1", "--set", "autoplay.stage=40",
    "--set", "autoplay.spend=none"] },
];
for (const replay of replays)
  test(`a replay recorded by the desktop build plays the same in the page (${replay.name})`, { skip, timeout: 180_000 }, async (t) => {
    const native = process.env.TANKFALL_NATIVE;
    if (!native) return t.skip("TANKFALL_NATIVE (the desktop program) is not set");
    const dir = await fs.mkdtemp(path.join(os.tmpdir(), "tankfall-web-"));
    const file = path.join(dir, "battle.tfr");
    execFileSync(native, ["--headless", "--autoplay", ...replay.args, "--data-dir", path.join(dir, "data"),
      "--record", file], { stdio: ["ignore", "ignore", "ignore"] });
    const bytes = (await fs.readFile(file)).toString("base64");
    await fs.rm(dir, { recursive: true });

    const context = await browser.newContext(browser.phone);
    await context.addInitScript((b64) => {
      window.tankfallBeforeRun = (FS) => {
        FS.writeFile("/replay.tfr", Uint8Array.from(atob(b64), (c) => c.charCodeAt(0)));
      };
    }, bytes);
    const { page, log } = await openGame(context, "?nosw&headless&replay=/replay.tfr&data-dir=/replaydata");
    await page.waitForFunction(() => window.tankfallExitCode !== undefined, null, { timeout: 100_000 });
    const code = await page.evaluate(() => window.tankfallExitCode);
    const summary = JSON.parse(log.find((l) => l.startsWith("{\"scene\"")));
    assert.equal(summary.replay.diverged, null, JSON.stringify(summary.replay));
    assert.equal(summary.replay.matched, summary.replay.checkpoints);
    assert.ok(summary.replay.checkpoints > 0);
    assert.equal(code, 0);
    await context.close();
  });

test("the page saves to the cloud server, which allows its origin", { skip, timeout: 60_000 }, async (t) => {
  const cloud = process.env.TANKFALL_CLOUD;
  if (!cloud) return t.skip("TANKFALL_CLOUD (the cloud server program) is not set");
  const dir = await fs.mkdtemp(path.join(os.tmpdir(), "tankfall-web-cloud-"));
  const origin = new URL(base).origin;
  const server = spawn(cloud, ["--port", "0", "--db", path.join(dir, "cloud.db"), "--allow-origin", origin],
    { stdio: ["ignore", "pipe", "pipe"] });
  let out = "";
  server.stdout.on("data", (d) => { out += d; });
  server.stderr.on("data", (d) => { out += d; });
  try {
    const deadline = Date.now() + 10_000;
    while (!/listening on (http:\/\/\S+)/.test(out) && Date.now() < deadline) await new Promise((r) => setTimeout(r, 50));
    const url = out.match(/listening on (http:\/\/\S+)/)[1];
    const context = await browser.newContext(browser.phone);
    const { page, log } = await openGame(context,
      `?nosw&data-dir=/clouddata&set=services.cloud=http&set=cloud.url=${encodeURIComponent(url)}`);
    await page.waitForFunction(() => window.Module && Module.calledRun, null, { timeout: 30_000 });
    // The first save goes up after the sign-in: the server logs the page's calls.
    const end = Date.now() + 20_000;
    while (!/PUT \/v1\/entries\S* 20\d/.test(out) && Date.now() < end) await page.waitForTimeout(200);
    assert.match(out, /POST \/v1\/login\S* 20\d/, out.slice(-2000));
    assert.match(out, /PUT \/v1\/entries\S* 20\d/, out.slice(-2000) + "\n" + log.slice(-10).join("\n"));
    await context.close();
  } finally {
    server.kill("SIGTERM");
    await fs.rm(dir, { recursive: true, force: true });
  }
});

test("storage that refuses a write says so and keeps what it held", { skip, timeout: 60_000 }, async () => {
  const context = await browser.newContext(browser.phone);
  const { page } = await openGame(context, "?nosw&set=tutorial.done=1");
  await until(page, "the menu", inMenu, { timeout: 60_000 });
  const stored = await saved(page);
  // The browser's storage turns full: the next write-back fails.
  const message = await page.evaluate(async () => {
    window.realReconcile = IDBFS.reconcile;
    IDBFS.reconcile = (src, dst, done) => done(Object.assign(new Error("full"), { name: "QuotaExceededError" }));
    FS.writeFile("/data/prefs/database", "{}");  // what the game would have written
    Module.syncData();
    await Module.whenSaved();
    const box = document.getElementById("storage");
    return getComputedStyle(box).display !== "none" ? box.textContent : "";
  });
  assert.match(message, /storage is full/);
  // Nothing stored before is lost: a reload reads the last good copy.
  await page.reload();
  await until(page, "the menu after the reload", inMenu, { timeout: 60_000 });
  const after = await page.evaluate(() => JSON.parse(FS.readFile("/data/prefs/database", { encoding: "utf8" })));
  assert.deepEqual(after.stage, stored.stage);
  assert.deepEqual(after.currency, stored.currency);
  await context.close();
});
