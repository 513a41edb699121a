// Assembles the page that is served (build/web/site) from the built game, its content parts and
// the page's own files (web/). The game and the parts get names that carry a hash of what they
// hold (vistaloom.3f9c0a1b2d.wasm), so a browser may keep them for good; index.html, content.json
// and the service worker name them and are the only files a browser has to check again. Every
// file worth it gets a precompressed .br and .gz beside it for the server to send as they are.
//   node tools/web_site.mjs --built build/web/page --page web --site build/web/site
import { createHash } from "node:crypto";
import { mkdirSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { parseArgs } from "node:util";
import { brotliCompressSync, constants, gzipSync } from "node:zlib";

// A hashed name: the name, a dot, ten hex digits, the extension. The server and the worker
// know it by this shape.
export const HASHED_NAME = /\.[0-9a-f]{10}\.[a-z]+$/;
// Kept compressed only when that saves at least this share of the bytes.
const WORTH_COMPRESSING = 0.05;
const COMPRESSIBLE = /\.(html|js|css|json|webmanifest|wasm|data|svg)$/;

function sizeOf(site, name) {
  return statSync(join(site, name)).size;
}

function hashOf(bytes) {
  return createHash("sha256").update(bytes).digest("hex").slice(0, 10);
}

function hashedName(name, bytes) {
  const dot = name.lastIndexOf(".");
  return `${name.slice(0, dot)}.${hashOf(bytes)}${name.slice(dot)}`;
}

// `text` with every quoted `from` replaced by `to`; a loader that does not name its file is a
// build that cannot work, so it fails here.
function renamed(text, from, to, where) {
  const quoted = new RegExp(`(['"])${from.replace(/\./g, "\\.")}\\1`, "g");
  if (!quoted.test(text)) throw new Error(`${where} does not name ${from}`);
  return text.replace(quoted, `$1${to}$1`);
}

// Writes `name` into the site with its .br and .gz; returns the name.
function emit(site, name, bytes) {
  writeFileSync(join(site, name), bytes);
  if (!COMPRESSIBLE.test(name)) return name;
  const big = bytes.length > 4 * 1024 * 1024;
  const brotli = brotliCompressSync(bytes, {
    params: {
      [constants.BROTLI_PARAM_QUALITY]: big ? 7 : constants.BROTLI_MAX_QUALITY,
      [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
    },
  });
  if (brotli.length <= bytes.length * (1 - WORTH_COMPRESSING)) {
    writeFileSync(join(site, name + ".br"), brotli);
    writeFileSync(join(site, name + ".gz"), gzipSync(bytes, { level: 9 }));
  }
  return name;
}

// A game file or content part under its hashed name; `data` is the file its loader fetches.
function emitWithData(built, site, loader, data) {
  const dataBytes = readFileSync(join(built, data));
  const dataName = emit(site, hashedName(data, dataBytes), dataBytes);
  const text = renamed(readFileSync(join(built, loader), "utf8"), data, dataName, loader);
  return { loader: emit(site, hashedName(loader, Buffer.from(text)), Buffer.from(text)), data: dataName };
}

export function assemble({ built, page, site }) {
  rmSync(site, { recursive: true, force: true });
  mkdirSync(site, { recursive: true });
  const game = emitWithData(built, site, "vistaloom.js", "vistaloom.wasm");
  const { later } = JSON.parse(readFileSync(join(built, "content.json"), "utf8"));
  const core = emitWithData(built, site, "content-core.js", "content-core.data");
  const parts = later.map((loader) => emitWithData(built, site, loader, loader.replace(/\.js$/, ".data")));

  const shell = [];
  for (const name of readdirSync(page)) {
    if (name === "index.html" || name === "service-worker.js") continue;
    shell.push(emit(site, name, readFileSync(join(page, name))));
  }
  for (const name of readdirSync(built).filter((n) => /^icon-\d+\.png$/.test(n))) {
    shell.push(emit(site, name, readFileSync(join(built, name))));
  }
  let index = readFileSync(join(page, "index.html"), "utf8");
  index = renamed(index, "content-core.js", core.loader, "index.html");
  index = renamed(index, "vistaloom.js", game.loader, "index.html");
  const first = {
    wasm: game.data,
    data: core.data,
    bytes: { [game.data]: sizeOf(site, game.data), [core.data]: sizeOf(site, core.data) },
  };
  index = index.replace('name="vistaloom-start" content="{}"', `name="vistaloom-start" content='${JSON.stringify(first)}'`);
  shell.push(emit(site, "index.html", Buffer.from(index)));

  const start = [...shell, game.loader, game.data, core.loader, core.data];
  const laterFiles = parts.flatMap((part) => [part.loader, part.data]);
  // The hashed names stand for their bytes; the shell's names carry no hash, so its bytes count.
  const version = hashOf(Buffer.concat([Buffer.from(JSON.stringify([start, laterFiles])),
    ...shell.map((name) => readFileSync(join(site, name)))]));
  const contents = { version, later: parts.map((part) => ({ script: part.loader, data: part.data })) };
  emit(site, "content.json", Buffer.from(JSON.stringify(contents, null, 2) + "\n"));

  const files = { version, start: ["./", ...start, "content.json"], later: laterFiles };
  const worker = readFileSync(join(page, "service-worker.js"), "utf8").replace(
    /^const SITE = .*$/m,
    `const SITE = ${JSON.stringify(files)};`,
  );
  emit(site, "service-worker.js", Buffer.from(worker));
  return files;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const { values } = parseArgs({
    options: { built: { type: "string" }, page: { type: "string" }, site: { type: "string" } },
  });
  if (!values.built || !values.page || !values.site) {
    console.error("usage: node tools/web_site.mjs --built DIR --page DIR --site DIR");
    process.exit(2);
  }
  const files = assemble(values);
  console.log(`site ${files.version}: ${files.start.length} start files, ${files.later.length} later`);
}
