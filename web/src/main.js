// The program: start-up, the main window with its menu, the four dialogs and
// "Выход". The drill itself runs in the WebAssembly core; the windows come
// from their declarations; this file only connects them.
"use strict";

const MainWindow = "Form1";
// The drill's commands by the button that gives them.
const Commands = { BitBtn1: "setTarget", Button2: "loadGun", Button1: "fire" };
// Keyboard order of the main window; Fire is skipped while disabled.
const TabOrder = ["Edit1", "Edit2", "Edit3", "Button1", "BitBtn1", "Button2"];
const Fields = ["Edit1", "Edit2", "Edit3"];
// What the shot's result is made of, for the live region.
const ResultLabels = ["Label4", "Label5", "Label7"];
// The dialog each menu entry shows.
const MenuDialogs = { N3: "AboutBox1", N4: "OKBottomDlg", N6: "OKBottomDlg2", N5: "OKBottomDlg1" };
const ExitEntry = "N2";
// The menu bar's height with its bottom line, as page.css draws it.
const MenuBarHeight = 21;
// How much of a dialog's title bar stays in the view however it is dragged.
const TitleBarGrip = 48;
const TitleBarHeight = 28;
const RestartCaption = "Запустить снова";

const data = JSON.parse(document.getElementById("zalpomer-data").textContent);
const forms = new Map(data.windows.map((w) => [w.name, w]));
const timings = {};

function bytesOf(base64) {
  if (Uint8Array.fromBase64) return Uint8Array.fromBase64(base64);
  const text = atob(base64);
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
  return bytes;
}

// The pictures not in the first frame stand after the script in the page.
let later = null;
function laterPictures() {
  if (later === null) {
    later = new Promise((resolve) => {
      const read = () => resolve(JSON.parse(document.getElementById("zalpomer-later").textContent).pictures);
      if (document.readyState === "loading") document.addEventListener("DOMContentLoaded", read, { once: true });
      else read();
    });
  }
  return later;
}

// A JPEG's bytes to a bitmap, off the main thread. An image decoder takes
// the bytes as they are; a blob would make a round trip through the browser.
async function bitmapOf(bytes) {
  if (typeof ImageDecoder === "undefined") return createImageBitmap(new Blob([bytes], { type: "image/jpeg" }));
  const { image } = await new ImageDecoder({ data: bytes, type: "image/jpeg" }).decode();
  try {
    return await createImageBitmap(image);
  } finally {
    image.close();
  }
}

// Decoded once, when first needed, and kept for the whole page. A picture
// the browser cannot decode leaves its box empty; the drill goes on.
const pictures = new Map();
let decoding = new Map();
function decode(name) {
  if (!decoding.has(name)) {
    const stored = name in data.pictures ? Promise.resolve(data.pictures) : laterPictures();
    const run = decoding;
    decoding.set(name, stored.then((all) => bitmapOf(bytesOf(all[name]))).then((bitmap) => {
      // Decoded for a run that has ended since.
      if (run !== decoding || !decoding.has(name)) {
        bitmap.close();
        return;
      }
      pictures.set(name, bitmap);
      if (program && program.shown) program.repaint();
    }, () => {}));
  }
  return decoding.get(name);
}

// "Выход" gives the decoded pictures back; the next run decodes them anew.
function releasePictures() {
  for (const bitmap of pictures.values()) bitmap.close();
  pictures.clear();
  decoding = new Map();
}
function firstFramePictures() {
  return forms.get(MainWindow).elements
    .filter((e) => e.kind === "Picture" && e.picture && !e.flags.includes("Hidden")).map((e) => e.picture);
}

// The faces of the main window are loaded for the first frame; the others
// (the dialogs') just after it, or when a dialog is made sooner.
function mainWindowFaces() {
  const main = forms.get(MainWindow);
  return new Set([main.font, ...main.elements.map((e) => e.font)].map((f) => Faces[f.face].family));
}
const fontsAdded = new Set();
function loadFonts(wanted) {
  const loads = [];
  data.fonts.forEach((font, i) => {
    if (fontsAdded.has(i) || !wanted(font.family)) return;
    fontsAdded.add(i);
    const face = new FontFace(font.family, bytesOf(font.data).buffer, { weight: font.weight });
    document.fonts.add(face);
    // A face the browser refuses gives way to the browser's own of its kind.
    loads.push(face.load().catch(() => document.fonts.delete(face)));
  });
  return Promise.all(loads);
}
function loadAllFonts() {
  loadFonts(() => true);
}

let core = null;
let program = null;
let coreModule = null;  // compiled once; each run has its own instance and memory

class Dialog {
  constructor(form) {
    this.placed = false;
    this.left = 0;
    this.top = 0;
    this.scale = 1;
    this.lastFocus = null;
    this.view = buildWindow(form, form.name);
    this.node = el("dialog", {
      class: "window dialog", "aria-labelledby": `${form.name}-title`, "aria-describedby": `${form.name}-about`,
    });
    const bar = el("div", { class: "titlebar" });
    bar.append(el("span", { id: `${form.name}-title`, class: "title" }, form.title));
    const closeBox = el("button", { type: "button", class: "close-box", tabindex: "-1", "aria-label": "Закрыть" }, "×");
    bar.append(closeBox);
    this.node.append(bar, this.view.client, el("div", { id: `${form.name}-about`, class: "reader" }, form.description));
    this.ok = [...this.view.controls.values()].find((c) => c.classList.contains("default"));

    this.ok.addEventListener("click", () => this.close());
    closeBox.addEventListener("click", () => this.close());
    // The title bar's close box takes no focus, as on the desktop.
    closeBox.addEventListener("mousedown", (event) => event.preventDefault());
    // No dialog has a cancel button: Escape does nothing.
    this.node.addEventListener("cancel", (event) => event.preventDefault());
    this.node.addEventListener("keydown", (event) => this.key(event));
    this.dragWith(bar, closeBox);
  }

  key(event) {
    if (event.key === "Escape") {
      event.preventDefault();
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
      if (down.button !== 0 || closeBox.contains(down.target)) return;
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
  // dialog that would not fit is shrunk until it does.
  fit() {
    if (!this.node.open) return;
    const view = viewSize();
    const width = this.node.offsetWidth;
    const height = this.node.offsetHeight;
    const scale = Math.min(viewScale(), view.width / width, view.height / height);
    if (scale !== this.scale) {
      this.scale = scale;
      this.node.style.transform = `scale(${scale})`;
      this.view.scaleTo(scale);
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
    for (const name of this.view.pictureNames()) decode(name);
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
    this.view.repaint(pictures);
    const focus = this.lastFocus && this.lastFocus.isConnected ? this.lastFocus : this.ok;
    focus.focus();
    // Settled by close() itself, so the main window takes the focus back
    // before anything else happens.
    return new Promise((resolve) => { this.closed = resolve; });
  }

  close() {
    const focused = document.activeElement;
    this.lastFocus = this.node.contains(focused) && focused.tagName !== "DIALOG" ? focused : null;
    this.node.close();
    if (this.closed) this.closed();
    this.closed = null;
  }
}

// Moves the focus to the next (or previous) enabled control, round the window.
function cycleFocus(order, backwards) {
  const usable = order.filter((c) => !c.disabled && !c.hidden);
  if (usable.length === 0) return;
  const at = usable.indexOf(document.activeElement);
  let next;
  if (at < 0) next = backwards ? usable.length - 1 : 0;
  else next = (at + (backwards ? usable.length - 1 : 1)) % usable.length;
  enter(usable[next]);
}

// Entering a field from the keyboard selects its whole text.
function enter(control) {
  control.focus();
  if (control.tagName === "INPUT") control.select();
}

// The main window. It is put together first, off the page; begin() gives it
// the drill's start state and puts it into the page unseen, so that the
// browser lays it out while the pictures are still decoding; show() paints
// it and shows it.
class Program {
  constructor(root) {
    this.root = root;
    this.shown = false;
    this.dialogOpen = false;
    this.form = forms.get(MainWindow);
    this.scale = 1;
    this.node = el("div", { class: "window main", id: MainWindow });
    this.menubar = this.buildMenu();
    this.view = buildWindow(this.form, MainWindow);
    const range = el("main", { class: "range", "aria-label": this.form.title });
    this.view.client.setAttribute("role", "group");
    this.view.client.setAttribute("aria-label", "Стрельбище");
    this.view.client.setAttribute("aria-description", this.form.description);
    // The window's title, as the page's heading for screen readers.
    range.append(el("h1", { class: "reader" }, this.form.title), this.view.client);
    this.result = el("div", { class: "reader", role: "status", "aria-live": "polite", "aria-atomic": "true" });
    this.lastSaid = "";
    range.append(this.result);
    const nav = el("nav", { "aria-label": "Главное меню" });
    nav.append(this.menubar);
    this.node.append(nav, range);
    this.dialogs = new Map();

    this.order = TabOrder.map((name) => this.view.controls.get(name));
    this.lastControl = null;
    this.node.addEventListener("focusin", (event) => {
      if (this.order.includes(event.target)) this.lastControl = event.target;
    });
    for (const [button, command] of Object.entries(Commands)) {
      this.view.controls.get(button).addEventListener("click", () => this.run(command, button));
    }
  }

  // The largest size that fits the view, proportions kept, centred on
  // whole device pixels; the canvases follow at that size.
  fit() {
    const view = viewSize();
    const width = this.form.clientWidth;
    const height = this.form.clientHeight + MenuBarHeight;
    const scale = Math.min(view.width / width, view.height / height);
    const ratio = window.devicePixelRatio || 1;
    const snap = (v) => Math.round(v * ratio) / ratio;
    this.scale = scale;
    this.node.style.transform = `scale(${scale})`;
    this.node.style.left = `${snap((view.width - width * scale) / 2)}px`;
    this.node.style.top = `${snap((view.height - height * scale) / 2)}px`;
    this.view.scaleTo(scale);
  }

  begin() {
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
    enter(this.view.controls.get("Edit1"));
  }

  // Everything of this run that outlives its nodes: the canvases' backing
  // stores (the window's and every dialog's).
  release() {
    this.shown = false;
    this.view.release();
    for (const dialog of this.dialogs.values()) dialog.view.release();
    this.dialogs.clear();
  }

  // The dialogs are made once, just after the first frame (or when the menu
  // asks for one sooner), and live as long as the program.
  dialog(name) {
    if (!this.dialogs.has(name)) {
      loadAllFonts();
      const dialog = new Dialog(forms.get(name));
      this.node.append(dialog.node);
      this.dialogs.set(name, dialog);
    }
    return this.dialogs.get(name);
  }

  makeDialogs() {
    for (const name of Object.values(MenuDialogs)) this.dialog(name);
  }

  buildMenu() {
    const bar = el("ul", { class: "menubar", role: "menubar", "aria-label": this.form.title });
    this.menuItems = [];
    for (const item of this.form.menu.filter((m) => m.parent === "")) {
      const li = el("li", { role: "none" });
      const button = el("button", { type: "button", role: "menuitem", tabindex: "-1", id: item.name }, item.caption);
      if (item.description) button.setAttribute("aria-description", item.description);
      li.append(button);
      const entries = this.form.menu.filter((m) => m.parent === item.name);
      if (entries.length > 0) {
        button.setAttribute("aria-haspopup", "menu");
        button.setAttribute("aria-expanded", "false");
        const list = el("ul", { role: "menu", class: "dropdown", "aria-label": item.caption, id: `${item.name}-menu` });
        list.hidden = true;
        for (const entry of entries) {
          const li2 = el("li", { role: "none" });
          const b = el("button", { type: "button", role: "menuitem", tabindex: "-1", id: entry.name }, entry.caption);
          if (entry.description) b.setAttribute("aria-description", entry.description);
          b.addEventListener("click", () => this.menuCommand(entry.name));
          li2.append(b);
          list.append(li2);
        }
        li.append(list);
        button.addEventListener("click", () => (list.hidden ? this.openMenu(button, list, false) : this.closeMenu()));
        this.dropdown = { button, list };
      } else {
        button.addEventListener("click", () => this.menuCommand(item.name));
      }
      this.menuItems.push(button);
      bar.append(li);
    }
    bar.addEventListener("keydown", (event) => this.menuKey(event));
    return bar;
  }

  openMenu(button, list, fromKeyboard) {
    list.hidden = false;
    button.setAttribute("aria-expanded", "true");
    const first = list.querySelector("button");
    if (fromKeyboard) first.focus(); else button.focus();
  }

  closeMenu() {
    if (!this.dropdown) return;
    this.dropdown.list.hidden = true;
    this.dropdown.button.setAttribute("aria-expanded", "false");
  }

  // Back from the menu or a dialog: the control that last had the focus
  // takes it again; if none had it, the window's activation gives it to Edit1.
  giveFocusBack() {
    const back = this.lastControl;
    if (back && !back.disabled && !back.hidden) back.focus();
    else enter(this.view.controls.get("Edit1"));
  }

  leaveMenu() {
    this.closeMenu();
    this.giveFocusBack();
  }

  menuKey(event) {
    const items = this.menuItems;
    const inDropdown = this.dropdown && this.dropdown.list.contains(event.target);
    const entries = this.dropdown ? [...this.dropdown.list.querySelectorAll("button")] : [];
    const step = (list, from, by) => list[(list.indexOf(from) + by + list.length) % list.length].focus();
    switch (event.key) {
      case "ArrowRight":
      case "ArrowLeft":
        this.closeMenu();
        step(items, inDropdown ? this.dropdown.button : event.target, event.key === "ArrowRight" ? 1 : -1);
        break;
      case "ArrowDown":
        if (inDropdown) step(entries, event.target, 1);
        else if (event.target === this.dropdown.button) this.openMenu(this.dropdown.button, this.dropdown.list, true);
        break;
      case "ArrowUp":
        if (inDropdown) step(entries, event.target, -1);
        break;
      case "Enter":
      case " ":
        event.preventDefault();
        if (event.target === this.dropdown.button) this.openMenu(this.dropdown.button, this.dropdown.list, true);
        else event.target.click();
        return;
      case "Escape":
      case "F10":
      case "Tab":
        this.leaveMenu();
        break;
      default:
        return;
    }
    event.preventDefault();
  }

  async menuCommand(name) {
    this.closeMenu();
    if (name === ExitEntry) {
      end();
      return;
    }
    const dialog = this.dialog(MenuDialogs[name]);
    // While a dialog is open the main window takes no input.
    this.dialogOpen = true;
    await dialog.show();
    this.dialogOpen = false;
    if (program === this) this.giveFocusBack();
  }

  // The main window's keys: its own Tab order, no default button, the menu on Alt or F10.
  key(event) {
    if (this.dialogOpen) return;
    const inMenu = this.menubar.contains(event.target);
    if (event.key === "F10" && !inMenu) {
      event.preventDefault();
      this.menuItems[0].focus();
    } else if (event.key === "Tab" && !inMenu) {
      event.preventDefault();
      cycleFocus(this.order, event.shiftKey);
    } else if (event.key === "Enter" && event.target.tagName === "BUTTON" && !inMenu) {
      // Enter alone presses the focused button, once per press, as the
      // desktop program does; a field has no default button to press.
      event.preventDefault();
      if (!event.repeat && !event.altKey && !event.ctrlKey && !event.metaKey && !event.shiftKey) event.target.click();
    }
  }

  // The window becomes active again with nobody holding the focus: Edit1 takes it.
  activated() {
    if (!this.dialogOpen && (document.activeElement === document.body || document.activeElement === null)) {
      enter(this.view.controls.get("Edit1"));
    }
  }

  run(command, button) {
    const control = this.view.controls.get(button);
    if (control.disabled) return;  // a disabled button delivers no clicks
    const hadFocus = document.activeElement === control;
    for (const name of Fields) core.setText(this.indexOf.get(name), this.view.controls.get(name).value);
    core[command]();
    this.showScene();
    if (command === "fire") timings.lastFire = performance.now();
    // Fire disabled itself under the focus: nobody keeps it until the next Tab.
    if (hadFocus && control.disabled) {
      control.blur();
      this.lastControl = null;
    }
  }

  // The one way from the drill to the screen: after a command, read the
  // scene into the page and paint once.
  showScene() {
    for (const [name, index] of this.indexOf) {
      const e = core.element(index);
      const painted = this.view.painted.get(name);
      if (painted) {
        painted.visible = e.visible;
        painted.box.left = e.left;
        painted.box.top = e.top;
        if (painted.kind === "Label") this.view.setText(name, core.text(index));
        const reader = this.view.readers.get(name);
        if (reader) reader.hidden = !e.visible;
        continue;
      }
      const control = this.view.controls.get(name);
      if (!control) continue;
      place(control, e.left, e.top);
      control.hidden = !e.visible;
      if (control.tagName === "BUTTON") control.disabled = !e.enabled;
    }
    this.announce();
    this.repaint();
  }

  // The painted result is said once per shot through the live region.
  announce() {
    let said = ResultLabels.map((name) => this.view.painted.get(name))
      .filter((label) => label.visible && label.text !== "").map((label) => label.text).join(" ");
    if (said === "") {
      this.result.textContent = "";
      return;
    }
    if (this.result.textContent.trim() === said) return;  // the scene was read anew, nothing was shot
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
    this.view.repaint(pictures);
    for (const dialog of this.dialogs.values()) if (dialog.node.open) dialog.view.repaint(pictures);
  }
}

// "Выход": a page cannot close itself, so the program ends into a quiet
// screen from which it starts again as new.
function end() {
  program.release();
  program = null;
  core = null;
  releasePictures();
  const screen = el("main", { class: "ended" });
  screen.append(el("h1", {}, forms.get(MainWindow).title));
  const again = el("button", { type: "button" }, RestartCaption);
  again.addEventListener("click", restart, { once: true });
  // Enter presses it in every browser, once per press, as any button.
  again.addEventListener("keydown", (event) => {
    if (event.key !== "Enter") return;
    event.preventDefault();
    if (!event.repeat && !event.altKey && !event.ctrlKey && !event.metaKey && !event.shiftKey) again.click();
  });
  screen.append(again);
  root.replaceChildren(screen);
  again.focus();
}

// A new run from a clean slate: a new instance of the core with its own
// memory, a new window, the pictures decoded again.
async function restart() {
  core = createCore(coreModule);
  const run = new Program(root);
  program = run;
  run.fit();
  run.begin();
  await Promise.all(firstFramePictures().map(decode));
  if (program !== run) return;
  run.show();
  afterStart(run);
}

const root = document.getElementById("app");

document.addEventListener("keydown", (event) => { if (program) program.key(event); });
window.addEventListener("focus", () => { if (program) program.activated(); });
document.addEventListener("pointerdown", (event) => {
  if (program && program.dropdown && !program.menubar.contains(event.target)) program.closeMenu();
});
// Zoom and moves between screens change the device pixel ratio: paint anew, sharp.
// (The query is kept: one that is collected tells nothing.)
let scaleQuery = null;
function watchScale() {
  scaleQuery = matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`);
  scaleQuery.addEventListener("change", () => {
    if (program) program.refit();
    watchScale();
  }, { once: true });
}
window.addEventListener("resize", () => { if (program) program.refit(); });

// The layout viewport: an on-screen keyboard over it changes nothing.
function viewSize() {
  return { width: document.documentElement.clientWidth, height: document.documentElement.clientHeight };
}
function viewScale() {
  return program ? program.scale : 1;
}

// When the drill cannot run, the window's place says why and what to try,
// as an alert a screen reader reads at once.
const CannotStart = {
  title: "Залпомер не может запуститься",
  noWasm: "Этот браузер не выполняет WebAssembly: он выключен в настройках или запрещён фильтром, а без него расчёт стрельбы не работает.",
  failed: "Браузер не смог запустить расчёт стрельбы (WebAssembly).",
  advice: "Откройте эту страницу в другом браузере (Firefox, Chromium) или разрешите в нём WebAssembly. Можно запустить и программу «Залпомер» для компьютера.",
};
function cannotStart(reason) {
  program = null;
  const box = el("div", { class: "cannot-start", role: "alert" });
  box.append(el("h1", {}, CannotStart.title), el("p", {}, reason), el("p", {}, CannotStart.advice));
  root.replaceChildren(box);
}

async function start() {
  if (typeof WebAssembly !== "object" || WebAssembly === null || typeof WebAssembly.compile !== "function") {
    cannotStart(CannotStart.noWasm);
    return;
  }
  try {
    await startProgram();
  } catch (error) {
    console.error("zalpomer:", error);
    cannotStart(CannotStart.failed);
  }
}

async function startProgram() {
  timings.script = performance.now();
  const firstFrame = firstFramePictures();
  const mark = (name) => (promise) => promise.then((value) => { timings[name] = performance.now(); return value; });
  // Decoding the pictures takes longest, off the main thread: it starts
  // first, and the window is put together while it runs.
  const firstPictures = mark("pictures")(Promise.all(firstFrame.map(decode)));
  const compiled = mark("compiled")(WebAssembly.compile(bytesOf(data.core)));
  const firstFaces = mainWindowFaces();
  const fonts = mark("fonts")(loadFonts((family) => firstFaces.has(family)));
  const ready = new Program(root);
  ready.fit();
  ready.view.prepare();
  const [module] = await Promise.all([compiled, fonts]);
  coreModule = module;
  core = createCore(module);
  program = ready;
  program.begin();
  await firstPictures;
  program.show();
  timings.firstRange = performance.now();
  watchScale();
  // The rest once the first frame is on the screen: the dialogs' faces, the
  // dialogs themselves (or sooner, if the menu asks for one) and the main
  // window's other pictures, long before the first shot needs them.
  afterStart(program);
}

function afterStart(run) {
  afterFirstFrame(() => {
    if (program !== run) return;
    loadAllFonts();
    for (const e of forms.get(MainWindow).elements) if (e.kind === "Picture" && e.picture) decode(e.picture);
    run.makeDialogs();
  });
}

// The frame after next has begun only when the next one was sent to the screen.
function afterFirstFrame(work) {
  requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(work, 0)));
}

// For the benchmarks and tests: when the range was first painted, and the core's memory.
globalThis.zalpomer = Object.freeze({
  timings,
  wasmMemoryBytes: () => (core ? core.memory.buffer.byteLength : 0),
  coreMemory: () => (core ? core.memory : null),
});

start();
