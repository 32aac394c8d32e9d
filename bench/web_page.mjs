// Figures of the page in the system's headless Chromium (not a test: it
// prints medians, it asserts nothing):
//   - navigation to the first painted range: the page's own mark (the range
//     drawn into its canvas) and the browser's first contentful paint (the
//     first frame, which holds the whole window, on the screen). One tab is
//     navigated again for each load, as a user opens the file in a browser:
//     a new tab in this Chromium starts a renderer of its own for the
//     browser's address-bar pop-up, which keeps both cores of a small
//     machine busy for half a second and would be measured instead of the page;
//   - Fire, from the click to the range painted into its canvas;
//   - 100 000 random commands: growth of the JavaScript heap (after garbage
//     collection) and of the WebAssembly memory after the first thousand.
//   node bench/web_page.mjs [loads] [fires] [commands]
import { writeFileSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { WindowSize, launch, open, pageUrl } from "../tests/web/browsers.mjs";

const [loads = 21, fires = 300, commands = 100000] = process.argv.slice(2).map(Number);
const median = (values) => {
  const s = values.filter(Number.isFinite).sort((a, b) => a - b);
  return s.length === 0 ? NaN : s[Math.floor(s.length / 2)];
};
const session = await launch("chromium");

// 1. Start-up: the page and, as the floor on this machine now, a bare page
// that paints a grey canvas of the range's size from an inline script; the
// two in turn, in one tab.
const bareDir = mkdtempSync(join(tmpdir(), "zalpomer-bare-"));
const bare = join(bareDir, "bare.html");
writeFileSync(bare, `<!DOCTYPE html><html lang="ru"><head><meta charset="utf-8"><title>bare</title></head><body>
<canvas id="c" width="1013" height="497"></canvas><script>
const ctx = document.getElementById("c").getContext("2d"); ctx.fillStyle = "#6d6d6d"; ctx.fillRect(0, 0, 1013, 497);
globalThis.zalpomer = { timings: { firstRange: performance.now() } };</script></body></html>`);
const tab = await session.browser.newPage();
await tab.setViewport(WindowSize);
await new Promise((resolve) => setTimeout(resolve, 1000));  // the new tab's own start settles
async function load(url) {
  await tab.goto("about:blank");
  await tab.goto(url);
  return tab.evaluate(async () => {
    while (!(globalThis.zalpomer && globalThis.zalpomer.timings.firstRange !== undefined)) {
      await new Promise((resolve) => setTimeout(resolve, 5));
    }
    const paint = await new Promise((resolve) => {
      new PerformanceObserver((list) => {
        const entry = list.getEntriesByName("first-contentful-paint")[0];
        if (entry) resolve(entry.startTime);
      }).observe({ type: "paint", buffered: true });
      setTimeout(() => resolve(NaN), 3000);
    });
    return [globalThis.zalpomer.timings.firstRange, paint];
  });
}
const ownPage = { marks: [], paints: [] }, barePage = { marks: [], paints: [] };
for (let i = 0; i < loads; ++i) {
  for (const [into, url] of [[ownPage, `${pageUrl()}?load=${i}`], [barePage, `${pathToFileURL(bare).href}?load=${i}`]]) {
    const [mark, paint] = await load(url);
    into.marks.push(mark);
    into.paints.push(paint);
  }
}
await tab.close();
rmSync(bareDir, { recursive: true, force: true });
console.log(`navigation to the first painted range: median ${median(ownPage.marks).toFixed(1)} ms drawn, ` +
  `${median(ownPage.paints).toFixed(1)} ms on the screen (first contentful paint), ${loads} loads`);
console.log(`  a bare page painting a canvas of that size: median ${median(barePage.marks).toFixed(1)} ms drawn, ` +
  `${median(barePage.paints).toFixed(1)} ms on the screen`);

// 2. Fire, with the gun loaded before each.
const { page } = await open(session);
const fireTimes = await page.evaluate((n) => {
  const load = document.getElementById("Form1-Button2");
  const fire = document.getElementById("Form1-Button1");
  const times = [];
  for (let i = 0; i < n; ++i) {
    load.click();
    const start = performance.now();
    fire.click();
    times.push(performance.now() - start);
  }
  return times;
}, fires);
console.log(`Fire to the painted range: median ${median(fireTimes).toFixed(3)} ms, ${fires} shots`);

// 3. Random commands: typing into the fields and the three buttons.
const cdp = await page.createCDPSession();
async function memory() {
  await cdp.send("HeapProfiler.collectGarbage");
  const heap = await cdp.send("Runtime.getHeapUsage");
  const wasm = await page.evaluate(() => globalThis.zalpomer.wasmMemoryBytes());
  return { heap: heap.usedSize, wasm };
}
async function randomCommands(n, seed) {
  return page.evaluate(([count, s]) => {
    let state = s >>> 0;
    const random = (k) => { state = (Math.imul(state, 1664525) + 1013904223) >>> 0; return state % k; };
    const fields = ["Edit1", "Edit2", "Edit3"].map((id) => document.getElementById(`Form1-${id}`));
    const buttons = ["BitBtn1", "Button2", "Button1"].map((id) => document.getElementById(`Form1-${id}`));
    const alphabet = " -+$x0123456789aF.";
    for (let i = 0; i < count; ++i) {
      if (random(2) === 0) {
        const field = fields[random(3)];
        field.value = Array.from({ length: random(12) }, () => alphabet[random(alphabet.length)]).join("");
        field.dispatchEvent(new Event("input", { bubbles: true }));
      } else {
        buttons[random(3)].click();
      }
    }
    return state;
  }, [n, seed]);
}
let seed = await randomCommands(1000, 20261215);
const before = await memory();
for (let done = 1000; done < commands; done += 10000) seed = await randomCommands(Math.min(10000, commands - done), seed);
const afterRun = await memory();
const mib = (bytes) => (bytes / 1048576).toFixed(3);
console.log(`${commands} random commands: JavaScript heap ${mib(before.heap)} -> ${mib(afterRun.heap)} MiB ` +
  `(growth ${mib(afterRun.heap - before.heap)} MiB), WebAssembly memory ${mib(before.wasm)} -> ${mib(afterRun.wasm)} MiB`);
await session.close();
