// How the painted kinds of element look: pictures, labels, markers and
// bevels, drawn by their window (or panel) in table order onto one canvas.
// Every rectangle is snapped to whole device pixels, so at any zoom and
// device pixel ratio markers stay crisp. At the window's own size a picture
// is stretched without smoothing, exactly over its box, as the desktop draws
// it; at any other scale it is resized once for the device pixels it covers
// with the browser's best filter, and that copy is drawn pixel for pixel.
"use strict";

// The embedded web fonts that stand in for the declared faces (web/fonts.tsv);
// which of them are drawn bold and which are serif is declared with the
// windows (data.drawing.faces).
const Faces = {
  SansSerif: { family: "Zalpomer Sans" },
  Impact: { family: "Zalpomer Impact" },
  Bookman: { family: "Zalpomer Bookman" },
};

// A marker: its black ring (#) and red inside (R); dots are not drawn.
const MarkerShape = [
  "...###...",
  "..#RRR#..",
  ".#RRRRR#.",
  "#RRRRRRR#",
  "#RRRRRRR#",
  "#RRRRRRR#",
  ".#RRRRR#.",
  "..#RRR#..",
  "...###...",
];

function dropSized(e) {
  if (e.sized && e.sized.bitmap) e.sized.bitmap.close();
  e.sized = null;
}

function cssFont(font) {
  const name = font.face in Faces ? font.face : "SansSerif";
  const rule = data.drawing.faces[name];
  const bold = font.bold || rule.standInBold;  // the embedded fonts are all stand-ins
  return `${bold ? "bold " : ""}${font.pixelHeight}px "${Faces[name].family}", ${rule.serif ? "serif" : "sans-serif"}`;
}

// Far outside the window is as good as the ends of the 32-bit range.
function drawable(coordinate) {
  const far = data.drawing.farCoordinate;
  return Math.max(-far, Math.min(far, coordinate));
}

const measureContext = document.createElement("canvas").getContext("2d");

function fontMetrics(font) {
  measureContext.font = cssFont(font);
  const m = measureContext.measureText(" ");
  const ascent = Math.round(m.fontBoundingBoxAscent);
  return { ascent, height: ascent + Math.round(m.fontBoundingBoxDescent) };
}

function textWidth(font, text) {
  measureContext.font = cssFont(font);
  return Math.round(measureContext.measureText(text).width);
}

// Lines of a wrapped label: words fill each line up to the box's width.
function wrapLines(font, text, width) {
  measureContext.font = cssFont(font);
  const lines = [];
  for (const paragraph of text.split("\n")) {
    let line = "";
    for (const word of paragraph.split(" ")) {
      const candidate = line === "" ? word : line + " " + word;
      if (line !== "" && measureContext.measureText(candidate).width > width) {
        lines.push(line);
        line = word;
      } else {
        line = candidate;
      }
    }
    lines.push(line);
  }
  return lines;
}

// A label takes the size of its text; a wrapped one keeps its width and
// grows to its lines (data.drawing.labels: an empty caption's stand-in and
// the fewest lines a label is high).
function fitLabel(label) {
  const rule = data.drawing.labels;
  const metrics = fontMetrics(label.font);
  if (label.wordWrap) {
    label.lines = wrapLines(label.font, label.text, label.box.width);
    label.box.height = Math.max(rule.minimumLines, label.lines.length) * metrics.height;
  } else {
    label.lines = [label.text];
    label.box.width = textWidth(label.font, label.text === "" ? rule.emptyMeasuredAs : label.text);
    label.box.height = rule.minimumLines * metrics.height;
  }
  label.ascent = metrics.ascent;
}

// When the platform asks for contrast (forced colours, more contrast), the
// painted texts follow the declared rule (data.drawing.contrast): the
// system's text colour on a backing of the system's window colour, or the
// rule's own pair where the system's is weaker than it asks for.
const contrastQueries = [matchMedia("(forced-colors: active)"), matchMedia("(prefers-contrast: more)")];
let contrastCache = null;
for (const query of contrastQueries) query.addEventListener("change", () => { contrastCache = null; });

function relativeLuminance([r, g, b]) {
  const linear = (c) => (c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4);
  return 0.2126 * linear(r / 255) + 0.7152 * linear(g / 255) + 0.0722 * linear(b / 255);
}

function contrastRatio(a, b) {
  const [la, lb] = [relativeLuminance(a), relativeLuminance(b)];
  return (Math.max(la, lb) + 0.05) / (Math.min(la, lb) + 0.05);
}

function contrastColours() {
  if (!contrastQueries.some((q) => q.matches)) return null;
  if (contrastCache) return contrastCache;
  const rule = data.drawing.contrast;
  const probe = document.createElement("span");
  probe.style.color = rule.text;
  probe.style.backgroundColor = rule.backing;
  document.body.append(probe);
  const style = getComputedStyle(probe);
  const channels = (css) => (css.match(/[\d.]+/g) || []).slice(0, 3).map(Number);
  const [text, backing] = [channels(style.color), channels(style.backgroundColor)];
  const pair = { text: style.color, backing: style.backgroundColor };
  probe.remove();
  const usable = text.length === 3 && backing.length === 3 && contrastRatio(text, backing) >= rule.textMinimum;
  contrastCache = usable ? pair : { text: rule.fallbackText, backing: rule.fallbackBacking };
  return contrastCache;
}

// One canvas holding the painted elements of a window or panel.
class Surface {
  constructor(canvas, width, height, background) {
    this.canvas = canvas;
    this.width = width;
    this.height = height;
    this.background = background;  // what opaque labels fill their box with
    this.fill = null;               // the surface's own fill, if any
    this.bevels = [];               // panel edges: [inset, raised]
    this.elements = [];
    this.scale = 0;
    this.viewScale = 1;             // the window's size on screen to its own size
    this.pictures = null;           // the decoded pictures last painted with
  }

  // A label is measured when it is next painted: the window can be put
  // together before its faces have loaded.
  add(element) {
    if (Kinds[element.kind].sizedByText) element.fitted = false;
    this.elements.push(element);
    return element;
  }

  setText(element, text) {
    if (element.text !== text) {
      element.text = text;
      element.fitted = false;
    }
  }

  // Device pixels per pixel of the window: the backing store follows the
  // window's fit to the view, zoom and the screen.
  followScale() {
    const scale = (window.devicePixelRatio || 1) * this.viewScale;
    if (scale !== this.scale) this.resize(scale);
  }

  resize(scale) {
    this.scale = scale;
    this.canvas.width = Math.round(this.width * scale);
    this.canvas.height = Math.round(this.height * scale);
  }

  // Gives the backing store and the resized pictures back at once, not when
  // they are collected.
  release() {
    this.canvas.width = 0;
    this.canvas.height = 0;
    this.scale = 0;
    this.pictures = null;
    for (const e of this.elements) dropSized(e);
  }

  // The canvas's backing store is made on its first drawing, which takes a
  // while: done ahead, while the pictures and faces are still loading.
  prepare() {
    this.followScale();
    this.canvas.getContext("2d", { alpha: this.fill === null }).clearRect(0, 0, 1, 1);
  }

  deviceRect(box) {
    const s = this.scale;
    const x0 = Math.round(drawable(box.left) * s);
    const y0 = Math.round(drawable(box.top) * s);
    const x1 = Math.round((drawable(box.left) + box.width) * s);
    const y1 = Math.round((drawable(box.top) + box.height) * s);
    return [x0, y0, x1 - x0, y1 - y0];
  }

  paint(pictures) {
    this.pictures = pictures;
    this.followScale();
    const ctx = this.canvas.getContext("2d", { alpha: this.fill === null });
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.imageSmoothingEnabled = false;
    ctx.clearRect(0, 0, this.canvas.width, this.canvas.height);
    if (this.fill !== null) {
      ctx.fillStyle = this.fill;
      ctx.fillRect(0, 0, this.canvas.width, this.canvas.height);
    }
    for (const [inset, raised] of this.bevels) this.paintEdge(ctx, inset, raised);
    for (const e of this.elements) {
      if (e.visible) this[Kinds[e.kind].paint](ctx, e, pictures);
    }
  }

  paintPicture(ctx, e, pictures) {
    const bitmap = e.picture ? pictures.get(e.picture) : null;
    if (!bitmap) return;  // not decoded yet, or an empty box
    const [x, y, w, h] = this.deviceRect(e.box);
    if (w <= 0 || h <= 0) return;
    if (this.scale === 1 || (w === bitmap.width && h === bitmap.height)) {
      dropSized(e);
      ctx.drawImage(bitmap, x, y, w, h);
      return;
    }
    const sized = this.sizedPicture(e, bitmap, w, h);
    if (sized) {
      ctx.drawImage(sized, x, y);
      return;
    }
    // Until the resized copy is made: resampled smoothly, not in blocks.
    ctx.imageSmoothingEnabled = true;
    ctx.imageSmoothingQuality = "high";
    ctx.drawImage(bitmap, x, y, w, h);
    ctx.imageSmoothingEnabled = false;
  }

  // The picture resized to w × h device pixels, or null while it is being
  // made (off the main thread); the surface paints itself again once it is.
  // One copy per element, for its present size only.
  sizedPicture(e, source, w, h) {
    const held = e.sized;
    if (held && held.source === source && held.width === w && held.height === h) return held.bitmap;
    dropSized(e);
    const entry = { source, width: w, height: h, bitmap: null };
    e.sized = entry;
    createImageBitmap(source, { resizeWidth: w, resizeHeight: h, resizeQuality: "high" }).then((bitmap) => {
      if (e.sized !== entry) {
        bitmap.close();
        return;
      }
      entry.bitmap = bitmap;
      if (this.scale !== 0 && this.pictures) this.paint(this.pictures);
    }, () => {});  // the smooth resampling stays
    return null;
  }

  // A red dot with a one-pixel black ring filling its box, unsmoothed as the
  // desktop draws it: pure red and pure black, no blended pixels. The shape
  // is that of a 9 × 9 circle, stretched to the box at device pixels.
  paintMarker(ctx, e) {
    const [x, y, w, h] = this.deviceRect(e.box);
    const size = MarkerShape.length;
    for (let row = 0; row < h; ++row) {
      const line = MarkerShape[Math.floor((row * size) / h)];
      let start = 0;
      for (let column = 1; column <= w; ++column) {
        const cell = line[Math.floor((start * size) / w)];
        if (column < w && line[Math.floor((column * size) / w)] === cell) continue;
        if (cell !== ".") {
          ctx.fillStyle = cell === "#" ? data.colours.WindowText : data.colours.Red;
          ctx.fillRect(x + start, y + row, column - start, 1);
        }
        start = column;
      }
    }
  }

  // An etched frame: a dark line with a light line below and right of it.
  paintBevel(ctx, e) {
    const [x, y, w, h] = this.deviceRect(e.box);
    const one = Math.max(1, Math.round(this.scale));
    const frame = (left, top, width, height, colour) => {
      ctx.fillStyle = colour;
      ctx.fillRect(left, top, width, one);
      ctx.fillRect(left, top + height - one, width, one);
      ctx.fillRect(left, top, one, height);
      ctx.fillRect(left + width - one, top, one, height);
    };
    frame(x, y, w - one, h - one, data.colours.ButtonShadow);
    frame(x + one, y + one, w - one, h - one, data.colours.ButtonHighlight);
  }

  paintEdge(ctx, inset, raised) {
    const one = Math.max(1, Math.round(this.scale));
    const o = inset * one;
    const w = this.canvas.width - 2 * o;
    const h = this.canvas.height - 2 * o;
    const { ButtonHighlight: light, ButtonShadow: dark } = data.colours;
    ctx.fillStyle = raised ? light : dark;
    ctx.fillRect(o, o, w, one);
    ctx.fillRect(o, o, one, h);
    ctx.fillStyle = raised ? dark : light;
    ctx.fillRect(o, o + h - one, w, one);
    ctx.fillRect(o + w - one, o, one, h);
  }

  // Measures the shown labels that changed since they were last measured.
  measure() {
    for (const e of this.elements) if (e.visible && e.fitted === false) this.fit(e);
  }

  fit(label) {
    fitLabel(label);
    label.fitted = true;
  }

  paintLabel(ctx, e) {
    if (!e.fitted) this.fit(e);
    const contrast = contrastColours();
    // With contrast asked for, a text is backed whatever it is painted on;
    // an empty caption draws nothing.
    const backing = contrast ? (e.text !== "" ? contrast.backing : null) : (e.transparent ? null : this.background);
    if (backing !== null) {
      const [x, y, w, h] = this.deviceRect(e.box);
      ctx.fillStyle = backing;
      ctx.fillRect(x, y, w, h);
    }
    const s = this.scale;
    ctx.save();
    ctx.setTransform(s, 0, 0, s, 0, 0);
    ctx.font = cssFont(e.font);
    ctx.fillStyle = contrast ? contrast.text : e.colour;
    ctx.textBaseline = "alphabetic";
    const line = fontMetrics(e.font).height;
    const left = drawable(e.box.left);
    let top = drawable(e.box.top);
    for (const text of e.lines) {
      const offset = e.centred ? Math.round((e.box.width - ctx.measureText(text).width) / 2) : 0;
      ctx.fillText(text, left + offset, top + e.ascent);
      top += line;
    }
    ctx.restore();
  }
}
