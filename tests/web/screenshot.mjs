// The README's picture of the page: the built page in headless Chromium at a
// phone's 390 × 844 points, two pixels a point, a few seconds into level 1 on
// autopilot.
//
// usage: node tests/web/screenshot.mjs OUT.png [SECONDS]
import fs from "node:fs";

import * as h from "./harness.mjs";

const [out, seconds = "6"] = process.argv.slice(2);
if (!out) {
  console.error("usage: node tests/web/screenshot.mjs OUT.png [SECONDS]");
  process.exit(2);
}
const { server, origin } = await h.serve();
const browser = await h.launch();
try {
  const page = await h.open(browser, origin, "?autopilot=1&seed=1", { width: 390, height: 844, scale: 2 });
  await h.until(page, "the walking half", (s) => s.phase === "Walking");
  await h.sleep(Number(seconds) * 1000);
  fs.writeFileSync(out, await page.screenshot({ type: "png" }));
  console.log(`wrote ${out}`);
} finally {
  await browser.close();
  server.close();
}
