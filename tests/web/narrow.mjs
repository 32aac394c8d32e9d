// The page at browser zoom and on a phone, in Chromium and Firefox ESR: the
// physical size of the smallest text and of the fields grows with zoom
// (about twice at 200 %, four times at 400 %) where the window would
// otherwise be scaled down; a phone upright and landscape gets texts of
// 16 px or more and touch targets of 44 × 44; nothing needs scrolling
// sideways; every dialog is a sheet with legible text. A session by touch
// and keyboard in the narrow layout (a miss and a hit, every dialog closed
// with Escape and with OK), and dialogs that stay reachable when the view
// turns or shrinks under them.
import { test } from "node:test";
import assert from "node:assert/strict";
import { eachBrowser, open } from "./browsers.mjs";

// Browser zoom on a 1280 × 720 screen: fewer, larger CSS pixels.
const zoom = (percent) => ({
  width: Math.round(1280 / (percent / 100)), height: Math.round(720 / (percent / 100)), deviceScaleFactor: percent / 100,
});
const Phone = { deviceScaleFactor: 3, hasTouch: true };
const Views = [
  { name: "zoom 100 %", zoom: 1, ...zoom(100) },
  { name: "zoom 200 %", zoom: 2, ...zoom(200) },
  { name: "zoom 400 %", zoom: 4, ...zoom(400) },
  { name: "phone upright", phone: true, width: 390, height: 844, ...Phone },
  { name: "phone landscape", phone: true, width: 844, height: 390, ...Phone },
];
// Smallest legible text on a phone, and the least touch target, in CSS pixels.
const PhoneText = 16;
const Target = 44;

// Every text the page shows as text (painted ones are pictures), with its
// size on screen: font size times the scale of its transformed ancestors.
// Texts for screen readers only (clipped to a pixel, or transparent over
// the canvas that paints them) are not shown.
function measure(within) {
  const root = within ? document.querySelector(within) : document.body;
  const shown = (node) => {
    const r = node.getBoundingClientRect();
    const style = getComputedStyle(node);
    const transparent = style.color === "transparent" || /^rgba\(.*,\s*0\)$/.test(style.color);
    return r.width > 2 && r.height > 2 && style.visibility === "visible" && !transparent;
  };
  const ownText = (node) => ["INPUT", "TEXTAREA", "BUTTON"].includes(node.tagName)
    || [...node.childNodes].some((c) => c.nodeType === Node.TEXT_NODE && c.textContent.trim() !== "");
  const texts = [];
  for (const node of root.querySelectorAll("*")) {
    if (!ownText(node) || !shown(node) || node.closest(".reader")) continue;
    const scale = node.offsetWidth > 0 ? node.getBoundingClientRect().width / node.offsetWidth : 1;
    texts.push({ what: `${node.tagName.toLowerCase()}.${node.className} "${(node.value || node.textContent).trim().slice(0, 20)}"`,
      size: parseFloat(getComputedStyle(node).fontSize) * scale });
  }
  texts.sort((a, b) => a.size - b.size);
  const box = (node) => {
    const r = node.getBoundingClientRect();
    return { width: r.width, height: r.height };
  };
  const scroller = document.scrollingElement;
  return {
    smallest: texts[0],
    fields: [...document.querySelectorAll("#Form1 > main input")].map(box),
    targets: [...document.querySelectorAll("#Form1 > main input, #Form1 > main .button, #Form1 .menubar > li > button")]
      .filter((n) => !n.hidden).map((n) => ({ id: n.id, ...box(n) })),
    sideways: scroller.scrollWidth > scroller.clientWidth + 1,
    view: document.documentElement.clientWidth,
    range: document.querySelector("#Form1 > main > .client").getBoundingClientRect().width,
  };
}

async function openDialog(page, entry) {
  await page.click("#N1");
  await page.click(`#${entry}`);
  await (await page.waitForSelector("dialog[open] button.default")).dispose();
}

const Dialogs = ["N3", "N4", "N6", "N5"];

// At 100 % the window is as it always was; the zoomed views are measured
// against it, in device pixels.
eachBrowser(test, "texts and fields grow with zoom; a phone gets legible texts and targets", async (session) => {
  const { page, log } = await open(session);
  let base = null;
  for (const view of Views) {
    const { name, zoom: times, phone, ...viewport } = view;
    await page.setViewport(viewport);
    await page.waitForFunction((w) => document.documentElement.clientWidth <= w, {}, viewport.width);
    // The page follows the resize in a frame or two; a narrow view is
    // measured once its range spans the view (or after ten seconds).
    if (times !== 1) {
      await page.waitForFunction(() => {
        const range = document.querySelector("#Form1 > main > .client").getBoundingClientRect().width;
        return Math.abs(range - Math.min(document.documentElement.clientWidth, 1013)) <= 1;
      }, { timeout: 10000 }).catch(() => {});
    }
    const m = await page.evaluate(measure);
    const device = viewport.deviceScaleFactor;
    const text = m.smallest.size * device;
    const fields = m.fields.map((f) => ({ width: f.width * device, height: f.height * device }));
    console.log(`${session.name} ${name}: smallest text ${m.smallest.size.toFixed(1)} CSS px = ${text.toFixed(1)} device px ` +
      `(${m.smallest.what}); fields ${m.fields.map((f) => `${f.width.toFixed(0)} × ${f.height.toFixed(0)}`).join(", ")} CSS px`);
    assert.equal(m.sideways, false, `${name}: the page scrolls sideways`);
    if (times === 1) {
      base = { text, fields };
    } else if (times) {
      assert.ok(text >= 0.95 * times * base.text,
        `${name}: smallest text ${text} device px, ${times} times the ${base.text} at 100 % is ${times * base.text} (${m.smallest.what})`);
      fields.forEach((f, i) => assert.ok(f.width >= 0.95 * times * base.fields[i].width && f.height >= 0.95 * times * base.fields[i].height,
        `${name}: field ${i + 1} is ${f.width} × ${f.height} device px, at 100 % ${JSON.stringify(base.fields[i])}`));
    }
    if (phone) {
      assert.ok(m.smallest.size >= PhoneText, `${name}: text of ${m.smallest.size} CSS px (${m.smallest.what})`);
      for (const t of m.targets) {
        assert.ok(t.width >= Target && t.height >= Target, `${name}: ${t.id} is ${t.width} × ${t.height} CSS px`);
      }
    }
    if (times !== 1) {
      // The range is drawn across the view, its painted captions with it.
      assert.ok(Math.abs(m.range - Math.min(m.view, 1013)) <= 1, `${name}: range ${m.range} wide in a view ${m.view} wide`);
      // Every dialog is a sheet whose texts are legible, its OK reachable.
      for (const entry of Dialogs) {
        await openDialog(page, entry);
        const d = await page.evaluate(measure, "dialog[open]");
        assert.ok(d.smallest.size >= PhoneText, `${name}: dialog ${entry}'s text of ${d.smallest.size} CSS px (${d.smallest.what})`);
        const sheet = await page.$eval("dialog[open]", (n) => {
          n.querySelector("button.default").scrollIntoView({ block: "nearest" });
          const r = n.getBoundingClientRect();
          const ok = n.querySelector("button.default").getBoundingClientRect();
          return { left: r.left, right: r.right, sideways: n.scrollWidth > n.clientWidth + 1,
            ok: ok.top >= 0 && ok.bottom <= innerHeight + 0.5 && ok.left >= 0 && ok.right <= innerWidth + 0.5 };
        });
        assert.ok(sheet.left >= -0.5 && sheet.right <= m.view + 0.5 && !sheet.sideways, `${name}: dialog ${entry} ${JSON.stringify(sheet)}`);
        assert.ok(sheet.ok, `${name}: OK of ${entry} cannot be brought into view`);
        await page.keyboard.press("Enter");
        await page.waitForFunction(() => !document.querySelector("dialog[open]"));
      }
    }
  }
  assert.deepEqual(log.errors, []);
});

// What the narrow layout shows as the result, and what is said.
const shown = (page) => page.$eval(".narrow-result", (n) => (n.offsetHeight > 0 ? n.innerText.replace(/\s+/g, " ").trim() : ""));
const said = (page) => page.$eval("[aria-live]", (n) => n.textContent.trim());
const Hit = "МОЛОДЕЦ ! Бей фашистских оккупантов!";
const Short = "НЕДОЛЕТ ! Лучше целься !";

eachBrowser(test, "a session by touch and keyboard on a phone", async (session) => {
  const { page, log } = await open(session);
  // (A headless Firefox whose window is not in front sends no focus events.)
  await page.bringToFront();
  const tap = async (selector) => {
    const handle = await page.waitForSelector(selector);
    await handle.scrollIntoView();
    const box = await handle.boundingBox();
    await handle.dispose();
    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
  };
  const field = (name) => page.$eval(`#Form1-${name}`, (n) => ({ value: n.value, mode: n.inputMode, focused: document.activeElement === n }));
  // A tap into a field selects its text, as Tab does: typing replaces it.
  for (const [name, typed] of [["Edit3", "20"], ["Edit1", "800"]]) {
    await tap(`#Form1-${name}`);
    await page.keyboard.type(typed);
    assert.deepEqual(await field(name), { value: typed, mode: "numeric", focused: true });
  }
  // A miss, by touch.
  for (const button of ["BitBtn1", "Button2", "Button1"]) await tap(`#Form1-${button}`);
  assert.equal(await said(page), Short);
  assert.equal(await shown(page), Short);
  // A hit, from the keyboard: Tab from the angle to Set target (Fire is
  // disabled after a shot), Load, then back to Fire.
  await tap("#Form1-Edit3");
  await page.keyboard.type("27");
  await page.keyboard.press("Tab");
  assert.equal(await page.evaluate(() => document.activeElement.id), "Form1-BitBtn1");
  await page.keyboard.press("Enter");
  await page.keyboard.press("Tab");
  await page.keyboard.press("Enter");
  await page.keyboard.down("Shift");
  await page.keyboard.press("Tab");
  await page.keyboard.press("Tab");
  await page.keyboard.up("Shift");
  await page.keyboard.press("Enter");
  assert.equal(await said(page), Hit);
  assert.equal(await shown(page), Hit);

  // Every dialog: Alt alone opens the menu; closed with Escape, then with
  // OK by touch; the focus goes back where it was.
  await tap("#Form1-Edit2");
  const titles = new Set();
  for (const [index, entry] of Dialogs.entries()) {
    for (const closeBy of ["Escape", "OK"]) {
      await page.keyboard.press("Alt");
      assert.equal(await page.evaluate(() => document.activeElement.id), "N1", "Alt did not open the menu");
      await page.keyboard.press("ArrowDown");
      for (let i = 0; i < index; ++i) await page.keyboard.press("ArrowDown");
      await page.keyboard.press("Enter");
      await (await page.waitForSelector("dialog[open] button.default")).dispose();
      titles.add(await page.$eval("dialog[open] .title", (n) => n.textContent));
      if (closeBy === "Escape") await page.keyboard.press("Escape");
      else await tap("dialog[open] button.default");
      await page.waitForFunction(() => !document.querySelector("dialog[open]"));
      assert.equal(await page.evaluate(() => document.activeElement.id), "Form1-Edit2", `${entry} closed by ${closeBy}`);
    }
  }
  assert.equal(titles.size, Dialogs.length, `the menu's entries opened ${[...titles]}`);
  // Alt again leaves the menu.
  await page.keyboard.press("Alt");
  await page.keyboard.press("Alt");
  assert.equal(await page.evaluate(() => document.activeElement.id), "Form1-Edit2");
  assert.deepEqual(log.errors, []);
}, { width: 390, height: 844, ...Phone });

// The view turns or shrinks with a dialog open: the dialog stays whole in
// view, or scrolls with its OK reachable.
const Changes = [
  { name: "a phone turned to landscape", from: { width: 390, height: 844, ...Phone }, to: { width: 844, height: 390, ...Phone }, entry: "N6" },
  { name: "a desktop browser shrunk", from: { width: 1920, height: 1080, deviceScaleFactor: 1 }, to: { width: 1024, height: 600, deviceScaleFactor: 1 }, entry: "N5" },
];
for (const change of Changes) {
  eachBrowser(test, `${change.name} with a dialog open`, async (session) => {
    const { page, log } = await open(session);
    await openDialog(page, change.entry);
    await page.setViewport(change.to);
    await page.waitForFunction((w) => document.documentElement.clientWidth <= w, {}, change.to.width);
    // A frame for the resize to be handled.
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    const d = await page.$eval("dialog[open]", (n) => {
      const view = { width: document.documentElement.clientWidth, height: innerHeight };
      const r = n.getBoundingClientRect();
      const inside = (b) => b.left >= -0.5 && b.top >= -0.5 && b.right <= view.width + 0.5 && b.bottom <= view.height + 0.5;
      const whole = inside(r);
      const scrolls = n.scrollHeight > n.clientHeight && getComputedStyle(n).overflowY === "auto";
      n.querySelector("button.default").scrollIntoView({ block: "nearest" });
      return { whole, scrolls, rect: [r.left, r.top, r.right, r.bottom], view, ok: inside(n.querySelector("button.default").getBoundingClientRect()) };
    });
    assert.ok(d.whole || (d.scrolls && d.rect[0] >= -0.5 && d.rect[2] <= d.view.width + 0.5), `dialog out of view: ${JSON.stringify(d)}`);
    assert.ok(d.ok, `OK out of reach: ${JSON.stringify(d)}`);
    await page.keyboard.press("Enter");
    await page.waitForFunction(() => !document.querySelector("dialog[open]"));
    assert.deepEqual(log.errors, []);
  }, change.from);
}
