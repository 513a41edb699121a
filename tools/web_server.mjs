// Serves the built web page (build/web/site) on the loopback interface, for scripts/run web and
// the browser tests. Usage: node tools/web_server.mjs [folder] [port]; port 0 picks a free one.
// It sends what any host of the page must send (README, "The web page on a static host"): files
// with a hashed name are kept by the browser for good, every other file is checked again each
// time (ETag, 304), and a precompressed .br or .gz beside a file is sent in its place to a browser
// that takes it.
import { createHash } from "node:crypto";
import { createReadStream, statSync } from "node:fs";
import { createServer } from "node:http";
import { extname, join, normalize, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";
import { HASHED_NAME } from "./web_site.mjs";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
  ".svg": "image/svg+xml",
};
const ENCODINGS = [
  ["br", ".br"],
  ["gzip", ".gz"],
];

function fileStats(file) {
  try {
    const stats = statSync(file);
    return stats.isFile() ? stats : null;
  } catch {
    return null;
  }
}

// The file to send for `file` to a browser that accepts `accepted`, with its encoding.
function encodedFile(file, accepted) {
  for (const [encoding, suffix] of ENCODINGS) {
    if (!new RegExp(`\\b${encoding}\\b`).test(accepted)) continue;
    const stats = fileStats(file + suffix);
    if (stats) return { path: file + suffix, stats, encoding };
  }
  return { path: file, stats: fileStats(file), encoding: null };
}

// The request handler serving `folder`.
export function siteHandler(folder) {
  const root = resolve(folder);
  return (request, response) => {
    const path = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
    const file = normalize(join(root, path.endsWith("/") ? path + "index.html" : path));
    // Nothing outside the page's folder is served, whatever the address says.
    if (file !== root && !file.startsWith(root + sep)) {
      response.writeHead(403).end();
      return;
    }
    if (!fileStats(file)) {
      response.writeHead(404).end();
      return;
    }
    const sent = encodedFile(file, request.headers["accept-encoding"] || "");
    const tag = `"${createHash("sha1").update(`${sent.path}:${sent.stats.size}:${sent.stats.mtimeMs}`).digest("hex").slice(0, 16)}"`;
    const headers = {
      "Content-Type": TYPES[extname(file)] || "application/octet-stream",
      "Cache-Control": HASHED_NAME.test(file) ? "public, max-age=31536000, immutable" : "no-cache",
      ETag: tag,
      "Last-Modified": sent.stats.mtime.toUTCString(),
      Vary: "Accept-Encoding",
    };
    if (sent.encoding) headers["Content-Encoding"] = sent.encoding;
    if (request.headers["if-none-match"] === tag) {
      response.writeHead(304, headers).end();
      return;
    }
    headers["Content-Length"] = sent.stats.size;
    response.writeHead(200, headers);
    if (request.method === "HEAD") {
      response.end();
      return;
    }
    createReadStream(sent.path).pipe(response);
  };
}

// Starts serving with `handler` (a folder's, unless given); resolves to the server and its
// address.
export function serve(folder, port = 0, handler = siteHandler(folder)) {
  const server = createServer(handler);
  return new Promise((done) => {
    server.listen(port, "127.0.0.1", () => {
      done({ server, address: `http://127.0.0.1:${server.address().port}/` });
    });
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const folder = process.argv[2] || "build/web/site";
  const { address } = await serve(folder, Number(process.argv[3] || 8080));
  console.log(`Vistaloom is served at ${address} (Ctrl-C stops it)`);
}
