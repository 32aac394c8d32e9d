// Display scaling: at device pixel ratios 1.25, 1.5 and 2 (what browser zoom
// and high-density screens give) the range is repainted at the device's
// resolution as one picture: the canvas has the device's pixels, markers are
// round and crisp at their scaled places, and the scene and the commands
// agree. Changing the ratio while the page is open repaints it sharp. In
// Chromium and Firefox ESR.
import { test } from "node:test";
import assert from "node:assert/strict";
import { boxOf, eachBrowser, grab, open } from "./browsers.mjs";

const Markers = [[105, 355], [194, 324], [283, 303], [372, 292], [461, 291], [550, 299], [639, 317], [728, 346]];
const isRed = ([r, g, b]) => r > 230 && g < 30 && b < 30;

// The range in device pixels.
async function shot(page) {
  return grab(page, await boxOf(page, "#Form1 > main > .client"));
}

function checkRange(image, scale) {
  // (Firefox rounds a fractional screenshot down, Chromium to the nearest.)
  assert.ok(Math.abs(image.width - 1013 * scale) < 1, `a screenshot of ${image.width} device pixels for scale ${scale}`);
  for (const [x, y] of Markers) {
    const cx = Math.round((x + 4.5) * scale), cy = Math.round((y + 4.5) * scale);
    assert.ok(isRed(image.pixel(cx, cy)), `marker at ${x},${y} drawn at ${cx},${cy} for scale ${scale}`);
    // Its width is nine CSS pixels, scaled: red ends inside the box.
    const left = Math.round(x * scale), right = Math.round((x + 9) * scale);
    assert.ok(!isRed(image.pixel(left - 1, cy)) && !isRed(image.pixel(right, cy)), `marker at ${x},${y} spills out`);
  }
}

for (const scale of [1.25, 1.5, 2]) {
  eachBrowser(test, `device pixel ratio ${scale}`, async (session) => {
    const { page, log } = await open(session);
    const backing = await page.evaluate(() => {
      const canvas = document.querySelector("#Form1 .paint");
      return [canvas.width, canvas.height, devicePixelRatio];
    });
    assert.deepEqual(backing, [Math.round(1013 * scale), Math.round(497 * scale), scale]);
    await page.click("#Form1-Button2");
    await page.click("#Form1-Button1");
    assert.equal(await page.$eval("[aria-live]", (n) => n.textContent), "МОЛОДЕЦ ! Бей фашистских оккупантов!");
    checkRange(await shot(page), scale);
    assert.deepEqual(log.errors, []);
  }, { deviceScaleFactor: scale });
}

// Zooming in makes the ratio larger and the viewport (in CSS pixels) smaller.
eachBrowser(test, "the ratio changes while the page is open (zoom)", async (session) => {
  const { page, log } = await open(session);
  await page.click("#Form1-Button2");
  await page.click("#Form1-Button1");
  await page.setViewport({ width: 1013, height: 600, deviceScaleFactor: 2 });
  await page.waitForFunction(() => document.querySelector("#Form1 .paint").width === 2026);
  checkRange(await shot(page), 2);
  assert.deepEqual(log.errors, []);
});

