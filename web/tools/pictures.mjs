// The pictures as the page embeds them. A picture much larger than its box
// is scaled down by the JPEG decoder itself (DCT scaling, as the desktop
// program decodes), to the smallest M/8 of its size that still covers its
// largest box at two device pixels per CSS pixel, and stored again as a
// baseline JPEG: fewer bytes in the page and fewer pixels to decode before
// the first frame. Every other picture is copied as it is.
//   node pictures.mjs <windows.json> <assets-dir> <out-dir>
import { execFileSync } from "node:child_process";
import { copyFileSync, existsSync, mkdirSync, readFileSync, statSync } from "node:fs";
import { join } from "node:path";

const CoveredScale = 2;

// Width and height from a JPEG's start-of-frame segment.
export function jpegSize(bytes) {
  let at = 2;
  while (at + 9 < bytes.length) {
    if (bytes[at] !== 0xff) throw new Error("not a JPEG segment");
    const marker = bytes[at + 1];
    const length = bytes.readUInt16BE(at + 2);
    const startOfFrame = marker >= 0xc0 && marker <= 0xcf && marker !== 0xc4 && marker !== 0xc8 && marker !== 0xcc;
    if (startOfFrame) return { width: bytes.readUInt16BE(at + 7), height: bytes.readUInt16BE(at + 5) };
    at += 2 + length;
  }
  throw new Error("JPEG without a frame");
}

// The eighths of the stored size the page keeps: the fewest that cover the box.
export function eighths(size, box) {
  for (let m = 1; m < 8; ++m) {
    const w = Math.ceil((size.width * m) / 8), h = Math.ceil((size.height * m) / 8);
    if (w >= CoveredScale * box.width && h >= CoveredScale * box.height) return m;
  }
  return 8;
}

function main([formsFile, assetsDir, outDir]) {
  if (!outDir) {
    console.error("usage: pictures.mjs <windows.json> <assets-dir> <out-dir>");
    process.exit(2);
  }
  const forms = JSON.parse(readFileSync(formsFile, "utf8"));
  const boxes = new Map();
  for (const window of forms.windows) {
    for (const e of window.elements) {
      if (!e.picture) continue;
      const [, , width, height] = e.box;
      const known = boxes.get(e.picture) || { width: 0, height: 0 };
      boxes.set(e.picture, { width: Math.max(known.width, width), height: Math.max(known.height, height) });
    }
  }
  mkdirSync(outDir, { recursive: true });
  for (const [name, box] of boxes) {
    const source = join(assetsDir, `${name}.jpg`);
    const target = join(outDir, `${name}.jpg`);
    if (!existsSync(source)) throw new Error(`picture ${name} has no file ${source}`);
    if (existsSync(target) && statSync(target).mtimeMs >= Math.max(statSync(source).mtimeMs, statSync(formsFile).mtimeMs)) continue;
    const size = jpegSize(readFileSync(source));
    const m = eighths(size, box);
    if (m === 8) {
      copyFileSync(source, target);
      continue;
    }
    const pixels = execFileSync("djpeg", ["-scale", `${m}/8`, "-ppm", source], { maxBuffer: 64 << 20 });
    execFileSync("cjpeg", ["-quality", "92", "-optimize", "-sample", "1x1", "-outfile", target], { input: pixels });
    const scaled = jpegSize(readFileSync(target));
    console.log(`${name}: ${size.width}x${size.height} -> ${scaled.width}x${scaled.height} for a ${box.width}x${box.height} box`);
  }
}

if (import.meta.url === `file://${process.argv[1]}`) main(process.argv.slice(2));
