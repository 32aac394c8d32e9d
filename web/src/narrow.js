// The narrow layout, for a view smaller than the main window (a phone, a
// browser zoomed in): the range scaled to the view's width on top, its
// painted captions still drawn, and below it the window's fields with their
// captions, its buttons and the result as text, each at its declared size or
// larger, one under another. Made from the same declaration as the window;
// the same controls are moved between the two layouts.
"use strict";

// Texts of the narrow layout grow with zoom as the window's do: at least the
// window's own size at the widest view that still shows it (1280 CSS px),
// and never under the size a phone reads without zooming.
const NarrowText = { factor: 1.3, least: 18 };
const narrowSize = (pixelHeight) => `${Math.max(NarrowText.least, Math.round(pixelHeight * NarrowText.factor))}px`;

class NarrowLayout {
  constructor(form, view, range) {
    this.form = form;
    this.view = view;
    this.range = range;
    this.on = false;
    this.panel = el("div", { class: "narrow-panel" });
    this.panel.hidden = true;
    const byName = new Map(form.elements.map((e) => [e.name, e]));
    const inputs = form.tabOrder.map((name) => byName.get(name)).filter((e) => Kinds[e.kind].input);
    const buttons = form.tabOrder.map((name) => byName.get(name)).filter((e) => e.kind === "Button");
    this.moved = [];
    for (const field of inputs) {
      const control = view.controls.get(field.name);
      const row = el("div", { class: "narrow-row" });
      const caption = byName.get(field.labelledBy);
      if (caption) {
        const label = el("label", { for: control.id, class: "narrow-caption" }, caption.text.trim());
        label.style.fontSize = narrowSize(caption.font.pixelHeight);
        row.append(label);
      }
      const box = el("div", { class: "narrow-input" });
      box.append(this.slot(control, field));
      const unit = unitOf(form, field);
      if (unit) {
        // A unit painted smaller than its row (the degree's raised "o") stays raised.
        const raised = unit.box[3] < field.box[3] * 0.75;
        const text = el("span", { class: raised ? "narrow-unit raised" : "narrow-unit", "aria-hidden": "true" }, unit.text);
        text.style.fontSize = narrowSize(raised ? unit.font.pixelHeight * 0.75 : unit.font.pixelHeight);
        box.append(text);
      }
      row.append(box);
      this.panel.append(row);
    }
    const bar = el("div", { class: "narrow-buttons" });
    for (const button of buttons) bar.append(this.slot(view.controls.get(button.name), button));
    this.panel.append(bar);
    // The result as text: read through the window's live region already, so not twice.
    this.result = el("div", { class: "narrow-result", "aria-hidden": "true" });
    this.resultLines = form.resultLabels.map((name) => {
      const label = byName.get(name);
      const line = el("p", {});
      line.style.font = cssFont(label.font);
      line.style.fontSize = narrowSize(label.font.pixelHeight);
      line.style.color = label.colour || data.colours.WindowText;
      this.result.append(line);
      return { name, line };
    });
    this.panel.append(this.result);
    range.append(this.panel);
  }

  // Where a control goes in the narrow layout; its place in the window is kept.
  // (Two empty comments mark the two places.)
  slot(control, entry) {
    const home = document.createComment("");
    control.before(home);
    const spot = document.createComment("");
    this.moved.push({ control, home, spot });
    control.style.setProperty("--narrow-font", narrowSize(entry.font.pixelHeight));
    return spot;
  }

  apply(narrow) {
    if (narrow === this.on) return;
    this.on = narrow;
    const focused = document.activeElement;
    for (const { control, home, spot } of this.moved) (narrow ? spot : home).after(control);
    this.panel.hidden = !narrow;
    this.view.client.classList.toggle("scaled", narrow);
    if (!narrow) {
      this.view.client.style.transform = "";
      this.range.style.paddingTop = "";
    }
    if (focused && focused !== document.activeElement && focused.isConnected) focused.focus({ preventScroll: true });
  }

  scaleRange(scale) {
    this.view.client.style.transform = `scale(${scale})`;
    this.range.style.paddingTop = `${this.form.clientHeight * scale}px`;
  }

  showResult() {
    for (const { name, line } of this.resultLines) {
      const label = this.view.painted.get(name);
      line.textContent = label.visible ? label.text : "";
      line.hidden = line.textContent === "";
    }
  }
}

// The painted label right of a field on its row: the field's unit.
function unitOf(form, field) {
  const [left, top, width, height] = field.box;
  return form.elements.find((e) => e.kind === "Label" && e.text.trim() !== "" && e.box[0] >= left + width
    && e.box[0] < left + width + 16 && Math.abs(e.box[1] - top) < height / 2) || null;
}
