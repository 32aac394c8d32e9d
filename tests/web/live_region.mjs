// The shot's result through the live region, as a screen reader gets it:
// every command changes the region once, to a text that differs from the one
// before even when the words are the same (Orca drops a live text equal to
// the last one it queued), while the words stay the same; Set target and
// Load gun say what they did.
import { test } from "node:test";
import assert from "node:assert/strict";
import { eachBrowser, open } from "./browsers.mjs";

const Hit = "МОЛОДЕЦ ! Бей фашистских оккупантов!";
const Over = "ПЕРЕЛЕТ ! Лучше целься !";
const Target = "Цель на расстоянии 800 м";
const Loaded = "Орудие заряжено. Готово! Кнопка «Огонь» доступна";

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
  const announced = [];
  for (const [angle, expected] of shots) {
    await setAngle(angle);
    await page.click("#Form1-BitBtn1");
    await page.click("#Form1-Button2");
    await page.click("#Form1-Button1");
    const texts = await page.evaluate(() => globalThis.liveTexts.splice(0));
    // Each command says what it did once: where the target stands, that the
    // gun is loaded, the shot's result.
    const said = texts.filter((t) => t !== "");
    assert.deepEqual(said.map((t) => t.trim()), [Target, Loaded, expected], `texts for angle ${angle}: ${JSON.stringify(texts)}`);
    announced.push(...said);
  }
  // Set target twice over: the same words, said again.
  await page.click("#Form1-BitBtn1");
  await page.click("#Form1-BitBtn1");
  const again = (await page.evaluate(() => globalThis.liveTexts.splice(0))).filter((t) => t !== "");
  assert.deepEqual(again.map((t) => t.trim()), [Target, Target]);
  announced.push(...again);
  for (let i = 1; i < announced.length; ++i) {
    assert.notEqual(announced[i], announced[i - 1], `text ${i + 1} repeats text ${i} exactly`);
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
    assert.match(JSON.stringify(found[0]), /Цель на расстоянии 800 м/);
  }
  assert.deepEqual(log.errors, []);
});

// Every dialog's reading, as its status gives it when it opens: the title,
// texts, pictures and summary, each said once. No sentence twice, and none
// nearly another (most of its words in another: a picture described in the
// words of the window's summary, or several pictures of one thing).
const Entries = ["#N3", "#N4", "#N6", "#N5"];
// Words of three letters or more: prepositions say nothing of what is meant.
const words = (sentence) => new Set((sentence.toLowerCase().match(/[\p{L}\p{N}₀²·]+/gu) || []).filter((w) => w.length > 2));
// The same sentence, or one of three words or more with most of them in the other.
function nearly(a, b) {
  if (a.toLowerCase() === b.toLowerCase()) return true;
  const [x, y] = [words(a), words(b)];
  const shared = [...x].filter((w) => y.has(w)).length;
  return Math.min(x.size, y.size) >= 3 && shared / Math.min(x.size, y.size) >= 0.75;
}

eachBrowser(test, "every dialog says each thing once", async (session) => {
  const { page, log } = await open(session);
  for (const entry of Entries) {
    await page.click("#N1");
    await page.click(entry);
    const reading = await (await page.waitForFunction(
      () => document.querySelector("dialog[open] [role=status]")?.textContent || null)).jsonValue();
    // Sentences end in a stop (a title or label without one gets it).
    const sentences = reading.split(/(?<=[.!?]["»)]*)\s+/).filter((s) => s !== "");
    assert.ok(sentences.length >= 3, `${entry}: ${reading}`);
    for (let i = 0; i < sentences.length; ++i) {
      for (let j = i + 1; j < sentences.length; ++j) {
        assert.ok(!nearly(sentences[i], sentences[j]), `${entry} says nearly the same twice: «${sentences[i]}» «${sentences[j]}»`);
      }
    }
    await page.click("dialog[open] button.default");
    await page.waitForFunction(() => !document.querySelector("dialog[open]"));
  }
  assert.deepEqual(log.errors, []);
});
