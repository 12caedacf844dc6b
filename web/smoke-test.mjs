// Plays the program's web page in headless Chromium the way a student would: whole runs by
// mouse and by keys alone (through the input box, and Pause in Auto), a bad entry, the
// screen's menu, and what a screen reader gets. Fails on any error in the page's console.
//
// Usage: node smoke-test.mjs PAGE_DIR SCREENSHOT_DIR   (scripts/web-test.sh runs it)

import { mkdirSync } from "node:fs";
import { join, resolve } from "node:path";
import {
  caption, prompt, inputError, finished, resultLine, serve, check, checkSame, finish, launch,
  newPage, state, waitForWindow, waitForState, waitForChange, waitForBox, highlighted, enabled,
  stopped, cells, centre, traceOfSix, chord,
} from "./page-driver.mjs";

const [pageDir, shotDir] = process.argv.slice(2);
mkdirSync(shotDir, { recursive: true });
const server = await serve(resolve(pageDir));
const browser = await launch();
const errors = [];
const warnings = [];
let page;

async function clickAt(rect) {
  const [x, y] = centre(rect);
  await page.mouse.click(x, y);
}
async function press(name) {
  const before = JSON.stringify(await state(page));
  await clickAt((await state(page)).buttons[name].rect);
  await waitForChange(page, before);
}
// A key as the browser delivers it to whatever has the page's focus; waits for the window to
// show its effect.
async function key(name) {
  const before = JSON.stringify(await state(page));
  await chord(page, name);
  await waitForChange(page, before);
}
async function answer(entry, finishKey = "Enter", shot) {
  await waitForBox(page, true);
  await page.keyboard.type(entry, { delay: 20 });
  await waitForState(page, "(s, e) => s.inputBox?.text === e", entry);
  if (shot)
    await page.screenshot({ path: join(shotDir, shot) });
  const screen = JSON.stringify((await state(page)).screen);
  await page.keyboard.press(finishKey);
  await waitForBox(page, false);
  // The step that opened the box goes on once the program's stack is wound back in.
  await waitForState(page, "(s, b) => JSON.stringify(s.screen) !== b", screen);
}

try {
  page = await newPage(browser, errors, warnings);
  const started = Date.now();
  await page.goto(server.url, { waitUntil: "domcontentloaded" });
  await page.screenshot({ path: join(shotDir, "loading.png") });
  await waitForWindow(page);
  console.log(`# the window was painted ${((Date.now() - started) / 1000).toFixed(1)} s after ` +
              "the page was asked for");

  // The page before a run.
  let s = await state(page);
  check(await page.title() === caption, "the page's title is the window's caption",
        await page.title());
  check(s.title === caption, "the window's caption", s.title);
  checkSame(s.screenMenu, ["Копировать", "Выделить всё"], "the screen's menu speaks Russian");
  check(enabled(s) === "Start Auto", "before a run only Start and Auto can be pressed", enabled(s));
  checkSame(cells(s), ["?!", "?!", "?!"], "the cells before a run");
  check(s.listing.length === 17 && s.listing[9].text.includes("while n>0 do"),
        "the listing is the demonstrated program", s.listing.map((r) => r.text).join(" | "));
  const about = await page.$eval("#about", (p) => p.textContent);
  check(/цикла while/.test(about), "the page says what the program is", about);
  await page.screenshot({ path: join(shotDir, "before-run.png") });

  // A fresh page: Start has the keys, as on the desktop, with no click into the page first.
  check(s.focus === "bbStart", "on a fresh page Start has the focus", s.focus);
  await key("Space");
  s = await state(page);
  checkSame(s.screen, [prompt], "Space on a fresh page starts a run");
  await key("Control+F2");
  check(stopped(await state(page)), "Ctrl+F2 stops the run");

  // A whole run by keys alone, as a presenter's clicker plays it: Page Down starts, steps,
  // opens the box; the entry and Enter; then Page Down on to the end.
  await key("PageDown");
  s = await state(page);
  checkSame(s.screen, [prompt], "Page Down: a run starts");
  await page.keyboard.press("PageDown");
  await waitForBox(page, true);
  await answer("6", "Enter", "input-box.png");
  let trace = [[cells(await state(page)), highlighted(await state(page))]];
  for (let guard = 0; guard < 40 && !stopped(await state(page)); guard++) {
    await key("PageDown");
    s = await state(page);
    trace.push([cells(s), highlighted(s)]);
  }
  checkSame(trace, traceOfSix, "N = 6 by keys alone: Page Down goes on after the box closes");
  checkSame((await state(page)).screen, [prompt + "6", resultLine("110"), finished],
            "N = 6 by keys alone: the screen");

  // F8 and OK by keyboard (Tab to OK, Space), and Escape: the keys live on after each.
  await key("F8");
  await page.keyboard.press("F8");
  await waitForBox(page, true);
  await page.keyboard.type("2", { delay: 20 });
  await waitForState(page, "(s) => s.inputBox?.text === '2'");
  await page.keyboard.press("Tab");
  await page.keyboard.press("Space");
  await waitForBox(page, false);
  await waitForState(page, "(s, p) => s.screen[0] === p", prompt + "2");
  s = await state(page);
  check(s.screen[0] === prompt + "2", "the box's OK by Tab and Space takes the entry", s.screen);
  await key("F8");
  check(highlighted(await state(page)) !== 8, "F8 steps on after OK by Space",
        highlighted(await state(page)));
  await key("Control+F2");
  await key("F8");
  await page.keyboard.press("F8");
  await waitForBox(page, true);
  const beforeEscape = JSON.stringify((await state(page)).screen);
  await page.keyboard.press("Escape");
  await waitForBox(page, false);
  await waitForState(page, "(s, b) => JSON.stringify(s.screen) !== b", beforeEscape);
  s = await state(page);
  checkSame(s.screen, [prompt, inputError, finished], "Escape in the box: the entry error");
  await key("F8");
  checkSame((await state(page)).screen, [prompt], "F8 starts the next run after Escape");
  await key("Control+F2");

  // Auto by F9 and Pause by its key, after the box: the run stands still, and goes on.
  await key("F9");
  await answer("5");
  await waitForState(page, "(s) => s.cells.a.text === '1'", undefined, 15000);
  await key("Pause");
  const paused = await state(page);
  check(paused.buttons.bbNext.enabled, "Pause in Auto after the box: paused", enabled(paused));
  await new Promise((r) => setTimeout(r, 2200));
  const later = await state(page);
  checkSame([cells(later), highlighted(later)], [cells(paused), highlighted(paused)],
            "paused by the key: no step in 2.2 s");
  await key("Pause");
  await waitForState(page, "(s) => s.buttons.bbStart.enabled && !s.buttons.bbStop.enabled",
                     undefined, 60000);
  checkSame((await state(page)).screen, [prompt + "5", resultLine("101"), finished],
            "N = 5 by F9 and Pause: the screen");

  // A whole run by mouse, as before.
  await press("bbStart");
  await press("bbNext");
  await waitForBox(page, true);
  s = await state(page);
  check(s.inputBox.title === "Ввод целого числа", "the box's caption", s.inputBox.title);
  check(s.inputBox.prompt === prompt, "the box asks for N", s.inputBox.prompt);
  const [bx, by] = centre(s.inputBox.frame);
  const [wx, wy] = centre(s.rect);
  check(Math.abs(bx - wx) <= 1 && Math.abs(by - wy) <= 1, "the box opens centred on the window",
        `box ${JSON.stringify(s.inputBox.frame)}, window ${JSON.stringify(s.rect)}`);
  await answer("6");
  trace = [[cells(await state(page)), highlighted(await state(page))]];
  for (let guard = 0; guard < 40 && !stopped(await state(page)); guard++) {
    await press("bbNext");
    s = await state(page);
    trace.push([cells(s), highlighted(s)]);
  }
  checkSame(trace, traceOfSix, "N = 6 by mouse: the cells and the executed line, step by step");
  await page.screenshot({ path: join(shotDir, "end-of-run.png") });

  // A bad entry ends the run with the error line.
  await press("bbStart");
  await press("bbNext");
  await answer("12a");
  s = await state(page);
  checkSame(s.screen, [prompt, inputError, finished], "a bad entry: the screen");
  checkSame(cells(s), ["?!", "?!", "?!"], "a bad entry: the cells");

  // The right button on the screen opens its Russian menu; Escape closes it.
  const screenRect = s.screenRect;
  await page.mouse.click(...centre(screenRect), { button: "right" });
  await waitForState(page, "(s) => Boolean(s.popup)");
  s = await state(page);
  checkSame(s.popup, ["Копировать", "Выделить всё"], "right-click on the screen: its menu");
  await page.screenshot({ path: join(shotDir, "screen-menu.png") });
  await page.keyboard.press("Escape");
  await waitForState(page, "(s) => !s.popup");

  // What a screen reader gets: the buttons by name, the cells' values, the screen's text.
  const tree = await page.accessibility.snapshot({ interestingOnly: false });
  const names = [];
  (function walk(node) {
    if (!node)
      return;
    names.push(`${node.role}:${node.name ?? ""}:${node.value ?? ""}:${node.description ?? ""}`);
    (node.children || []).forEach(walk);
  })(tree);
  const reachable = (pattern) => names.some((n) => pattern.test(n));
  for (const button of ["Start", "Next", "Stop", "Auto", "Pause"])
    check(reachable(new RegExp(`button:[^:]*${button}`, "i")), `a screen reader finds ${button}`);
  check(reachable(/N[^:]*:.*\?!|\?!/), "a screen reader reads the cells' values",
        names.filter((n) => /\?!/.test(n)).join(" | "));
  check(reachable(/Программа закончена/), "a screen reader reads the screen's text");
  check(reachable(/видно только по цвету/), "the page says what a reader cannot reach");
} catch (e) {
  check(false, "the page could be driven to the end", e.stack || e);
  if (page)
    await page.screenshot({ path: join(shotDir, "failure.png") }).catch(() => {});
} finally {
  await browser.close();
  server.close();
}

for (const w of warnings)
  console.log("# console warning: " + w);
check(errors.length === 0, "no errors in the page's console", errors.join("\n"));
finish("runs by mouse and by keys");
