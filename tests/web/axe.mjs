// Accessibility audit of the page with axe-core, in Chromium and Firefox, in
// the window's own layout and in the narrow one (a phone held upright): the
// main window at start and after a shot, every dialog open, the menu open,
// and the screen after "Выход". No violation may be found.
import { describe, test, before, after } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { Browsers, launch, open } from "./browsers.mjs";

const require = createRequire(import.meta.url);
const axeSource = readFileSync(require.resolve("axe-core/axe.min.js"), "utf8");

const Layouts = [
  { name: "wide", viewport: {} },
  { name: "narrow", viewport: { width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true } },
];

for (const browserName of Browsers) for (const layout of Layouts) describe(`${browserName}, ${layout.name}`, () => {
let session, page, log;
before(async () => {
  session = await launch(browserName, layout.viewport);
  ({ page, log } = await open(session));
  await page.evaluate(axeSource);
});
after(async () => {
  assert.deepEqual(log.errors, []);
  await session.close();
});

async function audit(what) {
  const result = await page.evaluate(async () => {
    // Every rule axe runs by default, and the WCAG 2.2 target size, which it leaves off.
    const r = await globalThis.axe.run(document, { resultTypes: ["violations"], rules: { "target-size": { enabled: true } } });
    return r.violations.map((v) => `${v.id} (${v.impact}): ${v.help} at ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`);
  });
  assert.deepEqual(result, [], `${what}: ${result.join("\n")}`);
}

test("the main window at start", async () => {
  assert.equal(await page.evaluate(() => document.documentElement.classList.contains("narrow")), layout.name === "narrow");
  await audit("start");
});

test("the main window after a shot", async () => {
  await page.click("#Form1-Button2");
  await audit("loaded");
  await page.click("#Form1-Button1");
  await audit("fired");
});

test("the menu and every dialog", async () => {
  await page.click("#N1");
  await audit("menu open");
  await page.keyboard.press("Escape");
  for (const entry of ["N3", "N4", "N6", "N5"]) {
    await page.click("#N1");
    await page.click(`#${entry}`);
    await (await page.waitForSelector("dialog[open]")).dispose();
    await audit(`dialog of ${entry}`);
    await page.keyboard.press("Enter");
    await page.waitForFunction(() => !document.querySelector("dialog[open]"));
  }
});

test("the screen after Выход", async () => {
  await page.click("#N2");
  await (await page.waitForSelector(".ended h1")).dispose();
  await audit("ended");
});
});
