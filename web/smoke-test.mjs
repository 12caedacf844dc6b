// Plays the program's web page in headless Chromium the way a student would: whole runs by hand
// and by Auto, a bad entry, clicks and keys through the browser, and reads back the screen,
// the cells and the listing through the page's read-only view of the window
// (module.loopdemoWindowState()). Fails on any error in the page's console.
//
// Usage: node smoke-test.mjs PAGE_DIR SCREENSHOT_DIR   (scripts/web-test.sh runs it)
// Settings: LOOPDEMO_CHROMIUM, the browser to run.

import { createServer } from "node:http";
import { mkdtempSync, readFileSync, rmSync, mkdirSync, existsSync, statSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, extname, normalize } from "node:path";
import puppeteer from "puppeteer-core";

const [pageDir, shotDir] = process.argv.slice(2);
if (!pageDir || !shotDir) {
  console.error("usage: node smoke-test.mjs PAGE_DIR SCREENSHOT_DIR");
  process.exit(2);
}
mkdirSync(shotDir, { recursive: true });

const caption = "Циклы с условием. Двоичная запись числа.";
const prompt = "Введите N: ";
const inputError = "Ошибка ввода...";
const finished = "Программа закончена...";
const resultLine = (binary) => "В двоичной  = " + binary;
const yellow = "#ffff00";
const readColor = "#ffc280";
const writtenColor = "#ffff00";

// --- A static server on the loopback interface only ---------------------------------------

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".txt": "text/plain; charset=utf-8",
  ".png": "image/png",
};

function serve(dir) {
  const server = createServer((req, res) => {
    const path = normalize(decodeURIComponent(new URL(req.url, "http://x").pathname));
    const file = join(dir, path === "/" ? "index.html" : path);
    if (!file.startsWith(dir) || !existsSync(file) || !statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { "Content-Type": types[extname(file)] || "application/octet-stream" });
    res.end(readFileSync(file));
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

// --- Checks ------------------------------------------------------------------------------

let failures = 0;
function check(ok, what, detail) {
  console.log(`${ok ? "ok" : "FAIL"} - ${what}${!ok && detail !== undefined ? ": " + detail : ""}`);
  if (!ok) failures++;
}
const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);
function checkSame(actual, expected, what) {
  check(same(actual, expected), what,
        `got ${JSON.stringify(actual)}, expected ${JSON.stringify(expected)}`);
}

// --- Driving the page ----------------------------------------------------------------------

const chromium = process.env.LOOPDEMO_CHROMIUM || "chromium";
const profile = mkdtempSync(join(tmpdir(), "loopdemo-chromium-"));
const server = await serve(normalize(pageDir));
const url = `http://127.0.0.1:${server.address().port}/`;
const args = [
  "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--disable-quic",
  "--no-first-run", "--disable-background-networking", "--disable-component-update",
  "--disable-sync", "--window-size=1000,760",
];
if (process.getuid?.() === 0)
  args.push("--no-sandbox"); // Chromium refuses to start its sandbox as root
const browser = await puppeteer.launch({
  executablePath: chromium, headless: true, userDataDir: profile, args,
  defaultViewport: { width: 1000, height: 720 },
});

const consoleErrors = [];
const warnings = [];
let page;
try {
  page = await browser.newPage();
  page.on("console", (m) => {
    const text = m.text();
    if (m.type() === "error")
      consoleErrors.push(text);
    else if (m.type() === "warn" || m.type() === "warning")
      warnings.push(text);
  });
  page.on("pageerror", (e) => consoleErrors.push("page error: " + e.message));
  page.on("requestfailed", (r) => consoleErrors.push("request failed: " + r.url()));
  page.on("response", (r) => { if (r.status() >= 400) consoleErrors.push(`${r.status()} ${r.url()}`); });

  const started = Date.now();
  await page.goto(url, { waitUntil: "domcontentloaded" });
  await page.screenshot({ path: join(shotDir, "loading.png") });
  await page.waitForFunction(
    () => document.getElementById("status").hidden, { timeout: 120000, polling: 100 });
  console.log(`# the page started in ${((Date.now() - started) / 1000).toFixed(1)} s`);

  // The page keeps the module that createQtAppInstance() resolved to for its tests.
  const state = () => page.evaluate(() => JSON.parse(window.loopdemoModule.loopdemoWindowState()));
  const canvasBox = await (await page.$("#screen")).boundingBox();
  const highlighted = (s) => s.listing.findIndex((row) => row.background === yellow) + 1;
  const enabled = (s) => ["bbStart", "bbNext", "bbStop", "bbAuto", "bbPauseAuto"]
    .filter((name) => s.buttons[name].enabled).map((name) => name.replace(/^bb/, "")).join(" ");
  const stopped = (s) => s.buttons.bbStart.enabled && !s.buttons.bbStop.enabled;

  // Clicks the middle of a place on the window's screen: Qt places its screen where the canvas
  // is on the page, so its coordinates are the page's.
  async function clickAt(rect) {
    await page.mouse.click(rect.x + rect.width / 2, rect.y + rect.height / 2);
  }
  async function press(name) {
    const before = JSON.stringify(await state());
    await clickAt((await state()).buttons[name].rect);
    // Every press changes what the window shows; wait until it has.
    await page.waitForFunction(
      (b) => JSON.stringify(JSON.parse(window.loopdemoModule.loopdemoWindowState())) !== b,
      { timeout: 10000, polling: 20 }, before);
  }
  async function waitForBox(open) {
    await page.waitForFunction(
      (o) => Boolean(JSON.parse(window.loopdemoModule.loopdemoWindowState()).inputBox) === o,
      { timeout: 10000, polling: 20 }, open);
  }
  async function answer(entry, shot) {
    await waitForBox(true);
    await page.keyboard.type(entry, { delay: 20 });
    await page.waitForFunction(
      (e) => JSON.parse(window.loopdemoModule.loopdemoWindowState()).inputBox?.text === e,
      { timeout: 10000, polling: 20 }, entry);
    if (shot)
      await page.screenshot({ path: join(shotDir, shot) });
    const screen = JSON.stringify((await state()).screen);
    await page.keyboard.press("Enter");
    await waitForBox(false);
    // The box is gone at once; the step that opened it goes on a moment later, when the
    // program's stack is wound back in. Either way the screen changes: the entry or the error.
    await page.waitForFunction(
      (before) => JSON.stringify(JSON.parse(window.loopdemoModule.loopdemoWindowState()).screen) !== before,
      { timeout: 10000, polling: 20 }, screen);
  }
  const cells = (s) => [s.cells.n.text, s.cells.a.text, s.cells.s.text];

  // The page before a run.
  let s = await state();
  check(await page.title() === caption, "the page's title is the window's caption",
        await page.title());
  check(s.title === caption, "the window's caption", s.title);
  checkSame(s.screenMenu, ["Копировать", "Выделить всё"], "the screen's menu speaks Russian");
  checkSame([canvasBox.width, canvasBox.height], [883, 608], "the canvas has the window's size");
  checkSame([s.rect.x, s.rect.y, s.rect.width, s.rect.height],
            [canvasBox.x, canvasBox.y, canvasBox.width, canvasBox.height],
            "the window fills the canvas");
  check(enabled(s) === "Start Auto", "before a run only Start and Auto can be pressed", enabled(s));
  checkSame(cells(s), ["?!", "?!", "?!"], "the cells before a run");
  check(s.listing.length === 17 && s.listing[9].text.includes("while n>0 do"),
        "the listing is the demonstrated program", s.listing.map((r) => r.text).join(" | "));
  const about = await page.$eval("#about", (p) => p.textContent);
  check(/цикла while/.test(about), "the page says what the program is", about);
  await page.screenshot({ path: join(shotDir, "before-run.png") });

  // A whole run for N = 6 by hand: the cells after every step, as the lesson shows them.
  await press("bbStart");
  s = await state();
  checkSame(s.screen, [prompt], "Start: the screen shows the prompt");
  check(highlighted(s) === 7, "Start: the prompt's line is marked", highlighted(s));
  check(!s.inputBox, "Start: no box yet");
  await press("bbNext");
  await waitForBox(true);
  s = await state();
  const box = s.inputBox;
  check(box.title === "Ввод целого числа", "the box's caption", box.title);
  check(box.prompt === prompt, "the box asks for N", box.prompt);
  check(highlighted(s) === 8, "the box opens on readln(n)", highlighted(s));
  const boxCentre = [box.frame.x + box.frame.width / 2, box.frame.y + box.frame.height / 2];
  const winCentre = [s.rect.x + s.rect.width / 2, s.rect.y + s.rect.height / 2];
  check(Math.abs(boxCentre[0] - winCentre[0]) <= 1 && Math.abs(boxCentre[1] - winCentre[1]) <= 1,
        "the box opens over the window and centred on it",
        `box ${JSON.stringify(box.frame)}, window ${JSON.stringify(s.rect)}`);
  await answer("6", "input-box.png");

  const trace = [[cells(await state()), highlighted(await state())]];
  for (let guard = 0; guard < 40 && !stopped(await state()); guard++) {
    await press("bbNext");
    s = await state();
    trace.push([cells(s), highlighted(s)]);
  }
  const expectedTrace = [
    [["6", "?!", "?!"], 8], [["6", "?!", ""], 9], [["6", "?!", ""], 10],
    [["6", "0", ""], 12], [["6", "0", "0"], 13], [["3", "0", "0"], 14],
    [["3", "0", "0"], 10], [["3", "1", "0"], 12], [["3", "1", "10"], 13], [["1", "1", "10"], 14],
    [["1", "1", "10"], 10], [["1", "1", "10"], 12], [["1", "1", "110"], 13],
    [["0", "1", "110"], 14], [["0", "1", "110"], 10], [["0", "1", "110"], 16],
    [["?!", "?!", "?!"], 0],
  ];
  checkSame(trace, expectedTrace, "N = 6 by hand: the cells and the executed line, step by step");
  s = await state();
  checkSame(s.screen, [prompt + "6", resultLine("110"), finished], "N = 6 by hand: the screen");
  check(enabled(s) === "Start Auto", "after the run only Start and Auto can be pressed", enabled(s));
  // Still at the design's size once the page has settled: nothing shrank it to fit a frame.
  checkSame([s.rect.x, s.rect.y, s.rect.width, s.rect.height],
            [canvasBox.x, canvasBox.y, canvasBox.width, canvasBox.height],
            "after a run the window still fills the canvas");
  checkSame([s.buttons.bbStart.rect.width, s.buttons.bbStart.rect.height], [81, 40],
            "after a run Start still has the design's size");
  await page.screenshot({ path: join(shotDir, "end-of-run.png") });

  // A run by Auto, N = 5, paused once on the way: the timer steps once a second and stands
  // still while paused.
  await press("bbAuto");
  await answer("5");
  await page.waitForFunction(
    () => JSON.parse(window.loopdemoModule.loopdemoWindowState()).cells.a.text === "1",
    { timeout: 15000, polling: 50 });
  await press("bbPauseAuto");
  const paused = await state();
  check(paused.buttons.bbNext.enabled, "paused: Next can be pressed", enabled(paused));
  await new Promise((r) => setTimeout(r, 2500));
  const later = await state();
  checkSame([cells(later), highlighted(later)], [cells(paused), highlighted(paused)],
            "paused: no step in 2.5 s");
  await press("bbPauseAuto");
  const autoStart = Date.now();
  await page.waitForFunction(() => {
    const st = JSON.parse(window.loopdemoModule.loopdemoWindowState());
    return st.buttons.bbStart.enabled && !st.buttons.bbStop.enabled;
  }, { timeout: 60000, polling: 100 });
  s = await state();
  checkSame(s.screen, [prompt + "5", resultLine("101"), finished], "N = 5 by Auto: the screen");
  console.log(`# the rest of the automatic run took ${((Date.now() - autoStart) / 1000).toFixed(1)} s`);
  await page.screenshot({ path: join(shotDir, "end-of-auto-run.png") });

  // A bad entry ends the run with the error line.
  await press("bbStart");
  await press("bbNext");
  await answer("12a");
  s = await state();
  checkSame(s.screen, [prompt, inputError, finished], "a bad entry: the screen");
  check(stopped(s), "a bad entry stops the run", enabled(s));
  checkSame(cells(s), ["?!", "?!", "?!"], "a bad entry: the cells");
  await page.screenshot({ path: join(shotDir, "bad-entry.png") });
} catch (e) {
  check(false, "the page could be driven to the end", e.stack || e);
  if (page)
    await page.screenshot({ path: join(shotDir, "failure.png") }).catch(() => {});
} finally {
  await browser.close();
  rmSync(profile, { recursive: true, force: true });
}

// Browsers that cannot run the program: the page says what is missing instead of failing
// silently.
async function missingMessage(extraArgs, before) {
  const dir = mkdtempSync(join(tmpdir(), "loopdemo-chromium-"));
  const b = await puppeteer.launch({
    executablePath: chromium, headless: true, userDataDir: dir, args: [...args, ...extraArgs],
  });
  try {
    const p = await b.newPage();
    if (before)
      await p.evaluateOnNewDocument(before);
    await p.goto(url, { waitUntil: "load" });
    await p.waitForFunction(() => document.getElementById("status").classList.contains("error"),
                            { timeout: 10000, polling: 50 }).catch(() => {});
    return await p.$eval("#status", (e) => (e.hidden ? "" : e.textContent));
  } finally {
    await b.close();
    rmSync(dir, { recursive: true, force: true });
  }
}
try {
  const noWebGL = await missingMessage(["--disable-webgl", "--disable-3d-apis"]);
  check(/WebGL/.test(noWebGL), "without WebGL the page says so", noWebGL);
  // No switch takes WebAssembly away from Chromium; the page sees a browser without it.
  const noWasm = await missingMessage([], () => { delete globalThis.WebAssembly; });
  check(/WebAssembly/.test(noWasm), "without WebAssembly the page says so", noWasm);
} catch (e) {
  check(false, "the page could be opened in a browser that lacks WebGL or WebAssembly", e.stack || e);
}
server.close();

for (const w of warnings)
  console.log("# console warning: " + w);
check(consoleErrors.length === 0, "no errors in the page's console", consoleErrors.join("\n"));
console.log(`# screenshots in ${shotDir}`);
console.log(failures ? `${failures} check(s) failed` : "all checks passed");
process.exit(failures ? 1 : 0);
