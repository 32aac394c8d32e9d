// The drill, compiled from range/ to WebAssembly: this file only carries
// numbers and UTF-8 texts across the boundary. The page and the differential
// test load it the same way.
"use strict";

// From the module's bytes, or from a module the page compiled off the main thread.
function createCore(wasm) {
  const module = wasm instanceof WebAssembly.Module ? wasm : new WebAssembly.Module(wasm);
  const instance = new WebAssembly.Instance(module, {
    // Reached only if the module aborts, which nothing in the drill does.
    wasi_snapshot_preview1: { proc_exit(code) { throw new Error("zalpomer core exited with " + code); } },
    // Its memory grows for long field texts; every read below takes a fresh view of it.
    env: { emscripten_notify_memory_growth() {} },
  });
  const x = instance.exports;
  x._initialize();

  const encoder = new TextEncoder();
  const decoder = new TextDecoder();
  const memory = x.memory;
  const lengthSlot = x.stackAlloc(4);

  // Puts a text into the core's buffer and returns its length in bytes.
  function put(text) {
    const bytes = encoder.encode(String(text));
    const at = x.zp_text(bytes.length);
    new Uint8Array(memory.buffer, at, bytes.length).set(bytes);
    return bytes.length;
  }
  function utf8(pointer, length) {
    return decoder.decode(new Uint8Array(memory.buffer, pointer, length));
  }
  function ints(pointer, count) {
    return new Int32Array(memory.buffer, pointer, count);
  }
  function takeString(call, index) {
    const pointer = call(index, lengthSlot);
    return utf8(pointer, ints(lengthSlot, 1)[0]);
  }

  const shotRowLength = x.zp_shot_row_length();
  // The verdicts' names, in the order of the row's verdict values.
  const verdicts = [];
  for (let v = 0; ; ++v) {
    const pointer = x.zp_verdict_name(v, lengthSlot);
    if (pointer === 0) break;
    verdicts.push(utf8(pointer, ints(lengthSlot, 1)[0]));
  }
  const count = x.zp_element_count();
  const names = [];
  for (let i = 0; i < count; ++i) names.push(takeString(x.zp_element_name, i));

  return {
    memory,
    names,
    readIntegerField(text) { return x.zp_read_integer_field(put(text)); },
    // range, verdict, flightSeconds, stepX, marker count, then left and top per marker (shot_row.h).
    shotRow(d, v, a) { return ints(x.zp_solve_shot(d | 0, v | 0, a | 0), shotRowLength); },
    solveShot(d, v, a) {
      const row = this.shotRow(d, v, a);
      const markers = [];
      for (let t = 0; t < row[4]; ++t) markers.push([row[5 + 2 * t], row[6 + 2 * t]]);
      return { range: row[0], verdict: verdicts[row[1]], flightSeconds: row[2], stepX: row[3], markers };
    },
    // The scene of the main window, by element index (creation order).
    indexOf(name) { return x.zp_find(put(name)); },
    element(index) {
      const row = ints(x.zp_element(index), 6);
      return {
        name: names[index], left: row[0], top: row[1], width: row[2], height: row[3],
        visible: row[4] !== 0, enabled: row[5] !== 0,
      };
    },
    text(index) { return takeString(x.zp_element_text, index); },
    setText(index, text) { x.zp_set_text(index, put(text)); },
    reset() { x.zp_reset(); },
    setTarget() { x.zp_set_target(); },
    loadGun() { x.zp_load_gun(); },
    fire() { x.zp_fire(); },
  };
}

if (typeof module !== "undefined") module.exports = { createCore };
