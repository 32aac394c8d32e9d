// The shot's result through the live region, as a screen reader gets it:
// every shot changes the region once, to a text that differs from the one
// before even when the result is the same (Orca drops a live text equal to
// the last one it queued), while the words stay the same; commands that
// shoot nothing leave it empty and say nothing.
import { test } from "node:test";
import assert from "node:assert/strict";
import { eachBrowser, open } from "./browsers.mjs";

const Hit = "МОЛОДЕЦ ! Бей фашистских оккупантов!";
const Over = "ПЕРЕЛЕТ ! Лучше целься !";

eachBrowser(test, "every shot is announced once, a repeated result too", async (session) => {
  const { page, log } = await open(session);
  // Every text the region took, as a screen reader would be told of it.
  await page.evaluate(() => {
    const region = document.querySelector("[aria-live]");
    globalThis.liveTexts = [];
    new MutationObserver(() => globalThis.liveTexts.push(region.textContent))
      .observe(region, { childList: true, characterData: true, subtree: true });
  });
  const setAngle = (text) => page.$eval("#Form1-Edit3", (f, t) => { f.value = t; }, text);
  const shots = [["27", Hit], ["27", Hit], ["45", Over], ["45", Over], ["45", Over], ["27", Hit]];
  for (const [angle, expected] of shots) {
    await setAngle(angle);
    await page.click("#Form1-BitBtn1");
    await page.click("#Form1-Button2");
    await page.click("#Form1-Button1");
    const texts = await page.evaluate(() => globalThis.liveTexts.splice(0));
    // Set target and Load leave the region empty (at most one clearing); Fire says the result once.
    const said = texts.filter((t) => t !== "");
    assert.equal(said.length, 1, `texts for angle ${angle}: ${JSON.stringify(texts)}`);
    assert.equal(said[0].trim(), expected);
    assert.ok(texts.length <= 2 && (texts.length === 1 || texts[0] === ""), JSON.stringify(texts));
    await page.evaluate((t) => { globalThis.lastShot = globalThis.lastShot || []; globalThis.lastShot.push(t); }, said[0]);
  }
  const announced = await page.evaluate(() => globalThis.lastShot);
  for (let i = 1; i < announced.length; ++i) {
    assert.notEqual(announced[i], announced[i - 1], `shot ${i + 1} repeats shot ${i}'s text exactly`);
  }
  // Only a no-break space at the end tells them apart: nothing else is said.
  assert.ok(announced.every((t) => /^[^\u00a0]*\u00a0?$/.test(t)));
  // What the accessibility tree gives for the region (Chromium's protocol): the words.
  if (session.name === "chromium") {
    const tree = await page.accessibility.snapshot({ interestingOnly: false });
    const found = [];
    const walk = (node) => { if (node.role === "status") found.push(node); (node.children || []).forEach(walk); };
    walk(tree);
    assert.equal(found.length, 1);
    assert.match(JSON.stringify(found[0]), /МОЛОДЕЦ ! Бей фашистских оккупантов!/);
  }
  assert.deepEqual(log.errors, []);
});
