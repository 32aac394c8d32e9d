// No dead ends: when the drill cannot run (no WebAssembly, or the browser
// refuses to compile it) the window's place says so in Russian, as an alert
// that a screen reader reads, with what to try.
import { test } from "node:test";
import assert from "node:assert/strict";
import { eachBrowser, open } from "./browsers.mjs";

const Cases = [
  { what: "WebAssembly missing", before: () => { delete globalThis.WebAssembly; }, reason: /не выполняет WebAssembly/ },
  {
    what: "compiling refused",
    before: () => { WebAssembly.compile = () => Promise.reject(new WebAssembly.CompileError("refused by policy")); },
    reason: /не смог запустить расчёт стрельбы/,
  },
];

for (const { what, before, reason } of Cases) {
  eachBrowser(test, `${what}: a message in the window's place`, async (session) => {
    const { page } = await open(session, { beforeScript: before, waitForRange: false });
    const alert = await page.waitForSelector("#app [role=alert]");
    const text = await alert.evaluate((n) => n.innerText);
    assert.match(text, /^Залпомер не может запуститься/);
    assert.match(text, reason);
    assert.match(text, /другом браузере/);
    assert.match(text, /«Залпомер» для компьютера/);
    // Visible, readable on the grey, and the only thing in the window's place.
    const shown = await alert.evaluate((n) => {
      const r = n.getBoundingClientRect();
      return { size: r.width > 200 && r.height > 50, inView: r.top >= 0 && r.top < innerHeight, only: n.parentNode.children.length };
    });
    assert.deepEqual(shown, { size: true, inView: true, only: 1 });
    // What a screen reader gets: an alert with the whole message (the
    // tree itself is read where the driver gives it: Chromium's protocol).
    assert.equal(await alert.evaluate((n) => n.getAttribute("role")), "alert");
    if (session.name !== "chromium") return;
    const tree = await page.accessibility.snapshot({ interestingOnly: false });
    const alerts = [];
    const walk = (node) => { if (node.role === "alert") alerts.push(node); (node.children || []).forEach(walk); };
    walk(tree);
    assert.equal(alerts.length, 1, "one alert in the accessibility tree");
    const words = JSON.stringify(alerts[0]);
    assert.ok(words.includes("Залпомер не может запуститься") && words.includes("другом браузере"), words);
  });
}
