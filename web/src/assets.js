// What the page carries inline: the window declarations, the core's bytes,
// the fonts and the pictures. First in the script, so that every other part
// may read `data` and `forms`. Pictures are decoded, and fonts added, only
// when a window first needs them.
"use strict";

// Ahead of the script, only what the first frame needs: the main window's
// declaration, its shown pictures and faces, and the core.
const data = JSON.parse(document.getElementById("zalpomer-data").textContent);
const forms = new Map(data.windows.map((w) => [w.name, w]));
// The windows are declared in the order the program makes them: the main window first.
const mainForm = data.windows[0];

// The rest stands after the script, so that the script starts before the
// parser has read it: the dialogs' declarations and faces, and one element
// per picture. Read once, when the page has been parsed.
let later = null;
let laterFonts = [];
function laterData() {
  if (later === null) {
    later = new Promise((resolve) => {
      const read = () => {
        const rest = JSON.parse(document.getElementById("zalpomer-later").textContent);
        for (const form of rest.windows) forms.set(form.name, form);
        laterFonts = rest.fonts;
        const stored = {};
        for (const node of document.querySelectorAll("script.zalpomer-picture")) {
          stored[node.dataset.name] = JSON.parse(node.textContent);
        }
        resolve(stored);
      };
      if (document.readyState === "loading") document.addEventListener("DOMContentLoaded", read, { once: true });
      else read();
    });
  }
  return later;
}

function bytesOf(base64) {
  if (Uint8Array.fromBase64) return Uint8Array.fromBase64(base64);
  const text = atob(base64);
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
  return bytes;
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

// The pictures, decoded once, when first needed, and kept until release().
// A picture the browser cannot decode leaves its box empty; the drill goes on.
class PictureStore {
  constructor() {
    this.bitmaps = new Map();  // name -> ImageBitmap, what the canvases paint
    this.decoding = new Map();
    // Called with nothing after each picture that arrives.
    this.onDecoded = () => {};
  }

  // A picture of the first frame starts decoding at once, before the caller
  // goes on; the others once the page has been parsed.
  decode(name) {
    if (!this.decoding.has(name)) {
      const start = (stored) => bitmapOf(bytesOf(stored[name]));
      const bitmap = name in data.pictures
        ? new Promise((resolve) => resolve(start(data.pictures)))
        : laterData().then(start);
      const run = this.decoding;
      run.set(name, bitmap.then((decoded) => {
        // Decoded for a run that has ended since.
        if (run !== this.decoding || !run.has(name)) {
          decoded.close();
          return;
        }
        this.bitmaps.set(name, decoded);
        this.onDecoded();
      }, () => {}));
    }
    return this.decoding.get(name);
  }

  // "Выход" gives the decoded pictures back; the next run decodes them anew.
  release() {
    for (const bitmap of this.bitmaps.values()) bitmap.close();
    this.bitmaps.clear();
    this.decoding = new Map();
  }
}

// The main window's pictures shown at start.
function firstFramePictures() {
  return mainForm.elements
    .filter((e) => e.picture && !e.flags.includes("Hidden")).map((e) => e.picture);
}

// Every picture of the main window, the hidden ones included.
function mainWindowPictures() {
  return mainForm.elements.filter((e) => e.picture).map((e) => e.picture);
}

// The faces of the main window are loaded for the first frame; the others
// (the dialogs') just after it, or when a dialog is made sooner.
function mainWindowFaces() {
  return new Set([mainForm.font, ...mainForm.elements.map((e) => e.font)].map((f) => Faces[f.face].family));
}
const fontsAdded = new Set();
function loadFonts(wanted) {
  const loads = [];
  for (const font of [...data.fonts, ...laterFonts]) {
    if (fontsAdded.has(font) || !wanted(font.family)) continue;
    fontsAdded.add(font);
    const face = new FontFace(font.family, bytesOf(font.data).buffer, { weight: font.weight });
    document.fonts.add(face);
    // A face the browser refuses gives way to the browser's own of its kind.
    loads.push(face.load().catch(() => document.fonts.delete(face)));
  }
  return Promise.all(loads);
}
// Every face the page carries: those after the script once it has been read.
function loadAllFonts() {
  loadFonts(() => true);
}

const pictures = new PictureStore();
