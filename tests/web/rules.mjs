// The desktop program's rules on the page, in every browser: Enter presses
// the focused button; a field keeps a text of any length and gives the
// drill's result for it; the history text holds at most 200 000 characters,
// a longer paste is cut to that, and its undo history is forgotten past the
// desktop's budget.
import { test } from "node:test";
import assert from "node:assert/strict";
import { eachBrowser, open } from "./browsers.mjs";

const Hit = "МОЛОДЕЦ ! Бей фашистских оккупантов!";
const Short = "НЕДОЛЕТ ! Лучше целься !";
// The words said (a repeated result ends in an unspoken no-break space).
const said = (page) => page.$eval("[aria-live]", (n) => n.textContent.trim());
const fireEnabled = (page) => page.$eval("#Form1-Button1", (b) => !b.disabled);

async function pressOn(page, selector, key = "Enter") {
  await page.focus(selector);
  await page.keyboard.press(key);
}

// Puts a text in as the user's one edit, the way a paste is inserted: the
// browser applies a field's length limit to it, as it does to a paste.
async function setField(page, name, text) {
  await page.focus(`#Form1-${name}`);
  await page.$eval(`#Form1-${name}`, (field, typed) => {
    field.select();
    document.execCommand("insertText", false, typed);
  }, text);
}

async function openHistory(page) {
  await page.click("#N1");
  await page.click("#N5");
  await page.waitForSelector("dialog[open] textarea");
}
const memoText = (page) => page.$eval("dialog[open] textarea", (m) => m.value);

// A paste as the browser delivers it to the page: the clipboard's text in a
// paste event (`repeat` times `text`, made in the page). Then, unless the
// page took it, inserted as the browser's own paste does.
function paste(page, text, repeat = 1) {
  return page.$eval("dialog[open] textarea", (memo, piece, times) => {
    const pasted = piece.repeat(times);
    const data = new DataTransfer();
    data.setData("text/plain", pasted);
    const event = new ClipboardEvent("paste", { clipboardData: data, bubbles: true, cancelable: true });
    if (memo.dispatchEvent(event)) document.execCommand("insertText", false, pasted);
  }, text, repeat);
}

eachBrowser(test, "Enter presses the focused button, with nothing else held", async (session) => {
  const { page, log } = await open(session);
  // Only a target set at 500 makes this shot a hit.
  await setField(page, "Edit1", "500");
  await setField(page, "Edit2", "70");
  await setField(page, "Edit3", "45");
  await pressOn(page, "#Form1-BitBtn1");
  // Modified Enter, and Enter in a field, press nothing.
  for (const key of ["Shift+Enter", "Control+Enter"]) {
    await page.focus("#Form1-Button2");
    const [modifier] = key.split("+");
    await page.keyboard.down(modifier);
    await page.keyboard.press("Enter");
    await page.keyboard.up(modifier);
    assert.equal(await fireEnabled(page), false, `${key} loaded the gun`);
  }
  await pressOn(page, "#Form1-Edit1");
  assert.equal(await fireEnabled(page), false);
  await pressOn(page, "#Form1-Button2");
  assert.equal(await fireEnabled(page), true, "Enter on Load");
  await pressOn(page, "#Form1-Button1");
  assert.equal(await said(page), Hit, "Enter on Set target, then on Fire");

  // In a dialog Enter presses OK; on the ended screen it starts the program again.
  await page.click("#N1");
  await page.click("#N3");
  await page.waitForSelector("dialog[open] button.default");
  assert.equal(await page.evaluate(() => document.activeElement.textContent), "OK");
  await page.keyboard.press("Enter");
  await page.waitForFunction(() => !document.querySelector("dialog[open]"));
  await page.click("#N2");
  await page.waitForSelector(".ended button");
  await pressOn(page, ".ended button");
  await page.waitForSelector("#Form1-Edit1");
  assert.deepEqual(log.errors, []);
});

// Leading zeros and wide letters past the 32 767 characters a field once held.
const LongTexts = [
  { texts: ["800", "0".repeat(39997) + "100", "27"], said: Hit },
  { texts: ["0".repeat(39997) + "800", "100", "0".repeat(39998) + "27"], said: Hit },
  { texts: ["800", "0".repeat(39998) + "50", "27"], said: Short },
  { texts: ["800", "Ж".repeat(40000), "27"], said: Short },
];

eachBrowser(test, "a field keeps a text of any length", async (session) => {
  const { page, log } = await open(session);
  for (const { texts, said: expected } of LongTexts) {
    for (const [i, text] of texts.entries()) await setField(page, `Edit${i + 1}`, text);
    const lengths = await page.$$eval(".field", (fields) => fields.map((f) => f.value.length));
    assert.deepEqual(lengths, texts.map((t) => t.length), "a field cut its text");
    await page.click("#Form1-BitBtn1");
    await page.click("#Form1-Button2");
    await page.click("#Form1-Button1");
    assert.equal(await said(page), expected, `texts of ${texts.map((t) => t.length)} characters`);
  }
  assert.deepEqual(log.errors, []);
});

eachBrowser(test, "a 10 MiB paste into the history is cut to 200 000 characters", async (session) => {
  const { page, log } = await open(session);
  await openHistory(page);
  const start = await memoText(page);
  await page.focus("dialog[open] textarea");
  await page.$eval("dialog[open] textarea", (m) => m.setSelectionRange(m.value.length, m.value.length));
  await paste(page, "Ы", 10 * 1024 * 1024);
  // The page answers the next keys at once: Tab to OK, Enter closes, the history opens again.
  await page.keyboard.press("Tab");
  await page.keyboard.press("Enter");
  await page.waitForFunction(() => !document.querySelector("dialog[open]"));
  await openHistory(page);
  const text = await memoText(page);
  assert.equal(text.length, 200000);
  assert.ok(text.startsWith(start) && /^Ы+$/.test(text.slice(start.length)), "the paste went in at the caret, cut");
  // Without the page's own cut (a drop, an input method), the browser's limit holds.
  await page.focus("dialog[open] textarea");
  await page.$eval("dialog[open] textarea", (m) => {
    m.value = "";
    document.execCommand("insertText", false, "Щ".repeat(10 * 1024 * 1024));
  });
  assert.equal((await memoText(page)).length, 200000);
  // Full: typing adds nothing, a paste adds nothing.
  await page.focus("dialog[open] textarea");
  await page.keyboard.type("x");
  await paste(page, "yz");
  assert.equal((await memoText(page)).length, 200000);
  assert.deepEqual(log.errors, []);
});

// Below the budget an edit is undone; past it the history is forgotten,
// and the next edit starts a new one.
eachBrowser(test, "the history's undo forgets past 20 000 characters", async (session) => {
  const { page, log } = await open(session);
  await openHistory(page);
  const start = await memoText(page);
  const undo = () => page.keyboard.down("Control").then(() => page.keyboard.press("z")).then(() => page.keyboard.up("Control"));
  await page.focus("dialog[open] textarea");
  await page.$eval("dialog[open] textarea", (m) => m.setSelectionRange(0, 0));
  for (const { pasted, kept } of [{ pasted: "а".repeat(100), kept: false }, { pasted: "б".repeat(30000), kept: true }]) {
    await paste(page, pasted);
    assert.equal(await memoText(page), pasted + start);
    await undo();
    assert.equal(await memoText(page), kept ? pasted + start : start, `undo after a paste of ${pasted.length}`);
    if (kept) {
      await page.keyboard.type("в");
      assert.equal(await memoText(page), pasted + "в" + start);
      await undo();
      assert.equal(await memoText(page), pasted + start, "the edit after the forgotten history is undone");
    }
  }
  assert.deepEqual(log.errors, []);
});
