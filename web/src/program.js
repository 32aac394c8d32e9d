// The main window: the range under its menu bar, the drill commands of its
// buttons run in the core, the result said through a live region, and the
// dialogs its menu opens. Everything about which control does what comes
// from the window's declaration.
"use strict";

// The core's function for each declared drill command.
const DrillCommands = { SetTarget: "setTarget", LoadGun: "loadGun", Fire: "fire" };
// The menu bar's height with its bottom line, as page.css draws it.
const MenuBarHeight = 21;
// The window is never shown smaller than its own size: below that its
// texts (11 px at the smallest) stop being legible, and the page reflows.
const SmallestScale = 1;

// It is put together first, off the page; begin() gives it a core with the
// drill's start state and puts it into the page unseen, so that the browser
// lays it out while the pictures are still decoding; show() paints it and
// shows it.
class Program {
  // `quit()` ends the program (the menu's "Выход").
  constructor(root, quit) {
    this.root = root;
    this.quit = quit;
    this.core = null;
    this.shown = false;
    this.dialogOpen = false;
    this.form = mainForm;
    this.scale = 1;
    this.node = el("div", { class: "window main", id: this.form.name });
    this.menu = new MenuBar(this.form, (name) => this.menuCommand(name), () => this.giveFocusBack());
    this.view = buildWindow(this.form, this.form.name);
    const range = el("main", { class: "range", "aria-label": this.form.title });
    this.view.client.setAttribute("role", "group");
    this.view.client.setAttribute("aria-label", this.form.clientName);
    this.view.client.setAttribute("aria-description", this.form.description);
    // Focused only by a command whose button disables itself (Fire); its ring shows where the focus went.
    this.view.client.tabIndex = -1;
    // The window's title, as the page's heading for screen readers.
    range.append(el("h1", { class: "reader" }, this.form.title), this.view.client, ...this.view.texts);
    // The result's labels are read where the window's controls end (#result);
    // each command's result is said through a live region named by them, so
    // that a reader on the region hears the result, not only its role.
    this.lines = this.view.result;
    this.result = el("div", {
      class: "reader", role: "status", "aria-live": "polite", "aria-atomic": "true", "aria-labelledby": this.lines.id,
    });
    range.append(this.result);
    this.lastSaid = "";
    // The landmark takes no name of its own: the menu bar in it has one.
    // It is drawn above the range but comes after it in the page: a screen
    // reader's browse mode that reaches a menu bar going down never leaves
    // it, so from the top of the page it would never reach the window.
    const nav = el("nav");
    nav.append(this.menu.node);
    this.node.append(range, nav);
    this.dialogs = new Map();
    this.narrow = new NarrowLayout(this.form, this.view, range);

    // Keyboard order of the main window; Fire is skipped while disabled.
    this.order = this.form.tabOrder.map((name) => this.view.controls.get(name));
    this.fields = this.form.elements.filter((e) => Kinds[e.kind].input).map((e) => e.name);
    this.lastControl = null;
    this.node.addEventListener("focusin", (event) => {
      if (this.order.includes(event.target)) this.lastControl = event.target;
    });
    for (const e of this.form.elements) {
      if (e.command in DrillCommands) {
        this.view.controls.get(e.name).addEventListener("click", () => this.run(e));
      }
    }
  }

  // The largest size that fits the view, proportions kept, centred on
  // whole device pixels; the canvases follow at that size.
  // Where that would be smaller than the window's own size, the narrow
  // layout: the range scaled to the view's width, the controls below it.
  fit() {
    const view = viewSize();
    const width = this.form.clientWidth;
    const height = this.form.clientHeight + MenuBarHeight;
    const scale = Math.min(view.width / width, view.height / height);
    const narrow = scale < SmallestScale;
    document.documentElement.classList.toggle("narrow", narrow);
    this.narrow.apply(narrow);
    if (narrow) {
      // (Measured again: the narrow layout's scroll bar takes its room.)
      this.scale = Math.min(1, viewSize().width / width);
      this.node.style.transform = "";
      this.node.style.left = "";
      this.node.style.top = "";
      this.narrow.scaleRange(this.scale);
      this.view.scaleTo(this.scale);
      return;
    }
    const ratio = window.devicePixelRatio || 1;
    const snap = (v) => Math.round(v * ratio) / ratio;
    this.scale = scale;
    this.node.style.transform = `scale(${scale})`;
    this.node.style.left = `${snap((view.width - width * scale) / 2)}px`;
    this.node.style.top = `${snap((view.height - height * scale) / 2)}px`;
    this.view.scaleTo(scale);
  }

  begin(core) {
    this.core = core;
    core.reset();
    this.indexOf = new Map(core.names.map((name, i) => [name, i]));
    this.node.style.visibility = "hidden";
    this.root.replaceChildren(this.node);
    this.showScene();
  }

  show() {
    this.shown = true;
    this.node.style.visibility = "";
    this.repaint();
    // The page opens at its top, the range in view, whatever layout it has.
    enter(this.view.controls.get(this.fields[0]), { preventScroll: true });
  }

  // Everything of this run that outlives its nodes: the canvases' backing
  // stores (the window's and every dialog's).
  release() {
    this.shown = false;
    this.core = null;
    this.view.release();
    for (const dialog of this.dialogs.values()) dialog.view.release();
    this.dialogs.clear();
  }

  // The dialogs are made once, just after the first frame (or when the menu
  // asks for one sooner), and live as long as the program; their
  // declarations have been read by then (laterData).
  dialog(name) {
    if (!this.dialogs.has(name)) {
      loadAllFonts();
      const dialog = new Dialog(forms.get(name), () => this.scale);
      this.node.append(dialog.node);
      this.dialogs.set(name, dialog);
    }
    return this.dialogs.get(name);
  }

  makeDialogs() {
    for (const item of this.form.menu) if (item.command === "Open") this.dialog(item.opens);
  }

  // Back from the menu or a dialog: the control that last had the focus
  // takes it again; if none had it, the window's activation gives it to the first field.
  giveFocusBack() {
    const back = this.lastControl;
    if (back && !back.disabled && !back.hidden) {
      // A field gets its selection back before the focus, so that it is
      // heard with it.
      if (back.tagName === "INPUT") back.setSelectionRange(back.selectionStart, back.selectionEnd, back.selectionDirection);
      back.focus();
    } else {
      enter(this.view.controls.get(this.fields[0]));
    }
  }

  async menuCommand(name) {
    const item = this.form.menu.find((m) => m.name === name);
    if (item.command === "Quit") {
      this.quit();
      return;
    }
    if (item.command !== "Open") return;
    // The dialogs' declarations stand after the script in the page.
    await laterData();
    if (!this.shown) return;
    const dialog = this.dialog(item.opens);
    // While a dialog is open the main window takes no input. The last
    // result is not said again when the window comes back from under it.
    this.dialogOpen = true;
    this.result.textContent = "";
    await dialog.show();
    this.dialogOpen = false;
    if (this.shown) this.giveFocusBack();
  }

  // The main window's keys: its own Tab order, no default button, the menu on Alt or F10.
  key(event) {
    // Alt counts as the menu's key only when it is let go with no other key between.
    this.altAlone = event.key === "Alt" && !event.repeat;
    if (this.dialogOpen) return;
    const inMenu = this.menu.contains(event.target);
    if (event.key === "F10" && !inMenu) {
      event.preventDefault();
      this.toMenu();
    } else if (event.key === "Tab" && !inMenu) {
      event.preventDefault();
      cycleFocus(this.order, event.shiftKey);
    } else if (event.key === "Enter" && event.target.tagName === "BUTTON" && !inMenu) {
      // Enter alone presses the focused button, once per press, as the
      // desktop program does; a field has no default button to press.
      event.preventDefault();
      if (plainEnter(event)) event.target.click();
    }
  }

  // Alt alone opens the menu as F10 does, and leaves it again.
  keyUp(event) {
    if (event.key !== "Alt" || !this.altAlone) return;
    this.altAlone = false;
    if (this.dialogOpen) return;
    event.preventDefault();
    if (this.menu.contains(document.activeElement)) {
      this.menu.close();
      this.giveFocusBack();
    } else {
      this.toMenu();
    }
  }

  // The control the focus leaves for the menu takes it back afterwards.
  toMenu() {
    if (this.order.includes(document.activeElement)) this.lastControl = document.activeElement;
    this.menu.focus();
  }

  // The window becomes active again with nobody holding the focus: the first field takes it.
  activated() {
    if (!this.dialogOpen && (document.activeElement === document.body || document.activeElement === null)) {
      enter(this.view.controls.get(this.fields[0]));
    }
  }

  // A drill command from the button declared for it.
  run(button) {
    const control = this.view.controls.get(button.name);
    if (control.disabled) return;  // a disabled button delivers no clicks
    const hadFocus = document.activeElement === control;
    // Fire disables itself: the range takes the focus first, as on the
    // desktop, so that no control keeps it until the next Tab, and the
    // screen reader hears where the focus went.
    if (hadFocus) this.view.client.focus({ preventScroll: true });
    const core = this.core;
    for (const name of this.fields) core.setText(this.indexOf.get(name), this.view.controls.get(name).value);
    core[DrillCommands[button.command]]();
    this.showScene();
    // What the command did, where its result is not painted: "%1" is the
    // value the drill read from the field the declaration names.
    if (button.announcement) {
      const from = button.announcementFrom && this.view.controls.get(button.announcementFrom);
      this.say(button.announcement.replace("%1", from ? core.readIntegerField(from.value) : ""));
    }
    if (button.command === "Fire") timings.lastFire = performance.now();
    if (hadFocus && !control.disabled) control.focus();
    else if (hadFocus) this.lastControl = null;
  }

  // The one way from the drill to the screen: after a command, read the
  // scene into the page and paint once.
  showScene() {
    const core = this.core;
    for (const [name, index] of this.indexOf) {
      const e = core.element(index);
      const painted = this.view.painted.get(name);
      if (painted) {
        painted.visible = e.visible;
        painted.box.left = e.left;
        painted.box.top = e.top;
        if (Kinds[painted.kind].captionFromScene) this.view.setText(name, core.text(index));
        const reader = this.view.readers.get(name);
        if (reader) {
          reader.hidden = !e.visible;
          this.view.placeReader(name);
        }
        continue;
      }
      const control = this.view.controls.get(name);
      if (!control) continue;
      place(control, e.left, e.top);
      control.hidden = !e.visible;
      if (control.tagName === "BUTTON") control.disabled = !e.enabled;
    }
    this.announce();
    this.narrow.showResult();
    // Unseen, the window is only measured: show() paints it.
    if (this.shown) this.repaint();
    else this.view.measure();
  }

  // The painted result is said once per shot through the live region.
  announce() {
    const labels = this.form.resultLabels.map((name) => this.view.painted.get(name))
      .filter((label) => label.visible && label.text !== "");
    const said = labels.map((label) => label.text).join(" ");
    if (said === "") {
      this.lines.replaceChildren();
      this.result.textContent = "";
      return;
    }
    if (this.result.textContent.trim() === said) return;  // the scene was read anew, nothing was shot
    // A line for each label over its painted place; the spaces are for the
    // region's name, which joins them.
    this.lines.replaceChildren(...labels.flatMap((label, i) => {
      const line = el("p", {}, label.text);
      line.style.font = cssFont(label.font);
      placeReader(line, label);
      return i === 0 ? [line] : [" ", line];
    }));
    this.say(said);
  }

  // Into the live region, heard once.
  say(text) {
    let said = text;
    // A screen reader drops a live text equal to the one it last spoke (Orca
    // does), so a result equal to the last one differs by a trailing no-break
    // space, which is not spoken.
    if (said === this.lastSaid) said += "\u00a0";
    this.lastSaid = said;
    this.result.textContent = said;
  }

  // The view changed size, or the screen its density: fitted and painted anew.
  refit() {
    this.fit();
    for (const dialog of this.dialogs.values()) dialog.fit();
    this.repaint();
  }

  repaint() {
    this.view.repaint(pictures.bitmaps);
    for (const dialog of this.dialogs.values()) if (dialog.node.open) dialog.view.repaint(pictures.bitmaps);
  }
}
