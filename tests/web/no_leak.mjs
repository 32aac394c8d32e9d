// "Выход" then "Запустить снова", 50 times with every dialog opened each
// time, leaves the page where the first cycle left it: the same DOM nodes
// and, in Chromium (whose protocol can collect garbage and count), the same
// heap, nodes and listeners within a small bound, and the run before's core
// memory and canvases given back.
import { test } from "node:test";
import assert from "node:assert/strict";
import { eachBrowser, open } from "./browsers.mjs";

const Cycles = 50;
const DialogEntries = ["N3", "N4", "N6", "N5"];

// One cycle, as a user makes it with the mouse: every dialog opened and
// closed with OK, then "Выход" and "Запустить снова".
async function cycle(page) {
  for (const entry of DialogEntries) {
    await page.$eval("#N1", (b) => b.click());
    await page.$eval(`#${entry}`, (b) => b.click());
    // (A handle the driver keeps would itself hold the old window alive.)
    await (await page.waitForSelector("dialog[open] button.default")).dispose();
    await page.$eval("dialog[open] button.default", (b) => b.click());
  }
  await page.$eval("#N1", (b) => b.click());
  await page.$eval("#N2", (b) => b.click());
  await page.$eval(".ended button", (b) => b.click());
  await page.waitForFunction(() => document.activeElement && document.activeElement.id === "Form1-Edit1");
}

// What the page holds: attached nodes and canvases with a backing store.
const attached = (page) => page.evaluate(() => ({
  nodes: document.getElementsByTagName("*").length,
  canvasPixels: [...document.querySelectorAll("canvas")].reduce((n, c) => n + c.width * c.height, 0),
}));

async function chromiumCounts(cdp) {
  await cdp.send("HeapProfiler.collectGarbage");
  await cdp.send("HeapProfiler.collectGarbage");
  const { usedSize } = await cdp.send("Runtime.getHeapUsage");
  const { nodes, jsEventListeners } = await cdp.send("Memory.getDOMCounters");
  return { heap: usedSize, nodes, listeners: jsEventListeners };
}

eachBrowser(test, `${Cycles} restarts with every dialog leave nothing behind`, async (session) => {
  const { page, log } = await open(session);
  const cdp = session.name === "chromium" ? await page.createCDPSession() : null;
  await cycle(page);
  // The first run's core memory, watched: it must be collectable once gone.
  await page.evaluate(() => { globalThis.firstCoreMemory = new WeakRef(globalThis.zalpomer.coreMemory()); });
  const first = await attached(page);
  const firstCounts = cdp ? await chromiumCounts(cdp) : null;
  for (let i = 1; i < Cycles; ++i) await cycle(page);
  const last = await attached(page);
  assert.deepEqual(last, first, "attached nodes or canvases grew");
  if (cdp) {
    const lastCounts = await chromiumCounts(cdp);
    console.log(`chromium after 1 cycle: ${JSON.stringify(firstCounts)}; after ${Cycles}: ${JSON.stringify(lastCounts)}`);
    // One window left alive per cycle would be some 200 nodes and 35 listeners each time.
    assert.ok(lastCounts.nodes - firstCounts.nodes <= 100, `DOM nodes ${firstCounts.nodes} -> ${lastCounts.nodes}`);
    assert.ok(lastCounts.listeners - firstCounts.listeners <= 10, `listeners ${firstCounts.listeners} -> ${lastCounts.listeners}`);
    assert.ok(lastCounts.heap - firstCounts.heap <= 1024 * 1024, `heap ${firstCounts.heap} -> ${lastCounts.heap}`);
    assert.equal(await page.evaluate(() => globalThis.firstCoreMemory.deref() === undefined), true,
      "the first run's core memory is still alive");
  }
  // Still a working window.
  await page.click("#Form1-Button2");
  await page.click("#Form1-Button1");
  assert.equal(await page.$eval("[aria-live]", (n) => n.textContent), "МОЛОДЕЦ ! Бей фашистских оккупантов!");
  assert.deepEqual(log.errors, []);
});
