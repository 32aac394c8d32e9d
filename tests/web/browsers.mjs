// The page in the system's browsers, both driven by puppeteer-core (which
// never downloads a browser): Chromium over the DevTools protocol, Firefox
// ESR over WebDriver BiDi. Each start has a fresh profile; the page is
// opened from file:// with its console errors recorded.
import puppeteer from "puppeteer-core";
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

export async function launch(name, viewport = {}) {
  const profile = mkdtempSync(join(tmpdir(), `zalpomer-${name}-`));
  const defaultViewport = { ...WindowSize, deviceScaleFactor: 1, ...viewport };
  const common = { executablePath: Executables[name], headless: true, userDataDir: profile, defaultViewport };
  const browser = name === "firefox"
    ? await puppeteer.launch({
      ...common, browser: "firefox", protocol: "webDriverBiDi",
      extraPrefsFirefox: {
        "browser.shell.checkDefaultBrowser": false, "datareporting.policy.dataSubmissionEnabled": false,
        "app.update.enabled": false, "toolkit.telemetry.enabled": false,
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
  const log = { errors: [] };
  page.on("console", (message) => {
    if (message.type() === "error" || message.type() === "warn") log.errors.push(`${message.type()}: ${message.text()}`);
  });
  page.on("pageerror", (error) => log.errors.push(`pageerror: ${error.message}`));
  await page.setViewport(session.viewport);
  if (beforeScript) await page.evaluateOnNewDocument(beforeScript);
  await page.goto(pageUrl());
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
