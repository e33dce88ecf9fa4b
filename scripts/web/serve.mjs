// Serves a built web folder on a local port: the files as they are, or their
// .br / .gz copies (made by pack.mjs) when the browser takes them. Only files
// inside the folder are served. Usage: node serve.mjs DIR [PORT] [HOST]
import { createServer } from "node:http";
import { promises as fs } from "node:fs";
import path from "node:path";

const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".mjs": "text/javascript",
  ".wasm": "application/wasm", ".data": "application/octet-stream", ".json": "application/json",
  ".webmanifest": "application/manifest+json", ".png": "image/png", ".css": "text/css",
  ".tfr": "application/octet-stream",
};

export async function serve(dir, port = 0, host = "127.0.0.1") {
  const root = path.resolve(dir);
  const server = createServer(async (req, res) => {
    try {
      const url = new URL(req.url, "http://x");
      let rel = decodeURIComponent(url.pathname);
      if (rel.endsWith("/")) rel += "index.html";
      const file = path.resolve(root, "." + rel);
      if (file !== root && !file.startsWith(root + path.sep)) { res.writeHead(403).end(); return; }
      const accept = String(req.headers["accept-encoding"] || "");
      let body = null, encoding = null;
      for (const [enc, ext] of [["br", ".br"], ["gzip", ".gz"]]) {
        if (!accept.includes(enc)) continue;
        try { body = await fs.readFile(file + ext); encoding = enc; break; } catch { /* none */ }
      }
      if (!body) body = await fs.readFile(file);
      const headers = {
        "Content-Type": types[path.extname(file)] || "application/octet-stream",
        "Content-Length": body.length,
        "Cache-Control": "no-cache",
        "Vary": "Accept-Encoding",
      };
      if (encoding) headers["Content-Encoding"] = encoding;
      res.writeHead(200, headers);
      res.end(req.method === "HEAD" ? undefined : body);
    } catch {
      res.writeHead(404, { "Content-Type": "text/plain" }).end("not found");
    }
  });
  await new Promise((ok, fail) => { server.once("error", fail); server.listen(port, host, ok); });
  return server;
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [dir = "build-web", port = "8080", host = "127.0.0.1"] = process.argv.slice(2);
  const server = await serve(dir, Number(port), host);
  const { port: p } = server.address();
  console.log(`Serving ${path.resolve(dir)} at http://${host === "0.0.0.0" ? "127.0.0.1" : host}:${p}/ (Ctrl+C stops)`);
}
