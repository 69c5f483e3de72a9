// What the page's tests and its benchmark share: a server for build/web on a
// free loopback port, the system's Chromium driven by puppeteer-core (it
// downloads no browser), the page's state query, touches sent as real touch
// events, and screenshots decoded to pixels.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import { fileURLToPath } from "node:url";
import zlib from "node:zlib";

import puppeteer from "puppeteer-core";

const here = path.dirname(fileURLToPath(import.meta.url));
export const webDir = process.env.BLOOM_WEB_DIR || path.resolve(here, "../../build/web");

const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".json": "application/json", ".webmanifest": "application/manifest+json",
  ".svg": "image/svg+xml", ".png": "image/png",
};

// Serves build/web as a static server would (nothing outside it), on 127.0.0.1.
export async function serve() {
  if (!fs.existsSync(path.join(webDir, "index.html"))) throw new Error(`no page in ${webDir}: run ./bloom web`);
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, "http://x").pathname);
    const file = path.join(webDir, name.endsWith("/") ? name + "index.html" : name);
    if (!file.startsWith(webDir + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
    fs.createReadStream(file).pipe(res);
  });
  await new Promise((ok) => server.listen(0, "127.0.0.1", ok));
  return { server, origin: `http://127.0.0.1:${server.address().port}` };
}

function chromiumPath() {
  if (process.env.BLOOM_CHROMIUM) return process.env.BLOOM_CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch {}
  }
  throw new Error("no Chromium on PATH (set BLOOM_CHROMIUM to its path)");
}

export async function launch() {
  const args = [
    // Software WebGL 2, as on a machine without a GPU.
    "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
    // No calls home (this machine's network is closed) and no throttling of a page nobody looks at.
    "--disable-background-networking", "--disable-component-update", "--disable-sync", "--disable-quic",
    "--no-first-run", "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
    "--disable-backgrounding-occluded-windows",
  ];
  // Chromium's sandbox refuses to start as root; everyone else keeps it.
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  return puppeteer.launch({ executablePath: chromiumPath(), headless: true, args, defaultViewport: null });
}

// A phone-shaped page (540 × 960 points, one pixel a point, touch) in its own
// browser context, so that each test starts with empty storage. `before` runs
// in the page before its scripts, with `args` (a storage to damage, a vibrate to record).
export async function open(browser, origin, query = "", { before, args = [], width = 540, height = 960, scale = 1, context } = {}) {
  const ctx = context || (await browser.createBrowserContext());
  const page = await ctx.newPage();
  page.lines = [];
  page.on("console", (m) => page.lines.push(m.text()));
  page.on("pageerror", (e) => page.lines.push("pageerror: " + e.message));
  await page.setViewport({ width, height, deviceScaleFactor: scale, hasTouch: true, isMobile: true });
  if (before) await page.evaluateOnNewDocument(before, ...args);
  await page.goto(`${origin}/${query}`);
  page.touch = await page.createCDPSession();
  return page;
}

export async function state(page) {
  return page.evaluate(() => (window.Module && Module.calledRun ? JSON.parse(Module.UTF8ToString(Module._bloom_state())) : {}));
}

// Polls the state until `test` holds; fails with the last state and console lines.
export async function until(page, what, test, seconds = 60) {
  const end = Date.now() + seconds * 1000;
  let s = {};
  while (Date.now() < end) {
    s = await state(page);
    if (test(s)) return s;
    await new Promise((ok) => setTimeout(ok, 100));
  }
  const failed = await page.evaluate(() => document.getElementById("reason")?.textContent || "");
  throw new Error(`waited ${seconds} s for ${what}; state ${JSON.stringify(s)} ${failed}\n` +
                  page.lines.filter((l) => !l.startsWith("{")).slice(-10).join("\n"));
}

export const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));

// Real touch events (Input.dispatchTouchEvent): `points` are the fingers on the
// glass after the change, [{x, y, id}] in page points.
export async function touch(page, type, points) {
  await page.touch.send("Input.dispatchTouchEvent", {
    type, touchPoints: points.map((p) => ({ x: p.x, y: p.y, id: p.id ?? 0, radiusX: 4, radiusY: 4, force: 1 })),
  });
}

// One finger from `from` to `to` over `steps` moves, lifted or left down.
export async function drag(page, from, to, { steps = 12, lift = true, id = 0, others = [] } = {}) {
  await touch(page, "touchStart", [...others, { ...from, id }]);
  for (let i = 1; i <= steps; ++i) {
    const p = { x: from.x + ((to.x - from.x) * i) / steps, y: from.y + ((to.y - from.y) * i) / steps, id };
    await touch(page, "touchMove", [...others, p]);
    await sleep(30);
  }
  if (lift) await touch(page, "touchEnd", others);
}

// The page's picture as RGBA rows from the top: {width, height, at(x, y) → [r, g, b]}.
export async function picture(page) {
  return decodePng(Buffer.from(await page.screenshot({ type: "png" })));
}

// Enough of PNG for a browser's screenshot: 8-bit RGB or RGBA, not interlaced.
export function decodePng(png) {
  let width = 0, height = 0, channels = 0;
  const idat = [];
  for (let at = 8; at < png.length;) {
    const length = png.readUInt32BE(at), type = png.toString("ascii", at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (type === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0 || (body[9] !== 2 && body[9] !== 6)) throw new Error("unexpected PNG kind");
      channels = body[9] === 6 ? 4 : 3;
    } else if (type === "IDAT") idat.push(body);
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels, rgba = Buffer.alloc(width * height * 4);
  let prev = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? line[i - channels] : 0, b = prev[i], c = i >= channels ? prev[i - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const pred = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      line[i] = (line[i] + pred) & 255;
    }
    for (let x = 0; x < width; ++x)
      for (let k = 0; k < 4; ++k) rgba[(y * width + x) * 4 + k] = k < channels ? line[x * channels + k] : 255;
    prev = line;
  }
  return { width, height, at: (x, y) => [...rgba.subarray((y * width + x) * 4, (y * width + x) * 4 + 3)] };
}
