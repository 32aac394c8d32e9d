// The two front-ends agree: the same shots drawn by the desktop window
// (grabbed offscreen by range_grab) and by the page (a screenshot in
// Chromium and in Firefox ESR) give the same range picture, fonts aside. For every picture and
// marker that is shown, the page's pixels line up with the desktop's best at
// offset (0, 0): a thing drawn one pixel off would line up better elsewhere.
// Labels, fields, buttons and the panel are left out: their faces differ.
import { describe, test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { Browsers, boxOf, fill, grab, launch, open } from "./browsers.mjs";
import { decodePng } from "./png.mjs";

const Shots = [
  ["800", "100", "27"],   // the start texts: a hit, nine markers, the medal
  ["800", "100", "45"],   // an overshoot, fourteen markers
  ["500", "70", "45"],    // a hit at 495
  ["300", "60", "70"],    // a steep shot, an overshoot
  ["800", "", "27"],      // no speed: the burst at -5, clipped
];
const Width = 1013, Height = 497;
const Search = 3;

let work, desktop;
before(() => {
  work = mkdtempSync(join(tmpdir(), "zalpomer-frontends-"));
  const lines = execFileSync(process.env.RANGE_GRAB, [work, ...Shots.map((s) => s.join(","))], { encoding: "utf8" });
  desktop = lines.trim().split("\n").map((line) => JSON.parse(line));
});
after(() => rmSync(work, { recursive: true, force: true }));

async function pageShot(page, texts) {
  for (const [i, text] of texts.entries()) await fill(page, `#Form1-Edit${i + 1}`, text);
  for (const button of ["BitBtn1", "Button2", "Button1"]) await page.click(`#Form1-${button}`);
  return grab(page, await boxOf(page, "#Form1 > main > .client"));
}

// Mean difference per channel over the box's unmasked pixels, the page's
// picture moved by (dx, dy).
function difference(a, b, box, masked, dx, dy) {
  let sum = 0, count = 0;
  for (let y = box.top; y < box.bottom; ++y) {
    for (let x = box.left; x < box.right; ++x) {
      if (masked(x, y)) continue;
      const xb = x + dx, yb = y + dy;
      if (xb < 0 || yb < 0 || xb >= Width || yb >= Height || masked(xb, yb)) continue;
      const p = a.pixel(x, y), q = b.pixel(xb, yb);
      sum += Math.abs(p[0] - q[0]) + Math.abs(p[1] - q[1]) + Math.abs(p[2] - q[2]);
      count += 3;
    }
  }
  return count === 0 ? null : sum / count;
}

const Compared = /^(Image[1-5]|Shape\d+)$/;
const Left = /^(Label\d+|Edit\d|Button\d|BitBtn1|Panel2)$/;

for (const browserName of Browsers) describe(browserName, () => {
let session, page, log;
before(async () => {
  session = await launch(browserName);
  ({ page, log } = await open(session));
});
after(async () => {
  assert.deepEqual(log.errors, []);
  await session.close();
});

for (const [n, texts] of Shots.entries()) {
  test(`shot ${texts.map((t) => JSON.stringify(t)).join(", ")}`, async () => {
    const scene = desktop[n];
    const mine = decodePng(readFileSync(scene.file));
    const theirs = await pageShot(page, texts);
    assert.equal(mine.width, Width);
    assert.equal(theirs.width, Width);
    // Fonts aside: labels (with room for a face a little wider) and controls.
    const holes = scene.elements.filter((e) => e.visible && Left.test(e.name)).map(({ box: [l, t, w, h] }) =>
      ({ left: l - 3, top: t - 3, right: l + Math.ceil(w * 1.25) + 3, bottom: t + h + 3 }));
    const masked = (x, y) => holes.some((h) => x >= h.left && x < h.right && y >= h.top && y < h.bottom);
    let checked = 0;
    scene.elements.forEach((e, index) => {
      if (!e.visible || !Compared.test(e.name)) return;
      // Only what is seen of it: later pictures and markers lie over it.
      const over = scene.elements.slice(index + 1).filter((o) => o.visible && Compared.test(o.name))
        .map(({ box: [l, t, w, h] }) => ({ left: l, top: t, right: l + w, bottom: t + h }));
      const hidden = (x, y) => masked(x, y) || over.some((o) => x >= o.left && x < o.right && y >= o.top && y < o.bottom);
      compare(e, hidden);
    });
    function compare(e, masked) {
      const [l, t, w, h] = e.box;
      const box = { left: Math.max(0, l), top: Math.max(0, t), right: Math.min(Width, l + w), bottom: Math.min(Height, t + h) };
      if (box.right - box.left < 3 || box.bottom - box.top < 3) return;  // out of sight
      const atZero = difference(mine, theirs, box, masked, 0, 0);
      if (atZero === null) return;  // wholly covered
      let best = { dx: 0, dy: 0, d: atZero };
      for (let dy = -Search; dy <= Search; ++dy) {
        for (let dx = -Search; dx <= Search; ++dx) {
          const d = difference(mine, theirs, box, masked, dx, dy);
          if (d !== null && d < best.d - 0.5) best = { dx, dy, d };
        }
      }
      assert.deepEqual([best.dx, best.dy], [0, 0], `${e.name} at ${e.box} lines up at ${best.dx},${best.dy} (${best.d.toFixed(1)} against ${atZero.toFixed(1)})`);
      assert.ok(atZero < 24, `${e.name} at ${e.box} differs by ${atZero.toFixed(1)} per channel`);
      ++checked;
    }
    assert.ok(checked >= 4, `only ${checked} elements compared`);
  });
}
});
