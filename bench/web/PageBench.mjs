// The page's speed in the system's headless Chromium (software WebGL 2): the
// time between animation frames and the game's own share of it, at a phone's
// 540 × 960, while the autopilot walks and runs level 1; and what a player
// downloads first, gzipped.
//
// usage: node bench/web/PageBench.mjs   (after ./bloom web)
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";

import * as h from "../../tests/web/harness.mjs";

const kb = (n) => (n / 1024).toFixed(1) + " KB";
const gz = (name) => zlib.gzipSync(fs.readFileSync(path.join(h.webDir, name)), { level: 9 }).length;
const sizes = Object.fromEntries(["bloomrun.js", "bloomrun.wasm", "bloomrun.data", "index.html"].map((f) => [f, gz(f)]));
const code = sizes["bloomrun.js"] + sizes["bloomrun.wasm"];
const first = Object.values(sizes).reduce((a, b) => a + b, 0);
console.log(`gzip: bloomrun.js ${kb(sizes["bloomrun.js"])}, bloomrun.wasm ${kb(sizes["bloomrun.wasm"])}, ` +
            `code ${kb(code)} (target 400 KB); data ${kb(sizes["bloomrun.data"])}; first download ${kb(first)} (target 700 KB)`);

const { server, origin } = await h.serve();
const browser = await h.launch();
try {
  const page = await h.open(browser, origin, "?autopilot=1&seed=1");
  const phases = { Walking: [], Running: [] };
  const end = Date.now() + 120000;
  let s = await h.state(page);  // each read starts a new window of frames
  while (Date.now() < end && s.phase !== "Finishing" && s.phase !== "Success") {
    await h.sleep(1000);
    s = await h.state(page);
    if (phases[s.phase] && s.frameMs > 0) phases[s.phase].push(s);
  }
  const median = (xs) => xs.slice().sort((a, b) => a - b)[Math.floor(xs.length / 2)];
  for (const [phase, samples] of Object.entries(phases)) {
    if (!samples.length) continue;
    const frame = median(samples.map((x) => x.frameMs)), work = median(samples.map((x) => x.workMs));
    console.log(`page ${s.pictureWidth}x${s.pictureHeight} ${phase.padEnd(8)} ${(1000 / frame).toFixed(1)} fps: ` +
                `${frame.toFixed(1)} ms a frame, of it ${work.toFixed(1)} ms in the game's code ` +
                `(median of ${samples.length} one-second windows)`);
  }
} finally {
  await browser.close();
  server.close();
}
