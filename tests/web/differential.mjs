// The two cores agree: the native drill and the page's WebAssembly build of
// the same sources give the same shot solution and field conversion on a large
// seeded random set. Emscripten carries long double as a 128-bit software
// float where x86 has 80-bit registers (and glibc's sinl uses the x87 fsin).
// For elevations within a turn either way every result must be identical.
// Far outside one turn the two reduce the huge angle differently, and with a
// huge speed as well a rounded result may move by one (the drill allows it);
// there each rounded value may differ by one, a marker's left by t (t times
// a stepX one off), and the verdict only with the range. Field texts: identical.
//   node differential.mjs <native_core> <core.wasm> [shots] [texts] [seed]
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { join } from "node:path";

const require = createRequire(import.meta.url);
const { createCore } = require("../../web/src/core.js");

const [nativeCore, wasmFile, shotCount = "1000000", textCount = "200000", seedText = "20261215"] = process.argv.slice(2);
const core = createCore(readFileSync(wasmFile));
const work = mkdtempSync(join(tmpdir(), "zalpomer-differential-"));

// xorshift128+, reduced to 32-bit draws: the same seed gives the same set.
let s0 = BigInt(seedText) | 1n, s1 = 0x9e3779b97f4a7c15n;
function next32() {
  let x = s0;
  const y = s1;
  s0 = y;
  x ^= (x << 23n) & 0xffffffffffffffffn;
  s1 = x ^ y ^ (x >> 17n) ^ (y >> 26n);
  return Number(((s1 + y) >> 16n) & 0xffffffffn) | 0;
}
const between = (low, high) => low + Math.floor(((next32() >>> 0) / 2 ** 32) * (high - low + 1));

// Whole 32-bit space, classroom values, huge speeds and huge angles.
function shotInput(i) {
  switch (i % 5) {
    case 0: case 1: return [next32(), next32(), next32()];
    case 2: return [between(-100, 5000), between(-50, 1500), between(-400, 400)];
    case 3: return [between(0, 3000), next32(), between(-360, 360)];
    default: return [between(0, 3000), between(0, 1000), next32()];
  }
}

const Alphabet = [..." +-$xX0123456789aAbBcCdDeEfFgG.,zЖё\t"];
function textInput(i) {
  if (i % 10 === 0) return String(next32());
  if (i % 10 === 1) return "$" + (next32() >>> 0).toString(16);
  if (i % 10 === 2) return String.fromCodePoint(...Array.from({ length: between(0, 6) }, () => between(1, 0x2fff)));
  return Array.from({ length: between(0, 14) }, () => Alphabet[between(0, Alphabet.length - 1)]).join("");
}

function fail(message) {
  console.error(`differential: FAIL: ${message}`);
  rmSync(work, { recursive: true, force: true });
  process.exit(1);
}

// Shots, in chunks so that files stay small.
const Chunk = 200000;
let compared = 0;
let movedByOne = 0;
const WithinATurn = 360;

// Where a huge elevation lets the two differ, by how much each value may.
function tolerable(a, native, wasm) {
  if (Math.abs(a) <= WithinATurn) return false;
  const near = (x, y, by) => Math.abs(x - y) <= by;
  if (!near(native[0], wasm[0], 1) || !near(native[2], wasm[2], 1) || !near(native[3], wasm[3], 1)) return false;
  if (native[1] !== wasm[1] && native[0] === wasm[0]) return false;
  const markers = Math.min(native[4], wasm[4]);
  if (Math.abs(native[4] - wasm[4]) > 1) return false;
  for (let t = 1; t <= markers; ++t) {
    if (!near(native[3 + 2 * t], wasm[3 + 2 * t], t) || !near(native[4 + 2 * t], wasm[4 + 2 * t], 1)) return false;
  }
  return true;
}
for (let start = 0; start < Number(shotCount); start += Chunk) {
  const n = Math.min(Chunk, Number(shotCount) - start);
  const inputs = new Int32Array(n * 3);
  for (let i = 0; i < n; ++i) inputs.set(shotInput(start + i), i * 3);
  writeFileSync(join(work, "shots.in"), inputs);
  execFileSync(nativeCore, ["shots", join(work, "shots.in"), join(work, "shots.out")]);
  const raw = readFileSync(join(work, "shots.out"));
  const native = new Int32Array(raw.buffer, raw.byteOffset, raw.length / 4);
  let at = 0;
  for (let i = 0; i < n; ++i) {
    const [d, v, a] = inputs.subarray(i * 3, i * 3 + 3);
    const row = core.shotRow(d, v, a);
    const length = 5 + 2 * row[4];
    const nativeRow = native.subarray(at, at + 5 + 2 * native[at + 4]);
    const wasmRow = row.subarray(0, length);
    if (nativeRow.length !== wasmRow.length || nativeRow.some((value, k) => value !== wasmRow[k])) {
      if (!tolerable(a, nativeRow, wasmRow)) {
        fail(`solveShot(${d}, ${v}, ${a}) differs\n  native: ${[...nativeRow]}\n  wasm:   ${[...wasmRow]}`);
      }
      ++movedByOne;
    }
    at += nativeRow.length;
    ++compared;
  }
  if (at !== native.length) fail("the native results do not line up with the shots");
}

// Field texts.
const texts = Array.from({ length: Number(textCount) }, (_, i) => textInput(i));
const encoded = texts.map((t) => Buffer.from(t, "utf8"));
const stream = Buffer.alloc(encoded.reduce((sum, b) => sum + 4 + b.length, 0));
let offset = 0;
for (const bytes of encoded) {
  stream.writeUInt32LE(bytes.length, offset);
  bytes.copy(stream, offset + 4);
  offset += 4 + bytes.length;
}
writeFileSync(join(work, "fields.in"), stream);
execFileSync(nativeCore, ["fields", join(work, "fields.in"), join(work, "fields.out")]);
const fieldsRaw = readFileSync(join(work, "fields.out"));
const nativeFields = new Int32Array(fieldsRaw.buffer, fieldsRaw.byteOffset, fieldsRaw.length / 4);
if (nativeFields.length !== texts.length) fail("the native field results do not line up with the texts");
texts.forEach((text, i) => {
  const value = core.readIntegerField(text);
  if (value !== nativeFields[i]) fail(`readIntegerField(${JSON.stringify(text)}) is ${nativeFields[i]} natively, ${value} in WebAssembly`);
});

rmSync(work, { recursive: true, force: true });
console.log(`differential: ${compared} shots and ${texts.length} field texts agree` +
  ` (${movedByOne} shots far outside one turn with a rounded result moved by one)`);
