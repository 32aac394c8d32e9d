// The page as a screen reader walks it, after a hit and after a miss: the
// window's texts in reading order (each field between its label and its
// unit, the buttons, the verdict and slogan in the result element, then the
// range's pictures, the menu bar last), every painted label an element of
// its own over its painted place, and that text layer invisible: the
// window looks the same with it and without it.
import { test } from "node:test";
import assert from "node:assert/strict";
import { eachBrowser, open, grab, WindowSize } from "./browsers.mjs";

const Fields = [
  "heading Залпомер",
  "Расстояние до цели", "field Расстояние до цели, м", "метров",
  "Скорость вылета снаряда", "field Скорость вылета снаряда, м/с", "метров в секунду",
  "Угол наклона ствола", "field Угол наклона ствола, градусы", "градусов",
  "button Огонь", "button Установить цель", "button Зарядить орудие",
];
const Menu = ["button Меню", "button Выход"];
// Each shot: the angle, then what follows the controls in reading order.
const Shots = [
  ["27", ["МОЛОДЕЦ !", "Бей фашистских оккупантов!"],
    ["img Поле под облачным небом, вдали лес", "img Разрыв снаряда", "img Цель: вражеский танк",
      "img Награда: медаль «Золотая Звезда»", "img Наше орудие: зелёный танк"]],
  ["20", ["НЕДОЛЕТ !", "Лучше целься !"],
    ["img Поле под облачным небом, вдали лес", "img Разрыв снаряда", "img Цель: вражеский танк",
      "img Наше орудие: зелёный танк"]],
  ["45", ["ПЕРЕЛЕТ !", "Лучше целься !"],
    ["img Поле под облачным небом, вдали лес", "img Разрыв снаряда", "img Цель: вражеский танк",
      "img Наше орудие: зелёный танк"]],
];
// Where each painted label is drawn in the window (its declared place).
const Places = {
  "Расстояние до цели": [56, 48], "Скорость вылета снаряда": [0, 80], "Угол наклона ствола": [48, 112],
  "метров": [288, 48], "метров в секунду": [288, 80], "градусов": [288, 112],
};

// The main window's content in document order as a reader meets it: what
// is hidden (or hidden from readers) left out; each entry one element.
function readingOrder() {
  const shown = (node) => !node.closest("[hidden], [aria-hidden=true], dialog:not([open])");
  const items = [];
  for (const node of document.querySelectorAll(".window.main *")) {
    if (!shown(node)) continue;
    if (node.tagName === "H1") items.push(`heading ${node.textContent}`);
    else if (node.tagName === "INPUT") items.push(`field ${node.getAttribute("aria-label")}`);
    else if (node.tagName === "BUTTON") items.push(`button ${node.getAttribute("aria-label") || node.textContent}`);
    else if (node.getAttribute("role") === "img") items.push(`img ${node.getAttribute("aria-label")}`);
    else if (node.matches(".read, #result p")) items.push(node.textContent.replace(/\u00a0/g, " ").trim());
  }
  return items;
}

// Every element a label is read from: its text, its place in the window,
// and whether it holds anything but its own text.
function labelElements() {
  const client = document.querySelector(".window.main .client").getBoundingClientRect();
  return [...document.querySelectorAll("main .read:not([role]), #result p")].filter((n) => !n.closest("[hidden]")).map((n) => {
    const box = n.getBoundingClientRect();
    return { text: n.textContent.trim(), left: Math.round(box.left - client.left), top: Math.round(box.top - client.top),
      position: getComputedStyle(n).position, elements: n.childElementCount };
  });
}

eachBrowser(test, "reading order and separate labels after a hit and a miss", async (session) => {
  const { page, log } = await open(session);
  for (const [angle, result, pictures] of Shots) {
    await page.$eval("#Form1-Edit3", (f, t) => { f.value = t; }, angle);
    await page.click("#Form1-BitBtn1");
    await page.click("#Form1-Button2");
    await page.click("#Form1-Button1");
    assert.deepEqual(await page.evaluate(readingOrder), [...Fields, ...result, ...pictures, ...Menu], `angle ${angle}`);

    // The result element holds the verdict and the slogan, a line each, and
    // names the live region that said them.
    const region = await page.evaluate(() => {
      const live = document.querySelector("[aria-live]");
      return { lines: [...document.querySelectorAll("#result p")].map((p) => p.textContent),
        named: live.getAttribute("aria-labelledby"), said: live.textContent.trim() };
    });
    assert.deepEqual(region, { lines: result, named: "result", said: result.join(" ") });

    const labels = await page.evaluate(labelElements);
    for (const label of labels) {
      assert.equal(label.position, "absolute", label.text);
      assert.equal(label.elements, 0, `${label.text} holds other elements`);
      if (label.text in Places) assert.deepEqual([label.left, label.top], Places[label.text], label.text);
    }
    // No two labels share an element, and no two stand at the same place.
    const places = labels.map((l) => `${l.left},${l.top}`);
    assert.equal(new Set(places).size, places.length, JSON.stringify(labels));
    assert.deepEqual(labels.map((l) => l.text).sort(), [...Object.keys(Places), ...result].sort());
  }

  // The text layer shows nothing: the window is the same without it.
  const clip = { x: 0, y: 0, width: WindowSize.width, height: WindowSize.height };
  const withLayer = await grab(page, clip);
  await page.evaluate(() => { for (const n of document.querySelectorAll(".read, #result p")) n.style.display = "none"; });
  const without = await grab(page, clip);
  assert.ok(Buffer.compare(Buffer.from(withLayer.rgba), Buffer.from(without.rgba)) === 0, "the text layer changes the picture");
  assert.deepEqual(log.errors, []);
});
