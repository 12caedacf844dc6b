// Each of the program's other windows opened before the input box, then the box answered: the
// trace table (closed again, and left open), the screen's menu, a button's tooltip, the table's
// file save. Each on a fresh page, with the page's screen-reader mirror on as for every
// visitor, so that what one window leaves behind in the mirror shows in the box that follows.
// Fails on any error in the page's console.
//
// Usage: node windows-before-box-test.mjs PAGE_DIR SCREENSHOT_DIR   (scripts/web-test.sh runs it)

import { mkdirSync } from "node:fs";
import { join, resolve } from "node:path";
import {
  prompt, serve, check, checkSame, finish, launch, newPage, state, waitForWindow,
  waitForState, waitForBox, cells, centre, chord, pixelAt,
} from "./page-driver.mjs";

const [pageDir, shotDir] = process.argv.slice(2);
mkdirSync(shotDir, { recursive: true });
const server = await serve(resolve(pageDir));
const browser = await launch();

const traceShown = (page, shown) =>
  waitForState(page, "(s, o) => Boolean(s.traceWindow?.visible) === o", shown);

// What each case opens (and closes) before the box.
const cases = {
  "the trace table, opened and closed": async (page) => {
    await chord(page, "Shift+F12");
    await traceShown(page, true);
    await chord(page, "Shift+F12");
    await traceShown(page, false);
  },
  "the trace table, left open": async (page) => {
    await chord(page, "Shift+F12");
    await traceShown(page, true);
  },
  "the screen's menu": async (page) => {
    const s = await state(page);
    await page.mouse.click(...centre(s.screenRect), { button: "right" });
    await waitForState(page, "(s) => Boolean(s.popup)");
    await page.keyboard.press("Escape");
    await waitForState(page, "(s) => !s.popup");
  },
  "a button's tooltip": async (page) => {
    const s = await state(page);
    await page.mouse.move(...centre(s.buttons.bbAuto.rect));
    await waitForState(page, "(s) => Boolean(s.toolTip)", undefined, 15000);
    await page.mouse.move(5, 5);
    await waitForState(page, "(s) => !s.toolTip", undefined, 15000);
  },
  "the table's CSV saved": async (page) => {
    await chord(page, "Shift+F12");
    await traceShown(page, true);
    const [x, y] = centre((await state(page)).traceWindow.buttons.saveCsvButton.rect);
    await page.mouse.click(x, y);
    // The browser takes the file as a download (or its save picker, which headless Chromium
    // answers by itself); the table stays.
    await new Promise((r) => setTimeout(r, 500));
    await chord(page, "Shift+F12");
    await traceShown(page, false);
  },
};

for (const [what, open] of Object.entries(cases)) {
  const errors = [];
  const page = await newPage(browser, errors);
  const shot = what.replace(/[^a-z]+/gi, "-").replace(/^-|-$/g, "");
  try {
    await page.goto(server.url, { waitUntil: "domcontentloaded" });
    await waitForWindow(page);
    await waitForState(page, "(s) => s.focus === 'bbStart'");
    await open(page);
    // Start and Next open the box; 6 and Enter answer it; the run goes on by Next.
    await chord(page, "F8");
    await waitForState(page, "(s, p) => s.screen[0] === p", prompt);
    await chord(page, "F8");
    await waitForBox(page, true);
    await page.keyboard.type("6", { delay: 20 });
    await waitForState(page, "(s) => s.inputBox?.text === '6'");
    await page.screenshot({ path: join(shotDir, `box-after-${shot}.png`) });
    await page.keyboard.press("Enter");
    await waitForBox(page, false);
    await waitForState(page, "(s, p) => s.screen[0] === p", prompt + "6");
    checkSame(cells(await state(page)), ["6", "?!", "?!"], `${what}, then the box: N is 6`);
    // Nothing is left over the window: the listing shows, white beside its second line (the
    // table left open is a part of the window beside the design).
    const row = (await state(page)).listing[1].rect;
    checkSame(await pixelAt(page, row.x + row.width - 4, row.y + row.height / 2),
              [255, 255, 255], `${what}, then the box: the window shows, nothing over it`);
    const shown = (await state(page)).windows.filter((w) => w.visible).map((w) => w.class)
      .sort();
    checkSame(shown, ["TForm1"], `${what}, then the box: the windows that show`);
    await chord(page, "F8");
    await waitForState(page, "(s) => s.cells.s.text === ''");
    // A second box after the first: the window still opens boxes.
    await chord(page, "Control+F2");
    await chord(page, "F8");
    await waitForState(page, "(s, p) => s.screen[0] === p", prompt);
    await chord(page, "F8");
    await waitForBox(page, true);
    await page.keyboard.type("5", { delay: 20 });
    await waitForState(page, "(s) => s.inputBox?.text === '5'");
    await page.keyboard.press("Enter");
    await waitForBox(page, false);
    await waitForState(page, "(s, p) => s.screen[0] === p", prompt + "5");
    check(true, `${what}, then two boxes answered`);
  } catch (e) {
    check(false, `${what}, then the box answered`, e.message || e);
    await page.screenshot({ path: join(shotDir, `failure-${shot}.png`) }).catch(() => {});
  }
  // A fault repeats its message on every frame: each message once, with its count.
  const counted = new Map();
  for (const e of errors)
    counted.set(e, (counted.get(e) || 0) + 1);
  check(errors.length === 0, `${what}: no errors in the page's console`,
        [...counted].map(([e, n]) => (n > 1 ? `${n} × ` : "") + e).join("\n"));
  await page.close();
}

await browser.close();
server.close();
finish("other windows before the box");
