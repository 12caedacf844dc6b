// The window under the scalings a page meets besides the browser's own zoom: a CSS zoom on the
// page's root (a school's style sheet, an extension), under which clicks, taps and typing must
// land on what they hit and the window must still fit crisply; and fractional pixel ratios,
// at which the task line must show exactly the pixels Qt drew for it, no glyph cut or smeared.
//
// Usage: node scale-test.mjs PAGE_DIR SCREENSHOT_DIR   (scripts/web-test.sh runs it)

import { mkdirSync } from "node:fs";
import { join, resolve } from "node:path";
import {
  prompt, finished, resultLine, serve, check, checkSame, finish, launch, newPage, state,
  waitForWindow, waitForState, waitForChange, waitForBox, highlighted, stopped, cells, centre,
  chord, traceOfSix,
} from "./page-driver.mjs";

const [pageDir, shotDir] = process.argv.slice(2);
mkdirSync(shotDir, { recursive: true });
const server = await serve(resolve(pageDir));
const browser = await launch();
const errors = [];
const settle = () => new Promise((r) => setTimeout(r, 1200)); // the page looks twice a second

// Where the window area and Qt's canvases are on the page, in the page's pixels.
const layout = (page) => page.evaluate(() => {
  const area = document.getElementById("window").getBoundingClientRect();
  const host = [...document.querySelectorAll("#window *")].find((e) => e.shadowRoot);
  const canvases = [...(host?.shadowRoot?.querySelectorAll("canvas") || [])]
    .map((c) => ({ width: c.width, height: c.height, box: c.getBoundingClientRect().toJSON() }))
    .filter((c) => c.box.width > 0);
  return { area: area.toJSON(), canvases, ratio: devicePixelRatio };
});

// The window whole inside the page's window area, the area as Qt measured it, and drawn with a
// device pixel for each of the page's (to within the 1/64 of a pixel the layout counts in).
async function fitsAndCrisp(page, what) {
  const s = await state(page);
  const { area, canvases, ratio } = await layout(page);
  const r = s.rect;
  const inside = r.x >= area.x - 1 && r.y >= area.y - 1 && r.x + r.width <= area.right + 1 &&
    r.y + r.height <= area.bottom + 1;
  const measured = Math.abs(s.screenSize[0] - area.width) <= 1 &&
    Math.abs(s.screenSize[1] - area.height) <= 1;
  check(inside && measured, `${what}: the window fits the page's window area`,
        `window ${JSON.stringify(r)}, Qt's screen ${s.screenSize}, area ${JSON.stringify(area)}`);
  const crisp = canvases.length > 0 && canvases.every((c) =>
    Math.abs(c.width - c.box.width * ratio) <= 0.1 &&
    Math.abs(c.height - c.box.height * ratio) <= 0.1);
  check(crisp, `${what}: drawn crisply`, JSON.stringify(canvases));
}

// A press where the state says the thing is, with the mouse or a finger; resolves once the
// window has changed.
async function press(page, rect, how) {
  const before = JSON.stringify(await state(page));
  const [x, y] = centre(rect);
  if (how === "tap")
    await page.touchscreen.tap(x, y);
  else
    await page.mouse.click(x, y);
  await waitForChange(page, before).catch(() => {});
}

// The first steps of a run of N = 6, each by a press on what it needs, checked against the run
// the desktop makes: Start, Next to the box, a press on the box's field and the digit typed,
// OK, then Next.
async function startRun(page, how, what) {
  await press(page, (await state(page)).buttons.bbStart.rect, how);
  check(!(await state(page)).buttons.bbStart.enabled, `${what}: a ${how} on Start starts the run`);
  await press(page, (await state(page)).buttons.bbNext.rect, how);
  await waitForBox(page, true);
  let s = await state(page);
  await press(page, s.inputBox.edit, how);
  await page.keyboard.type("6", { delay: 20 });
  const typed = await waitForState(page, "(s) => s.inputBox?.text === '6'").then(() => true,
                                                                              () => false);
  check(typed, `${what}: the box's field gets the typed text`);
  s = await state(page);
  await press(page, s.inputBox.ok, how);
  await waitForBox(page, false);
  await waitForState(page, "(s) => s.cells.n.text === '6'");
  await press(page, (await state(page)).buttons.bbNext.rect, how);
  s = await state(page);
  checkSame([cells(s), highlighted(s)], traceOfSix[1],
            `${what}: a ${how} on Next after the box steps as on the desktop`);
}

// A press on a listing row chooses its line; F4 runs until it is the next to execute, and Next
// executes it.
async function runToRow(page, line, how, what) {
  const row = (await state(page)).listing[line - 1].rect;
  // Straight after the press before it, which Qt in the browser takes for a double click.
  await press(page, row, how);
  const chosen = (await state(page)).chosenLine;
  check(chosen === line, `${what}: a ${how} on listing line ${line} chooses it`,
        `${chosen}, the row at ${JSON.stringify(row)}`);
  const before = JSON.stringify(await state(page));
  await chord(page, "F4");
  await waitForChange(page, before).catch(() => {});
  await press(page, (await state(page)).buttons.bbNext.rect, how);
  const executed = highlighted(await state(page));
  check(executed === line, `${what}: F4 runs to the chosen line`, executed);
}

async function cssZoom() {
  const page = await newPage(browser, errors);
  await page.setViewport({ width: 1000, height: 720, hasTouch: true });
  // A school's zoom on the root, in place before the program starts.
  await page.evaluateOnNewDocument(() => {
    new MutationObserver((_, observer) => {
      if (document.documentElement) {
        document.documentElement.style.zoom = "1.25";
        observer.disconnect();
      }
    }).observe(document, { childList: true });
  });
  await page.goto(server.url);
  await waitForWindow(page);
  await settle();
  let what = "a CSS zoom of 1.25 on the root from the start";
  await fitsAndCrisp(page, what);
  await startRun(page, "click", what);
  await runToRow(page, 14, "click", what);
  await page.screenshot({ path: join(shotDir, "css-zoom-1.25.png") });

  // Mid-run: the root's zoom goes, the body's comes (an extension's inline style), and taps.
  await page.evaluate(() => {
    document.documentElement.style.zoom = "";
    document.body.style.zoom = "1.5";
  });
  await settle();
  what = "a CSS zoom of 1.5 on the body mid-run";
  await fitsAndCrisp(page, what);
  let s = await state(page);
  const line = JSON.stringify([cells(s), highlighted(s)]);
  await press(page, s.buttons.bbNext.rect, "tap");
  s = await state(page);
  check(JSON.stringify([cells(s), highlighted(s)]) !== line, `${what}: a tap on Next steps on`);
  await runToRow(page, 10, "tap", what);
  await page.screenshot({ path: join(shotDir, "css-zoom-1.5.png") });

  // A style sheet that zooms out, which no attribute shows.
  await page.evaluate(() => { document.body.style.zoom = ""; });
  await settle();
  await page.evaluate(() => {
    const sheet = document.createElement("style");
    sheet.textContent = "html { zoom: 0.8 }";
    document.head.append(sheet);
  });
  await settle();
  what = "a CSS zoom of 0.8 from a style sheet";
  await fitsAndCrisp(page, what);
  for (let guard = 0; guard < 40 && !stopped(await state(page)); guard++)
    await press(page, (await state(page)).buttons.bbNext.rect, "click");
  checkSame((await state(page)).screen, [prompt + "6", resultLine("110"), finished],
            `${what}: the run goes on by clicks to its end`);
  await startRun(page, "click", what);
  await runToRow(page, 13, "click", what);
  await page.screenshot({ path: join(shotDir, "css-zoom-0.8.png") });
  await page.close();
}

// What the page shows of a part of the window against what Qt drew there, in device pixels:
// the largest difference of a colour channel, at the best of the small shifts (where the
// canvas lies on the page is known to a fraction of a pixel only).
async function shownAgainstDrawn(page, part) {
  const s = await state(page);
  const { canvases } = await layout(page);
  // Qt's window is the canvas that holds its whole size.
  const canvas = canvases.find((c) => Math.abs(c.box.width - s.rect.width) <= 1 &&
                                      Math.abs(c.box.height - s.rect.height) <= 1);
  const drawn = await page.evaluate((p) => window.loopdemoModule.loopdemoWindowPixels(
    p.x, p.y, p.width, p.height), part);
  const shot = "data:image/png;base64," + await page.screenshot({ encoding: "base64" });
  return page.evaluate(async (drawnUrl, shotUrl, origin, p) => {
    const pixels = async (url) => {
      const image = new Image();
      image.src = url;
      await image.decode();
      const c = document.createElement("canvas");
      c.width = image.width;
      c.height = image.height;
      const g = c.getContext("2d");
      g.drawImage(image, 0, 0);
      return g.getImageData(0, 0, c.width, c.height);
    };
    const a = await pixels(drawnUrl);
    const b = await pixels(shotUrl);
    const ratio = devicePixelRatio;
    const x0 = Math.round((origin.x + p.x) * ratio);
    const y0 = Math.round((origin.y + p.y) * ratio);
    let best = { difference: 256 };
    for (let dy = -2; dy <= 2; dy++) {
      for (let dx = -2; dx <= 2; dx++) {
        let difference = 0;
        let inked = 0;
        for (let y = 0; y < a.height; y++) {
          for (let x = 0; x < a.width; x++) {
            const i = (y * a.width + x) * 4;
            const j = ((y0 + dy + y) * b.width + (x0 + dx + x)) * 4;
            for (let k = 0; k < 3; k++)
              difference = Math.max(difference, Math.abs(a.data[i + k] - b.data[j + k]));
            if (a.data[i] < 128)
              inked++;
          }
        }
        if (difference < best.difference)
          best = { difference, dx, dy, inked, size: [a.width, a.height] };
      }
    }
    return best;
  }, drawn, shot, { x: canvas.box.x, y: canvas.box.y }, part);
}

async function taskLineGlyphs() {
  const page = await newPage(browser, errors);
  await page.setViewport({ width: 1000, height: 720 });
  await page.goto(server.url);
  await waitForWindow(page);
  for (const ratio of [1, 1.25, 1.5, 2]) {
    await page.setViewport({ width: 1000, height: 720, deviceScaleFactor: ratio });
    await waitForState(page, `(s) => Math.abs(s.pixelRatio - ${ratio}) < 1e-6`);
    await settle();
    const s = await state(page);
    // The task line in the window's coordinates, widened to a multiple of 4 so that its
    // corner falls on a whole device pixel at every ratio tested.
    const t = s.taskLineRect;
    const x = Math.floor((t.x - s.rect.x) / 4) * 4;
    const y = Math.floor((t.y - s.rect.y) / 4) * 4;
    const line = { x, y, width: Math.ceil((t.x - s.rect.x + t.width - x) / 4) * 4,
                   height: Math.ceil((t.y - s.rect.y + t.height - y) / 4) * 4 };
    let result = await shownAgainstDrawn(page, line);
    // Qt's own drawing holds the glyphs (a line of text, not an empty strip), and the page
    // shows it pixel for pixel.
    check(result.inked > 50 && result.difference <= 8,
          `pixel ratio ${ratio}: the task line shows the pixels Qt drew, every glyph whole`,
          JSON.stringify(result));
    // So does the rest of the window, down to the button row's captions.
    result = await shownAgainstDrawn(page, { x: 0, y: 0, width: Math.floor(s.rect.width / 4) * 4,
                                             height: Math.floor(s.rect.height / 4) * 4 });
    check(result.difference <= 8, `pixel ratio ${ratio}: the whole window shows the pixels Qt drew`,
          JSON.stringify(result));
    await page.screenshot({ path: join(shotDir, `task-line@${ratio}.png`),
                           clip: { x: s.rect.x + line.x, y: s.rect.y + line.y,
                                   width: line.width, height: line.height } });
  }
  await page.close();
}

try {
  await cssZoom();
  await taskLineGlyphs();
} catch (e) {
  check(false, "the page could be driven to the end", e.stack || e);
} finally {
  await browser.close();
  server.close();
}

check(errors.length === 0, "no errors in the page's console", errors.join("\n"));
finish("the window under a CSS zoom and at fractional pixel ratios");
