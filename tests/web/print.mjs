// A print shows the window as it is on screen: printed to PDF as a user's
// print is (background graphics off), rendered with pdftoppm, and compared
// with a screenshot point by point. The grey strip stays grey, and the
// boxes of the empty labels on it do not show as stray bars.
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { eachBrowser, open, WindowSize } from "./browsers.mjs";
import { decodePng } from "./png.mjs";

const Grey = [0x6d, 0x6d, 0x6d];
const near = (a, b, tolerance) => a.every((v, i) => Math.abs(v - b[i]) <= tolerance);

// The printed window: the box of what is not white on the page.
function windowBox(image) {
  let left = image.width, top = image.height, right = -1, bottom = -1;
  for (let y = 0; y < image.height; y += 1) {
    for (let x = 0; x < image.width; x += 1) {
      if (!near(image.pixel(x, y), [255, 255, 255], 6)) {
        left = Math.min(left, x); right = Math.max(right, x); top = Math.min(top, y); bottom = Math.max(bottom, y);
      }
    }
  }
  return { left, top, width: right - left + 1, height: bottom - top + 1 };
}

eachBrowser(test, "a print shows the window as on screen", async (session) => {
  const { page, log } = await open(session);
  const screen = decodePng(await page.screenshot({ clip: { x: 0, y: 0, ...WindowSize } }));
  const dir = mkdtempSync(join(tmpdir(), "zalpomer-print-"));
  try {
    writeFileSync(join(dir, "page.pdf"), await page.pdf({ format: "A4", landscape: true, printBackground: false }));
    const info = execFileSync("pdfinfo", [join(dir, "page.pdf")], { encoding: "utf8" });
    assert.match(info, /^Pages:\s+1$/m, "the print takes more than one page");
    execFileSync("pdftoppm", ["-r", "96", "-png", "-f", "1", "-l", "1", "-singlefile", join(dir, "page.pdf"), join(dir, "page")]);
    const printed = decodePng(readFileSync(join(dir, "page.png")));
    const box = windowBox(printed);
    // One page, landscape, the window whole on it with its proportions.
    assert.ok(printed.width > printed.height, "the page is not landscape");
    assert.ok(Math.abs(box.width / box.height - WindowSize.width / WindowSize.height) < 0.02,
      `printed window ${box.width} × ${box.height}`);
    const at = (x, y) => printed.pixel(box.left + Math.floor((x * box.width) / WindowSize.width),
      box.top + Math.floor((y * box.height) / WindowSize.height));
    // The strip (below the 21-pixel menu bar), with the empty labels' boxes on it.
    for (const [x, y] of [[45, 36], [258, 31], [300, 40], [600, 30], [980, 40]]) {
      assert.ok(near(at(x, y), Grey, 12), `strip at ${x},${y} printed ${at(x, y)}`);
    }
    // Everywhere else as on screen: points on a grid, away from edges and text.
    let differ = 0, count = 0;
    for (let y = 5; y < WindowSize.height; y += 13) {
      for (let x = 5; x < WindowSize.width; x += 17) {
        count += 1;
        if (!near(at(x, y), screen.pixel(x, y), 48)) differ += 1;
      }
    }
    assert.ok(differ / count < 0.05, `${differ} of ${count} points differ from the screen`);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
  assert.deepEqual(log.errors, []);
});
