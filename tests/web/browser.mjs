// Debian's chromium (found on PATH, or CHROMIUM) under playwright-core, with
// the phone the tests and the benchmark use.
import { execFileSync } from "node:child_process";
import { chromium as playwright } from "playwright-core";

export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim() || null;
    } catch { /* not there */ }
  }
  return null;
}

export const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

export async function launchPhone(executablePath) {
  const args = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", "--autoplay-policy=no-user-gesture-required"];
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  const browser = await playwright.launch({ executablePath, args, headless: true });
  browser.phone = phone;
  return browser;
}
