// The trace table sharing the page with the window: on a projector, a tablet held either way
// and a phone, the two side by side on a wide page and one above the other on a tall one, each
// wholly in the page and clear of the other, the design as large as its part allows and the
// table's columns in view; a whole run by keys with the keys in the table; Escape and the
// close button; a box answered afterwards; a turn of the tablet and the zoom keys with the
// table open. Fails on any error in the page's console.
//
// Usage: node share-test.mjs PAGE_DIR SCREENSHOT_DIR   (scripts/web-test.sh runs it)

import { mkdirSync } from "node:fs";
import { join, resolve } from "node:path";
import { KnownDevices } from "puppeteer-core";
import {
  prompt, finished, resultLine, serve, check, checkSame, finish, launch, newPage, state,
  waitForWindow, waitForState, waitForBox, stopped, cells, centre, chord, highlighted,
  traceOfSix, fitsWhole, describe, pixelAt, yellow, crisp,
} from "./page-driver.mjs";

const [pageDir, shotDir] = process.argv.slice(2);
mkdirSync(shotDir, { recursive: true });
const server = await serve(resolve(pageDir));
const browser = await launch();
const errors = [];

const inside = (r, area) => r.width > 0 && r.height > 0 && r.x >= area.x && r.y >= area.y &&
  r.x + r.width <= area.x + area.width && r.y + r.height <= area.y + area.height;
const apart = (a, b) => a.x + a.width <= b.x || b.x + b.width <= a.x ||
  a.y + a.height <= b.y || b.y + b.height <= a.y;
const runButtons = ["bbStart", "bbNext", "bbStop", "bbAuto", "bbPauseAuto"];
const traceShown = (page, shown) =>
  waitForState(page, "(s, o) => Boolean(s.traceWindow?.visible) === o", shown);

// The page, the window in it and the table's part, as the page lays them out now: both wholly
// in the window's area, clear of each other, the table beside the design on a wide page and
// under it on a tall one, the design as large as its part allows, main's run buttons whole and
// clear of the table, the table's close button at least 44 x 44.
function checkShared(s, name, wide, fitted = true) {
  const win = s.rect;
  const design = s.tabsRect;
  const table = s.traceWindow.rect;
  const where = JSON.stringify({ window: win, design, table, factor: s.factor });
  check(s.traceWindow.inMain && inside(design, win) && inside(table, win) && apart(design, table),
        `${name}: the design and the table wholly in the page, clear of each other`, where);
  check(wide ? table.x >= design.x + design.width : table.y >= design.y + design.height,
        `${name}: the table ${wide ? "beside" : "under"} the design`, where);
  const partWidth = wide ? table.x - win.x : win.width;
  const partHeight = wide ? win.height : table.y - win.y;
  if (fitted) {
    check(partWidth - design.width <= 2 || partHeight - design.height <= 2,
          `${name}: the design as large as its part allows`, where);
  }
  const buttons = runButtons.map((b) => s.buttons[b].rect);
  check(buttons.every((b) => inside(b, design) && apart(b, table)),
        `${name}: main's run buttons whole and clear of the table`, JSON.stringify(buttons));
  const close = s.traceWindow.buttons.closeTraceButton;
  check(close.visible && inside(close.rect, table) && close.rect.width >= 44 &&
        close.rect.height >= 44, `${name}: the table's close button shows, at least 44 x 44`,
        JSON.stringify(close));
}

// The table's last row: every column but the sentence whole in view and in the page, and as
// large as the part allows: those columns take most of the table's width (or the face is at
// the largest zoom step's 60 px).
function checkRowReadable(s, name) {
  const t = s.traceWindow;
  const shown = t.cells.slice(0, -1);
  check(shown.length > 0 && shown.every((c) => c.rect.width === c.width &&
                                         inside(c.rect, t.tableRect)),
        `${name}: every column of the table but the sentence in view`, JSON.stringify(t.cells));
  const across = shown.reduce((sum, c) => sum + c.width, 0);
  check(across >= 0.8 * t.tableRect.width || t.fontPixels >= 60,
        `${name}: the table's rows as large as its part allows (${t.fontPixels} px)`,
        `${across} of ${t.tableRect.width}`);
}

// The input box on a phone: its buttons at least 32 px high, its title whole inside its title
// bar (the browser draws that bar, in its own face, at no zoom of the program's), the box in
// the page.
async function checkBoxOnPhone(page, name) {
  const s = await state(page);
  const box = s.inputBox;
  check(box.ok.height >= 32 && inside(box.ok, box.rect), `${name}: the box's OK at least 32 px high`,
        JSON.stringify(box.ok));
  check(inside(box.frame, s.rect), `${name}: the box wholly in the page`, JSON.stringify(box));
  const id = s.windows.find((w) => w.class === "QInputDialog")?.id;
  const title = await page.evaluate((id) => {
    for (const host of document.querySelectorAll("#window *")) {
      const name = host.shadowRoot?.getElementById("qt-window-" + id)?.querySelector(".window-name");
      if (name)
        return { text: name.textContent, whole: name.scrollWidth <= name.clientWidth,
                 rect: name.getBoundingClientRect().toJSON() };
    }
    return null;
  }, id);
  check(title && title.text === box.title && title.whole &&
        inside(title.rect, box.frame),
        `${name}: the box's title whole inside the box`, JSON.stringify([title, box.frame]));
  await page.screenshot({ path: join(shotDir, "share-phone-box.png") });
}

// Presses key and waits until the window shows something else.
async function step(page, key) {
  const before = JSON.stringify([cells(await state(page)), highlighted(await state(page))]);
  await chord(page, key);
  await waitForState(page, "(s, b) => JSON.stringify([[s.cells.n.text, s.cells.a.text, " +
                     "s.cells.s.text], s.listing.findIndex((r) => r.background === " +
                     `'${yellow}') + 1]) !== b`, before);
}

// A whole run of N = 6 by Page Down with the keys in the table (a click or a tap into it), a
// step taken back by Page Up on the way; the keys stay in the table through the box.
async function runFromTable(page, name, how) {
  let s = await state(page);
  const view = s.traceWindow.tableRect;
  const point = [view.x + view.width / 2, view.y + view.height - 30]; // below any row
  if (how === "tap")
    await page.touchscreen.tap(...point);
  else
    await page.mouse.click(...point);
  await waitForState(page, "(s) => s.focus === 'traceTable'").then(
    () => check(true, `${name}: a ${how} into the table gives it the keys`),
    async () => check(false, `${name}: a ${how} into the table gives it the keys`,
                      (await state(page)).focus));
  await chord(page, "PageDown");
  await waitForState(page, "(s, p) => s.screen[0] === p", prompt);
  await chord(page, "PageDown");
  await waitForBox(page, true);
  await page.keyboard.type("6", { delay: 20 });
  await page.keyboard.press("Enter");
  await waitForBox(page, false);
  await waitForState(page, "(s) => s.cells.n.text === '6'");
  const steps = [[cells(await state(page)), highlighted(await state(page))]];
  let back = false;
  for (let guard = 0; guard < 40 && !stopped(await state(page)); guard++) {
    if (steps.length === 4 && !back) {
      back = true;
      await step(page, "PageUp");
      s = await state(page);
      checkSame([cells(s), highlighted(s)], traceOfSix[2],
                `${name}: Page Up in the table takes a step back`);
      steps.pop();
    }
    await step(page, "PageDown");
    s = await state(page);
    steps.push([cells(s), highlighted(s)]);
    if (steps.length === 6) {
      // The design shows where the state says, the table over none of it: the marked line in
      // its colour.
      const lit = s.listing[highlighted(s) - 1].rect;
      checkSame(await pixelAt(page, lit.x + lit.width - 3, lit.y + lit.height / 2),
                [255, 255, 0], `${name}: the listing's marked line shows in the page`);
      await page.screenshot({ path: join(shotDir, `share-${name.replace(/ /g, "-")}.png`) });
    }
  }
  checkSame(steps, traceOfSix, `${name}: Page Down in the table plays N = 6 step by step`);
  checkSame(s.screen, [prompt + "6", resultLine("110"), finished],
            `${name}: the whole run by keys in the table`);
  checkSame(s.focus, "traceTable", `${name}: the keys still in the table after the run`);
}

// Opens the table by its key on a fresh page of the given viewport (or device) and checks
// it all; wide: the page is wider than high.
async function share(name, { viewport, device, wide, how = "click", keepsFit, phone }) {
  const page = await newPage(browser, errors);
  if (device)
    await page.emulate(device);
  else
    await page.setViewport(viewport);
  await page.goto(server.url);
  await waitForWindow(page);
  const whole = await state(page);
  await chord(page, "Shift+F12");
  await traceShown(page, true);
  await waitForState(page, "(s, f) => s.factor !== f || s.traceWindow.inMain", whole.factor);
  let s = await state(page);
  checkShared(s, name, wide);
  // A tall page is as narrow as the design's fit: the table under it costs the design nothing.
  if (keepsFit)
    check(Math.abs(s.factor - whole.factor) < 1e-6, `${name}: the design keeps its fit`,
          `${s.factor} against ${whole.factor}`);
  else
    check(s.factor >= 0.55 * whole.factor, `${name}: the design keeps most of its fit`,
          `${s.factor} against ${whole.factor}`);
  checkSame(s.windows.filter((w) => w.visible).map((w) => w.class), ["TForm1"],
            `${name}: the table is a part of the window, no window of its own over it`);

  await runFromTable(page, name, how);
  s = await state(page);
  checkRowReadable(s, name);
  checkShared(s, `${name}, after the run`, wide);
  // Escape with the keys in the table closes it; the window has the whole page again.
  await chord(page, "Escape");
  await traceShown(page, false).then(() => check(true, `${name}: Escape closes the table`),
                                     () => check(false, `${name}: Escape closes the table`));
  await waitForState(page, "(s, f) => Math.abs(s.factor - f) < 1e-6", whole.factor)
    .catch(() => {});
  s = await state(page);
  check(Math.abs(s.factor - whole.factor) < 1e-6 && fitsWhole(s),
        `${name}: closed, the window fits the whole page again`, describe(s));

  // Opened again, it closes by its close button; the box then takes an answer.
  await chord(page, "Shift+F12");
  await traceShown(page, true);
  s = await state(page);
  const close = centre(s.traceWindow.buttons.closeTraceButton.rect);
  if (how === "tap")
    await page.touchscreen.tap(...close);
  else
    await page.mouse.click(...close);
  await traceShown(page, false).then(
    () => check(true, `${name}: the close button closes the table`),
    () => check(false, `${name}: the close button closes the table`));
  await chord(page, "F8");
  await waitForState(page, "(s, p) => s.screen[0] === p", prompt);
  await chord(page, "F8");
  await waitForBox(page, true);
  if (phone)
    await checkBoxOnPhone(page, name);
  await page.keyboard.type("5", { delay: 20 });
  await page.keyboard.press("Enter");
  await waitForBox(page, false);
  await waitForState(page, "(s) => s.cells.n.text === '5'").then(
    () => check(true, `${name}: after the table the box takes an answer`),
    () => check(false, `${name}: after the table the box takes an answer`));
  return page;
}

try {
  // A projector; then the zoom keys with the table open.
  let page = await share("a 1920 x 1080 projector", {
    viewport: { width: 1920, height: 1080 }, wide: true });
  await chord(page, "Shift+F12");
  await traceShown(page, true);
  let s = await state(page);
  const partFit = s.factor;
  await chord(page, "Control+Minus");
  await waitForState(page, "(s, f) => s.factor < f", partFit);
  s = await state(page);
  check(s.factor < partFit, "the table open, Ctrl+Minus: the design smaller", describe(s));
  checkShared(s, "the table open, after Ctrl+Minus", true, false);
  await chord(page, "Control+Equal");
  await new Promise((r) => setTimeout(r, 300));
  await chord(page, "Control+Equal");
  await new Promise((r) => setTimeout(r, 300));
  s = await state(page);
  check(Math.abs(s.factor - partFit) < 1e-6 || s.factor < partFit,
        "the table open, Ctrl+Plus: never beyond the design's part", describe(s));
  checkShared(s, "the table open, after Ctrl+Plus", true, false);
  await chord(page, "Control+Minus");
  await waitForState(page, "(s, f) => s.factor < f", partFit);
  await chord(page, "Control+Digit0");
  await waitForState(page, "(s, f) => Math.abs(s.factor - f) < 1e-6", partFit).then(
    () => check(true, "the table open, Ctrl+0: back to the fit of the design's part"),
    async () => check(false, "the table open, Ctrl+0: back to the fit of the design's part",
                      describe(await state(page))));
  await chord(page, "Escape");
  await traceShown(page, false);
  // A zoom chosen before the table comes back when it closes.
  await waitForState(page, "(s, f) => s.factor > f", partFit);
  const wholeFit = (await state(page)).factor;
  await chord(page, "Control+Minus");
  await waitForState(page, "(s, f) => s.factor < f", wholeFit);
  const chosen = (await state(page)).factor;
  check(chosen > partFit, "a zoom chosen larger than the design's part allows", chosen);
  await chord(page, "Shift+F12");
  await traceShown(page, true);
  await waitForState(page, "(s, f) => s.factor < f", chosen);
  checkShared(await state(page), "the table opened at a chosen zoom", true);
  await chord(page, "Escape");
  await traceShown(page, false);
  await waitForState(page, "(s, f) => Math.abs(s.factor - f) < 1e-6", chosen).then(
    () => check(true, "closing the table gives back the zoom chosen before it"),
    async () => check(false, "closing the table gives back the zoom chosen before it",
                      describe(await state(page))));
  // A click on main (Stop, the box's run still going) leaves the table where it is.
  await chord(page, "Shift+F12");
  await traceShown(page, true);
  await waitForState(page, "(s, f) => s.factor < f", chosen);
  s = await state(page);
  await page.mouse.click(...centre(s.buttons.bbStop.rect));
  await waitForState(page, "(s) => s.buttons.bbStart.enabled && !s.buttons.bbStop.enabled");
  s = await state(page);
  checkShared(s, "after a click on main's Stop", true);
  await page.screenshot({ path: join(shotDir, "share-projector-open.png") });
  // The browser's zoom at 150 % with the table open: the page 1280 x 720 at a pixel ratio of
  // 1.5; both laid out again, drawn crisply.
  await page.setViewport({ width: 1280, height: 720, deviceScaleFactor: 1.5 });
  await waitForState(page, "(s) => s.screenSize[0] === 1280 && s.pixelRatio === 1.5 && " +
                     "s.traceWindow.rect.x + s.traceWindow.rect.width === 1280").catch(() => {});
  await new Promise((r) => setTimeout(r, 300)); // a frame or two to draw at the new size
  s = await state(page);
  checkShared(s, "the browser's zoom at 150 % with the table open", true);
  check(await crisp(page), "the browser's zoom at 150 % with the table open: drawn crisply");
  await page.setViewport({ width: 1920, height: 1080 });
  // Escape with the keys in main closes the table too.
  await chord(page, "Escape");
  await traceShown(page, false).then(
    () => check(true, "Escape with the keys in main closes the table"),
    () => check(false, "Escape with the keys in main closes the table"));
  await page.close();

  // A tablet held wide, then turned with the table open.
  page = await share("a tablet in landscape", {
    device: KnownDevices["iPad landscape"], wide: true, how: "tap" });
  await chord(page, "Shift+F12");
  await traceShown(page, true);
  await page.setViewport({ ...KnownDevices["iPad"].viewport });
  await waitForState(page, "(s) => s.traceWindow.rect.y > s.tabsRect.y + s.tabsRect.height - 1")
    .catch(() => {});
  checkShared(await state(page), "the tablet turned to portrait with the table open", false);
  await page.setViewport({ ...KnownDevices["iPad landscape"].viewport });
  await waitForState(page, "(s) => s.traceWindow.rect.x > s.tabsRect.x + s.tabsRect.width - 1")
    .catch(() => {});
  checkShared(await state(page), "the tablet turned back to landscape", true);
  await page.close();

  page = await share("a tablet in portrait", {
    device: KnownDevices["iPad Mini"], wide: false, how: "tap", keepsFit: true });
  await page.close();

  page = await share("a phone in portrait", {
    device: { viewport: { width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true,
                          hasTouch: true }, userAgent: KnownDevices["Pixel 5"].userAgent },
    wide: false, how: "tap", keepsFit: true, phone: true });
  await page.close();
} catch (e) {
  check(false, "the page could be driven to the end", e.stack || e);
} finally {
  await browser.close();
  server.close();
}

check(errors.length === 0, "no errors in the page's console", errors.join("\n"));
finish("the trace table sharing the page");
