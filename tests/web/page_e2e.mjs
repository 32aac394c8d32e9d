// The page in headless Chromium and Firefox ESR, played like the desktop
// program's end-to-end test: the start state, a shot with the start texts,
// the four situations, odd field texts, the keyboard, every dialog from the
// menu, "Выход" and starting again. Pixels are probed on screenshots; no
// request may leave the page and no console error may appear.
import { describe, test, before, after } from "node:test";
import assert from "node:assert/strict";
import { Browsers, boxOf, fill, grab as grabClip, launch, open, press } from "./browsers.mjs";

const Ranged = "#Form1 > main > .client";

for (const browserName of Browsers) describe(browserName, () => {
let session, page, log, startImage;

before(async () => {
  session = await launch(browserName);
  ({ page, log } = await open(session));
});
after(async () => {
  assert.deepEqual(log.requests, [], "requests left the page");
  assert.deepEqual(log.errors, [], "console errors");
  await session.close();
});

const click = (name) => page.click(`#Form1-${name}`);
const count = async (selector) => (await page.$$(selector)).length;

// The main window's client area (the range, 1013 × 497) as pixels.
async function grab() {
  const box = await boxOf(page, Ranged);
  assert.equal(Math.round(box.width), 1013);
  assert.equal(Math.round(box.height), 497);
  return grabClip(page, box);
}

// What the window shows that is not painted.
function controls() {
  return page.evaluate(() => {
    const c = (n) => document.getElementById(`Form1-${n}`);
    return {
      fire: !c("Button1").disabled,
      panel: !c("Panel2").hidden,
      fields: ["Edit1", "Edit2", "Edit3"].map((n) => c(n).value),
      said: document.querySelector("[aria-live]").textContent.trim(),  // a repeated result ends in a no-break space
      // A control by its id; the range, which has none, by its name.
      focus: document.activeElement ? document.activeElement.id || document.activeElement.getAttribute("aria-label") || "" : "",
      selected: document.activeElement && document.activeElement.tagName === "INPUT"
        ? document.activeElement.value.slice(document.activeElement.selectionStart, document.activeElement.selectionEnd) : null,
    };
  });
}

const type = (name, text) => fill(page, `#Form1-${name}`, text);

const same = (a, b) => a.every((v, i) => Math.abs(v - b[i]) <= 2);
const isRed = ([r, g, b]) => r > 230 && g < 30 && b < 30;
const Grey = [0x6d, 0x6d, 0x6d];
const PanelGrey = [0xa0, 0xa0, 0xa0];

// The painted things a situation shows, probed on the range.
function painted(image) {
  return {
    ready: image.redIn(8, 352, 75, 376) > 20,          // "Готово!" over the gun
    result: image.redIn(43, 0, 230, 34) > 20,          // the result text
    hitSlogan: image.redIn(600, 0, 711, 34) > 20,      // "Бей фашистских оккупантов!" starts left of "Лучше целься !"
    missSlogan: image.redIn(712, 0, 1013, 34) > 20 && image.redIn(600, 0, 711, 34) === 0,
    medal: (() => { const [r, g, b] = image.pixel(940, 190); return r > b + 60 && g > b + 30; })(),
    panel: same(image.pixel(450, 16), PanelGrey),
  };
}

// The burst stands with its left edge at `left`: the columns of its box have
// changed from the start picture, the column left of it has not.
function burstAt(image, left) {
  const y = 300;
  const inside = Math.max(0, left) + 2;
  return !same(image.pixel(inside, y), startImage.pixel(inside, y)) &&
    (left <= 0 || same(image.pixel(left - 1, y), startImage.pixel(left - 1, y)));
}

const StartMarkers = [[105, 355], [194, 324], [283, 303], [372, 292], [461, 291], [550, 299], [639, 317], [728, 346], [817, 384]];

test("start state", async () => {
  assert.equal(await page.title(), "Залпомер");
  // The menu bar is named as in the desktop program, from the declaration,
  // and the landmark around it does not say the name again.
  assert.equal(await page.$eval("nav [role=menubar]", (n) => n.getAttribute("aria-label")), "Главное меню");
  assert.equal(await page.$eval("nav", (n) => n.getAttribute("aria-label")), null);
  const c = await controls();
  assert.deepEqual(c.fields, ["800", "100", "27"]);
  assert.equal(c.fire, false);
  assert.equal(c.focus, "Form1-Edit1");
  assert.equal(c.selected, "800");
  assert.equal(c.said, "");
  startImage = await grab();
  assert.deepEqual(painted(startImage), { ready: false, result: false, hitSlogan: false, missSlogan: false, medal: false, panel: false });
  assert.ok(same(startImage.pixel(57, 49), Grey), `Label1 stands on a grey box: ${startImage.pixel(57, 49)}`);
  for (const [x, y] of StartMarkers) assert.ok(!isRed(startImage.pixel(x + 4, y + 4)), `no marker at ${x},${y}`);
});

test("the four situations, and a hit with the start texts", async () => {
  // Aimed: the tank moves to d − 40 = 760, 380; nothing else of a shot is shown.
  await click("BitBtn1");
  let image = await grab();
  let c = await controls();
  assert.equal(c.fire, false);
  assert.deepEqual(painted(image), { ready: false, result: false, hitSlogan: false, missSlogan: false, medal: false, panel: false });
  assert.ok(!same(image.pixel(762, 400), startImage.pixel(762, 400)), "the tank moved to 760");

  // Loaded: "Готово!", the panel, Fire enabled.
  await click("Button2");
  image = await grab();
  c = await controls();
  assert.equal(c.fire, true);
  assert.equal(c.panel, true);
  assert.deepEqual(painted(image), { ready: true, result: false, hitSlogan: false, missSlogan: false, medal: false, panel: true });

  // Fired: "МОЛОДЕЦ !", the slogan, the medal, the burst at 820, nine markers.
  await click("Button1");
  image = await grab();
  c = await controls();
  assert.equal(c.said, "МОЛОДЕЦ ! Бей фашистских оккупантов!");
  assert.equal(c.fire, false);
  assert.equal(c.panel, false);
  assert.deepEqual(painted(image), { ready: false, result: true, hitSlogan: true, missSlogan: false, medal: true, panel: false });
  assert.ok(burstAt(image, 820), "the burst stands at 820");
  // The ninth lies beneath the tank.
  assert.ok(!isRed(image.pixel(817 + 4, 384 + 4)), "the tank covers the ninth marker");
  for (const [x, y] of StartMarkers.slice(0, 8)) {
    assert.ok(isRed(image.pixel(x + 4, y + 4)), `marker at ${x},${y}`);
    assert.ok(!isRed(image.pixel(x - 1, y + 4)) && !isRed(image.pixel(x + 9, y + 4)), `marker at ${x},${y} is 9 pixels wide`);
  }

  // Load gun after a shot keeps the burst and clears the rest.
  await click("Button2");
  image = await grab();
  assert.deepEqual(painted(image), { ready: true, result: false, hitSlogan: false, missSlogan: false, medal: false, panel: true });
  assert.ok(burstAt(image, 820), "the old burst stays");
  for (const [x, y] of StartMarkers) assert.ok(!isRed(image.pixel(x + 4, y + 4)));

  // Set target after Load gun: Fire disabled, the panel stays, the burst goes.
  await click("BitBtn1");
  image = await grab();
  c = await controls();
  assert.equal(c.fire, false);
  assert.deepEqual(painted(image), { ready: false, result: false, hitSlogan: false, missSlogan: false, medal: false, panel: true });
  assert.ok(!burstAt(image, 820));
});

test("odd field texts", async () => {
  const cases = [
    // distance, speed, angle as typed; what is said; where the burst stands (null: out of sight)
    { texts: ["800", "", "27"], said: "НЕДОЛЕТ ! Лучше целься !", burst: -5 },
    { texts: ["  800", "100 ", "27.5"], said: "МОЛОДЕЦ ! Бей фашистских оккупантов!", burst: 820 },
    { texts: ["$320", "0x64", "+27"], said: "МОЛОДЕЦ ! Бей фашистских оккупантов!", burst: 820 },
    { texts: ["800", "100", "45"], said: "ПЕРЕЛЕТ ! Лучше целься !", burst: null },
    { texts: ["500", "70", "45"], said: "МОЛОДЕЦ ! Бей фашистских оккупантов!", burst: 495 },
    { texts: ["800", "100", "-27"], said: "НЕДОЛЕТ ! Лучше целься !", burst: null },
    { texts: ["800", "abc", "27"], said: "НЕДОЛЕТ ! Лучше целься !", burst: -5 },
    { texts: ["-12a", "100", "27"], said: "ПЕРЕЛЕТ ! Лучше целься !", burst: 820 },
    { texts: ["0x", "100", "27"], said: "ПЕРЕЛЕТ ! Лучше целься !", burst: 820 },
    { texts: ["800", "-100", "27"], said: "МОЛОДЕЦ ! Бей фашистских оккупантов!", burst: 820 },
    { texts: ["800", "150", "60"], said: "ПЕРЕЛЕТ ! Лучше целься !", burst: null },
    // Long texts, in three-byte letters.
    { texts: ["9".repeat(32767), "Ж".repeat(32767), "ё".repeat(32767)], said: "НЕДОЛЕТ ! Лучше целься !", burst: -5 },
    // Fields of over 2 MB: the core takes all of each (the number stands at
    // the end of the first) and still sets the target and fires.
    { texts: [" ".repeat(2 << 20) + "800", "100" + "ж".repeat(700000), "27"], said: "МОЛОДЕЦ ! Бей фашистских оккупантов!", burst: 820 },
  ];
  for (const { texts, said, burst } of cases) {
    await type("Edit1", texts[0]);
    await type("Edit2", texts[1]);
    await type("Edit3", texts[2]);
    await click("BitBtn1");
    await click("Button2");
    await click("Button1");
    const c = await controls();
    const shown = JSON.stringify(texts.map((t) => (t.length > 40 ? `${t.slice(0, 20)}… (${t.length})` : t)));
    assert.equal(c.said, said, `texts ${shown}`);
    if (burst !== null) assert.ok(burstAt(await grab(), burst), `burst at ${burst} for ${shown}`);
  }
  for (const [i, text] of ["800", "100", "27"].entries()) await type(`Edit${i + 1}`, text);
});

test("keyboard order, focus and Enter", async () => {
  await click("BitBtn1");
  await page.focus("#Form1-Edit1");
  const order = async (key) => { await press(page, key); return (await controls()).focus.replace("Form1-", ""); };
  // Fire is disabled, so Tab skips it; the order wraps round.
  assert.deepEqual([await order("Tab"), await order("Tab"), await order("Tab"), await order("Tab"), await order("Tab")],
    ["Edit2", "Edit3", "BitBtn1", "Button2", "Edit1"]);
  assert.equal((await controls()).selected, "800", "entering a field selects its text");
  assert.deepEqual([await order("Shift+Tab"), await order("Shift+Tab")], ["Button2", "BitBtn1"]);

  // Enter in a field presses nothing: there is no default button (Enter on a
  // button presses it: rules.mjs).
  await page.focus("#Form1-Edit2");
  await page.keyboard.press("Enter");
  await page.focus("#Form1-Button2");
  assert.equal((await controls()).fire, false, "Enter in a field loaded the gun");
  // Space presses the focused button. Headless Firefox under WebDriver BiDi
  // presses no button on a driven Space (nor on Enter, even in a bare page),
  // so there the page's own Enter stands in for the browser's Space.
  const Space = browserName === "firefox" ? "Enter" : "Space";
  await press(page, Space);
  assert.equal((await controls()).fire, true);
  // With the gun loaded, Fire is in the order; firing from the keyboard disables
  // Fire, and the range takes the focus, as in the desktop program.
  assert.equal(await order("Tab"), "Edit1");
  await order("Tab"); await order("Tab");
  assert.equal(await order("Tab"), "Button1");
  await press(page, Space);
  let c = await controls();
  assert.equal(c.said, "МОЛОДЕЦ ! Бей фашистских оккупантов!");
  assert.equal(c.focus, "Стрельбище");
  assert.equal(await order("Tab"), "Edit1");
  assert.equal((await controls()).selected, "800");

  // F10 reaches the menu; Escape gives the focus back.
  await page.keyboard.press("F10");
  assert.equal((await controls()).focus, "N1");
  await page.keyboard.press("ArrowDown");
  assert.equal((await controls()).focus, "N3");
  assert.equal(await page.$eval("#N1-menu", (m) => m.checkVisibility()), true);
  await page.keyboard.press("ArrowRight");
  assert.equal((await controls()).focus, "N2");
  assert.equal(await page.$eval("#N1-menu", (m) => m.checkVisibility()), false);
  await page.keyboard.press("Escape");
  assert.equal((await controls()).focus, "Form1-Edit1");
});

const Dialogs = [
  { entry: 1, title: "О программе", size: [298, 257] },
  { entry: 2, title: "Инструкция", size: [530, 225] },
  { entry: 3, title: "Немного теории", size: [824, 684] },
  { entry: 4, title: "Немного истории", size: [961, 573] },
];

async function openFromMenu(entry) {
  await page.click("#N1");
  for (let i = 0; i < entry; ++i) await page.keyboard.press("ArrowDown");
  await page.keyboard.press("Enter");
  return page.waitForSelector("dialog[open]");
}

test("every dialog from the menu: Escape closes it, and Enter", async () => {
  await page.focus("#Form1-Edit2");
  for (const { entry, title, size } of Dialogs) {
    const dialog = await openFromMenu(entry);
    const state = await dialog.evaluate((d) => {
      const client = d.querySelector(".client");
      const rect = d.getBoundingClientRect();
      return {
        title: document.getElementById(d.getAttribute("aria-labelledby")).textContent,
        client: [client.offsetWidth, client.offsetHeight],
        centre: [rect.left + rect.width / 2, rect.top + rect.height / 2],
        focus: document.activeElement.textContent,
      };
    });
    assert.equal(state.title, title);
    assert.deepEqual(state.client, size);
    assert.equal(state.focus, "OK", "OK has the focus the first time");
    const viewport = page.viewport();
    if (size[1] + 30 < viewport.height) {
      assert.ok(Math.abs(state.centre[0] - viewport.width / 2) <= 1 && Math.abs(state.centre[1] - viewport.height / 2) <= 1,
        `${title} centred: ${state.centre}`);
    }
    // Escape closes it as its close box does; opened again, Enter closes it.
    await page.keyboard.press("Escape");
    await page.waitForFunction(() => !document.querySelector("dialog[open]"), { timeout: 2000 }).catch(() => {});
    assert.equal(await count("dialog[open]"), 0, `${title} did not close on Escape`);
    if (await page.evaluate(() => document.hasFocus())) {
      assert.equal((await controls()).focus, "Form1-Edit2", "the main window's focus came back after Escape");
    }
    await (await openFromMenu(entry)).dispose();
    await page.keyboard.press("Enter");
    await page.waitForFunction(() => !document.querySelector("dialog[open]"), { timeout: 2000 }).catch(() => {});
    assert.equal(await count("dialog[open]"), 0, `${title} did not close on Enter`);
    // Headless Firefox's window never has the system's focus, and it then
    // sends no focus events: the page cannot tell which field had it last,
    // and gives the focus to the first field, as at start.
    const expected = (await page.evaluate(() => document.hasFocus())) ? "Form1-Edit2" : "Form1-Edit1";
    assert.equal((await controls()).focus, expected, "the main window's focus came back");
  }
});

test("the history text survives, the dialog stays where it was dragged", async () => {
  let dialog = await openFromMenu(4);
  await page.click("dialog[open] textarea");
  await press(page, "Control+End");
  await page.keyboard.press("Enter");
  await page.keyboard.type("Урок 7 «Б»");
  assert.equal(await count("dialog[open]"), 1, "Enter in the text box closed the dialog");
  const before = await dialog.boundingBox();
  const barBox = await boxOf(page, "dialog[open] .titlebar");
  await page.mouse.move(barBox.x + 100, barBox.y + 10);
  await page.mouse.down();
  await page.mouse.move(barBox.x + 60, barBox.y + 40, { steps: 4 });
  await page.mouse.up();
  const moved = await dialog.boundingBox();
  assert.deepEqual([moved.x - before.x, moved.y - before.y], [-40, 30]);
  // Closed by its close box, which takes no focus: the text box keeps it.
  await page.click("dialog[open] .close-box");
  assert.equal(await count("dialog[open]"), 0);

  dialog = await openFromMenu(4);
  assert.ok((await page.$eval("dialog[open] textarea", (m) => m.value)).endsWith("\nУрок 7 «Б»"));
  const again = await dialog.boundingBox();
  assert.deepEqual([again.x, again.y], [moved.x, moved.y]);
  assert.equal(await page.evaluate(() => document.activeElement.tagName), "TEXTAREA", "the focus went back to the text box");
  await page.click("dialog[open] button.default");
});

test("Выход with the gun loaded, and starting again", async () => {
  await click("Button2");
  await type("Edit1", "1234");
  await page.click("#N2");
  const heading = await page.waitForSelector(".ended h1");
  assert.equal(await heading.evaluate((h) => h.textContent), "Залпомер");
  await heading.dispose();
  assert.equal(await count("#Form1"), 0, "the main window is gone");
  assert.equal(await count("dialog"), 0);
  assert.equal(await count("button"), 1);
  await page.click("button");
  // The new window is laid out unseen while its pictures decode; it takes
  // the focus when it is shown.
  await page.waitForSelector("#Form1", { visible: true });
  const c = await controls();
  assert.deepEqual(c.fields, ["800", "100", "27"]);
  assert.equal(c.fire, false);
  assert.equal(c.focus, "Form1-Edit1");
  assert.deepEqual(painted(await grab()), painted(startImage));
  // Nothing is kept: the history text is the stored one again.
  const dialog = await openFromMenu(4);
  assert.ok(!(await dialog.evaluate((d) => d.querySelector("textarea").value)).includes("Урок 7"));
  await dialog.dispose();
  await page.keyboard.press("Enter");
});
});
