// The page on a school's network: the progress message counts the real bytes against the real
// size on a slow connection, the server sends the precompressed files, the page opens and runs
// offline after a first visit (the service worker), and a page opened from the disk or copied
// in part says in Russian what to do. Prints the time to the first painted window.
//
// Usage: node load-test.mjs PAGE_DIR SCREENSHOT_DIR   (scripts/web-test.sh runs it)

import { mkdirSync, readFileSync } from "node:fs";
import { join, resolve } from "node:path";
import {
  prompt, serve, check, finish, launch, newPage, state, waitForWindow, waitForBox,
  waitForState, centre, fast3G,
} from "./page-driver.mjs";

const [pageDir, shotDir] = process.argv.slice(2);
mkdirSync(shotDir, { recursive: true });
const dir = resolve(pageDir);
const listed = JSON.parse(readFileSync(join(dir, "files.json"), "utf8"));
const size = (name) => listed.files.find((f) => f.name === name);
const megabytes = (bytes) => (bytes / 1e6).toLocaleString("ru-RU", { minimumFractionDigits: 1,
                                                                   maximumFractionDigits: 1 });
const server = await serve(dir);
const errors = [];

async function statusText(page) {
  return page.$eval("#status", (e) => (e.hidden ? "" : e.textContent.replace(/\s+/g, " ").trim()));
}

// The time to the first painted window on a fast connection, with a cold cache.
{
  const browser = await launch();
  try {
    const page = await newPage(browser, errors);
    const started = Date.now();
    await page.goto(server.url, { waitUntil: "domcontentloaded" });
    await waitForWindow(page);
    console.log(`# first painted window: ${((Date.now() - started) / 1000).toFixed(2)} s ` +
                "(cold cache, loopback)");
    const sent = server.sent.filter((r) => r.name === "loopdemo.wasm");
    check(sent.length > 0 && sent[0].encoding === "br" &&
          sent[0].bytes === size("loopdemo.wasm").br,
          "the server sends the wasm's precompressed .br", JSON.stringify(sent));
  } finally {
    await browser.close();
  }
}

// A slow connection: the message counts up against the real size, in Russian megabytes.
{
  const browser = await launch();
  const slowServer = await serve(dir, { slow: fast3G });
  try {
    const page = await newPage(browser, errors);
    await page.goto(slowServer.url, { waitUntil: "domcontentloaded" });
    const total = size("loopdemo.wasm").bytes + size("loopdemo.data").bytes;
    const seen = [];
    for (let i = 0; i < 40; i++) {
      await new Promise((r) => setTimeout(r, 250));
      const text = await statusText(page);
      const m = /загружается: ([\d,]+) МБ из ([\d,]+) МБ/.exec(text);
      if (m)
        seen.push([m[1], m[2]]);
      if (seen.length >= 3 && seen[seen.length - 1][0] !== seen[0][0])
        break;
    }
    await page.screenshot({ path: join(shotDir, "progress.png") });
    check(seen.length > 0 && seen.every(([, of]) => of === megabytes(total)),
          `the progress message gives the real size, ${megabytes(total)} МБ`, JSON.stringify(seen));
    check(seen.length > 1 && seen[seen.length - 1][0] !== seen[0][0],
          "the progress message counts up", JSON.stringify(seen));
    const bar = await page.$eval("#progress", (p) => [p.hidden, p.value, p.max]);
    check(!bar[0] && bar[2] === total && bar[1] > 0, "the progress bar counts the bytes",
          JSON.stringify(bar));
  } finally {
    await browser.close();
    slowServer.close();
  }
}

// Offline after a first visit: the service worker answers every request from its cache.
{
  const browser = await launch();
  try {
    const page = await newPage(browser, errors);
    await page.goto(server.url);
    await waitForWindow(page);
    await page.waitForFunction(async () => {
      const r = await navigator.serviceWorker.getRegistration();
      return Boolean(r?.active) && (await caches.keys()).length > 0;
    }, { timeout: 60000, polling: 200 });
    const cached = await page.evaluate(async () => {
      const cache = await caches.open((await caches.keys())[0]);
      return (await cache.keys()).map((r) => new URL(r.url).pathname.replace(/^\//, ""));
    });
    check(listed.files.every((f) => cached.includes(f.name)),
          "the first visit caches every file of the page", cached.join(" "));
    await page.setOfflineMode(true);
    await page.reload({ waitUntil: "domcontentloaded" });
    await waitForWindow(page);
    const [x, y] = centre((await state(page)).buttons.bbStart.rect);
    await page.mouse.click(x, y);
    await waitForState(page, "(s, p) => s.screen[0] === p", prompt);
    check(true, "offline, the page opens again and a run starts");
    const manifest = await page.evaluate(async () => {
      const link = document.querySelector("link[rel=manifest]");
      return (await fetch(link.href)).json();
    });
    check(manifest.lang === "ru" && /Двоичная запись/.test(manifest.name) &&
          manifest.icons.some((i) => i.sizes === "256x256"),
          "the web app manifest: a Russian name and an icon", JSON.stringify(manifest));
    await page.screenshot({ path: join(shotDir, "offline.png") });
  } finally {
    await browser.close();
  }
}

// Opened from the disk, and copied without the wasm: Russian messages that say what to do.
{
  const browser = await launch();
  const partial = await serve(dir, { missing: ["loopdemo.wasm"] });
  try {
    const page = await newPage(browser, []);
    await page.goto("file://" + join(dir, "index.html"));
    await page.waitForFunction(() => document.getElementById("status").classList.contains("error"),
                               { timeout: 10000 });
    const text = await statusText(page);
    check(/открыта как файл с диска/.test(text) && /python3 -m http\.server/.test(text),
          "from the disk: the page says how to run it", text);
    await page.screenshot({ path: join(shotDir, "file-url.png") });

    await page.goto(partial.url);
    await page.waitForFunction(() => document.getElementById("status").classList.contains("error"),
                               { timeout: 20000 });
    const missing = await statusText(page);
    check(/нет файла программы loopdemo\.wasm/.test(missing), "a missing file: said in Russian",
          missing);
    const noWasm = await (async () => {
      const p = await newPage(browser, []);
      await p.evaluateOnNewDocument(() => { delete globalThis.WebAssembly; });
      await p.goto(server.url);
      return statusText(p);
    })();
    check(/WebAssembly/.test(noWasm), "without WebAssembly the page says so", noWasm);
  } finally {
    await browser.close();
    partial.close();
  }
}

server.close();
check(errors.length === 0, "no errors in the page's console", errors.join("\n"));
finish("loading, offline and the messages");
