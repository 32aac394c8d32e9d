// Reads the 8-bit, non-interlaced PNG files that Chromium and Qt write, into
// RGBA pixels, so the tests can probe a screenshot.
import { inflateSync } from "node:zlib";

export function decodePng(buffer) {
  let at = 8;
  let width = 0, height = 0, colourType = 0;
  const data = [];
  let palette = null;
  while (at < buffer.length) {
    const length = buffer.readUInt32BE(at);
    const type = buffer.toString("latin1", at + 4, at + 8);
    const body = buffer.subarray(at + 8, at + 8 + length);
    if (type === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0) throw new Error("only 8-bit, non-interlaced PNG");
      colourType = body[9];
    } else if (type === "PLTE") {
      palette = body;
    } else if (type === "IDAT") {
      data.push(body);
    }
    at += 12 + length;
  }
  const channels = { 0: 1, 2: 3, 3: 1, 4: 2, 6: 4 }[colourType];
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const line = new Uint8Array(stride);
  const previous = new Uint8Array(stride);
  const rgba = new Uint8Array(width * height * 4);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const row = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? line[i - channels] : 0;
      const b = previous[i];
      const c = i >= channels ? previous[i - channels] : 0;
      let value = row[i];
      if (filter === 1) value += a;
      else if (filter === 2) value += b;
      else if (filter === 3) value += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        value += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = value & 0xff;
    }
    for (let x = 0; x < width; ++x) {
      const o = (y * width + x) * 4, s = x * channels;
      if (colourType === 2 || colourType === 6) {
        rgba[o] = line[s]; rgba[o + 1] = line[s + 1]; rgba[o + 2] = line[s + 2];
        rgba[o + 3] = colourType === 6 ? line[s + 3] : 255;
      } else if (colourType === 3) {
        const p = line[s] * 3;
        rgba[o] = palette[p]; rgba[o + 1] = palette[p + 1]; rgba[o + 2] = palette[p + 2]; rgba[o + 3] = 255;
      } else {
        rgba[o] = rgba[o + 1] = rgba[o + 2] = line[s];
        rgba[o + 3] = colourType === 4 ? line[s + 1] : 255;
      }
    }
    previous.set(line);
  }
  return new Image(width, height, rgba);
}

export class Image {
  constructor(width, height, rgba) {
    this.width = width;
    this.height = height;
    this.rgba = rgba;
  }
  pixel(x, y) {
    const o = (y * this.width + x) * 4;
    return [this.rgba[o], this.rgba[o + 1], this.rgba[o + 2]];
  }
  // How many pixels of the box are pure-ish red (the message colour).
  redIn(left, top, right, bottom) {
    let count = 0;
    for (let y = Math.max(0, top); y < Math.min(this.height, bottom); ++y) {
      for (let x = Math.max(0, left); x < Math.min(this.width, right); ++x) {
        const [r, g, b] = this.pixel(x, y);
        if (r > 200 && g < 60 && b < 60) ++count;
      }
    }
    return count;
  }
}
