// The one builder of the page: turns any window's declaration (exported from
// forms/ at build time) into a client area with a canvas per window and panel
// for the painted elements and real HTML controls above it, in table order.
"use strict";

const ControlKinds = new Set(["Field", "Button", "Panel", "Memo", "StaticText"]);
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

function has(entry, flag) {
  return entry.flags.includes(flag);
}

// A window or panel: its box in the page, the canvas its painted elements
// go to, and the text a screen reader reads for them.
function makeHolder(node, width, height, background) {
  const canvas = el("canvas", { "aria-hidden": "true" });
  canvas.className = "paint";
  canvas.style.width = `${width}px`;
  canvas.style.height = `${height}px`;
  node.append(canvas);
  const reader = el("div", { class: "reader" });
  node.append(reader);
  return { node, reader, surface: new Surface(canvas, width, height, background) };
}

function buildWindow(form, idPrefix) {
  const client = el("div", { class: "client" });
  client.style.width = `${form.clientWidth}px`;
  client.style.height = `${form.clientHeight}px`;
  client.style.background = form.background;
  client.style.font = cssFont(form.font);

  const main = makeHolder(client, form.clientWidth, form.clientHeight, form.background);
  const holders = new Map([["", main]]);
  const painted = new Map();   // name -> painted element
  const controls = new Map();  // name -> HTML element
  const readers = new Map();   // name -> the text a screen reader gets for a painted element
  const focusable = [];        // in table order, which is also Tab order

  for (const entry of form.elements) {
    const holder = holders.get(entry.parent) || main;
    const [left, top, width, height] = entry.box;
    const visible = !has(entry, "Hidden");

    if (!ControlKinds.has(entry.kind)) {
      const element = holder.surface.add({
        name: entry.name, kind: entry.kind, visible,
        box: { left, top, width, height },
        text: entry.text, font: entry.font, colour: entry.colour || "#000000",
        picture: entry.picture, transparent: has(entry, "Transparent"),
        wordWrap: has(entry, "WordWrap"), centred: has(entry, "Centred"),
      });
      painted.set(entry.name, element);
      // Painted labels and pictures are also there as text.
      let reader = null;
      if (entry.kind === "Label" && entry.text !== "") {
        // A unit sign reads better spelt out ("м" as "метров").
        reader = el("span", {}, entry.description || entry.text);
      } else if (entry.kind === "Picture" && entry.description !== "") {
        reader = el("span", { role: "img", "aria-label": entry.description });
      }
      if (reader !== null) {
        reader.hidden = !visible;
        holder.reader.append(reader);
        readers.set(entry.name, reader);
      }
      continue;
    }

    let node;
    switch (entry.kind) {
      case "Field":
        node = el("input", {
          type: "text", spellcheck: "false", autocomplete: "off", maxlength: "32767",
          "aria-label": entry.accessibleName || entry.text,
        });
        node.value = entry.text;
        break;
      case "Button": {
        node = el("button", { type: "button" }, entry.text);
        if (entry.accessibleName) node.setAttribute("aria-label", entry.accessibleName);
        if (has(entry, "Default")) node.classList.add("default");
        break;
      }
      case "Memo":
        node = el("textarea", { spellcheck: "false", "aria-label": entry.accessibleName || entry.name });
        node.value = entry.text;
        break;
      case "StaticText":
        node = el("div", { class: "static-text" }, entry.text);
        node.style.background = entry.fill || "#ffffff";
        break;
      case "Panel":
      default: {
        node = el("div", { class: "panel" });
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
        break;
      }
    }
    node.id = `${idPrefix}-${entry.name}`;
    node.classList.add(entry.kind.toLowerCase());
    if (entry.kind !== "Panel" && entry.kind !== "Memo") node.style.font = cssFont(entry.font);
    if (entry.kind === "StaticText") node.style.color = entry.colour;
    if (entry.description !== "" && entry.kind !== "Panel") node.setAttribute("aria-description", entry.description);
    const size = entry.kind === "Button" && width === 0 ? DefaultButtonSize : { width, height };
    place(node, left, top, size.width, size.height);
    node.hidden = !visible;
    node.disabled = has(entry, "Disabled");
    holder.node.append(node);
    controls.set(entry.name, node);
    if (entry.kind === "Field" || entry.kind === "Button" || entry.kind === "Memo") focusable.push(node);
  }

  const surfaces = [...holders.values()].map((h) => h.surface);
  return {
    form, client, painted, controls, readers, focusable,
    repaint(pictures) { for (const s of surfaces) s.paint(pictures); },
    prepare() { for (const s of surfaces) s.prepare(); },
    pictureNames() {
      return surfaces.flatMap((s) => s.elements).filter((e) => e.kind === "Picture" && e.picture).map((e) => e.picture);
    },
    setText(name, text) {
      const element = painted.get(name);
      const surface = surfaces.find((s) => s.elements.includes(element));
      surface.setText(element, text);
      const reader = readers.get(name);
      if (reader && !form.elements.find((e) => e.name === name).description) reader.textContent = text;
    },
  };
}
