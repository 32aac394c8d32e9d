// The page in the system's browsers, both driven by puppeteer-core (which
// never downloads a browser): Chromium over the DevTools protocol, Firefox
// ESR over WebDriver BiDi. Each start has a fresh profile; the page is
// opened from file:// with its console errors and every request that leaves
// it recorded.
import puppeteer from "puppeteer-core";
import { decodePng } from "./png.mjs";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

// Which browsers the tests run in: both unless ZALPOMER_BROWSERS names some.
export const Browsers = (process.env.ZALPOMER_BROWSERS || "chromium,firefox").split(",").filter(Boolean);

const Executables = {
  chromium: process.env.CHROMIUM || "/usr/bin/chromium",
  firefox: process.env.FIREFOX || "/usr/bin/firefox-esr",
};

export function pageUrl() {
  const file = process.env.ZALPOMER_PAGE || resolve(dirname(fileURLToPath(import.meta.url)), "../../build-web/zalpomer.html");
  return pathToFileURL(file).href;
}

// The window's own size: at this viewport it is shown at scale 1.
export const WindowSize = { width: 1013, height: 518 };

// `firefoxPrefs`: more of Firefox's preferences (how it is told to force
// colours, which Chromium is told per page).
// `headless: false` shows the browser on $DISPLAY (where its window can have
// the focus, which headless Firefox's never has).
export async function launch(name, viewport = {}, { firefoxPrefs = {}, headless = true } = {}) {
  const profile = mkdtempSync(join(tmpdir(), `zalpomer-${name}-`));
  const defaultViewport = { ...WindowSize, deviceScaleFactor: 1, ...viewport };
  const common = { executablePath: Executables[name], headless, userDataDir: profile, defaultViewport };
  const browser = name === "firefox"
    ? await puppeteer.launch({
      ...common, browser: "firefox", protocol: "webDriverBiDi",
      extraPrefsFirefox: {
        "browser.shell.checkDefaultBrowser": false, "datareporting.policy.dataSubmissionEnabled": false,
        "app.update.enabled": false, "toolkit.telemetry.enabled": false, ...firefoxPrefs,
      },
    })
    : await puppeteer.launch({
      ...common, browser: "chrome",
      args: [
        "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
        "--disable-component-update", "--disable-sync", "--font-render-hinting=none",
      ],
    });
  const close = async () => {
    await browser.close().catch(() => {});
    rmSync(profile, { recursive: true, force: true });
  };
  return { name, browser, close, viewport: defaultViewport };
}

// Opens the page (after `beforeScript`, run in the page before its own
// script) and waits for the first frame unless told not to.
export async function open(session, { beforeScript, waitForRange = true } = {}) {
  const [first] = await session.browser.pages();
  const page = first || (await session.browser.newPage());
  const log = { errors: [], requests: [] };
  const url = pageUrl();
  page.on("request", (request) => {
    const to = request.url();
    if (to.split("?")[0] !== url && !to.startsWith("data:") && !to.startsWith("blob:")) log.requests.push(to);
  });
  page.on("console", (message) => {
    if (message.type() === "error" || message.type() === "warn") log.errors.push(`${message.type()}: ${message.text()}`);
  });
  page.on("pageerror", (error) => log.errors.push(`pageerror: ${error.message}`));
  await page.setViewport(session.viewport);
  if (beforeScript) await page.evaluateOnNewDocument(beforeScript);
  await page.goto(url);
  if (waitForRange) {
    await page.waitForFunction(() => globalThis.zalpomer && globalThis.zalpomer.timings.firstRange !== undefined);
  }
  return { page, log };
}

// Runs `body(session)` once per browser as its own test.
export function eachBrowser(test, title, body, viewport) {
  for (const name of Browsers) {
    test(`${title} (${name})`, async () => {
      const session = await launch(name, viewport);
      try {
        await body(session);
      } finally {
        await session.close();
      }
    });
  }
}

// A key with its modifiers held, written as "Control+End" or "Shift+Tab".
export async function press(page, chord) {
  const keys = chord.split("+");
  const key = keys.pop();
  for (const modifier of keys) await page.keyboard.down(modifier);
  await page.keyboard.press(key);
  for (const modifier of keys.reverse()) await page.keyboard.up(modifier);
}

// Puts a text in a field as one edit, the way a paste is inserted (typing
// 40 000 characters key by key would take minutes).
export async function fill(page, selector, text) {
  await page.focus(selector);
  await page.$eval(selector, (field, typed) => {
    field.select();
    document.execCommand("insertText", false, typed);
  }, text);
}

// A screenshot of a part of the page, as pixels.
export async function grab(page, clip) {
  return decodePng(Buffer.from(await page.screenshot({ clip, encoding: "base64" }), "base64"));
}

// The border box of the first element a selector finds, in CSS pixels.
export async function boxOf(page, selector) {
  const handle = await page.waitForSelector(selector);
  try {
    return await handle.boundingBox();
  } finally {
    await handle.dispose();
  }
}
