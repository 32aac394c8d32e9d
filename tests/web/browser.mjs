// The system's Chromium, headless, driven by playwright-core (no browser of
// its own is ever downloaded), with a fresh profile per run; and the page
// opened from file:// with every request and console message recorded.
import { chromium } from "playwright-core";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

export const Chromium = process.env.CHROMIUM || "/usr/bin/chromium";

export function pageUrl() {
  const file = process.env.ZALPOMER_PAGE || resolve(dirname(fileURLToPath(import.meta.url)), "../../build-web/zalpomer.html");
  return pathToFileURL(file).href;
}

export async function launch({ deviceScaleFactor = 1 } = {}) {
  const profile = mkdtempSync(join(tmpdir(), "zalpomer-chromium-"));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: Chromium,
    headless: true,
    args: [
      "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
      "--disable-background-networking", "--disable-component-update", "--disable-sync",
      "--font-render-hinting=none",
    ],
    // The window's own size: the page shows it at scale 1 there.
    viewport: { width: 1013, height: 518 },
    deviceScaleFactor,
  });
  const close = async () => {
    await context.close();
    rmSync(profile, { recursive: true, force: true });
  };
  return { context, close };
}

// Opens the page and records what it asks of the network and the console.
export async function open(context, options = {}) {
  const page = options.page || (await context.newPage());
  const log = { requests: [], errors: [] };
  const url = pageUrl();
  page.on("request", (request) => {
    if (request.url() !== url && !request.url().startsWith("data:")) log.requests.push(request.url());
  });
  page.on("console", (message) => {
    if (message.type() === "error" || message.type() === "warning") log.errors.push(`${message.type()}: ${message.text()}`);
  });
  page.on("pageerror", (error) => log.errors.push(`pageerror: ${error.message}`));
  await page.goto(url);
  await page.waitForFunction(() => globalThis.zalpomer && globalThis.zalpomer.timings.firstRange !== undefined);
  return { page, log };
}
