// Benchmark of the web build in Debian's chromium at a phone's size:
//   - the busiest battle (the stage bench_battle plays), the bot playing, in
//     the page with its window: median and p95 of the frame's main-thread
//     time, then p95 with the CPU throttled 4x (a mid-range phone's stand-in);
//   - the same battle headless in the page and in the desktop program (same
//     seed, same frames): the per-frame cost and their ratio;
//   - the time to the first drawn frame from the local server and from the
//     service worker's cache, and the bytes the page downloads (compressed).
// Each measure is taken --runs times (default 5) and its median reported, with
// every run's figure beside it; --only load,window,throttled,headless picks some.
// Usage: node tests/web/bench.mjs --native PATH_TO_TANKFALL [--bench-battle PATH]
//          [--web DIR] [--runs N] [--only LIST]
// (both desktop programs from an optimised build; the web build in build-web/).
import { execFileSync } from "node:child_process";
import { promises as fs } from "node:fs";
import os from "node:os";
import path from "node:path";
import { launchPhone, findChromium, phone } from "./browser.mjs";
import { serve } from "../../scripts/web/serve.mjs";

const argv = process.argv.slice(2);
const opt = (name) => { const i = argv.indexOf(name); return i >= 0 ? argv[i + 1] : undefined; };
const native = opt("--native");
const benchBattle = opt("--bench-battle");
const webDir = opt("--web") || "build-web";
const runs = Math.max(1, Number(opt("--runs") || 5));
const only = new Set((opt("--only") || "load,window,throttled,headless").split(","));
const chromium = findChromium();
if (!chromium) { console.log("bench: chromium is not installed; nothing measured"); process.exit(0); }

// The busiest stage: the most creeps and bosses in its level scripts (as bench/BusiestStage.h).
async function busiestStage() {
  const table = JSON.parse(await fs.readFile("assets/Collection/level_design_collection.json", "utf8")).data;
  let best = 1, most = -1;
  for (let i = 0; i < table.length; i++) {
    let n = 0;
    for (const name of table[i].waveInfo || []) {
      const text = await fs.readFile(path.join("assets/Levels", name + ".txt"), "utf8").catch(() => "");
      for (const c of text) if (c === "C" || c === "B") n++;
    }
    if (n > most) { most = n; best = i + 1; }
  }
  return best;
}
const stage = await busiestStage();
// In the window the bot plays until its tank falls (about 25 s); headless, the
// tank takes no damage, so the field fills up to the time limit (as bench_battle).
const battle = ["seed=1", "autoplay", "set=tutorial.done=1", `set=autoplay.stage=${stage}`, "set=autoplay.spend=none"];
const nativeArgs = ["--headless", "--seed", "1", "--autoplay", "--set", "tutorial.done=1",
  "--set", `autoplay.stage=${stage}`, "--set", "autoplay.spend=none", "--set", "autoplay.noDamage=1",
  "--window-size", `${phone.viewport.width}x${phone.viewport.height}`];

const server = await serve(webDir, 0);
const base = `http://127.0.0.1:${server.address().port}/`;
const browser = await launchPhone(chromium);
const quantile = (xs, q) => { const s = [...xs].sort((a, b) => a - b); return s[Math.min(s.length - 1, Math.floor(q * s.length))]; };
const round = (x, d = 2) => Math.round(x * 10 ** d) / 10 ** d;

// Times each of the page's frames (the main loop's callback) from preRun on.
const timeFrames = () => {
  window.tankfallBeforeRun = () => {
    window.frameMs = [];
    let t0 = 0;
    Module.preMainLoop = () => { t0 = performance.now(); };
    Module.postMainLoop = () => {
      const now = performance.now();
      if (window.firstFrameAt === undefined) window.firstFrameAt = now;
      window.frameMs.push(now - t0);
    };
  };
};

async function battleFrames(throttle) {
  const context = await browser.newContext(browser.phone);
  await context.addInitScript(timeFrames);
  const page = await context.newPage();
  const log = [];
  page.on("console", (m) => log.push(m.text()));
  const cdp = await context.newCDPSession(page);
  if (throttle > 1) await cdp.send("Emulation.setCPUThrottlingRate", { rate: throttle });
  await page.goto(base + "?nosw&" + battle.join("&"));
  await page.waitForFunction(() => window.frameMs && window.frameMs.length > 0, null, { timeout: 60_000 });
  const end = Date.now() + 60_000;
  while (!log.some((l) => /\] (Victory|Defeat)$/.test(l)) && Date.now() < end) await page.waitForTimeout(250);
  const ms = await page.evaluate(() => window.frameMs);
  await context.close();
  const steady = ms.slice(60);  // past the start's loading frames
  return { frames: steady.length, median: quantile(steady, 0.5), p95: quantile(steady, 0.95) };
}

// The battle's own frames: the page runs many headless frames per animation
// frame; a batch that starts and ends in the battle (no scene loading in it)
// counts, its time over its frames.
const timeBattleBatches = () => {
  window.tankfallBeforeRun = () => {
    window.battle = { ms: 0, frames: 0, allMs: 0 };
    let t0 = 0, before = null;
    Module.preMainLoop = () => { t0 = performance.now(); };
    Module.postMainLoop = () => {
      const ms = performance.now() - t0;
      window.battle.allMs += ms;
      const now = Module.gameState();
      if (before && before.scene === "InGame" && now.scene === "InGame") {
        window.battle.ms += ms;
        window.battle.frames += now.frame - before.frame;
      }
      before = now;
    };
  };
};

async function headlessPerFrame() {
  const context = await browser.newContext(browser.phone);
  await context.addInitScript(timeBattleBatches);
  const page = await context.newPage();
  const log = [];
  page.on("console", (m) => log.push(m.text()));
  await page.goto(base + "?nosw&headless&set=autoplay.noDamage=1&" + battle.join("&"));
  await page.waitForFunction(() => window.tankfallExitCode !== undefined, null, { timeout: 120_000 });
  const times = await page.evaluate(() => window.battle);
  const summary = JSON.parse(log.find((l) => l.startsWith("{\"scene\"")));
  await context.close();
  return { frames: summary.frames, stateHash: summary.stateHash, us: (times.ms * 1000) / times.frames,
    battleFrames: times.frames, wholeRunUs: (times.allMs * 1000) / summary.frames };
}

async function firstFrame() {
  const context = await browser.newContext(browser.phone);
  await context.addInitScript(timeFrames);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send("Network.enable");
  let bytes = 0;
  cdp.on("Network.loadingFinished", (e) => { bytes += e.encodedDataLength; });
  await page.goto(base);
  await page.waitForFunction(() => window.firstFrameAt !== undefined, null, { timeout: 60_000 });
  const cold = await page.evaluate(() => window.firstFrameAt);
  const downloaded = bytes;
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null || (location.reload(), false), null,
    { timeout: 30_000 }).catch(() => {});
  await page.reload();
  await page.waitForFunction(() => window.firstFrameAt !== undefined, null, { timeout: 60_000 });
  const warm = await page.evaluate(() => window.firstFrameAt);
  const fromCache = await page.evaluate(() => navigator.serviceWorker.controller !== null);
  await context.close();
  return { cold, warm, fromCache, downloaded };
}

const median = (xs) => quantile(xs, 0.5);
// Runs fn `runs` times; the median of each field named in keys, and every run's.
async function repeat(fn, keys) {
  const all = [];
  for (let i = 0; i < runs; i++) all.push(await fn());
  const out = { runs: all.length };
  for (const k of keys) out[k] = median(all.map((r) => r[k]));
  out.each = all;
  return out;
}
const load1m = () => round(os.loadavg()[0], 1);

const result = { stage, runs, machineLoad: { start: load1m() } };
if (only.has("load")) {
  const load = await repeat(firstFrame, ["cold", "warm", "downloaded"]);
  result.firstFrameMs = { server: round(load.cold, 0), cache: round(load.warm, 0),
    servedByWorker: load.each.every((r) => r.fromCache),
    each: load.each.map((r) => [round(r.cold, 0), round(r.warm, 0)]) };
  result.downloadMB = round(load.downloaded / 1e6);
}
const windowed = (r) => ({ frames: r.frames, medianMs: round(r.median), p95Ms: round(r.p95),
  each: r.each.map((x) => [round(x.median), round(x.p95)]) });
if (only.has("window")) result.window = windowed(await repeat(() => battleFrames(1), ["frames", "median", "p95"]));
if (only.has("throttled"))
  result.throttled4x = windowed(await repeat(() => battleFrames(4), ["frames", "median", "p95"]));
if (only.has("headless")) {
  const web = await repeat(headlessPerFrame, ["us", "wholeRunUs"]);
  const first = web.each[0];
  // The battle's frames alone, and the whole run's (menu and scene loading included) over all its frames.
  result.headless = { frames: first.frames, battleFrames: first.battleFrames, webUsPerFrame: round(web.us, 1),
    each: web.each.map((r) => round(r.us, 1)), wholeRunUsPerFrame: round(web.wholeRunUs, 1) };
  if (native) {
    const dir = await fs.mkdtemp(path.join(os.tmpdir(), "tankfall-bench-"));
    const times = [];
    let summary;
    for (let i = 0; i < runs; i++) {
      await fs.rm(path.join(dir, "data"), { recursive: true, force: true });
      const t0 = process.hrtime.bigint();
      const out = execFileSync(native, [...nativeArgs, "--data-dir", path.join(dir, "data")],
        { encoding: "utf8", stdio: ["ignore", "pipe", "ignore"] });
      times.push(Number(process.hrtime.bigint() - t0) / 1e3);
      summary = JSON.parse(out.trim().split("\n").pop());
    }
    await fs.rm(dir, { recursive: true });
    // The whole process (start, assets, the battle) over its frames, as the page's figure is not.
    const us = median(times) / summary.frames;
    result.headless.nativeUsPerFrame = round(us, 1);
    result.headless.ratio = round(web.us / us);
    result.headless.sameRun = web.each.every((r) => r.stateHash === summary.stateHash && r.frames === summary.frames);
  }
  if (benchBattle) {
    // Its frame median is the game alone; the page's figure is a mean with the
    // bot, as is a battle frame (1/60 s) over bench_battle's speed with the bot.
    const medians = [], means = [];
    for (let i = 0; i < runs; i++) {
      const out = execFileSync(benchBattle, ["--benchmark_format=json"], { encoding: "utf8", stdio: ["ignore", "pipe", "ignore"] });
      const b = JSON.parse(out).benchmarks[0];
      medians.push(b.frame_median_us);
      means.push(1e6 / 60 / b.x_real_time_with_bot);
    }
    result.benchBattle = { frameMedianUs: round(median(medians), 1), meanWithBotUs: round(median(means), 1),
      each: medians.map((x, i) => [round(x, 1), round(means[i], 1)]) };
    result.benchBattle.webHeadlessRatio = round(web.us / median(means));
    result.benchBattle.webHeadlessToMedianRatio = round(web.us / median(medians));
  }
}
result.machineLoad.end = load1m();
const check = (x, ok) => (x === undefined ? null : ok(x));
result.targets = {
  ratioWithin2x: check(result.benchBattle?.webHeadlessRatio, (x) => x <= 2),
  p95Throttled8ms: check(result.throttled4x?.p95Ms, (x) => x <= 8),
  firstFrame1s: check(result.firstFrameMs?.server, (x) => x <= 1000),
  firstFrameCached500ms: check(result.firstFrameMs?.cache, (x) => x <= 500),
  download4MB: check(result.downloadMB, (x) => x <= 4),
};
console.log(JSON.stringify(result, null, 2));
await browser.close();
server.close();
