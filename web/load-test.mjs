// The page on a school's network: the progress message counts the real bytes against the real
// size on a slow connection, the server sends the precompressed files, the page opens and runs
// offline after a first visit (the service worker), and a page opened from the disk or copied
// in part says in Russian what to do. Prints the time to the first painted window. A cold first
// visit asks for each file once (the service worker fills its cache without a second download),
// and a new build on the same server replaces the offline copy.
//
// Usage: node load-test.mjs PAGE_DIR SCREENSHOT_DIR   (scripts/web-test.sh runs it)

import { cpSync, mkdtempSync, mkdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { createHash } from "node:crypto";
import { tmpdir } from "node:os";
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

// A slow connection: the message counts up against the real size, in Russian megabytes, and
// says what comes over the line: the brotli files the server sends, or, from a server that
// compresses nothing, no compression at all.
async function progressSeen(compressed) {
  const browser = await launch();
  const slowServer = await serve(dir, { slow: fast3G, compressed });
  try {
    const page = await newPage(browser, errors);
    await page.goto(slowServer.url, { waitUntil: "domcontentloaded" });
    const seen = [];
    for (let i = 0; i < 40; i++) {
      await new Promise((r) => setTimeout(r, 250));
      const text = await statusText(page);
      const m = /загружается: ([\d,]+) МБ из ([\d,]+) МБ(.*)$/.exec(text);
      if (m)
        seen.push([m[1], m[2], m[3]]);
      if (seen.length >= 3 && seen[seen.length - 1][0] !== seen[0][0])
        break;
    }
    const bar = await page.$eval("#progress", (p) => [p.hidden, p.value, p.max]);
    if (compressed)
      await page.screenshot({ path: join(shotDir, "progress.png") });
    return { seen, bar };
  } finally {
    await browser.close();
    slowServer.close();
  }
}
{
  const total = size("loopdemo.wasm").bytes + size("loopdemo.data").bytes;
  const { seen, bar } = await progressSeen(true);
  check(seen.length > 0 && seen.every(([, of]) => of === megabytes(total)),
        `the progress message gives the real size, ${megabytes(total)} МБ`, JSON.stringify(seen));
  check(seen.length > 1 && seen[seen.length - 1][0] !== seen[0][0],
        "the progress message counts up", JSON.stringify(seen));
  check(!bar[0] && bar[2] === total && bar[1] > 0, "the progress bar counts the bytes",
        JSON.stringify(bar));
  const brotli = megabytes(size("loopdemo.wasm").br + size("loopdemo.data").br);
  const last = seen.at(-1)?.[2];
  check(last === ` (по сети со сжатием — около ${brotli} МБ).`,
        `the progress message gives the brotli size the server sends, ${brotli} МБ`, last);

  const raw = await progressSeen(false);
  check(raw.seen.length > 0 && raw.seen.at(-1)[1] === megabytes(total) &&
        raw.seen.at(-1)[2] === ".",
        "from a server that compresses nothing, the message claims no compression",
        JSON.stringify(raw.seen));
}

// A cold first visit asks for every file once, the service worker's cache filled from what the
// page fetched; offline after it, the service worker answers every request from its cache.
const cachedFiles = (page) => page.evaluate(async () => {
  const names = await caches.keys();
  if (names.length !== 1)
    return { names };
  const cache = await caches.open(names[0]);
  const files = {};
  for (const request of await cache.keys())
    files[new URL(request.url).pathname.replace(/^\//, "")] = await (await cache.match(request)).text();
  return { names, files };
});
{
  const browser = await launch();
  const firstVisit = await serve(dir);
  const nextBuild = mkdtempSync(join(tmpdir(), "loopdemo-next-build-"));
  try {
    const page = await newPage(browser, errors);
    await page.goto(firstVisit.url);
    await waitForWindow(page);
    await page.waitForFunction(async () => {
      const r = await navigator.serviceWorker.getRegistration();
      return Boolean(r?.active) && (await caches.keys()).length > 0;
    }, { timeout: 60000, polling: 200 });
    const { files: cached } = await cachedFiles(page);
    check(listed.files.every((f) => f.name in cached) && "files.json" in cached,
          "the first visit caches every file of the page", Object.keys(cached || {}).join(" "));
    const asked = {};
    for (const { name } of firstVisit.sent)
      asked[name] = (asked[name] || 0) + 1;
    check(listed.files.every((f) => asked[f.name] === 1) &&
          Object.values(asked).every((times) => times === 1),
          "the first visit asks the server for each file once", JSON.stringify(asked));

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

    // A new build on the same server: another version, and page.css changed (sent as it is).
    cpSync(dir, nextBuild, { recursive: true });
    const marker = "/* the next build */\n";
    const css = readFileSync(join(dir, "page.css"), "utf8") + marker;
    writeFileSync(join(nextBuild, "page.css"), css);
    const next = JSON.parse(readFileSync(join(dir, "files.json"), "utf8"));
    const oldVersion = next.version;
    next.version = "next" + oldVersion.slice(4);
    const entry = next.files.find((f) => f.name === "page.css");
    entry.bytes = entry.gzip = entry.br = Buffer.byteLength(css);
    entry.sha256 = createHash("sha256").update(css).digest("hex");
    writeFileSync(join(nextBuild, "files.json"), JSON.stringify(next));
    writeFileSync(join(nextBuild, "sw.js"),
                  readFileSync(join(dir, "sw.js"), "utf8").replace(oldVersion, next.version));
    for (const name of ["page.css", "files.json", "sw.js"])
      for (const suffix of [".br", ".gz"])
        rmSync(join(nextBuild, name + suffix), { force: true });
    firstVisit.setDir(nextBuild);
    await page.setOfflineMode(false);
    await page.reload({ waitUntil: "domcontentloaded" });
    await waitForWindow(page);
    await page.waitForFunction(async (name) => (await caches.keys()).join() === name,
                               { timeout: 60000, polling: 200 }, "loopdemo-" + next.version)
      .catch(() => {});
    const after = await cachedFiles(page);
    check(after.names.join() === "loopdemo-" + next.version && after.files["page.css"] === css &&
          listed.files.every((f) => f.name in after.files),
          "a new build replaces the offline copy, its changed file and all",
          JSON.stringify(after.names));
  } finally {
    await browser.close();
    firstVisit.close();
    rmSync(nextBuild, { recursive: true, force: true });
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

// The licences: the notice names every licence file the page carries, and each it names is there.
{
  const notice = readFileSync(join(dir, "licenses/NOTICE.txt"), "utf8");
  const named = new Set(notice.match(/licenses\/[^\s,:)]+\.txt/g) || []);
  const carried = listed.files.map((f) => f.name).filter((n) => n.startsWith("licenses/"));
  const missing = [...named].filter((n) => !carried.includes(n));
  const unnamed = carried.filter((n) => n !== "licenses/NOTICE.txt" && !named.has(n));
  check(named.size > 0 && missing.length === 0 && unnamed.length === 0,
        "the notice names each licence file of the page, and each it names is there",
        JSON.stringify({ missing, unnamed }));
  const runtime = readFileSync(join(dir, "licenses/emscripten.txt"), "utf8");
  check(/libc\.a/.test(runtime) && /libc\+\+/.test(runtime) && /Apache-2\.0 with LLVM exception/.test(runtime),
        "emscripten's runtime libraries are named with their licences", runtime.slice(0, 200));
}

server.close();
check(errors.length === 0, "no errors in the page's console", errors.join("\n"));
finish("loading, offline and the messages");
