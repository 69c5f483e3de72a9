// The built page (build/web) played in the system's headless Chromium, as a
// phone's browser plays it: it draws, a finger steers, progress is kept in
// localStorage through reloads and damage, and hits vibrate when haptics are on.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import * as h from "./harness.mjs";

let browser, origin, server;
before(async () => {
  ({ server, origin } = await h.serve());
  browser = await h.launch();
});
after(async () => {
  await browser?.close();
  server?.close();
});

// A tap once the menu has shown for a moment, as a player's first one comes.
const tap = async (page, x = 270, y = 700) => {
  await h.sleep(1000);
  await h.touch(page, "touchStart", [{ x, y }]);
  await h.sleep(60);
  await h.touch(page, "touchEnd", []);
};
const walking = (page) => h.until(page, "the walking half", (s) => s.phase === "Walking", 60);

// Share of the picture's pixels in [x0, x1) × [y0, y1) (page points from the top left) that pass `test`.
function share(p, x0, y0, x1, y1, test) {
  let hit = 0, all = 0;
  for (let y = Math.max(0, Math.floor(y0)); y < Math.min(p.height, y1); ++y)
    for (let x = Math.max(0, Math.floor(x0)); x < Math.min(p.width, x1); ++x, ++all) hit += test(p.at(x, y)) ? 1 : 0;
  return all ? hit / all : 0;
}
// Lit pixels in a material's proportions of red, green and blue.
const sameHue = (m) => ([r, g, b]) => {
  const sum = r + g + b, msum = m[0] + m[1] + m[2];
  return sum >= 60 && [r, g, b].every((c, i) => Math.abs(c / sum - m[i] / msum) < 0.05);
};
const bright = ([r, g, b]) => r > 200 && g > 200 && b > 200;

test("the page draws level 1: a real picture, the woman in her colours low in the middle, the title", async () => {
  const page = await h.open(browser, origin, "?seed=1");
  await h.until(page, "the level to be ready", (s) => s.phase === "Ready");
  assert.equal(await page.$eval("#loading", (e) => e.hidden), true, "the loading view goes away");
  await tap(page);
  await walking(page);
  await h.sleep(1500);
  const s = await h.state(page);
  const p = await h.picture(page);
  assert.deepEqual([p.width, p.height], [540, 960]);

  const colours = new Set(), corner = p.at(0, 0);
  let likeCorner = 0, all = 0;
  for (let y = 0; y < p.height; y += 3)
    for (let x = 0; x < p.width; x += 3, ++all) {
      const c = p.at(x, y);
      colours.add(c.join());
      likeCorner += c.every((v, i) => Math.abs(v - corner[i]) < 8) ? 1 : 0;
    }
  assert.ok(colours.size > 60, `${colours.size} colours`);
  assert.ok(likeCorner / all < 0.9, "one colour covers nearly all of it");

  // Game pixels count from the bottom left; the canvas fills the page at one game pixel a point.
  const [fx, fy] = [s.feet[0], p.height - s.feet[1]];
  assert.ok(fy > p.height / 2 && Math.abs(fx - p.width / 2) < p.width / 3, `her feet at ${fx}, ${fy}`);
  assert.ok(share(p, fx - 50, fy - 150, fx + 50, fy, sameHue(s.torso)) > 0.02, "her dress's colour round her");

  assert.equal(s.title, "LEVEL 1");
  const [tx, ty, tw, th] = s.titleRect;
  assert.ok(share(p, tx, p.height - ty - th, tx + tw, p.height - ty, bright) > 0.03, "the title is drawn");
  await page.browserContext().close();
});

test("the canvas follows the screen: density capped at two, a turn to landscape letterboxes the portrait view", async () => {
  const page = await h.open(browser, origin, "", { width: 360, height: 740, scale: 3 });
  await h.until(page, "the level to be ready", (s) => s.phase === "Ready");
  const canvas = () => page.$eval("#canvas", (c) => [c.width, c.height]);
  assert.deepEqual(await canvas(), [720, 1480]);
  await page.setViewport({ width: 740, height: 360, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
  await h.sleep(800);
  assert.deepEqual(await canvas(), [1480, 720]);
  const p = await h.picture(page);  // at the page's 3 pixels a point
  const black = ([r, g, b]) => r + g + b < 10;
  assert.ok(black(p.at(30, p.height / 2)) && black(p.at(p.width - 30, p.height / 2)), "bars at the sides");
  assert.ok(!black(p.at(p.width / 2, p.height / 2)), "the game in the middle");
  await page.browserContext().close();
});

test("a browser without WebGL 2 is told so instead of a blank page", async () => {
  const page = await h.open(browser, origin, "", {
    before: () => {
      const get = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind === "webgl2" ? null : get.call(this, kind, ...rest);
      };
    },
  });
  await page.waitForSelector("#failed:not([hidden])", { timeout: 10000 });
  assert.match(await page.$eval("#reason", (e) => e.textContent), /WebGL 2/);
  await page.browserContext().close();
});

test("after the first visit the page starts offline", async () => {
  const page = await h.open(browser, origin);
  await h.until(page, "the level to be ready", (s) => s.phase === "Ready");
  await page.waitForFunction(async () => {
    const keys = await caches.keys();
    return keys.length > 0 && (await (await caches.open(keys[0])).keys()).length >= 9;
  }, { polling: 200, timeout: 30000 });
  await page.setOfflineMode(true);
  await page.reload();
  const s = await h.until(page, "the level to be ready offline", (s) => s.phase === "Ready");
  assert.equal(s.title, "LEVEL 1");
  await page.browserContext().close();
});

test("one finger steers: a tap starts, a drag right and left moves her, a second finger changes nothing", async () => {
  const page = await h.open(browser, origin, "?seed=1");
  await h.until(page, "the level to be ready", (s) => s.phase === "Ready");
  await tap(page);
  await walking(page);
  const x = async () => (await h.state(page)).womanX;
  const start = await x();

  await h.drag(page, { x: 200, y: 700 }, { x: 350, y: 700 });
  await h.sleep(300);
  const right = await x();
  assert.ok(right > start + 0.5, `a drag to the right moves her right (${start} → ${right})`);

  await h.drag(page, { x: 350, y: 700 }, { x: 200, y: 700 });
  await h.sleep(300);
  const back = await x();
  assert.ok(back < right - 0.5, `a drag to the left moves her back (${right} → ${back})`);

  // The first finger rests; a second one lands and sweeps across: she stays.
  const first = { x: 270, y: 700, id: 0 };
  await h.touch(page, "touchStart", [first]);
  await h.sleep(200);
  const held = await x();
  await h.drag(page, { x: 100, y: 500 }, { x: 450, y: 500 }, { id: 1, others: [first] });
  await h.sleep(300);
  assert.ok(Math.abs((await x()) - held) < 0.05, "a second finger does not steer");
  // Lifting the first ends the drag: the second finger still on the glass steers nothing.
  await h.touch(page, "touchStart", [first, { x: 450, y: 500, id: 1 }]);
  await h.touch(page, "touchEnd", [{ x: 450, y: 500, id: 1 }]);
  const lifted = await x();
  for (let i = 1; i <= 8; ++i) await h.touch(page, "touchMove", [{ x: 450 - 30 * i, y: 500, id: 1 }]);
  await h.sleep(300);
  assert.ok(Math.abs((await x()) - lifted) < 0.05, "after the first finger lifts, nothing steers");
  await h.touch(page, "touchEnd", []);
  await page.browserContext().close();
});

test("a hidden page pauses and holds its sound; a tap on the pause view brings the level back paused in the game", async () => {
  const page = await h.open(browser, origin, "?seed=1&trace=1");
  await h.until(page, "the level to be ready", (s) => s.phase === "Ready");
  await tap(page);
  await walking(page);
  const sounding = () => page.evaluate(() => AL.currentCtx.sources.some((s) => s.state === 0x1012 /* AL_PLAYING */));
  assert.ok(await sounding(), "the music plays once a finger touched the page");

  await page.evaluate(() => {
    Object.defineProperty(document, "hidden", { value: true, configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  });
  const paused = await h.until(page, "the pause", (s) => s.paused, 5);
  await h.sleep(500);
  assert.equal((await h.state(page)).frames, paused.frames, "no frames while hidden");
  assert.equal(await page.$eval("#paused", (e) => e.hidden), false);
  assert.equal(await sounding(), false, "nothing sounds while hidden");

  await page.evaluate(() => delete document.hidden);
  await tap(page);
  await h.until(page, "the page to play again", (s) => !s.paused, 5);
  assert.ok(page.lines.some((l) => l.includes('"ev":"panel"') && /pause/i.test(l)), "the game's pause overlay shows");
  assert.equal(await sounding(), false, "the sound waits for the game's resume");
  await page.browserContext().close();
});

test("the autopilot wins level 1 with trace lines on the console; level 2 survives a reload", async () => {
  // A small page: the whole level plays in real time, and software GL draws it faster so.
  const size = { width: 270, height: 480 };
  const page = await h.open(browser, origin, "?autopilot=1&trace=1&seed=1", size);
  await h.until(page, "the level to be won", (s) => s.phase === "Success", 240);
  // The autopilot takes the success view's button: the next level is made and saved.
  await h.until(page, "the next level", (s) => s.phase === "Ready" && s.title === "LEVEL 2", 60);
  const events = page.lines.filter((l) => l.startsWith("{")).map((l) => JSON.parse(l));
  assert.ok(events.length > 50, `${events.length} trace lines`);
  assert.ok(events.every((e) => typeof e.t === "number" && Number.isInteger(e.frame) && e.ev), "the desktop's trace format");
  const phases = events.filter((e) => e.ev === "phase").map((e) => e.name);
  for (const phase of ["Ready", "Walking", "Running", "Success"]) assert.ok(phases.includes(phase), `phase ${phase}`);
  const summary = events.find((e) => e.ev === "summary");
  assert.equal(summary?.level, 1);
  assert.equal(summary?.result, "success");

  await page.reload();
  const s = await h.until(page, "the next level", (s) => s.phase === "Ready", 60);
  assert.equal(s.title, "LEVEL 2");
  await page.browserContext().close();
});

test("damaged or unavailable storage never stops the game", async (t) => {
  await t.test("a damaged value is set aside under another key and play starts at level 1", async () => {
    const page = await h.open(browser, origin, "", { before: () => localStorage.setItem("bloomrun.levels", "7 levels") });
    const s = await h.until(page, "the level to be ready", (s) => s.phase === "Ready");
    assert.equal(s.title, "LEVEL 1");
    const kept = await page.evaluate(() => localStorage.getItem("bloomrun.levels.corrupt-1"));
    assert.equal(kept, "7 levels");
    await page.browserContext().close();
  });
  await t.test("storage that refuses everything: play goes on in memory, one warning", async () => {
    const page = await h.open(browser, origin, "", {
      before: () => Object.defineProperty(window, "localStorage", { get() { throw new DOMException("denied", "SecurityError"); } }),
    });
    await h.until(page, "the level to be ready", (s) => s.phase === "Ready");
    await tap(page);
    await walking(page);
    const warnings = page.lines.filter((l) => /storage/i.test(l));
    assert.equal(warnings.length, 1, warnings.join("\n"));
    assert.ok(!page.lines.some((l) => l.startsWith("pageerror")), page.lines.join("\n"));
    await page.browserContext().close();
  });
});

test("an obstacle hit vibrates with haptics on, and nothing vibrates with haptics off", async () => {
  const recorder = (haptics) => {
    if (haptics) localStorage.setItem("bloomrun.vibrator", haptics);
    window.vibrations = [];
    navigator.vibrate = (ms) => (window.vibrations.push(ms), true);
  };
  // A careless autopilot walks into obstacles; the walking half is enough.
  const play = async (haptics) => {
    const page = await h.open(browser, origin, "?autopilot=1&skill=0&seed=3&trace=1",
                              { width: 270, height: 480, before: recorder, args: [haptics ?? ""] });
    await h.until(page, "the runner half", (s) => s.phase === "Running", 180);
    const vibrations = await page.evaluate(() => window.vibrations);
    const events = page.lines.filter((l) => l.startsWith("{")).map((l) => JSON.parse(l));
    const pulses = events.filter((e) => e.ev === "haptic" && e.type === "medium").length;
    const hits = events.filter((e) => e.ev === "hit" && e.half === "walking").length;
    await page.browserContext().close();
    return { vibrations, pulses, hits };
  };
  const on = await play(undefined);
  assert.ok(on.vibrations.includes(35), `a hit pulses 35 ms: ${on.vibrations}`);
  assert.ok(on.vibrations.every((ms) => ms === 15 || ms === 35), `${on.vibrations}`);
  assert.equal(on.vibrations.filter((ms) => ms === 35).length, on.hits, "each hit vibrated once");
  assert.equal(on.pulses, on.hits);
  const off = await play("0");
  assert.ok(off.hits > 0, "the careless walk hits something with haptics off too");
  assert.deepEqual(off.vibrations, []);
});
