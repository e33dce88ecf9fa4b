// Benchmark of the web build in Debian's chromium at a phone's size:
//   - the busiest battle (the stage bench_battle plays), the bot playing, in
//     the page with its window: median and p95 of the frame's main-thread
//     time, then p95 with the CPU throttled 4x (a mid-range phone's stand-in);
//   - the same battle headless in the page and in the desktop program (same
//     seed, same frames): the per-frame cost and their ratio;
//   - the time to the first drawn frame from the local server and from the
//     service worker's cache, and the bytes the page downloads (compressed).
// Usage: node tests/web/bench.mjs --native PATH_TO_TANKFALL [--bench-battle PATH]
// (both desktop programs from an optimised build; the web build in build-web/).
import { execFileSync } from "node:child_process";
import { promises as fs } from "node:fs";
import os from "node:os";
import path from "node:path";
import { launchPhone, findChromium } from "./browser.mjs";
import { serve } from "../../scripts/web/serve.mjs";

const argv = process.argv.slice(2);
const opt = (name) => { const i = argv.indexOf(name); return i >= 0 ? argv[i + 1] : undefined; };
const native = opt("--native");
const benchBattle = opt("--bench-battle");
const webDir = opt("--web") || "build-web";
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
const battle = ["seed=1", "autoplay", "set=tutorial.done=1", `set=autoplay.stage=${stage}`, "set=autoplay.spend=none"];
const nativeArgs = ["--headless", "--seed", "1", "--autoplay", "--set", "tutorial.done=1",
  "--set", `autoplay.stage=${stage}`, "--set", "autoplay.spend=none"];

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

async function headlessPerFrame() {
  const context = await browser.newContext(browser.phone);
  await context.addInitScript(timeFrames);
  const page = await context.newPage();
  const log = [];
  page.on("console", (m) => log.push(m.text()));
  await page.goto(base + "?nosw&headless&" + battle.join("&"));
  await page.waitForFunction(() => window.tankfallExitCode !== undefined, null, { timeout: 120_000 });
  const ms = await page.evaluate(() => window.frameMs.reduce((a, b) => a + b, 0));
  const summary = JSON.parse(log.find((l) => l.startsWith("{\"scene\"")));
  await context.close();
  return { frames: summary.frames, stateHash: summary.stateHash, us: (ms * 1000) / summary.frames };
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

const result = { stage };
const load = await firstFrame();
result.firstFrameMs = { server: round(load.cold, 0), cache: round(load.warm, 0), servedByWorker: load.fromCache };
result.downloadMB = round(load.downloaded / 1e6);
const plain = await battleFrames(1);
const slow = await battleFrames(4);
result.window = { frames: plain.frames, medianMs: round(plain.median), p95Ms: round(plain.p95),
  throttled4x: { frames: slow.frames, medianMs: round(slow.median), p95Ms: round(slow.p95) } };
const web = await headlessPerFrame();
result.headless = { frames: web.frames, webUsPerFrame: round(web.us, 1) };
if (native) {
  const dir = await fs.mkdtemp(path.join(os.tmpdir(), "tankfall-bench-"));
  const runs = [];
  let summary;
  for (let i = 0; i < 3; i++) {
    await fs.rm(path.join(dir, "data"), { recursive: true, force: true });
    const t0 = process.hrtime.bigint();
    const out = execFileSync(native, [...nativeArgs, "--data-dir", path.join(dir, "data")],
      { encoding: "utf8", stdio: ["ignore", "pipe", "ignore"] });
    runs.push(Number(process.hrtime.bigint() - t0) / 1e3);
    summary = JSON.parse(out.trim().split("\n").pop());
  }
  await fs.rm(dir, { recursive: true });
  const us = Math.min(...runs) / summary.frames;
  result.headless.nativeUsPerFrame = round(us, 1);
  result.headless.ratio = round(web.us / us);
  result.headless.sameRun = summary.stateHash === web.stateHash && summary.frames === web.frames;
}
if (benchBattle) {
  const out = execFileSync(benchBattle, ["--benchmark_format=json"], { encoding: "utf8", stdio: ["ignore", "pipe", "ignore"] });
  const b = JSON.parse(out).benchmarks[0];
  result.benchBattle = { frameMedianUs: round(b.frame_median_us, 1), frameP99Us: round(b.frame_p99_us, 1) };
  result.benchBattle.webHeadlessRatio = round(web.us / b.frame_median_us);
}
result.targets = {
  ratioWithin2x: result.headless.ratio === undefined ? null : result.headless.ratio <= 2,
  p95Throttled8ms: result.window.throttled4x.p95Ms <= 8,
  firstFrame1s: result.firstFrameMs.server <= 1000, firstFrameCached500ms: result.firstFrameMs.cache <= 500,
  download4MB: result.downloadMB <= 4,
};
console.log(JSON.stringify(result, null, 2));
await browser.close();
server.close();
