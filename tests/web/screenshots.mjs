// Takes the web build's screenshots in docs/web/ from Debian's chromium at two
// phones' sizes (CSS pixels): the menu, the quit prompt the browser's back
// opens there, a battle the bot plays; the page on its side; the thanks page.
//   node tests/web/screenshots.mjs [OUT_DIR, default docs/web]   (the build in build-web/)
import path from "node:path";
import { launchPhone, findChromium, phone } from "./browser.mjs";
import { serve } from "../../scripts/web/serve.mjs";

const out = process.argv[2] || "docs/web";
const chromium = findChromium();
if (!chromium) { console.log("screenshots: chromium is not installed"); process.exit(1); }
const server = await serve(process.env.TANKFALL_WEB_DIR || "build-web", 0);
const base = `http://127.0.0.1:${server.address().port}/`;
const browser = await launchPhone(chromium);

const state = (page) =>
  page.evaluate(() => (window.Module && Module.calledRun ? Module.gameState() : {})).catch(() => ({}));
async function until(page, what, ready, timeout = 60_000) {
  const end = Date.now() + timeout;
  while (Date.now() < end) {
    if (ready(await state(page))) return;
    await page.waitForTimeout(100);
  }
  throw new Error("screenshots: waited too long for " + what);
}
async function shot(page, name) {
  const file = path.join(out, name + ".png");
  await page.screenshot({ path: file, scale: "css" });
  console.log("screenshots: " + file);
}

const phones = [
  { ...phone, name: "390x844" },
  { ...phone, viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625, name: "412x915" },
];
for (const p of phones) {
  const { name, ...device } = p;
  const context = await browser.newContext(device);
  const page = await context.newPage();
  await page.goto(base + "?nosw&set=tutorial.done=1");
  await until(page, "the menu", (s) => s.scene === "MainScene");
  await page.waitForTimeout(2500);  // the menu's entrance and the offline timer
  await shot(page, "menu-" + name);
  await page.evaluate(() => history.back());  // the browser's back: the quit prompt
  await page.waitForTimeout(1200);
  await shot(page, "popup-" + name);
  await context.close();

  const battle = await browser.newContext(device);
  const bpage = await battle.newPage();
  await bpage.goto(base + "?nosw&seed=3&autoplay&set=tutorial.done=1&set=autoplay.stage=12&set=autoplay.spend=none");
  await until(bpage, "the battle", (s) => s.scene === "InGame" && s.timeScale > 0);
  await bpage.waitForTimeout(9000);  // creeps on the field
  await shot(bpage, "battle-" + name);
  await battle.close();
}

const side = await browser.newContext({ ...phone, viewport: { width: 844, height: 390 } });
const spage = await side.newPage();
await spage.goto(base + "?nosw&set=tutorial.done=1");
await spage.waitForTimeout(1500);
await shot(spage, "landscape-844x390");
await side.close();

const thanks = await browser.newContext(phone);
const tpage = await thanks.newPage();
await tpage.goto(base + "thanks.html");
await shot(tpage, "thanks-390x844");
await thanks.close();

await browser.close();
server.close();
