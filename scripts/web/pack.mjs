// Lays out the web build's folder: the page, its script, module and asset
// pack from the compiler's output, the "thanks for playing" page, the app
// manifest with icons drawn from the tank's own vector sprite, and a service
// worker that caches exactly this build (its cache is named after a hash of
// the files, so a new build replaces the old cache whole). Every text or
// binary file gets .gz and .br copies for the server.
// Usage: node pack.mjs COMPILED_DIR SOURCE_DIR OUT_DIR
import { promises as fs } from "node:fs";
import { execFileSync } from "node:child_process";
import { createHash } from "node:crypto";
import path from "node:path";
import zlib from "node:zlib";

const [compiled, source, out] = process.argv.slice(2);
if (!out) { console.error("usage: pack.mjs COMPILED_DIR SOURCE_DIR OUT_DIR"); process.exit(2); }
await fs.mkdir(out, { recursive: true });
for (const f of await fs.readdir(out)) if (!f.startsWith(".")) await fs.rm(path.join(out, f), { recursive: true });

const copy = async (from, to) => fs.copyFile(from, path.join(out, to));
await copy(path.join(compiled, "tankfall.html"), "index.html");
for (const f of ["tankfall.js", "tankfall.wasm", "tankfall.data"]) await copy(path.join(compiled, f), f);
await copy(path.join(source, "web", "thanks.html"), "thanks.html");

// Icons: the tank's menu icon sprite on the game's dark background.
const sheet = JSON.parse(await fs.readFile(path.join(source, "assets/Sprites/tank/tank.json"), "utf8"));
const icon = sheet.sprites["tank/icon0"];
function shapeSvg(s) {
  const op = s.alpha !== undefined ? ` opacity="${s.alpha}"` : "";
  const fill = s.fill ? ` fill="${s.fill}"` : ` fill="none"`;
  const stroke = s.outline ? ` stroke="${s.outline}" stroke-width="${s.outlineWidth ?? 2}"` : "";
  const pts = (p) => p.map(([x, y]) => `${x},${y}`).join(" ");
  switch (s.type) {
    case "rect": { const [x, y, w, h] = s.rect; return `<rect x="${x}" y="${y}" width="${w}" height="${h}"${fill}${stroke}${op}/>`; }
    case "roundrect": { const [x, y, w, h] = s.rect; const r = s.radius ?? 0;
      return `<rect x="${x}" y="${y}" width="${w}" height="${h}" rx="${r}"${fill}${stroke}${op}/>`; }
    case "circle": return `<circle cx="${s.center[0]}" cy="${s.center[1]}" r="${s.radius}"${fill}${stroke}${op}/>`;
    case "ellipse": return `<ellipse cx="${s.center[0]}" cy="${s.center[1]}" rx="${s.radii ? s.radii[0] : s.radius}" ry="${s.radii ? s.radii[1] : s.radius}"${fill}${stroke}${op}/>`;
    case "polygon": return `<polygon points="${pts(s.points)}"${fill}${stroke}${op}/>`;
    case "line": return `<polyline points="${pts(s.points)}" fill="none" stroke="${s.fill || s.outline || "#000"}" stroke-width="${s.width ?? 2}" stroke-linecap="round"${op}/>`;
    default: return "";
  }
}
const [iw, ih] = icon.size;
const side = Math.max(iw, ih) * 1.25;
// Sprite coordinates grow upward; SVG's grow downward.
const svg = `<svg xmlns="http://www.w3.org/2000/svg" viewBox="${-side / 2} ${-side / 2} ${side} ${side}">` +
  `<rect x="${-side / 2}" y="${-side / 2}" width="${side}" height="${side}" fill="#10141c"/>` +
  `<g transform="scale(1,-1)">${icon.shapes.map(shapeSvg).join("")}</g></svg>`;
const svgFile = path.join(out, ".icon.svg");
await fs.writeFile(svgFile, svg);
for (const size of [192, 512])
  execFileSync("rsvg-convert", ["-w", String(size), "-h", String(size), "-o", path.join(out, `icon-${size}.png`), svgFile]);
await fs.rm(svgFile);

await fs.writeFile(path.join(out, "manifest.webmanifest"), JSON.stringify({
  name: "Tankfall", short_name: "Tankfall", start_url: "./", scope: "./", display: "fullscreen",
  orientation: "portrait", background_color: "#10141c", theme_color: "#10141c",
  icons: [
    { src: "icon-192.png", sizes: "192x192", type: "image/png", purpose: "any maskable" },
    { src: "icon-512.png", sizes: "512x512", type: "image/png", purpose: "any maskable" },
  ],
}, null, 2) + "\n");

// The service worker: this build's files under one versioned cache.
const files = (await fs.readdir(out)).filter((f) => !f.startsWith(".")).sort();
const hash = createHash("sha256");
for (const f of files) { hash.update(f); hash.update(await fs.readFile(path.join(out, f))); }
const version = hash.digest("hex").slice(0, 16);
const template = await fs.readFile(path.join(source, "web", "sw.js"), "utf8");
await fs.writeFile(path.join(out, "sw.js"), template
  .replace("__VERSION__", version)
  .replace("__FILES__", JSON.stringify(["./", ...files])));
await fs.writeFile(path.join(out, "version.txt"), version + "\n");

// Compressed copies for the server.
let raw = 0, gz = 0, br = 0;
for (const f of [...files, "sw.js"]) {
  if (f.endsWith(".png")) continue;  // already compressed
  const data = await fs.readFile(path.join(out, f));
  const g = zlib.gzipSync(data, { level: 9 });
  const b = zlib.brotliCompressSync(data, { params: {
    [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: data.length } });
  await fs.writeFile(path.join(out, f + ".gz"), g);
  await fs.writeFile(path.join(out, f + ".br"), b);
  raw += data.length; gz += g.length; br += b.length;
}
const mb = (n) => (n / 1e6).toFixed(2) + " MB";
console.log(`web build ${version}: ${mb(raw)} (gzip ${mb(gz)}, brotli ${mb(br)}) in ${out}`);
