// The start: the core compiled, the main window put together while the
// first pictures decode, shown, and the rest loaded after the first frame.
// Also "Выход" and the new run after it, and the page's own events. The
// drill runs in the WebAssembly core; the windows come from their
// declarations; the parts are in assets, frame, dialog, menubar and program.
"use strict";

const RestartCaption = "Запустить снова";
const timings = {};
const root = document.getElementById("app");

let program = null;
let coreModule = null;  // compiled once; each run has its own instance and memory

pictures.onDecoded = () => { if (program && program.shown) program.repaint(); };

// "Выход": a page cannot close itself, so the program ends into a quiet
// screen from which it starts again as new.
function end() {
  program.release();
  program = null;
  pictures.release();
  const screen = el("main", { class: "ended" });
  screen.append(el("h1", {}, mainForm.title));
  const again = el("button", { type: "button" }, RestartCaption);
  again.addEventListener("click", restart, { once: true });
  // Enter presses it in every browser, once per press, as any button.
  again.addEventListener("keydown", (event) => {
    if (event.key !== "Enter") return;
    event.preventDefault();
    if (plainEnter(event)) again.click();
  });
  screen.append(again);
  root.replaceChildren(screen);
  again.focus();
}

// A new run from a clean slate: a new instance of the core with its own
// memory, a new window, the pictures decoded again.
async function restart() {
  const run = new Program(root, end);
  program = run;
  run.fit();
  run.begin(createCore(coreModule));
  await Promise.all(firstFramePictures().map((name) => pictures.decode(name)));
  if (program !== run) return;
  run.show();
  afterStart(run);
}

document.addEventListener("keydown", (event) => { if (program) program.key(event); });
document.addEventListener("keyup", (event) => { if (program) program.keyUp(event); });
window.addEventListener("focus", () => { if (program) program.activated(); });
document.addEventListener("pointerdown", (event) => {
  if (program && !program.menu.contains(event.target)) program.menu.close();
});
// Zoom and moves between screens change the device pixel ratio: paint anew, sharp.
// (The query is kept: one that is collected tells nothing.)
let scaleQuery = null;
function watchScale() {
  scaleQuery = matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`);
  scaleQuery.addEventListener("change", () => {
    if (program) program.refit();
    watchScale();
  }, { once: true });
}
window.addEventListener("resize", () => { if (program) program.refit(); });
// Contrast asked for or no longer: the painted texts change their colours.
for (const query of contrastQueries) {
  query.addEventListener("change", () => { if (program && program.shown) program.repaint(); });
}

// When the drill cannot run, the window's place says why and what to try,
// as an alert a screen reader reads at once.
const CannotStart = {
  title: "Залпомер не может запуститься",
  noWasm: "Этот браузер не выполняет WebAssembly: он выключен в настройках или запрещён фильтром, а без него расчёт стрельбы не работает.",
  failed: "Браузер не смог запустить расчёт стрельбы (WebAssembly).",
  advice: "Откройте эту страницу в другом браузере (Firefox, Chromium) или разрешите в нём WebAssembly. Можно запустить и программу «Залпомер» для компьютера.",
};
function cannotStart(reason) {
  program = null;
  const box = el("div", { class: "cannot-start", role: "alert" });
  box.append(el("h1", {}, CannotStart.title), el("p", {}, reason), el("p", {}, CannotStart.advice));
  root.replaceChildren(box);
}

async function start() {
  if (typeof WebAssembly !== "object" || WebAssembly === null || typeof WebAssembly.compile !== "function") {
    cannotStart(CannotStart.noWasm);
    return;
  }
  try {
    await startProgram();
  } catch (error) {
    console.error("zalpomer:", error);
    cannotStart(CannotStart.failed);
  }
}

async function startProgram() {
  timings.script = performance.now();
  const mark = (name) => (promise) => promise.then((value) => { timings[name] = performance.now(); return value; });
  // Decoding the pictures takes longest, off the main thread: it starts
  // first, and the window is put together while it runs.
  const firstPictures = mark("pictures")(Promise.all(firstFramePictures().map((name) => pictures.decode(name))));
  const compiled = mark("compiled")(WebAssembly.compile(bytesOf(data.core)));
  const firstFaces = mainWindowFaces();
  const fonts = mark("fonts")(loadFonts((family) => firstFaces.has(family)));
  const ready = new Program(root, end);
  ready.fit();
  ready.view.prepare();
  const [module] = await Promise.all([compiled, fonts]);
  coreModule = module;
  program = ready;
  program.begin(createCore(module));
  await firstPictures;
  program.show();
  timings.firstRange = performance.now();
  watchScale();
  // The rest once the first frame is on the screen: the dialogs' faces, the
  // dialogs themselves (or sooner, if the menu asks for one) and the main
  // window's other pictures, long before the first shot needs them.
  afterStart(program);
}

function afterStart(run) {
  afterFirstFrame(async () => {
    if (program !== run) return;
    for (const name of mainWindowPictures()) pictures.decode(name);
    await laterData();
    if (program !== run) return;
    loadAllFonts();
    run.makeDialogs();
    timings.settled = performance.now();
  });
}

// The frame after next has begun only when the next one was sent to the screen.
function afterFirstFrame(work) {
  requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(work, 0)));
}

// For the benchmarks and tests: when the range was first painted, and the core's memory.
globalThis.zalpomer = Object.freeze({
  timings,
  wasmMemoryBytes: () => (program && program.core ? program.core.memory.buffer.byteLength : 0),
  coreMemory: () => (program && program.core ? program.core.memory : null),
});

start();
