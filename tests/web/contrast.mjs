// Contrast measured from the page's pixels, in both browsers, with the
// platform asking for nothing, for forced colours and for more contrast:
// the verdict, the slogan, "Готово!" and the field captions against what is
// behind them (4.5 : 1 whenever contrast is asked for; the declared colours
// otherwise), the focus ring of a field, a button and the range after Fire,
// and the menu bar's and drop-down's highlight (3 : 1 in every mode).
// Screenshots of forced colours go to CONTRAST_SHOTS when it names a folder.
import { test } from "node:test";
import assert from "node:assert/strict";
import { writeFileSync } from "node:fs";
import { join } from "node:path";
import { Browsers, boxOf, grab, launch, open, press } from "./browsers.mjs";

const luminance = ([r, g, b]) => {
  const linear = (c) => (c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4);
  return 0.2126 * linear(r / 255) + 0.7152 * linear(g / 255) + 0.0722 * linear(b / 255);
};
const ratio = (a, b) => {
  const [la, lb] = [luminance(a), luminance(b)];
  return (Math.max(la, lb) + 0.05) / (Math.min(la, lb) + 0.05);
};
const distance = (a, b) => Math.hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
const hex = (rgb) => `#${rgb.map((c) => c.toString(16).padStart(2, "0")).join("")}`;

// Firefox forces colours with its accessibility-theme preference, which also
// makes it report more contrast; Chromium emulates each media feature alone.
const Modes = {
  normal: { features: [], firefoxPrefs: {} },
  forced: {
    features: [{ name: "forced-colors", value: "active" }],
    firefoxPrefs: { "ui.useAccessibilityTheme": 1, "browser.display.document_color_use": 2 },
  },
  more: { features: [{ name: "prefers-contrast", value: "more" }], firefoxPrefs: { "ui.useAccessibilityTheme": 1 } },
};

// The declared look: red on the window's grey, black captions on it.
const Declared = { red: [0xff, 0, 0], black: [0, 0, 0], grey: [0x6d, 0x6d, 0x6d] };

// A text's two colours in a box of a screenshot: the commonest colour is
// what is behind it; the commonest of the colours far from that, its ink.
function textColours(image) {
  const counts = new Map();
  for (let y = 0; y < image.height; ++y) {
    for (let x = 0; x < image.width; ++x) {
      const key = image.pixel(x, y).join(",");
      counts.set(key, (counts.get(key) || 0) + 1);
    }
  }
  const ranked = [...counts.entries()].sort((a, b) => b[1] - a[1]).map(([k]) => k.split(",").map(Number));
  const behind = ranked[0];
  const ink = ranked.find((c) => distance(c, behind) > 60);
  assert.ok(ink, `no text in the box (only ${hex(behind)})`);
  return { behind, ink, ratio: ratio(behind, ink) };
}

// The box of the pixels that differ between two screenshots of one clip.
function changedBox(before, after) {
  let left = Infinity, top = Infinity, right = -1, bottom = -1;
  for (let y = 0; y < after.height; ++y) {
    for (let x = 0; x < after.width; ++x) {
      if (distance(before.pixel(x, y), after.pixel(x, y)) > 30) {
        left = Math.min(left, x); top = Math.min(top, y); right = Math.max(right, x); bottom = Math.max(bottom, y);
      }
    }
  }
  assert.ok(right >= 0, "nothing changed");
  return { x: left, y: top, width: right - left + 1, height: bottom - top + 1 };
}

const crop = (image, box) => ({
  width: box.width, height: box.height,
  pixel: (x, y) => image.pixel(box.x + x, box.y + y),
});

// The focus ring of an element: across each side, at a quarter, half and
// three quarters of its length, the longest run of pixels whose focused
// colour stands at least `minimum` against the unfocused one. The thinnest
// of these runs is the ring's width as it shows.
function ringWidth(unfocused, focused, box, margin, minimum) {
  const runs = [];
  const scan = (points) => {
    let run = 0, best = 0;
    for (const [x, y] of points) {
      run = ratio(unfocused.pixel(x, y), focused.pixel(x, y)) >= minimum ? run + 1 : 0;
      best = Math.max(best, run);
    }
    runs.push(best);
  };
  const depth = 8;
  for (const f of [0.25, 0.5, 0.75]) {
    const x = Math.round(margin + box.width * f);
    const y = Math.round(margin + box.height * f);
    const across = (from, step, fixed, vertical) => Array.from({ length: margin + depth },
      (_, i) => (vertical ? [fixed, from + step * i] : [from + step * i, fixed]));
    scan(across(0, 1, x, true));                                // top edge, downwards
    scan(across(margin + box.height - 1 + margin, -1, x, true)); // bottom edge, upwards
    scan(across(0, 1, y, false));                               // left edge, rightwards
    scan(across(margin + box.width - 1 + margin, -1, y, false)); // right edge, leftwards
  }
  return Math.min(...runs);
}

async function clipAround(page, selector, margin) {
  const box = await boxOf(page, selector);
  const x = Math.max(0, Math.round(box.x) - margin);
  const y = Math.max(0, Math.round(box.y) - margin);
  // The range starts at the page's edge: the margin is what fits.
  const clip = { x, y, width: Math.round(box.width) + 2 * margin, height: Math.round(box.height) + 2 * margin };
  return { clip, margin: Math.min(Math.round(box.x) - x, Math.round(box.y) - y), box };
}

const Range = "#Form1 > main > .client";

async function measure(session, mode) {
  const { page, log } = await open(session, { waitForRange: false });
  if (Modes[mode].features.length > 0 && session.name === "chromium") {
    // Straight through the protocol: puppeteer's own check knows neither feature.
    const cdp = await page.createCDPSession();
    await cdp.send("Emulation.setEmulatedMedia", { features: Modes[mode].features });
  }
  await page.waitForFunction(() => globalThis.zalpomer && globalThis.zalpomer.timings.firstRange !== undefined);
  const asked = await page.evaluate(() => ({
    forced: matchMedia("(forced-colors: active)").matches,
    more: matchMedia("(prefers-contrast: more)").matches,
  }));
  const range = await boxOf(page, Range);
  const rangeClip = { x: Math.round(range.x), y: Math.round(range.y), width: 1013, height: 497 };
  const inRange = (image, x, y, width, height) => crop(image, { x, y, width, height });
  const figures = { asked };

  // The captions, always shown.
  const start = await grab(page, rangeClip);
  for (const [name, box] of [["Label1", [56, 48, 173, 20]], ["Label3", [48, 112, 181, 20]]]) {
    figures[name] = textColours(inRange(start, box[0] + 1, box[1] + 1, box[2] - 2, box[3] - 2));
  }
  // Headless Firefox's window never has the system's focus, and then no
  // :focus style applies: its rings cannot be seen, only Chromium's.
  const field = await clipAround(page, "#Form1-Edit1", 4);
  await page.focus("#Form1-Edit2");
  await press(page, "Shift+Tab");
  assert.equal(await page.evaluate(() => document.activeElement.id), "Form1-Edit1");
  const focusShows = await page.evaluate(() => document.hasFocus());
  figures.focusShows = focusShows;
  if (focusShows) {
    // The field's ring: focused from the keyboard against unfocused.
    const fieldFocused = await grab(page, field.clip);
    await press(page, "Tab");
    const fieldUnfocused = await grab(page, field.clip);
    figures.fieldRing = ringWidth(fieldUnfocused, fieldFocused, field.box, field.margin, 3);

    // A button's ring, reached from the keyboard (as a ring is shown for).
    const button = await clipAround(page, "#Form1-BitBtn1", 4);
    const buttonUnfocused = await grab(page, button.clip);
    await page.focus("#Form1-Edit3");
    for (let i = 0; i < 6 && (await page.evaluate(() => document.activeElement.id)) !== "Form1-BitBtn1"; ++i) {
      await press(page, "Tab");
    }
    const buttonFocused = await grab(page, button.clip);
    figures.buttonRing = ringWidth(buttonUnfocused, buttonFocused, button.box, button.margin, 3);
  }

  // "Готово!" after Load gun; the verdict and the slogan after a hit.
  await page.click("#Form1-BitBtn1");
  const aimed = await grab(page, rangeClip);
  await page.click("#Form1-Button2");
  const loaded = await grab(page, rangeClip);
  const ready = [8, 340, 120, 50];
  figures.ready = textColours(crop(crop(loaded, { x: ready[0], y: ready[1], width: ready[2], height: ready[3] }),
    changedBox(inRange(aimed, ...ready), inRange(loaded, ...ready))));
  await page.focus("#Form1-Button1");
  await press(page, "Enter");
  await page.waitForFunction(() => document.activeElement && document.activeElement.classList.contains("client"));
  const fired = await grab(page, rangeClip);
  // The range holds the focus after Fire; its ring, against the same state
  // unfocused (a second screenshot once the focus has moved on).
  await page.focus("#Form1-Edit1");
  const firedUnfocused = await grab(page, rangeClip);
  for (const [name, box] of [["verdict", [43, 0, 260, 34]], ["slogan", [600, 0, 413, 34]]]) {
    figures[name] = textColours(crop(inRange(firedUnfocused, ...box),
      changedBox(inRange(loaded, ...box), inRange(firedUnfocused, ...box))));
  }
  if (focusShows) figures.rangeRing = ringWidth(firedUnfocused, fired, { width: 1013, height: 497 }, 0, 3);
  if (mode === "forced" && process.env.CONTRAST_SHOTS) {
    await page.focus("#Form1-BitBtn1");
    writeFileSync(join(process.env.CONTRAST_SHOTS, `contrast-forced-${session.name}.png`), await page.screenshot());
  }

  // The menu: the first title highlighted (by F10 where the focus shows,
  // under the pointer elsewhere), its pixels beside the text against the same
  // pixels plain; then the drop-down's first entry against its second.
  const title = await boxOf(page, "nav [role=menubar] button");
  const titleClip = { x: Math.round(title.x), y: Math.round(title.y), width: 4, height: Math.round(title.height) };
  await page.mouse.move(600, 400);
  const titlePlain = await grab(page, titleClip);
  if (focusShows) {
    await page.keyboard.press("F10");
    await page.waitForFunction(() => document.activeElement && document.activeElement.closest("[role=menubar]"));
  } else {
    await page.mouse.move(title.x + title.width / 2, title.y + title.height / 2);
  }
  const titleLit = await grab(page, titleClip);
  const middle = titleClip.height >> 1;
  figures.menuHighlight = ratio(titlePlain.pixel(2, middle), titleLit.pixel(2, middle));
  if (focusShows) await press(page, "ArrowDown");
  else await page.click("nav [role=menubar] button");
  await page.waitForSelector(".dropdown button", { visible: true });
  const entries = await page.$$eval(".dropdown button", (nodes) => nodes.filter((n) => n.offsetParent).map((n) => {
    const r = n.getBoundingClientRect();
    return { x: r.x, y: r.y, width: r.width, height: r.height };
  }));
  assert.ok(entries.length >= 2, "an open drop-down with two entries");
  const [lit, plain] = entries;
  if (!focusShows) await page.mouse.move(lit.x + lit.width / 2, lit.y + lit.height / 2);
  const at = async (e) => (await grab(page, { x: Math.round(e.x) + 2, y: Math.round(e.y + e.height / 2), width: 1, height: 1 })).pixel(0, 0);
  figures.dropDownHighlight = ratio(await at(lit), await at(plain));
  await page.keyboard.press("Escape");

  assert.deepEqual(log.errors, [], "console errors");
  return figures;
}

const Texts = ["Label1", "Label3", "ready", "verdict", "slogan"];

for (const name of Browsers) {
  for (const mode of Object.keys(Modes)) {
    test(`contrast, ${mode} (${name})`, async () => {
      // Headless Firefox has no focused window: its test mode lets :focus match.
      const firefoxPrefs = { "focusmanager.testmode": true, ...Modes[mode].firefoxPrefs };
      const session = await launch(name, {}, { firefoxPrefs });
      try {
        const f = await measure(session, mode);
        const shown = Object.fromEntries(Object.entries(f).map(([k, v]) =>
          [k, typeof v === "object" && v.ratio ? `${v.ratio.toFixed(2)} (${hex(v.ink)} on ${hex(v.behind)})` : v]));
        console.log(`${name} ${mode}: ${JSON.stringify(shown)}`);
        if (mode === "normal") {
          assert.deepEqual(f.asked, { forced: false, more: false });
          // The declared look, untouched.
          for (const t of ["ready", "verdict", "slogan"]) {
            assert.deepEqual([f[t].ink, f[t].behind], [Declared.red, Declared.grey], t);
          }
          for (const t of ["Label1", "Label3"]) assert.deepEqual([f[t].ink, f[t].behind], [Declared.black, Declared.grey], t);
        } else {
          assert.ok(mode === "forced" ? f.asked.forced : f.asked.more, `the browser reports ${mode}: ${JSON.stringify(f.asked)}`);
          for (const t of Texts) assert.ok(f[t].ratio >= 4.5, `${t}: ${shown[t]}`);
        }
        // Chromium always; Firefox where its window has the focus.
        assert.ok(f.focusShows || name === "firefox", "the page has the focus");
        if (f.focusShows) {
          for (const ring of ["fieldRing", "buttonRing", "rangeRing"]) assert.ok(f[ring] >= 2, `${ring}: ${f[ring]} px at 3 : 1`);
        }
        assert.ok(f.menuHighlight >= 3, `menu highlight ${f.menuHighlight.toFixed(2)}`);
        assert.ok(f.dropDownHighlight >= 3, `drop-down highlight ${f.dropDownHighlight.toFixed(2)}`);
      } finally {
        await session.close();
      }
    });
  }
}
