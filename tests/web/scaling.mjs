// Display scaling: at device pixel ratios 1.25, 1.5 and 2 (what browser zoom
// and high-density screens give) the range is repainted at the device's
// resolution as one picture: the canvas has the device's pixels, markers are
// round and crisp at their scaled places, and the scene and the commands
// agree. Changing the ratio while the page is open repaints it sharp. In
// Chromium and Firefox ESR.
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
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

// Pictures at the scaled size: at ratio 2 the range's background is the
// stored picture resized once for the device pixels it covers, drawn pixel
// for pixel, not a smaller decode stretched (blurred) by the canvas. The
// page's pixels are compared, over the tree line (the most detail, nothing
// lies over it), with the two made here from the same JPEG.
const built = dirname(process.env.ZALPOMER_PAGE || resolve(dirname(fileURLToPath(import.meta.url)), "../../build-web/zalpomer.html"));
const Background = { file: join(built, "pictures", "background.jpg"), box: { left: 0, top: 40, width: 1017, height: 457 } };
const TreeLine = { left: 520, top: 180, right: 1000, bottom: 290 };

eachBrowser(test, "pictures are decoded for the scaled size (ratio 2)", async (session) => {
  const { page, log } = await open(session);
  const jpeg = readFileSync(Background.file).toString("base64");
  const measure = () => page.evaluate(async (bytes, box, region) => {
    const canvas = document.querySelector("#Form1 .paint");
    const s = devicePixelRatio;
    const x0 = Math.round(box.left * s), y0 = Math.round(box.top * s);
    const w = Math.round((box.left + box.width) * s) - x0, h = Math.round((box.top + box.height) * s) - y0;
    const data = Uint8Array.from(atob(bytes), (c) => c.charCodeAt(0));
    const source = await createImageBitmap(new Blob([data], { type: "image/jpeg" }));
    const quality = { resizeQuality: "high" };
    const sharp = await createImageBitmap(source, { resizeWidth: w, resizeHeight: h, ...quality });
    // Decoded for the window's own size and stretched by the canvas.
    const small = await createImageBitmap(source, { resizeWidth: Math.round(w / s), resizeHeight: Math.round(h / s), ...quality });
    const pixels = (draw) => {
      const c = new OffscreenCanvas(w, h);
      const ctx = c.getContext("2d");
      ctx.imageSmoothingQuality = "high";
      draw(ctx);
      return ctx;
    };
    const rx = Math.round(region.left * s), ry = Math.round(region.top * s);
    const rw = Math.round((region.right - region.left) * s), rh = Math.round((region.bottom - region.top) * s);
    const shown = canvas.getContext("2d").getImageData(rx, ry, rw, rh).data;
    const reference = pixels((ctx) => ctx.drawImage(sharp, 0, 0)).getImageData(rx - x0, ry - y0, rw, rh).data;
    const blurred = pixels((ctx) => ctx.drawImage(small, 0, 0, w, h)).getImageData(rx - x0, ry - y0, rw, rh).data;
    const difference = (a, b) => {
      let sum = 0;
      for (let i = 0; i < a.length; i += 4) sum += Math.abs(a[i] - b[i]) + Math.abs(a[i + 1] - b[i + 1]) + Math.abs(a[i + 2] - b[i + 2]);
      return sum / (a.length / 4 * 3);
    };
    return { shown: difference(shown, reference), blurred: difference(blurred, reference) };
  }, jpeg, Background.box, TreeLine);
  // The resized copy is made off the main thread after the first frame.
  let d = await measure();
  for (let tries = 0; tries < 50 && d.shown * 4 >= d.blurred; ++tries) {
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    d = await measure();
  }
  console.log(`${session.name}: the tree line differs from the picture decoded for its size by ${d.shown.toFixed(2)} ` +
    `per channel; a decode for the window's own size, stretched, by ${d.blurred.toFixed(2)}`);
  // (The stored picture is soft: even the stretched decode is close.)
  assert.ok(d.blurred > 0.2, `the stretched decode is not told apart: ${d.blurred}`);
  assert.ok(d.shown * 4 < d.blurred, `the range's picture is not the one decoded for its size: ${d.shown} against ${d.blurred}`);
  assert.deepEqual(log.errors, []);
}, { deviceScaleFactor: 2 });
