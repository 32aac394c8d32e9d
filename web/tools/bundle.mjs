// Puts the page together as ONE self-contained HTML file: its script, style,
// the window declarations, the WebAssembly core, the pictures and the fonts
// inline. A content security policy forbids every network request.
//   node bundle.mjs <windows.json> <core.wasm> <fonts-dir> <pictures-dir> <out.html>
import { createHash } from "node:crypto";
import { readFileSync, writeFileSync, existsSync } from "node:fs";
import { basename, dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const [formsFile, coreFile, fontsDir, picturesDir, outFile] = process.argv.slice(2);
if (!outFile) {
  console.error("usage: bundle.mjs <windows.json> <core.wasm> <fonts-dir> <pictures-dir> <out.html>");
  process.exit(2);
}
const web = join(dirname(fileURLToPath(import.meta.url)), "..");
const assets = join(web, "..", "assets");
const read = (path) => readFileSync(path);
const base64 = (path) => read(path).toString("base64");
const sha256 = (text) => `'sha256-${createHash("sha256").update(text, "utf8").digest("base64")}'`;

const forms = JSON.parse(read(formsFile));
const [mainForm, ...dialogs] = forms.windows;
// What the first frame needs (the main window's declaration, its shown
// pictures and its faces, and the core) comes before the script; everything
// else after it, one element per picture, read once the page is parsed. The
// parser reads every byte ahead of the script before the script can start.
// Nothing is rendered until the parser has passed the script (page.html: a
// link that expects the element after it blocks rendering where the browser
// knows such links): the empty frames Chromium paints while it parses only
// delay the script.
const pictureNames = [...new Set(forms.windows.flatMap((w) => w.elements.map((e) => e.picture)).filter(Boolean))];
const firstFrame = new Set(mainForm.elements
  .filter((e) => e.kind === "Picture" && e.picture && !e.flags.includes("Hidden")).map((e) => e.picture));
const pictures = {};
const laterPictures = {};
for (const name of pictureNames) {
  const file = join(picturesDir, `${name}.jpg`);
  if (!existsSync(file)) throw new Error(`picture ${name} has no file ${file}`);
  (firstFrame.has(name) ? pictures : laterPictures)[name] = base64(file);
}

const mainFaces = new Set([mainForm.font, ...mainForm.elements.map((e) => e.font)].map((f) => f.face));
const fonts = [];
const laterFonts = [];
for (const line of read(join(web, "fonts.tsv"), "utf8").toString().split("\n")) {
  if (line.trim() === "" || line.startsWith("#")) continue;
  const [family, weight, source, , face] = line.split("\t");
  const file = join(fontsDir, basename(source).replace(/\.(ttf|otf)$/, ".woff2"));
  (mainFaces.has(face) ? fonts : laterFonts).push({ family, weight, data: base64(file) });
}

// The page is kept to ASCII: a browser decodes and parses an all-ASCII
// document several times faster than one with a single Russian letter in
// it, which turns the whole text into 16-bit characters. Everything else is
// written as escapes: \u in JSON and script, character references in HTML.
const escapeScript = (text) => text.replace(/[^\x00-\x7f]/g, (c) => `\\u${c.charCodeAt(0).toString(16).padStart(4, "0")}`);
const escapeHtml = (text) => text.replace(/&/g, "&amp;").replace(/</g, "&lt;")
  .replace(/[^\x00-\x7f]/gu, (c) => `&#x${c.codePointAt(0).toString(16)};`);
const json = (value) => escapeScript(JSON.stringify(value).replace(/</g, "\\u003c"));
const data = json({ windows: [mainForm], colours: forms.colours, drawing: forms.drawing, memo: forms.memo, pictures, fonts, core: base64(coreFile) });
const later = [
  `<script type="application/json" id="zalpomer-later">${json({ windows: dialogs, fonts: laterFonts })}</script>`,
  ...Object.entries(laterPictures).map(([name, bytes]) =>
    `<script type="application/json" class="zalpomer-picture" data-name="${escapeHtml(name)}">"${bytes}"</script>`),
].join("\n");

// One script, one scope: the declarations and assets first (every other part
// reads them), the start last.
const sources = ["assets.js", "core.js", "look.js", "windows.js", "frame.js", "dialog.js", "menubar.js", "narrow.js", "program.js",
  "main.js"];
const script = escapeScript(`(() => {\n${sources.map((f) => read(join(web, "src", f)).toString()).join("\n")}\n})();`);
// The style names colours only as the declared ones (var(--Name)); their
// values come ahead of it, from the declarations.
const sheet = read(join(web, "page.css")).toString();
const rules = sheet.replace(/\/\*[\s\S]*?\*\//g, "");
const literal = rules.match(/#[0-9a-f]{3,8}\b|\b(?:rgba?|hsla?|hwb|lab|lch|color)\(/i);
if (literal) throw new Error(`page.css: a colour literal (${literal[0]}); name a declared colour instead`);
for (const [, name] of rules.matchAll(/var\(--([A-Za-z]+)\)/g)) {
  if (!(name in forms.colours)) throw new Error(`page.css: --${name} is no declared colour`);
}
const colourVariables = `:root { ${Object.entries(forms.colours).map(([name, value]) => `--${name}: ${value};`).join(" ")} }\n`;
const style = colourVariables + sheet;
const csp = [
  "default-src 'none'",
  `script-src ${sha256(script)} 'wasm-unsafe-eval'`,
  `style-src ${sha256(style)}`,
  "img-src data:",
  "base-uri 'none'",
  "form-action 'none'",
].join("; ");

const main = forms.windows[0];
const page = read(join(web, "page.html")).toString()
  .replace("@CSP@", csp)
  .replace("@TITLE@", () => escapeHtml(main.title))
  .replace("@ICON@", base64(join(assets, "icon.png")))
  .replace("@NOSCRIPT@", () => escapeHtml(`${main.title}: для работы страницы нужен JavaScript.`))
  .replace("@STYLE@", () => style)
  .replace("@DATA@", () => data)
  .replace("@LATER@", () => later)
  .replace("@SCRIPT@", () => script);
const wide = page.search(/[^\x00-\x7f]/);
if (wide >= 0) throw new Error(`the page is not ASCII at ${wide}: ${JSON.stringify(page.slice(wide - 20, wide + 20))}`);
writeFileSync(outFile, page);
console.log(`${outFile}: ${(Buffer.byteLength(page) / 1024).toFixed(0)} KiB`);
