// Display scaling: at device pixel ratios 1.25, 1.5 and 2 (what browser zoom
// and high-density screens give) the range is repainted at the device's
// resolution as one picture: the canvas has the device's pixels, markers are
// round and crisp at their scaled places, and the scene and the commands
// agree. Changing the ratio while the page is open repaints it sharp.
import { test } from "node:test";
import assert from "node:assert/strict";
import { launch, open } from "./browser.mjs";
import { decodePng } from "./png.mjs";

const Markers = [[105, 355], [194, 324], [283, 303], [372, 292], [461, 291], [550, 299], [639, 317], [728, 346]];
const isRed = ([r, g, b]) => r > 230 && g < 30 && b < 30;

async function shot(page) {
  const box = await page.locator("#Form1 > main > .client").boundingBox();
  return decodePng(await page.screenshot({ clip: box, scale: "device" }));
}

function checkRange(image, scale) {
  assert.equal(image.width, Math.round(1013 * scale));
  for (const [x, y] of Markers) {
    const cx = Math.round((x + 4.5) * scale), cy = Math.round((y + 4.5) * scale);
    assert.ok(isRed(image.pixel(cx, cy)), `marker at ${x},${y} drawn at ${cx},${cy} for scale ${scale}`);
    // Its width is nine CSS pixels, scaled: red ends inside the box.
    const left = Math.round(x * scale), right = Math.round((x + 9) * scale);
    assert.ok(!isRed(image.pixel(left - 1, cy)) && !isRed(image.pixel(right, cy)), `marker at ${x},${y} spills out`);
  }
}

for (const scale of [1.25, 1.5, 2]) {
  test(`device pixel ratio ${scale}`, async () => {
    const browser = await launch({ deviceScaleFactor: scale });
    try {
      const { page, log } = await open(browser.context);
      const backing = await page.evaluate(() => {
        const canvas = document.querySelector("#Form1 .paint");
        return [canvas.width, canvas.height, devicePixelRatio];
      });
      assert.deepEqual(backing, [Math.round(1013 * scale), Math.round(497 * scale), scale]);
      await page.click("#Form1-Button2");
      await page.click("#Form1-Button1");
      assert.equal(await page.locator("[aria-live]").textContent(), "МОЛОДЕЦ ! Бей фашистских оккупантов!");
      checkRange(await shot(page), scale);
      assert.deepEqual(log.errors, []);
    } finally {
      await browser.close();
    }
  });
}

// Zooming in makes the ratio larger and the viewport (in CSS pixels) smaller.
test("the ratio changes while the page is open (zoom)", async () => {
  const browser = await launch();
  try {
    const { page, log } = await open(browser.context);
    await page.click("#Form1-Button2");
    await page.click("#Form1-Button1");
    const cdp = await browser.context.newCDPSession(page);
    await cdp.send("Emulation.setDeviceMetricsOverride", { width: 1013, height: 600, deviceScaleFactor: 2, mobile: false });
    await page.waitForFunction(() => document.querySelector("#Form1 .paint").width === 2026);
    // The screenshot straight from the browser, in the device pixels it now has.
    const box = await page.locator("#Form1 > main > .client").boundingBox();
    const { data } = await cdp.send("Page.captureScreenshot", { format: "png", clip: { ...box, scale: 1 } });
    checkRange(decodePng(Buffer.from(data, "base64")), 2);
    assert.deepEqual(log.errors, []);
  } finally {
    await browser.close();
  }
});
