// The main window's menu bar, built from the window's declared menu: its
// entries at the top, at most one drop-down under them, the keys a desktop
// menu bar takes. What an entry does is the program's: the bar only says
// which entry was chosen, and when the keyboard leaves it.
"use strict";

class MenuBar {
  // `choose(name)` runs a chosen entry; `leave()` gives the focus back to the window.
  constructor(form, choose, leave) {
    this.choose = choose;
    this.leave = leave;
    this.dropdown = null;
    this.items = [];
    // Named as screen readers call the desktop program's menu bar.
    this.node = el("ul", { class: "menubar", role: "menubar", "aria-label": form.menuAccessibleName });
    for (const item of form.menu.filter((m) => m.parent === "")) {
      const li = el("li", { role: "none" });
      const button = this.entry(item);
      li.append(button);
      const entries = form.menu.filter((m) => m.parent === item.name);
      if (entries.length > 0) {
        button.setAttribute("aria-haspopup", "menu");
        button.setAttribute("aria-expanded", "false");
        const list = el("ul", { role: "menu", class: "dropdown", "aria-label": item.caption, id: `${item.name}-menu` });
        list.hidden = true;
        for (const entry of entries) {
          const li2 = el("li", { role: "none" });
          const b = this.entry(entry);
          b.addEventListener("click", () => this.chosen(entry.name));
          li2.append(b);
          list.append(li2);
        }
        li.append(list);
        button.addEventListener("click", () => (list.hidden ? this.open(false) : this.close()));
        this.dropdown = { button, list };
      } else {
        button.addEventListener("click", () => this.chosen(item.name));
      }
      this.items.push(button);
      this.node.append(li);
    }
    this.node.addEventListener("keydown", (event) => this.key(event));
  }

  entry(item) {
    const button = el("button", { type: "button", role: "menuitem", tabindex: "-1", id: item.name }, item.caption);
    if (item.description) button.setAttribute("aria-description", item.description);
    return button;
  }

  contains(node) {
    return this.node.contains(node);
  }

  // The bar takes the keyboard at its first entry (F10).
  focus() {
    this.items[0].focus();
  }

  chosen(name) {
    this.close();
    this.choose(name);
  }

  open(fromKeyboard) {
    const { button, list } = this.dropdown;
    list.hidden = false;
    button.setAttribute("aria-expanded", "true");
    if (fromKeyboard) list.querySelector("button").focus(); else button.focus();
  }

  close() {
    if (!this.dropdown) return;
    this.dropdown.list.hidden = true;
    this.dropdown.button.setAttribute("aria-expanded", "false");
  }

  key(event) {
    const items = this.items;
    const inDropdown = this.dropdown && this.dropdown.list.contains(event.target);
    const entries = this.dropdown ? [...this.dropdown.list.querySelectorAll("button")] : [];
    const opener = this.dropdown ? this.dropdown.button : null;
    const step = (list, from, by) => list[(list.indexOf(from) + by + list.length) % list.length].focus();
    switch (event.key) {
      case "ArrowRight":
      case "ArrowLeft":
        this.close();
        step(items, inDropdown ? opener : event.target, event.key === "ArrowRight" ? 1 : -1);
        break;
      case "ArrowDown":
        if (inDropdown) step(entries, event.target, 1);
        else if (event.target === opener) this.open(true);
        break;
      case "ArrowUp":
        if (inDropdown) step(entries, event.target, -1);
        break;
      case "Enter":
      case " ":
        event.preventDefault();
        if (event.target === opener) this.open(true);
        else event.target.click();
        return;
      case "Escape":
      case "F10":
      case "Tab":
        this.close();
        this.leave();
        break;
      default:
        return;
    }
    event.preventDefault();
  }
}
