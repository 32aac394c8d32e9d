// The one builder of the page: turns any window's declaration (exported from
// forms/ at build time) into a client area with a canvas per window and panel
// for the painted elements and real HTML controls above it, in table order.
"use strict";

const DefaultButtonSize = { width: 75, height: 25 };

function el(tag, attributes = {}, text) {
  const node = document.createElement(tag);
  for (const [k, v] of Object.entries(attributes)) {
    if (v !== undefined && v !== null && v !== false) node.setAttribute(k, v === true ? "" : v);
  }
  if (text !== undefined) node.textContent = text;
  return node;
}

function place(node, left, top, width, height) {
  node.style.left = `${drawable(left)}px`;
  node.style.top = `${drawable(top)}px`;
  if (width !== undefined) node.style.width = `${width}px`;
  if (height !== undefined) node.style.height = `${height}px`;
}

// A text box holds what the desktop's does, and its undo history stops
// growing past the same budget: a huge paste is cut, never stored twice.
const MemoLimits = { length: data.memo.maxLength, undoBudget: data.memo.undoBudget };

function limitMemo(node) {
  // A paste longer than the room left is cut before it reaches the text, so
  // that the browser never lays out (or keeps for undo) the part it drops.
  node.addEventListener("paste", (event) => {
    const text = event.clipboardData ? event.clipboardData.getData("text/plain").replace(/\r\n?/g, "\n") : "";
    const room = MemoLimits.length - node.value.length + (node.selectionEnd - node.selectionStart);
    if (text.length <= room) return;
    event.preventDefault();
    let cut = Math.max(0, room);
    // Never half a surrogate pair.
    if (cut > 0 && cut < text.length && /[\uD800-\uDBFF]/.test(text[cut - 1])) cut -= 1;
    if (cut > 0) document.execCommand("insertText", false, text.slice(0, cut));
  });
  // Characters removed and added since the history was last forgotten; past
  // the budget the history is dropped, and the next edit starts a new one.
  // Not every browser drops its undo steps when the value is set, so the
  // steps that may still be undone or redone are counted here as well.
  let remembered = 0;
  let undoable = Infinity;
  let redoable = 0;
  let length = node.value.length;
  let selected = 0;
  const isHistory = (type) => type === "historyUndo" || type === "historyRedo";
  node.addEventListener("beforeinput", (event) => {
    if (!isHistory(event.inputType)) {
      selected = node.selectionEnd - node.selectionStart;
    } else if ((event.inputType === "historyUndo" ? undoable : redoable) <= 0) {
      event.preventDefault();
    }
  });
  // A script's own edit (execCommand) comes without a beforeinput: what it
  // replaced is then known from the length alone.
  node.addEventListener("input", (event) => {
    if (event.inputType === "historyUndo") { undoable -= 1; redoable += 1; }
    else if (event.inputType === "historyRedo") { redoable -= 1; undoable += 1; }
    else { undoable += 1; redoable = 0; }
    const was = length;
    length = node.value.length;
    const removed = Math.max(selected, was - length);
    selected = 0;
    remembered += removed + (length - was + removed);
    if (remembered <= MemoLimits.undoBudget) return;
    remembered = 0;
    undoable = 0;
    redoable = 0;
    forgetHistory(node);
  });
  // A value set by a script is no edit; the count starts from it.
  node.addEventListener("focus", () => { length = node.value.length; });
}

// Setting a text control's value drops its undo history where the browser
// allows; the caret, the selection and the scrolling stay as they were.
function forgetHistory(node) {
  const { value, selectionStart, selectionEnd, selectionDirection, scrollTop, scrollLeft } = node;
  node.value = "";
  node.value = value;
  node.setSelectionRange(selectionStart, selectionEnd, selectionDirection);
  node.scrollTop = scrollTop;
  node.scrollLeft = scrollLeft;
}

function has(entry, flag) {
  return entry.flags.includes(flag);
}

function makeField(entry) {
  const node = el("input", {
    type: "text", spellcheck: "false", autocomplete: "off", "aria-label": entry.accessibleName || entry.text,
    // The drill reads whole numbers: a phone offers its digit keyboard.
    inputmode: "numeric",
  });
  node.value = entry.text;
  selectOnPointer(node);
  return node;
}

// A click or tap into a field selects its whole text, as entering it with
// Tab does (typing then replaces the value), unless the pointer selected
// a part of it itself.
function selectOnPointer(node) {
  let entered = false;  // the pointer that went down came from outside the field
  node.addEventListener("pointerdown", () => { entered = document.activeElement !== node; });
  node.addEventListener("click", () => {
    if (entered && document.activeElement === node && node.selectionStart === node.selectionEnd) node.select();
    entered = false;
  });
}

function makeButton(entry) {
  const node = el("button", { type: "button" }, entry.text);
  if (entry.accessibleName) node.setAttribute("aria-label", entry.accessibleName);
  if (has(entry, "Default")) node.classList.add("default");
  return node;
}

function makeMemo(entry) {
  const node = el("textarea", {
    spellcheck: "false", maxlength: MemoLimits.length, "aria-label": entry.accessibleName || entry.name,
  });
  node.value = entry.text;
  limitMemo(node);
  return node;
}

function makeStaticText(entry) {
  const node = el("div", { class: "static-text" }, entry.text);
  node.style.background = entry.fill || data.colours.Window;
  node.style.color = entry.colour;
  return node;
}

// A panel holds painted elements and controls of its own.
function makePanel(entry, holder, holders, form) {
  const [, , width, height] = entry.box;
  const node = el("div", { class: "panel" });
  const fill = entry.fill || holder.surface.background;
  node.style.background = fill;
  const inner = makeHolder(node, width, height, fill);
  inner.surface.fill = fill;
  if (has(entry, "Raised")) inner.surface.bevels.push([0, true]);
  if (has(entry, "Lowered")) inner.surface.bevels.push([0, false]);
  if (has(entry, "InnerRaised")) inner.surface.bevels.push([1, true]);
  holders.set(entry.name, inner);
  // A panel with nothing in it is only a grey box.
  if (!form.elements.some((e) => e.parent === entry.name)) node.setAttribute("aria-hidden", "true");
  return node;
}

// Painted labels and pictures are also there as text, each an element of
// its own over its painted place, unseen (its text transparent, the canvas
// shows it): a screen reader's lines and say all keep them apart, and its
// review finds them where they are. A unit sign reads better spelt out ("м"
// as "метров"), so a label's description wins.
function readLabel(entry) {
  if (entry.text === "") return null;
  const node = el("p", {}, entry.description || entry.text);
  node.style.font = cssFont(entry.font);
  return node;
}
const readPicture = (entry) => (entry.description !== "" ? el("span", { role: "img", "aria-label": entry.description }) : null);
const notRead = () => null;

// A reader's element over its painted element's present box.
function placeReader(node, element) {
  const { left, top, width, height } = element.box;
  place(node, left, top);
  if (element.kind === "Picture" || element.wordWrap) {
    node.style.width = `${width}px`;
    node.style.height = `${height}px`;
  }
  if (element.wordWrap) node.style.whiteSpace = "pre-wrap";
}

// The words a picture carries (the theory page), as text a reader reads line
// by line: a paragraph a line, _{..} and ^{..} as real sub- and superscripts.
// Visually hidden here; a layout that shows it styles the class.
function pictureText(entry) {
  const node = el("div", { class: `reader picture-text ${entry.picture}-text`, lang: "ru" });
  for (const line of entry.text.split("\n")) {
    const p = el("p");
    let at = 0;
    for (const mark of line.matchAll(/([_^])\{([^}]*)\}/g)) {
      p.append(line.slice(at, mark.index), el(mark[1] === "_" ? "sub" : "sup", {}, mark[2]));
      at = mark.index + mark[0].length;
    }
    p.append(line.slice(at));
    node.append(p);
  }
  return node;
}

// The one place that maps a kind to how the page shows it. Painted kinds:
// the Surface method that draws them, whether their box follows their
// caption, whether the drill's scene sets that caption, and what a screen
// reader gets in their place. Controls: the HTML element made for them,
// whether they take their declared font, the focus and a description for
// readers, whether they hold an input the drill reads, and whether a
// dialog's reading gives their text as shown.
const Kinds = {
  Picture: { paint: "paintPicture", read: readPicture },
  Label: { paint: "paintLabel", sizedByText: true, captionFromScene: true, read: readLabel },
  Marker: { paint: "paintMarker", read: notRead },
  Bevel: { paint: "paintBevel", read: notRead },
  Field: { make: makeField, ownFont: true, focusable: true, described: true, input: true },
  Button: { make: makeButton, ownFont: true, focusable: true, described: true, defaultSize: DefaultButtonSize },
  Panel: { make: makePanel },
  Memo: { make: makeMemo, focusable: true, described: true },
  StaticText: { make: makeStaticText, ownFont: true, described: true, readAsShown: true },
};

// A window or panel: its box in the page, the canvas its painted elements
// go to, and the text a screen reader reads for them.
function makeHolder(node, width, height, background) {
  const canvas = el("canvas", { "aria-hidden": "true" });
  canvas.className = "paint";
  canvas.style.width = `${width}px`;
  canvas.style.height = `${height}px`;
  node.append(canvas);
  return { node, items: [], surface: new Surface(canvas, width, height, background) };
}

// The order a screen reader reads a window in: each field between its label
// and the labels on its row to its right (its unit), the other texts and
// controls in table order, then the result, then the pictures.
function readingOrder(items, result) {
  const isPicture = (item) => item.entry.kind === "Picture";
  const overlapsRow = (a, b) => a.box[1] < b.box[1] + b.box[3] && b.box[1] < a.box[1] + a.box[3];
  const withField = new Map();  // label item -> its field's item
  for (const field of items.filter((item) => Kinds[item.entry.kind].input)) {
    const [left, , width] = field.entry.box;
    for (const item of items) {
      const e = item.entry;
      if (e.kind !== "Label" || withField.has(item)) continue;
      if (e.name === field.entry.labelledBy || (overlapsRow(e, field.entry) && e.box[0] >= left + width)) withField.set(item, field);
    }
  }
  const row = (field) => {
    const labels = items.filter((item) => withField.get(item) === field);
    const before = labels.filter((item) => item.entry.name === field.entry.labelledBy);
    const after = labels.filter((item) => !before.includes(item)).sort((a, b) => a.entry.box[0] - b.entry.box[0]);
    return [...before, field, ...after];
  };
  const texts = items.filter((item) => !isPicture(item) && !withField.has(item))
    .flatMap((item) => (Kinds[item.entry.kind].input ? row(item) : [item]));
  return [...texts.map((item) => item.node), ...(result ? [result] : []), ...items.filter(isPicture).map((item) => item.node)];
}

function buildWindow(form, idPrefix) {
  const client = el("div", { class: "client" });
  client.style.width = `${form.clientWidth}px`;
  client.style.height = `${form.clientHeight}px`;
  client.style.background = form.background;
  client.style.font = cssFont(form.font);

  const main = makeHolder(client, form.clientWidth, form.clientHeight, form.background);
  // The canvas carries the window's colour itself: opaque, it prints as it
  // shows (Chromium prints a canvas's clear pixels white, whatever is below).
  main.surface.fill = form.background;
  const holders = new Map([["", main]]);
  const painted = new Map();   // name -> painted element
  const controls = new Map();  // name -> HTML element
  const readers = new Map();   // name -> the text a screen reader gets for a painted element
  const focusable = [];        // in table order, which is also Tab order
  const results = new Set(form.resultLabels || []);
  // Where the window's result is read: a real element, in reading order after the controls.
  const result = results.size > 0 ? el("div", { id: "result", class: "result" }) : null;
  const texts = [];            // the words of pictures that carry them

  for (const entry of form.elements) {
    const holder = holders.get(entry.parent) || main;
    const [left, top, width, height] = entry.box;
    const visible = !has(entry, "Hidden");

    const kind = Kinds[entry.kind];
    if (kind.paint) {
      const element = holder.surface.add({
        name: entry.name, kind: entry.kind, visible,
        box: { left, top, width, height },
        text: entry.text, font: entry.font, colour: entry.colour || data.colours.WindowText,
        picture: entry.picture, transparent: has(entry, "Transparent"),
        wordWrap: has(entry, "WordWrap"), centred: has(entry, "Centred"),
      });
      painted.set(entry.name, element);
      // The result's labels are read from the window's result element.
      const reader = results.has(entry.name) ? null : kind.read(entry);
      if (reader !== null) {
        reader.classList.add("read");
        reader.hidden = !visible;
        placeReader(reader, element);
        holder.items.push({ entry, node: reader });
        readers.set(entry.name, reader);
      }
      if (entry.kind === "Picture" && entry.text !== "") texts.push(pictureText(entry));
      continue;
    }

    const node = kind.make(entry, holder, holders, form);
    node.id = `${idPrefix}-${entry.name}`;
    node.classList.add(entry.kind.toLowerCase());
    if (kind.ownFont) node.style.font = cssFont(entry.font);
    if (entry.description !== "" && kind.described) node.setAttribute("aria-description", entry.description);
    const size = kind.defaultSize && width === 0 ? kind.defaultSize : { width, height };
    place(node, left, top, size.width, size.height);
    node.hidden = !visible;
    node.disabled = has(entry, "Disabled");
    holder.items.push({ entry, node });
    controls.set(entry.name, node);
    if (kind.focusable) focusable.push(node);
  }

  for (const holder of holders.values()) holder.node.append(...readingOrder(holder.items, holder === main ? result : null));

  const surfaces = [...holders.values()].map((h) => h.surface);
  return {
    form, client, painted, controls, readers, focusable, result, texts,
    repaint(pictures) { for (const s of surfaces) s.paint(pictures); },
    measure() { for (const s of surfaces) s.measure(); },
    prepare() { for (const s of surfaces) s.prepare(); },
    release() { for (const s of surfaces) s.release(); },
    scaleTo(scale) { for (const s of surfaces) s.viewScale = scale; },
    pictureNames() {
      return surfaces.flatMap((s) => s.elements).filter((e) => e.picture).map((e) => e.picture);
    },
    setText(name, text) {
      const element = painted.get(name);
      const surface = surfaces.find((s) => s.elements.includes(element));
      surface.setText(element, text);
      const reader = readers.get(name);
      if (reader && !form.elements.find((e) => e.name === name).description) reader.textContent = text;
    },
    // A painted element's reader follows it where the scene puts it.
    placeReader(name) {
      const reader = readers.get(name);
      if (reader) placeReader(reader, painted.get(name));
    },
  };
}
