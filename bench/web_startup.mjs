// Start-up of the page against the floor, in Chromium and in Firefox ESR
// (not a test: it prints medians and ratios, it asserts nothing). Each load
// is a new tab with the cache off; the page and a bare page that only paints
// a canvas of the range's size are loaded in rounds, their order turning.
// Measured: the browser's first contentful paint (the first frame, which
// holds the whole window) and, for the page, its own marks: its script
// running, the core compiled, the faces and the first pictures ready, the
// range drawn; what the first frame waits for is the latest of them.
// A third page, loaded in turn with the two, shows what no start-up work
// can go below in that browser: a still copy of the window as the page has
// built it (its elements, the canvases as JPEG pictures, no script, no
// faces of its own), the page's first frame with nothing left to compute.
//   node bench/web_startup.mjs [rounds] [browser ...]
import { writeFileSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { launch, pageUrl } from "../tests/web/browsers.mjs";

const [roundsArg, ...names] = process.argv.slice(2);
const rounds = Number(roundsArg || 15);
const browsers = names.length > 0 ? names : ["chromium", "firefox"];
const median = (values) => {
  const s = values.filter(Number.isFinite).sort((a, b) => a - b);
  return s.length === 0 ? NaN : s[Math.floor(s.length / 2)];
};

const bareDir = mkdtempSync(join(tmpdir(), "zalpomer-bare-"));
const bare = join(bareDir, "bare.html");
writeFileSync(bare, `<!DOCTYPE html><html lang="ru"><head><meta charset="utf-8"><title>bare</title></head><body>
<canvas id="c" width="1013" height="497"></canvas><script>
const ctx = document.getElementById("c").getContext("2d"); ctx.fillStyle = "#6d6d6d"; ctx.fillRect(0, 0, 1013, 497);
globalThis.zalpomer = { timings: { firstRange: performance.now() } };</script></body></html>`);

// One load in a new tab: [first contentful paint, the page's own marks], ms from navigation.
async function load(browser, url) {
  const tab = await browser.newPage();
  try {
    await tab.setViewport({ width: 1013, height: 518 });
    await tab.setCacheEnabled(false);
    await tab.goto(url);
    return await tab.evaluate(async () => {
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
      return [paint, { ...globalThis.zalpomer.timings }];
    });
  } finally {
    await tab.close();
  }
}

// The still copy of the window, made from the page once it has settled.
async function stillCopy(browser, file) {
  const tab = await browser.newPage();
  try {
    await tab.setViewport({ width: 1013, height: 518 });
    await tab.goto(pageUrl());
    await tab.waitForFunction(() => globalThis.zalpomer && globalThis.zalpomer.timings.settled !== undefined);
    const html = await tab.evaluate(() => {
      for (const canvas of document.querySelectorAll("canvas")) {
        const picture = document.createElement("img");
        picture.src = canvas.toDataURL("image/jpeg", 0.92);
        picture.className = canvas.className;
        picture.style.cssText = canvas.style.cssText;
        canvas.replaceWith(picture);
      }
      for (const field of document.querySelectorAll("input")) field.setAttribute("value", field.value);
      for (const node of document.querySelectorAll("dialog, script, link[rel=expect], meta[http-equiv]")) node.remove();
      const mark = document.createElement("script");
      mark.textContent = "globalThis.zalpomer = { timings: { firstRange: performance.now() } };";
      document.body.append(mark);
      return `<!DOCTYPE html>${document.documentElement.outerHTML}`;
    });
    writeFileSync(file, html);
  } finally {
    await tab.close();
  }
}

try {
  console.log(`load average: ${(await import("node:os")).loadavg().map((l) => l.toFixed(2)).join(" ")}`);
  for (const name of browsers) {
    const session = await launch(name);
    try {
      const own = { paints: [], marks: [], ratios: [] }, floor = { paints: [], marks: [] };
      const still = { paints: [], marks: [], ratios: [] };
      const stillFile = join(bareDir, `still-${name}.html`);
      await stillCopy(session.browser, stillFile);
      const pages = [[own, pageUrl()], [floor, pathToFileURL(bare).href], [still, pathToFileURL(stillFile).href]];
      const steps = new Map();
      // One round first, not counted: the browser's own start settles.
      for (const [, url] of pages) await load(session.browser, url);
      for (let i = 0; i < rounds; ++i) {
        // Each page goes first, second and third in turn.
        const order = pages.map((_, k) => pages[(k + i) % pages.length]);
        const got = new Map();
        for (const [into, url] of order) {
          const [paint, mark] = await load(session.browser, `${url}?load=${i}`);
          into.paints.push(paint);
          into.marks.push(mark.firstRange);
          if (into === own) {
            for (const [step, at] of Object.entries(mark)) steps.set(step, [...(steps.get(step) || []), at]);
          }
          got.set(into, paint);
        }
        own.ratios.push(got.get(own) / got.get(floor));
        still.ratios.push(got.get(still) / got.get(floor));
      }
      console.log(`${name}: first paint of the page median ${median(own.paints).toFixed(1)} ms ` +
        `(range drawn ${median(own.marks).toFixed(1)} ms), of the bare page ${median(floor.paints).toFixed(1)} ms; ` +
        `ratio ${(median(own.paints) / median(floor.paints)).toFixed(2)} (median of paired ratios ` +
        `${median(own.ratios).toFixed(2)}), ${rounds} rounds, new tab, cache off`);
      console.log(`  the still copy of the window: first paint ${median(still.paints).toFixed(1)} ms, ` +
        `ratio ${(median(still.paints) / median(floor.paints)).toFixed(2)} (median of paired ratios ` +
        `${median(still.ratios).toFixed(2)})`);
      const order = ["script", "compiled", "fonts", "pictures", "firstRange"].filter((step) => steps.has(step));
      console.log(`  the page's marks (median ms): ${order.map((step) => `${step} ${median(steps.get(step)).toFixed(1)}`).join(", ")}`);
    } finally {
      await session.close();
    }
  }
} finally {
  rmSync(bareDir, { recursive: true, force: true });
}
