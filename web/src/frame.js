// What every window of the page shares: the view it is fitted into, and the
// keyboard focus moved round a window as the desktop moves it.
"use strict";

// The layout viewport: an on-screen keyboard over it changes nothing.
function viewSize() {
  return { width: document.documentElement.clientWidth, height: document.documentElement.clientHeight };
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

// Entering a field from the keyboard selects its whole text. Selected
// before it takes the focus, so that a screen reader hears the field with
// its text selected once, and no change of selection after it.
function enter(control, options) {
  if (control.tagName === "INPUT") control.setSelectionRange(0, control.value.length);
  control.focus(options);
  if (control.tagName === "INPUT") control.select();
}

// Enter alone presses a button, once per press, as on the desktop.
function plainEnter(event) {
  return event.key === "Enter" && !event.repeat && !event.altKey && !event.ctrlKey && !event.metaKey && !event.shiftKey;
}
