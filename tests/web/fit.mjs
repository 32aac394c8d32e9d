// The window fits any screen: at a phone's, a netbook's, a laptop's, a
// panel's and a 4K screen's size, at device pixel ratios 1 and 2 and at
// browser zoom 50, 150 and 200 %, the whole window is in view without
// scrolling and as large as fits, or, where that would make it smaller than
// its own size, the narrow layout shows the range across the view's width
// and nothing scrolls sideways; the range is painted at the device's
// resolution with a shot's markers, burst and tank at their scaled places;
// every dialog is wholly in view and its OK is reached by pointer (or touch)
// and by keyboard. In Chromium and in Firefox ESR.
import { test } from "node:test";
import assert from "node:assert/strict";
import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { eachBrowser, open } from "./browsers.mjs";
import { decodePng } from "./png.mjs";

const Window = { width: 1013, height: 518 };
const Range = { width: 1013, height: 497 };
const MenuBar = 21;
// Browser zoom on a 1366 × 768 screen: fewer, larger CSS pixels.
const zoom = (percent) => ({
  width: Math.round(1366 / (percent / 100)), height: Math.round(768 / (percent / 100)), deviceScaleFactor: percent / 100,
});
const Screens = [
  { name: "phone", width: 390, height: 844, deviceScaleFactor: 1, hasTouch: true, shot: true },
  { name: "netbook", width: 1024, height: 600, deviceScaleFactor: 1, shot: true },
  { name: "laptop", width: 1366, height: 768, deviceScaleFactor: 1 },
  { name: "panel", width: 1920, height: 1080, deviceScaleFactor: 1 },
  { name: "panel-dpr2", width: 1920, height: 1080, deviceScaleFactor: 2 },
  { name: "4k", width: 3840, height: 2160, deviceScaleFactor: 1, shot: true },
  { name: "4k-dpr2", width: 3840, height: 2160, deviceScaleFactor: 2 },
  { name: "zoom50", ...zoom(50) },
  { name: "zoom150", ...zoom(150) },
  { name: "zoom200", ...zoom(200) },
];

const Markers = [[105, 355], [194, 324], [283, 303], [372, 292], [461, 291], [550, 299], [639, 317], [728, 346]];  // the last one is under the burst
const isRed = ([r, g, b]) => r > 220 && g < 40 && b < 40;
const same = (a, b) => a.every((v, i) => Math.abs(v - b[i]) <= 8);
// The part of the range a shot changes: markers, burst and tank.
const Probe = { left: 90, top: 280, right: 860, bottom: 430 };

// The probed part of the range in device pixels, and a way to read it by
// the range's own coordinates.
async function grabRange(page, origin, scale) {
  const clip = {
    x: origin.x + Probe.left * scale, y: origin.y + Probe.top * scale,
    width: (Probe.right - Probe.left) * scale, height: (Probe.bottom - Probe.top) * scale,
  };
  const image = decodePng(Buffer.from(await page.screenshot({ clip, encoding: "base64" }), "base64"));
  const device = image.width / clip.width;  // device pixels per CSS pixel in the screenshot
  return {
    device,
    at(x, y) {
      return image.pixel(Math.round((x - Probe.left) * scale * device), Math.round((y - Probe.top) * scale * device));
    },
  };
}

async function viewAndWindow(page) {
  return page.evaluate(() => {
    const r = document.getElementById("Form1").getBoundingClientRect();
    const client = document.querySelector("#Form1 > main > .client").getBoundingClientRect();
    const canvas = document.querySelector("#Form1 .paint");
    const scroller = document.scrollingElement;
    return {
      view: { width: document.documentElement.clientWidth, height: document.documentElement.clientHeight },
      scrolls: scroller.scrollWidth > scroller.clientWidth || scroller.scrollHeight > scroller.clientHeight,
      sideways: scroller.scrollWidth > scroller.clientWidth,
      narrow: document.documentElement.classList.contains("narrow"),
      clientWidth: client.width,
      rect: { left: r.left, top: r.top, width: r.width, height: r.height },
      client: { x: client.left, y: client.top },
      backing: [canvas.width, canvas.height],
      ratio: devicePixelRatio,
    };
  });
}

async function openDialog(page, entry, byKeyboard) {
  if (byKeyboard) {
    await page.focus("#Form1-Edit1");
    await page.keyboard.press("F10");
    await page.keyboard.press("ArrowDown");
    for (let i = 0; i < entry; ++i) await page.keyboard.press("ArrowDown");
    await page.keyboard.press("Enter");
  } else {
    await page.click("#N1");
    await page.click(`#N1-menu li:nth-child(${entry + 1}) button`);
  }
  await (await page.waitForSelector("dialog[open] button.default")).dispose();
}

const inside = (r, view) => r.left >= -0.5 && r.top >= -0.5 && r.left + r.width <= view.width + 0.5 && r.top + r.height <= view.height + 0.5;

for (const screen of Screens) {
  const { name, shot, ...viewport } = screen;
  eachBrowser(test, `fits a ${name} screen (${viewport.width} × ${viewport.height}, ratio ${viewport.deviceScaleFactor})`, async (session) => {
    const { page, log } = await open(session);
    let s = await viewAndWindow(page);
    const fits = Math.min(s.view.width / Window.width, s.view.height / Window.height);
    // Never smaller than its own size: below that, the narrow layout.
    assert.equal(s.narrow, fits < 1, `narrow layout ${s.narrow} for a window that fits at ${fits}`);
    const scale = s.narrow ? Math.min(1, s.view.width / Range.width) : fits;
    if (s.narrow) {
      // The range across the view, the page scrolling down only.
      assert.equal(s.sideways, false, "the page scrolls sideways");
      assert.ok(Math.abs(s.clientWidth - Range.width * scale) <= 1, `range ${s.clientWidth} wide in a view ${s.view.width} wide`);
    } else {
      // In view, not scrolling, as large as fits, centred.
      assert.equal(s.scrolls, false, "the page scrolls");
      assert.ok(inside(s.rect, s.view), `window out of view: ${JSON.stringify(s.rect)} in ${JSON.stringify(s.view)}`);
      assert.ok(Math.abs(s.rect.width - Window.width * scale) <= 1 && Math.abs(s.rect.height - Window.height * scale) <= 1,
        `window ${s.rect.width} × ${s.rect.height}, fits ${Window.width * scale} × ${Window.height * scale}`);
      assert.ok(Math.abs(s.rect.width - s.view.width) <= 1 || Math.abs(s.rect.height - s.view.height) <= 1, "not as large as fits");
    }
    // Sharp: the canvas has a device pixel for every pixel shown.
    // (The narrow layout's scale comes from the view's width: a half pixel may round either way.)
    const backing = [Range.width * scale * s.ratio, Range.height * scale * s.ratio];
    if (s.narrow) assert.ok(s.backing.every((v, i) => Math.abs(v - backing[i]) <= 1), `backing ${s.backing}, shown ${backing}`);
    else assert.deepEqual(s.backing, backing.map(Math.round));

    // A shot: target, load, fire, by pointer (by touch on a touch screen).
    // (In the narrow layout a control may first need scrolling into view.)
    const press = async (id) => {
      const handle = await page.$(`#${id}`);
      await handle.scrollIntoView();
      const box = await handle.boundingBox();
      await handle.dispose();
      const [x, y] = [box.x + box.width / 2, box.y + box.height / 2];
      if (viewport.hasTouch) await page.touchscreen.tap(x, y); else await page.mouse.click(x, y);
    };
    assert.equal(await page.evaluate(() => scrollY), 0, "the page did not open at its top");
    const start = await grabRange(page, s.client, scale);
    await press("Form1-BitBtn1");
    await press("Form1-Button2");
    assert.equal(await page.$eval("#Form1-Button1", (b) => !b.disabled), true, "Load was not pressed where it is shown");
    await press("Form1-Button1");
    assert.equal(await page.$eval("[aria-live]", (n) => n.textContent), "МОЛОДЕЦ ! Бей фашистских оккупантов!");
    await page.evaluate(() => scrollTo(0, 0));
    s = await viewAndWindow(page);
    const after = await grabRange(page, s.client, scale);
    assert.ok(Math.abs(after.device - s.ratio) < 0.02, `screenshot at ${after.device} device pixels per pixel`);
    for (const [x, y] of Markers) {
      assert.ok(isRed(after.at(x + 4.5, y + 4.5)), `marker ${x},${y}: ${after.at(x + 4.5, y + 4.5)}`);
      assert.ok(!isRed(after.at(x - 1.5, y + 4.5)) && !isRed(after.at(x + 10.5, y + 4.5)), `marker ${x},${y} spills out`);
    }
    // The burst's left edge at 820, the tank moved to 760, 380.
    assert.ok(!same(after.at(823, 300), start.at(823, 300)) && same(after.at(817, 300), start.at(817, 300)), `burst not at 820: ${[after.at(823, 300), start.at(823, 300), after.at(817, 300), start.at(817, 300)].join(" ")}`);
    assert.ok(!same(after.at(762, 400), start.at(762, 400)), "the tank did not move to 760");

    // Every dialog in view; its OK pressed by pointer or touch, then by keyboard.
    for (let entry = 0; entry < 4; ++entry) {
      for (const byKeyboard of [false, true]) {
        await openDialog(page, entry, byKeyboard);
        const d = await page.$eval("dialog[open]", (dialog) => {
          // A sheet scrolls to its OK.
          dialog.querySelector("button.default").scrollIntoView({ block: "nearest" });
          const r = dialog.getBoundingClientRect();
          const ok = dialog.querySelector("button.default").getBoundingClientRect();
          return { rect: { left: r.left, top: r.top, width: r.width, height: r.height },
            ok: { left: ok.left, top: ok.top, width: ok.width, height: ok.height } };
        });
        assert.ok(inside(d.rect, s.view), `dialog ${entry} out of view: ${JSON.stringify(d.rect)}`);
        assert.ok(inside(d.ok, s.view), `OK of dialog ${entry} out of view`);
        if (byKeyboard) {
          assert.equal(await page.evaluate(() => document.activeElement.textContent), "OK");
          await page.keyboard.press("Enter");
        } else {
          const [x, y] = [d.ok.left + d.ok.width / 2, d.ok.top + d.ok.height / 2];
          if (viewport.hasTouch) await page.touchscreen.tap(x, y); else await page.mouse.click(x, y);
        }
        await page.waitForFunction(() => !document.querySelector("dialog[open]"));
      }
    }
    if (shot && process.env.ZALPOMER_SHOTS) {
      mkdirSync(process.env.ZALPOMER_SHOTS, { recursive: true });
      await openDialog(page, 2, false);
      writeFileSync(join(process.env.ZALPOMER_SHOTS, `web-${session.name}-${name}-dialog.png`), await page.screenshot());
      await page.keyboard.press("Enter");
      await page.waitForFunction(() => !document.querySelector("dialog[open]"));
      writeFileSync(join(process.env.ZALPOMER_SHOTS, `web-${session.name}-${name}.png`), await page.screenshot());
    }
    assert.deepEqual(log.errors, []);
  }, viewport);
}

// A resize (a rotation, a window made smaller) refits at once, and a
// dialog dragged off stays reachable: part of its title bar is in view.
eachBrowser(test, "follows a resize and keeps dragged dialogs reachable", async (session) => {
  const { page } = await open(session);
  await page.setViewport({ width: 1100, height: 560, deviceScaleFactor: 1 });
  await page.waitForFunction(() => Math.abs(document.getElementById("Form1").getBoundingClientRect().height - 560) < 1);
  await openDialog(page, 3, false);
  const bar = await (await page.$("dialog[open] .titlebar")).boundingBox();
  await page.mouse.move(bar.x + 20, bar.y + 5);
  await page.mouse.down();
  await page.mouse.move(1099, 559, { steps: 3 });
  await page.mouse.up();
  let grip = await page.$eval("dialog[open] .titlebar", (b) => {
    const r = b.getBoundingClientRect();
    return { visible: Math.min(r.right, innerWidth) - Math.max(r.left, 0), top: r.top, bottom: innerHeight };
  });
  assert.ok(grip.visible >= 10 && grip.top < grip.bottom - 5, `title bar out of reach: ${JSON.stringify(grip)}`);
  // The view shrinks under the dialog: it becomes a sheet across the view.
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 1 });
  await page.waitForFunction(() => {
    const r = document.querySelector("dialog[open]").getBoundingClientRect();
    return r.width <= innerWidth + 0.5 && r.height <= innerHeight + 0.5;
  });
  grip = await page.$eval("dialog[open] .titlebar", (b) => {
    const r = b.getBoundingClientRect();
    return { visible: Math.min(r.right, innerWidth) - Math.max(r.left, 0), top: r.top, bottom: innerHeight };
  });
  assert.ok(grip.visible >= 10 && grip.top < grip.bottom - 5, `title bar out of reach: ${JSON.stringify(grip)}`);
  const w = await page.$eval("#Form1", (n) => [n.getBoundingClientRect().width, document.documentElement.clientWidth]);
  assert.ok(Math.abs(w[0] - w[1]) <= 1, `the window did not refit: ${w}`);
});
