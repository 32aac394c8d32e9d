// The worked-out shots of tests/fixtures/shots.tsv (the table the C++ tests
// read) through the page's WebAssembly core: each shot's solution, and the
// same shot fired from its field texts through the drill's commands, its
// verdict, pictures, burst and markers in the scene the page paints.
//   node shots.mjs <core.wasm> <shots.tsv>
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import test from "node:test";

const require = createRequire(import.meta.url);
const { createCore } = require("../../web/src/core.js");

const [wasmFile, tableFile] = process.argv.slice(2);
if (!tableFile) {
  console.error("usage: shots.mjs <core.wasm> <shots.tsv>");
  process.exit(2);
}

const Verdicts = { hit: "Hit", undershoot: "Undershoot", overshoot: "Overshoot" };
const Captions = { Hit: "МОЛОДЕЦ !", Overshoot: "ПЕРЕЛЕТ !", Undershoot: "НЕДОЛЕТ !" };

// Every row, or an error naming the row: a damaged table must fail, not check less.
function workedShots(text) {
  const integer = (cell, line) => {
    if (!/^-?\d+$/.test(cell)) throw new Error(`shots.tsv: not an integer "${cell}" in row ${line}`);
    return Number(cell);
  };
  const shots = text.split("\n").filter((line) => line.trim() !== "" && !line.startsWith("#")).map((line) => {
    const cells = line.split("\t");
    if (cells.length !== 8) throw new Error(`shots.tsv: ${cells.length} cells, not 8, in row ${line}`);
    const [distance, speed, angle, range] = cells.slice(0, 4).map((c) => integer(c, line));
    const verdict = Verdicts[cells[4]];
    if (!verdict) throw new Error(`shots.tsv: unknown verdict ${cells[4]}`);
    const [seconds, stepX] = cells.slice(5, 7).map((c) => integer(c, line));
    const markers = cells[7] === "-" ? [] : cells[7].split(" ").map((pair) => {
      const match = /^(-?\d+),(-?\d+)$/.exec(pair);
      if (!match) throw new Error(`shots.tsv: bad marker place "${pair}" in row ${line}`);
      return [Number(match[1]), Number(match[2])];
    });
    return { distance, speed, angle, range, verdict, seconds, stepX, markers };
  });
  if (shots.length === 0) throw new Error("shots.tsv holds no shot");
  return shots;
}

const shots = workedShots(readFileSync(tableFile, "utf8"));
const core = createCore(readFileSync(wasmFile));
const fields = (shot) => `${shot.distance}/${shot.speed}/${shot.angle}`;

test("each shot's solution is the worked-out one", () => {
  for (const shot of shots) {
    assert.deepEqual(core.solveShot(shot.distance, shot.speed, shot.angle), {
      range: shot.range, verdict: shot.verdict, flightSeconds: shot.seconds, stepX: shot.stepX, markers: shot.markers,
    }, fields(shot));
  }
});

test("each shot fired from its field texts shows its verdict, burst and markers", () => {
  const at = (name) => {
    const index = core.indexOf(name);
    assert.ok(index >= 0, `no element ${name}`);
    return { ...core.element(index), text: core.text(index) };
  };
  const markers = () => core.names.map((name, index) => core.element(index))
    .filter((e) => /^Shape\d+$/.test(e.name) && e.visible)
    .map((e) => [e.left, e.top]);
  const byPlace = (a, b) => a[0] - b[0] || a[1] - b[1];
  for (const shot of shots) {
    const what = fields(shot);
    core.reset();
    core.setText(core.indexOf("Edit1"), String(shot.distance));
    core.setText(core.indexOf("Edit2"), String(shot.speed));
    core.setText(core.indexOf("Edit3"), String(shot.angle));
    core.setTarget();
    core.loadGun();
    core.fire();
    const hit = shot.verdict === "Hit";
    assert.equal(at("Label4").text, Captions[shot.verdict], what);
    assert.ok(at("Label4").visible, what);
    assert.equal(at("Image2").visible, hit, `${what}: the medal`);
    assert.equal(at("Label5").visible, hit, `${what}: the slogan`);
    assert.equal(at("Label7").visible, !hit, `${what}: the call to aim better`);
    assert.ok(at("Image4").visible, `${what}: the burst`);
    assert.equal(at("Image4").left, shot.range - 5, `${what}: the burst's place`);
    assert.equal(at("Image1").left, shot.distance - 40, `${what}: the tank's place`);
    assert.deepEqual(markers().sort(byPlace), [...shot.markers].sort(byPlace), `${what}: the markers shown`);
  }
});
