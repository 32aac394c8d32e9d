// The theory page's words and formulas as real text in the theory dialog:
// a paragraph a line, subscripts and superscripts as <sub> and <sup>, where a
// screen reader can walk it line by line (not inside the client's
// application role, nothing hiding it from readers), and in Chromium's
// accessibility tree.
import { test } from "node:test";
import assert from "node:assert/strict";
import { eachBrowser, open } from "./browsers.mjs";

// Lines of the page in the order it derives them (as text: a subscript
// follows its base, a superscript too), and the marks each must carry.
const Lines = [
  { text: "Движение тела, брошенного под углом к горизонту", marks: "" },
  { text: "Проекции начальной скорости: v0x = v0·cos α, v0y = v0·sin α.", marks: "<sub>0x</sub>" },
  { text: "Координата y в момент t: y = v0·sin α·t − (g·t2)/2.", marks: "t<sup>2</sup>" },
  { text: "Отсюда tпл = 0 (момент вылета) или tпл = (2·v0·sin α)/g.", marks: "t<sub>пл</sub>" },
];
const Answer = { text: "L = v0·cos α·(2·v0·sin α)/g = (v02·sin 2α)/g.", marks: "v<sub>0</sub><sup>2</sup>" };

eachBrowser(test, "the theory dialog holds its derivation as text", async (session) => {
  const { page, log } = await open(session);
  await page.click("#N1");
  await page.click("#N6");
  await (await page.waitForSelector("dialog[open]")).dispose();
  const found = await page.$eval("dialog[open]", (dialog) => {
    const text = dialog.querySelector(".theory-text");
    if (!text) return null;
    const hidden = [];
    for (let node = text; node; node = node.parentElement) {
      if (node.getAttribute("aria-hidden") === "true" || node.hidden || node.getAttribute("role") === "application") {
        hidden.push(node.tagName + (node.className ? `.${node.className}` : ""));
      }
    }
    return {
      lines: [...text.children].map((p) => ({ tag: p.tagName, text: p.textContent, html: p.innerHTML })),
      hidden,
      markup: /[_^{}]/.test(text.textContent),
    };
  });
  assert.ok(found, "no .theory-text in the theory dialog");
  assert.deepEqual(found.hidden, [], "something hides the text from readers");
  assert.equal(found.markup, false, "the markup shows through");
  assert.ok(found.lines.every((line) => line.tag === "P"));
  let from = 0;
  for (const wanted of Lines) {
    const at = found.lines.findIndex((line, i) => i >= from && line.text === wanted.text);
    assert.ok(at >= 0, `line not found after line ${from}: ${wanted.text}`);
    assert.ok(found.lines[at].html.includes(wanted.marks), `${found.lines[at].html} lacks ${wanted.marks}`);
    from = at + 1;
  }
  const last = found.lines[found.lines.length - 1];
  assert.ok(last.text.endsWith(Answer.text), last.text);
  assert.ok(last.html.includes(Answer.marks), last.html);
  // Chromium's accessibility tree (its protocol) holds the final formula.
  if (session.name === "chromium") {
    const tree = await page.accessibility.snapshot({ interestingOnly: false });
    const names = [];
    const walk = (node) => { if (node.name) names.push(node.name); (node.children || []).forEach(walk); };
    walk(tree);
    assert.ok(names.some((name) => name.includes("sin 2α)/g")), "the range formula is not in the tree");
  }
  assert.deepEqual(log.errors, []);
});
