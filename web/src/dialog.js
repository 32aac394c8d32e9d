// A dialog: a declared window in a modal <dialog> with a title bar that
// drags it, fitted into the view, its focus kept inside until OK closes it.
"use strict";

// How much of a dialog's title bar stays in the view however it is dragged.
const TitleBarGrip = 48;
const TitleBarHeight = 28;

class Dialog {
  // `mainScale` gives the main window's present scale, which a dialog follows.
  constructor(form, mainScale) {
    this.mainScale = mainScale;
    this.placed = false;
    this.left = 0;
    this.top = 0;
    this.scale = 1;
    this.lastFocus = null;
    this.view = buildWindow(form, form.name);
    this.node = el("dialog", { class: "window dialog", "aria-labelledby": `${form.name}-title` });
    const bar = el("div", { class: "titlebar" });
    bar.append(el("span", { id: `${form.name}-title`, class: "title" }, form.title));
    // For the mouse only (OK closes the dialog from the keyboard): not read.
    const closeBox = el("button", { type: "button", class: "close-box", tabindex: "-1", "aria-hidden": "true" }, "×");
    bar.append(closeBox);
    // The window's picture: in a sheet it is scaled and this box keeps it to its scaled size.
    this.picture = el("div", { class: "picture" });
    this.picture.append(this.view.client);
    this.node.append(bar, this.picture, el("div", { id: `${form.name}-about`, class: "reader" }, form.description));
    // Outside the client, whose application role would keep a reader from walking it line by line.
    this.node.append(...this.view.texts);
    this.ok = [...this.view.controls.values()].find((c) => c.classList.contains("default"));
    // Its controls keep a screen reader in the focus mode it comes in with
    // (from the menu or a field): Orca would otherwise say "Browse mode" as
    // the dialog opens on OK and "Focus mode" as the field takes the focus
    // back. What the dialog shows is still read whole as it opens (below).
    this.view.client.setAttribute("role", "application");
    // Read whole when it opens, however it was opened: its title, its
    // painted texts and pictures in order, and its summary, through a live
    // region of its own. A screen reader reads a dialog the focus enters
    // only when it saw the focus leave a node that still exists, which a
    // modal dialog (the rest of the page made inert) and a closing menu
    // do not leave it; a live region it reads in every browser.
    // (A status is polite and atomic of itself; [aria-live] stays the main window's result alone.)
    this.said = el("div", { class: "reader", role: "status" });
    this.node.append(this.said);
    const sentence = (text) => (/[.!?]["»)]*$/.test(text) ? text : `${text}.`);
    // In the order they are declared: painted texts and pictures as read, static texts as shown.
    const texts = form.elements.map((e) => {
      const reader = this.view.readers.get(e.name);
      if (reader) return reader.getAttribute("aria-label") || reader.textContent;
      return Kinds[e.kind].readAsShown ? e.text : "";
    });
    this.reading = [form.title, ...texts, form.description].map((text) => text.trim()).filter((text) => text !== "")
      .map(sentence).join(" ");

    // Each button declared to close the dialog closes it; Enter presses the default one.
    for (const e of form.elements) {
      if (e.command === "Close") this.view.controls.get(e.name).addEventListener("click", () => this.close());
    }
    closeBox.addEventListener("click", () => this.close());
    // The title bar's close box takes no focus, as on the desktop.
    closeBox.addEventListener("mousedown", (event) => event.preventDefault());
    // Escape (or a phone's Back) closes it, as its close box does.
    this.node.addEventListener("cancel", (event) => {
      event.preventDefault();
      this.close();
    });
    this.node.addEventListener("keydown", (event) => this.key(event));
    this.dragWith(bar, closeBox);
    this.makeSheet(form);
  }

  // In the narrow layout the dialog is a sheet as wide as the view: its
  // picture scaled to that width, then its texts at a size read without
  // zooming (the painted ones copied, for the eye only: a screen reader has
  // them from the window already), its text controls and its buttons.
  makeSheet(form) {
    this.sheet = false;
    this.sheetBody = el("div", { class: "sheet-body" });
    this.moved = [];
    const buttons = el("div", { class: "sheet-buttons" });
    const move = (control, to, size) => {
      const home = document.createComment("");
      control.before(home);
      const spot = document.createComment("");
      to.append(spot);
      control.style.setProperty("--narrow-font", size);
      this.moved.push({ control, home, spot });
    };
    // Top to bottom as the window shows them (a panel's elements by its place).
    const byName = new Map(form.elements.map((e) => [e.name, e]));
    const at = (e) => {
      let [left, top] = e.box;
      for (let p = byName.get(e.parent); p; p = byName.get(p.parent)) [left, top] = [left + p.box[0], top + p.box[1]];
      return { left, top };
    };
    const order = [...form.elements].sort((a, b) => at(a).top - at(b).top || at(a).left - at(b).left);
    for (const e of order) {
      const control = this.view.controls.get(e.name);
      const size = e.font ? narrowSize(e.font.pixelHeight) : `${NarrowText.least}px`;
      if (control && e.kind === "Button") {
        move(control, buttons, size);
      } else if (control && (e.kind === "Memo" || e.kind === "StaticText")) {
        move(control, this.sheetBody, size);
      } else if (e.kind === "Label" && e.text.trim() !== "" && !has(e, "Hidden")) {
        const text = el("p", { class: "sheet-text", "aria-hidden": "true" }, e.text.trim());
        text.style.font = cssFont(e.font);
        text.style.fontSize = size;
        if (e.colour) text.style.color = e.colour;
        this.sheetBody.append(text);
      }
    }
    this.sheetBody.append(buttons);
    this.node.append(this.sheetBody);
  }

  // Into the sheet, or back to the window's own layout.
  toSheet(on) {
    if (on === this.sheet) return;
    this.sheet = on;
    const focused = document.activeElement;
    // A derivation given as text, if the dialog has one, is shown on the sheet.
    const text = this.node.querySelector(".theory-text");
    if (text && !this.moved.some((m) => m.control === text)) {
      const home = document.createComment("");
      text.before(home);
      const spot = document.createComment("");
      this.sheetBody.prepend(spot);
      this.moved.push({ control: text, home, spot });
    }
    for (const { control, home, spot } of this.moved) (on ? spot : home).after(control);
    this.node.classList.toggle("sheet", on);
    const client = this.view.client;
    if (!on) {
      client.style.transform = "";
      this.picture.style.height = "";
      this.scale = NaN;
    }
    if (focused && focused !== document.activeElement && focused.isConnected) focused.focus({ preventScroll: true });
  }

  key(event) {
    if (event.key === "Escape") {
      event.preventDefault();
      if (!event.repeat) this.close();
    } else if (event.key === "Enter" && !event.altKey && !event.ctrlKey && !event.metaKey) {
      // The focused button, or else OK, the default button; in a text box Enter starts a new line.
      if (event.target.tagName !== "TEXTAREA") {
        event.preventDefault();
        if (!event.repeat) (event.target.tagName === "BUTTON" ? event.target : this.ok).click();
      }
    } else if (event.key === "Tab") {
      event.preventDefault();
      cycleFocus(this.view.focusable, event.shiftKey);
    }
  }

  dragWith(bar, closeBox) {
    bar.addEventListener("pointerdown", (down) => {
      if (down.button !== 0 || closeBox.contains(down.target) || this.sheet) return;
      down.preventDefault();
      const start = { x: down.clientX, y: down.clientY, left: this.left, top: this.top };
      bar.setPointerCapture(down.pointerId);
      const move = (event) => {
        this.left = Math.round(start.left + event.clientX - start.x);
        this.top = Math.round(start.top + event.clientY - start.y);
        this.moveTo();
      };
      const up = () => {
        bar.removeEventListener("pointermove", move);
        bar.removeEventListener("pointerup", up);
        bar.removeEventListener("pointercancel", up);
      };
      bar.addEventListener("pointermove", move);
      bar.addEventListener("pointerup", up);
      bar.addEventListener("pointercancel", up);
    });
  }

  // Scaled as the main window is, but never larger than the view; a
  // dialog that would not fit is shrunk until it does, and one that was
  // left partly outside a view that shrank is moved back in whole.
  fit() {
    if (!this.node.open) return;
    this.toSheet(document.documentElement.classList.contains("narrow"));
    const view = viewSize();
    if (this.sheet) {
      // The window's picture scaled to the sheet's width; the sheet scrolls.
      const client = this.view.client;
      const width = this.view.form.clientWidth;
      const height = this.view.form.clientHeight;
      const scale = Math.min(1, this.node.clientWidth / width);
      this.node.style.transform = "";
      client.style.transform = `scale(${scale})`;
      this.picture.style.height = `${height * scale}px`;
      this.scale = scale;
      this.view.scaleTo(scale);
      // A text box is as high as its text: the sheet scrolls, not the box.
      for (const memo of this.sheetBody.querySelectorAll(".memo")) {
        memo.style.setProperty("--sheet-height", "auto");
        memo.style.setProperty("--sheet-height", `${memo.scrollHeight + memo.offsetHeight - memo.clientHeight}px`);
      }
      return;
    }
    const width = this.node.offsetWidth;
    const height = this.node.offsetHeight;
    const scale = Math.min(this.mainScale(), view.width / width, view.height / height);
    if (scale !== this.scale) {
      this.scale = scale;
      this.node.style.transform = `scale(${scale})`;
      this.view.scaleTo(scale);
    }
    // Only when the view itself changed: where the pupil dragged it is kept.
    const resized = this.viewAt && (this.viewAt.width !== view.width || this.viewAt.height !== view.height);
    this.viewAt = view;
    if (this.placed && resized) {
      this.left = Math.min(Math.max(this.left, 0), Math.max(0, Math.floor(view.width - width * scale)));
      this.top = Math.min(Math.max(this.top, 0), Math.max(0, Math.floor(view.height - height * scale)));
    }
    this.moveTo();
  }

  // Anywhere, as long as a piece of its title bar stays in the view, from
  // where it can always be dragged back.
  moveTo() {
    const view = viewSize();
    const width = this.node.offsetWidth * this.scale;
    const grip = Math.min(width, TitleBarGrip * this.scale);
    this.left = Math.round(Math.min(Math.max(this.left, grip - width), view.width - grip));
    this.top = Math.round(Math.min(Math.max(this.top, 0), view.height - TitleBarHeight * this.scale));
    this.node.style.left = `${this.left}px`;
    this.node.style.top = `${this.top}px`;
  }

  show() {
    for (const name of this.view.pictureNames()) pictures.decode(name);
    // The focus goes straight to its control in the dialog, never first to
    // the close box (the first focusable node, which a browser would pick).
    const focus = this.lastFocus && this.lastFocus.isConnected ? this.lastFocus : this.ok;
    for (const control of this.view.focusable) control.autofocus = control === focus;
    this.node.showModal();
    this.fit();
    if (!this.placed) {
      // Centred the first time; from then on where it was left.
      this.placed = true;
      const view = viewSize();
      this.left = Math.round((view.width - this.node.offsetWidth * this.scale) / 2);
      this.top = Math.round((view.height - this.node.offsetHeight * this.scale) / 2);
    }
    this.moveTo();
    this.view.repaint(pictures.bitmaps);
    if (this.sheet) this.node.scrollTop = 0;
    if (document.activeElement !== focus) focus.focus();
    // Said once the region is in the page a screen reader sees.
    this.said.textContent = "";
    requestAnimationFrame(() => requestAnimationFrame(() => {
      if (this.node.open) this.said.textContent = this.reading;
    }));
    // Settled by close() itself, so the main window takes the focus back
    // before anything else happens.
    return new Promise((resolve) => { this.closed = resolve; });
  }

  close() {
    if (!this.node.open) return;
    const focused = document.activeElement;
    this.lastFocus = this.node.contains(focused) && focused.tagName !== "DIALOG" ? focused : null;
    this.node.close();
    this.said.textContent = "";
    if (this.closed) this.closed();
    this.closed = null;
  }
}
