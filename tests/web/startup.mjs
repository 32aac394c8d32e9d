// How the page starts: the window appears whole in its first visible frame,
// and a browser that cannot decode the pictures or load the faces still
// gets the whole drill, with empty picture boxes and its own fonts. In
// Chromium and Firefox ESR.
import { test } from "node:test";
import assert from "node:assert/strict";
import { eachBrowser, grab, boxOf, open } from "./browsers.mjs";

const isRed = ([r, g, b]) => r > 230 && g < 30 && b < 30;
const StartMarkers = [[105, 355], [194, 324], [283, 303], [372, 292], [461, 291], [550, 299], [639, 317], [728, 346], [817, 384]];

// Runs in the page before its own script: at the start of every frame, until
// the main window is seen, it notes whether the window can be seen and what
// its range holds at a point of the background picture.
function watchFirstFrame() {
  globalThis.firstSeen = null;
  const look = () => {
    const client = document.querySelector("#Form1 .client");
    if (client && getComputedStyle(client).visibility === "visible") {
      const canvas = client.querySelector("canvas");
      globalThis.firstSeen = [...canvas.getContext("2d").getImageData(500, 200, 1, 1).data];
      return;
    }
    requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
}

eachBrowser(test, "the first frame that shows the window already holds its pictures", async (session) => {
  const { page, log } = await open(session, { beforeScript: watchFirstFrame });
  await page.waitForFunction(() => globalThis.firstSeen !== null);
  const [r, g, b, a] = await page.evaluate(() => globalThis.firstSeen);
  // Sky, not the empty (transparent) canvas nor the window's grey.
  assert.equal(a, 255);
  assert.ok(b > 150 && Math.abs(r - 0x6d) > 40, `the range at 500,200 in the first frame: ${[r, g, b, a]}`);
  assert.deepEqual(log.errors, []);
});

// Runs in the page before its own script: every picture and face fails.
function breakDecoding() {
  const broken = () => Promise.reject(new DOMException("cannot decode", "EncodingError"));
  if (globalThis.ImageDecoder) globalThis.ImageDecoder.prototype.decode = broken;
  globalThis.createImageBitmap = broken;
  FontFace.prototype.load = broken;
}

eachBrowser(test, "pictures and faces the browser cannot decode: the drill still plays", async (session) => {
  const { page, log } = await open(session, { beforeScript: breakDecoding });
  assert.deepEqual(log.requests, []);
  assert.equal(await page.evaluate(() => document.activeElement.id), "Form1-Edit1");
  for (const button of ["BitBtn1", "Button2", "Button1"]) await page.click(`#Form1-${button}`);
  assert.equal(await page.$eval("[aria-live]", (n) => n.textContent), "МОЛОДЕЦ ! Бей фашистских оккупантов!");
  const image = await grab(page, await boxOf(page, "#Form1 > main > .client"));
  // No background picture: the window's own grey, with the markers on it.
  assert.deepEqual(image.pixel(500, 200).slice(0, 3), [0x6d, 0x6d, 0x6d]);
  for (const [x, y] of StartMarkers) assert.ok(isRed(image.pixel(x + 4, y + 4)), `marker at ${x},${y}`);
  // The result is painted, in the browser's own face.
  assert.ok(image.redIn(43, 0, 230, 34) > 20, "the result text is painted");
  assert.deepEqual(log.errors, []);
});
