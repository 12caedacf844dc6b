// What the page's tests share: a static server on the loopback interface that serves the
// precompressed files as a configured server would, a headless Chromium with a fresh profile,
// checks that print one line each, and a page driven like a user's, read back through the
// page's read-only view of the window (module.loopdemoWindowState()).

import { createServer } from "node:http";
import { mkdtempSync, readFileSync, rmSync, existsSync, statSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, extname, normalize } from "node:path";
import puppeteer from "puppeteer-core";

export const caption = "Циклы с условием. Двоичная запись числа.";
export const prompt = "Введите N: ";
export const inputError = "Ошибка ввода...";
export const finished = "Программа закончена...";
export const resultLine = (binary) => "В двоичной  = " + binary;
export const yellow = "#ffff00";

// --- A static server ---------------------------------------------------------------------

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".txt": "text/plain; charset=utf-8",
  ".png": "image/png",
  ".svg": "image/svg+xml",
};

// Serves dir; a file's .br or .gz goes out in its place where the browser takes it, as the
// README tells a server to do (compressed: false, a server that sends every file as it is).
// missing: names that answer 404, as a page copied in part would. slow: a school's slow line,
// each answer after a latency and at a rate ({ latency: ms, bytesPerSecond }), the rate shared
// by all the answers under way, as one line is: a second download of a file during the visit
// takes its share from the others. server.setDir() serves another folder from then on (a new
// build on the same server).
export function serve(dir, { missing = [], slow = null, compressed = true } = {}) {
  const sent = [];
  const line = [];
  const server = createServer((req, res) => {
    const dir = server.dir;
    const path = normalize(decodeURIComponent(new URL(req.url, "http://x").pathname));
    const name = path === "/" ? "index.html" : path.replace(/^\/+/, "");
    const file = join(dir, name);
    if (missing.includes(name) || !file.startsWith(dir) || !existsSync(file) ||
        !statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    const accepts = String(req.headers["accept-encoding"] || "");
    const headers = { "Content-Type": types[extname(file)] || "application/octet-stream",
                      "Vary": "Accept-Encoding", "Cache-Control": "no-cache" };
    let body = file;
    for (const [encoding, suffix] of compressed ? [["br", ".br"], ["gzip", ".gz"]] : []) {
      if (accepts.includes(encoding) && existsSync(file + suffix)) {
        headers["Content-Encoding"] = encoding;
        body = file + suffix;
        break;
      }
    }
    const bytes = readFileSync(body);
    headers["Content-Length"] = bytes.length;
    sent.push({ name, bytes: bytes.length, encoding: headers["Content-Encoding"] || "" });
    res.writeHead(200, headers);
    if (!slow) {
      res.end(bytes);
      return;
    }
    setTimeout(() => {
      line.push({ res, bytes, at: 0 });
      if (line.length === 1)
        setTimeout(pace, 0);
    }, slow.latency);
  });
  // A tenth of a second's worth of the line at a time, in equal shares to the answers under way.
  const pace = () => {
    for (const answer of line.filter((a) => a.res.destroyed))
      line.splice(line.indexOf(answer), 1);
    if (!line.length)
      return;
    const share = Math.max(1, Math.round(slow.bytesPerSecond / 10 / line.length));
    for (const answer of [...line]) {
      answer.res.write(answer.bytes.subarray(answer.at, answer.at + share));
      answer.at += share;
      if (answer.at >= answer.bytes.length) {
        answer.res.end();
        line.splice(line.indexOf(answer), 1);
      }
    }
    if (line.length)
      setTimeout(pace, 100);
  };
  server.dir = dir;
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => {
    server.url = `http://127.0.0.1:${server.address().port}/`;
    server.sent = sent;
    server.setDir = (other) => { server.dir = other; };
    resolve(server);
  }));
}

// --- Checks ------------------------------------------------------------------------------

let passed = 0;
let failed = 0;
export function check(ok, what, detail) {
  console.log(`${ok ? "ok" : "FAIL"} - ${what}${!ok && detail !== undefined ? ": " + detail : ""}`);
  if (ok)
    passed++;
  else
    failed++;
}
const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);
export function checkSame(actual, expected, what) {
  check(same(actual, expected), what,
        `got ${JSON.stringify(actual)}, expected ${JSON.stringify(expected)}`);
}
export function finish(name) {
  console.log(`# ${name}: ${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

// --- The browser -------------------------------------------------------------------------

const chromium = process.env.LOOPDEMO_CHROMIUM || "chromium";
export const chromiumArgs = [
  "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--disable-quic",
  "--no-first-run", "--disable-background-networking", "--disable-component-update",
  "--disable-sync", "--window-size=1000,760", "--allow-file-access-from-files",
  ...(process.getuid?.() === 0 ? ["--no-sandbox"] : []), // no sandbox for root
];

export async function launch(extraArgs = []) {
  const profile = mkdtempSync(join(tmpdir(), "loopdemo-chromium-"));
  const browser = await puppeteer.launch({
    executablePath: chromium, headless: true, userDataDir: profile,
    args: [...chromiumArgs, ...extraArgs], defaultViewport: { width: 1000, height: 720 },
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

export { puppeteer };

// Chromium's Fast 3G: 1.6 Mbit/s down, 150 ms to the first byte.
export const fast3G = { latency: 150, bytesPerSecond: 1.6e6 / 8 };

// A page with its console's errors and warnings collected.
export async function newPage(browser, errors, warnings = []) {
  const page = await browser.newPage();
  page.on("console", (m) => {
    if (m.type() === "error")
      errors.push(m.text());
    else if (m.type() === "warn" || m.type() === "warning")
      warnings.push(m.text());
  });
  page.on("pageerror", (e) => errors.push("page error: " + e.message));
  page.on("requestfailed", (r) => errors.push("request failed: " + r.url()));
  page.on("response", (r) => { if (r.status() >= 400) errors.push(`${r.status()} ${r.url()}`); });
  return page;
}

// --- The window --------------------------------------------------------------------------

export const state = (page) =>
  page.evaluate(() => JSON.parse(window.loopdemoModule.loopdemoWindowState()));

export async function waitForWindow(page, timeout = 120000) {
  await page.waitForFunction(() => document.getElementById("status").hidden && window.loopdemoModule,
                             { timeout, polling: 100 });
}

export async function waitForState(page, predicate, arg, timeout = 10000) {
  await page.waitForFunction(
    new Function("arg", `const s = JSON.parse(window.loopdemoModule.loopdemoWindowState());
                         return (${predicate})(s, arg);`),
    { timeout, polling: 20 }, arg);
}

export const highlighted = (s) => s.listing.findIndex((row) => row.background === yellow) + 1;
export const enabled = (s) => ["bbStart", "bbNext", "bbStop", "bbAuto", "bbPauseAuto"]
  .filter((name) => s.buttons[name].enabled).map((name) => name.replace(/^bb/, "")).join(" ");
export const stopped = (s) => s.buttons.bbStart.enabled && !s.buttons.bbStop.enabled;
export const cells = (s) => [s.cells.n.text, s.cells.a.text, s.cells.s.text];
export const centre = (r) => [r.x + r.width / 2, r.y + r.height / 2];

// Presses a key or a chord ("Control+F2") as a keyboard does: modifiers down, the key, up.
export async function chord(page, keys) {
  const parts = keys.split("+");
  const last = parts.pop();
  for (const m of parts)
    await page.keyboard.down(m);
  await page.keyboard.press(last);
  for (const m of parts.reverse())
    await page.keyboard.up(m);
}

// Presses one of the window's buttons by a click or a tap at its middle; waits for the window
// to show its effect.
export async function press(page, name, how = "click") {
  const before = JSON.stringify(await state(page));
  const [x, y] = centre((await state(page)).buttons[name].rect);
  if (how === "tap")
    await page.touchscreen.tap(x, y);
  else
    await page.mouse.click(x, y);
  await waitForChange(page, before);
}

// Waits until what the window shows differs from before.
export async function waitForChange(page, before, timeout = 10000) {
  await page.waitForFunction(
    (b) => JSON.stringify(JSON.parse(window.loopdemoModule.loopdemoWindowState())) !== b,
    { timeout, polling: 20 }, before);
}

export async function waitForBox(page, open) {
  await waitForState(page, "(s, o) => Boolean(s.inputBox) === o", open);
}

// The trace of a whole run of N = 6 by hand, after the box: the cells and the executed line.
export const traceOfSix = [
  [["6", "?!", "?!"], 8], [["6", "?!", ""], 9], [["6", "?!", ""], 10],
  [["6", "0", ""], 12], [["6", "0", "0"], 13], [["3", "0", "0"], 14],
  [["3", "0", "0"], 10], [["3", "1", "0"], 12], [["3", "1", "10"], 13], [["1", "1", "10"], 14],
  [["1", "1", "10"], 10], [["1", "1", "10"], 12], [["1", "1", "110"], 13],
  [["0", "1", "110"], 14], [["0", "1", "110"], 10], [["0", "1", "110"], 16],
  [["?!", "?!", "?!"], 0],
];

// The same for N = -5, which the program takes as the desktop does: the loop never runs.
export const traceOfMinusFive = [
  [["-5", "?!", "?!"], 8], [["-5", "?!", ""], 9], [["-5", "?!", ""], 10],
  [["-5", "?!", ""], 16], [["?!", "?!", "?!"], 0],
];

// A screenshot's pixel at a page point, as [r, g, b].
export async function pixelAt(page, x, y) {
  return page.evaluate(async (px, py, shot) => {
    const image = new Image();
    image.src = "data:image/png;base64," + shot;
    await image.decode();
    const c = document.createElement("canvas");
    c.width = image.width;
    c.height = image.height;
    const g = c.getContext("2d");
    g.drawImage(image, 0, 0);
    const scale = image.width / window.innerWidth;
    return Array.from(g.getImageData(Math.floor(px * scale), Math.floor(py * scale), 1, 1).data)
      .slice(0, 3);
  }, x, y, await page.screenshot({ encoding: "base64" }));
}

// --- How the window fits ---------------------------------------------------------------------

const design = [883, 608];

// The window whole inside the page's free area, and as large as the free area allows: one of
// its sides within a pixel of the free area's (the largest factor that fits), or at the
// largest step.
export function fitsWhole(s) {
  const [fw, fh] = s.screenSize;
  const [dw, dh] = [design[0] * s.factor, design[1] * s.factor];
  const inside = s.rect.width <= fw && s.rect.height <= fh && dw <= fw + 1 && dh <= fh + 1;
  const largest = fw - dw <= 2 || fh - dh <= 2 || s.factor >= 3 - 1e-6;
  // The design in the middle of the window.
  const tabs = s.tabsRect;
  const centred = Math.abs(tabs.x - s.rect.x - (s.rect.width - tabs.width) / 2) <= 2;
  return inside && largest && centred;
}
// The window is the page's whole free area, at whatever zoom, the design in its middle.
export function fillsPage(s) {
  const [fw, fh] = s.screenSize;
  const tabs = s.tabsRect;
  return s.rect.width === fw && s.rect.height === fh &&
    Math.abs(tabs.x - s.rect.x - (s.rect.width - tabs.width) / 2) <= 2;
}
export const describe = (s) => `factor ${s.factor}, window ${JSON.stringify(s.rect)}, free ` +
  `area ${s.screenSize}, pixel ratio ${s.pixelRatio}`;

// Qt's visible canvases in the window area, the size of their pixels and of their boxes: in
// the page itself (Qt 6.4) or inside a shadow root of Qt's (Qt 6.8).
export function canvasSizes(page) {
  return page.evaluate(() => {
    const area = document.getElementById("window");
    const roots = [area, ...[...area.querySelectorAll("*")].map((e) => e.shadowRoot)
      .filter(Boolean)];
    return roots.flatMap((r) => [...r.querySelectorAll("canvas")])
      .map((c) => ({ width: c.width, height: c.height, box: c.getBoundingClientRect().toJSON() }))
      .filter((c) => c.box.width > 0);
  });
}

// The window's drawing is crisp when Qt's canvas has a device pixel for each of the screen's
// pixels: the canvas's own size is its CSS size times the pixel ratio, to within the 1/64 of a
// pixel the browser's layout counts in (half a pixel more and the whole window is resampled).
export async function crisp(page, timeout = 3000) {
  const isCrisp = (canvases, ratio) => canvases.length > 0 && canvases.every((c) =>
    Math.abs(c.width - c.box.width * ratio) <= 0.1 &&
    Math.abs(c.height - c.box.height * ratio) <= 0.1);
  for (const until = Date.now() + timeout; ;) {
    const ratio = await page.evaluate(() => devicePixelRatio);
    if (isCrisp(await canvasSizes(page), ratio))
      return true;
    if (Date.now() > until)
      return false;
    await new Promise((r) => setTimeout(r, 50));
  }
}
