// "Выход" then "Запустить снова", 50 times with every dialog opened each
// time, leaves the page where the first cycle left it: the same DOM nodes
// and, in Chromium (whose protocol can collect garbage and count), the same
// heap, nodes and listeners within a small bound, and the run before's core
// memory and canvases given back. Firefox offers no such count to a driver:
// there the resident memory of its content processes (from /proc) is held
// to a bound that one window kept per cycle would far exceed.
import { test } from "node:test";
import assert from "node:assert/strict";
import { readdirSync, readFileSync } from "node:fs";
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
  const restarted = await page.evaluate(() => performance.now());
  await page.$eval(".ended button", (b) => b.click());
  await page.waitForFunction(() => document.activeElement && document.activeElement.id === "Form1-Edit1");
  // The new run has made its dialogs too, after its first frame.
  await page.waitForFunction((t) => globalThis.zalpomer.timings.settled > t, {}, restarted);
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

// Resident memory of a Firefox's web content processes (the page's and the
// ones kept ready for new tabs), in bytes: all of them, and the largest
// (the page's own).
function contentResident(pid) {
  // (A thread or process may end while it is read.)
  const read = (file) => {
    try {
      return readFileSync(file, "utf8");
    } catch {
      return "";
    }
  };
  const children = (p) => {
    let threads = [];
    try {
      threads = readdirSync(`/proc/${p}/task`);
    } catch {
      return [];
    }
    return threads.flatMap((t) => read(`/proc/${p}/task/${t}/children`).split(" ").filter(Boolean));
  };
  let total = 0, largest = 0;
  const visit = (p) => {
    for (const child of children(p)) {
      // (The fork server's children write theirs as one line.)
      const args = read(`/proc/${child}/cmdline`).split(/[\0 ]/).filter(Boolean);
      const resident = read(`/proc/${child}/status`).match(/VmRSS:\s+(\d+) kB/);
      if (args.includes("-contentproc") && args.at(-1) === "tab" && resident) {
        total += Number(resident[1]) * 1024;
        largest = Math.max(largest, Number(resident[1]) * 1024);
      }
      visit(child);
    }
  };
  visit(pid);
  return { total, largest };
}

eachBrowser(test, `${Cycles} restarts with every dialog leave nothing behind`, async (session) => {
  const { page, log } = await open(session);
  const cdp = session.name === "chromium" ? await page.createCDPSession() : null;
  await cycle(page);
  // The first run's core memory, watched: it must be collectable once gone.
  await page.evaluate(() => { globalThis.firstCoreMemory = new WeakRef(globalThis.zalpomer.coreMemory()); });
  const first = await attached(page);
  const firstCounts = cdp ? await chromiumCounts(cdp) : null;
  const firefox = session.name === "firefox" ? session.browser.process().pid : null;
  const firstResident = firefox ? contentResident(firefox) : null;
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
  if (firefox) {
    const lastResident = contentResident(firefox);
    const mib = (bytes) => (bytes / 1048576).toFixed(1);
    const figures = (r) => `${mib(r.total)} MiB (the largest ${mib(r.largest)} MiB)`;
    console.log(`firefox content processes resident after 1 cycle: ${figures(firstResident)}; after ${Cycles}: ${figures(lastResident)}`);
    assert.ok(firstResident.total > 0, "no content process found");
    // A window kept alive per cycle grew the content process by some 9 MiB each time.
    assert.ok(lastResident.total - firstResident.total <= 96 * 1048576,
      `content processes ${figures(firstResident)} -> ${figures(lastResident)}`);
  }
  // Still a working window.
  await page.click("#Form1-Button2");
  await page.click("#Form1-Button1");
  assert.equal(await page.$eval("[aria-live]", (n) => n.textContent), "МОЛОДЕЦ ! Бей фашистских оккупантов!");
  assert.deepEqual(log.errors, []);
});
