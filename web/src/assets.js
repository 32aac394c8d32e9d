// What the page carries inline: the window declarations, the core's bytes,
// the fonts and the pictures. First in the script, so that every other part
// may read `data` and `forms`. Pictures are decoded, and fonts added, only
// when a window first needs them.
"use strict";

const data = JSON.parse(document.getElementById("zalpomer-data").textContent);
const forms = new Map(data.windows.map((w) => [w.name, w]));
// The windows are declared in the order the program makes them: the main window first.
const mainForm = data.windows[0];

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
    this.later = null;
    // Called with nothing after each picture that arrives.
    this.onDecoded = () => {};
  }

  // The pictures not in the first frame stand after the script in the page.
  laterPictures() {
    if (this.later === null) {
      this.later = new Promise((resolve) => {
        const read = () => resolve(JSON.parse(document.getElementById("zalpomer-later").textContent).pictures);
        if (document.readyState === "loading") document.addEventListener("DOMContentLoaded", read, { once: true });
        else read();
      });
    }
    return this.later;
  }

  decode(name) {
    if (!this.decoding.has(name)) {
      const stored = name in data.pictures ? Promise.resolve(data.pictures) : this.laterPictures();
      const run = this.decoding;
      run.set(name, stored.then((all) => bitmapOf(bytesOf(all[name]))).then((bitmap) => {
        // Decoded for a run that has ended since.
        if (run !== this.decoding || !run.has(name)) {
          bitmap.close();
          return;
        }
        this.bitmaps.set(name, bitmap);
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

const pictures = new PictureStore();
