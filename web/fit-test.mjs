// The window on the screens a classroom has: it fills the page's free area on a projector and
// a small laptop, follows a resize and a change of pixel ratio mid-run crisply and whole, steps
// with the zoom keys, takes the browser's full screen with F11, and plays a whole run by touch
// on an emulated Android tablet, an iPad and a phone.
//
// Usage: node fit-test.mjs PAGE_DIR SCREENSHOT_DIR   (scripts/web-test.sh runs it)

import { mkdirSync } from "node:fs";
import { join, resolve } from "node:path";
import { KnownDevices } from "puppeteer-core";
import {
  prompt, finished, resultLine, serve, check, checkSame, finish, launch, newPage, state,
  waitForWindow, waitForState, waitForChange, waitForBox, stopped, cells, centre, chord,
  highlighted, traceOfSix, traceOfMinusFive, fitsWhole, fillsPage, describe, crisp, press,
} from "./page-driver.mjs";

const [pageDir, shotDir] = process.argv.slice(2);
mkdirSync(shotDir, { recursive: true });
const server = await serve(resolve(pageDir));
const browser = await launch();
const errors = [];
try {
  const page = await newPage(browser, errors);
  await page.setViewport({ width: 1920, height: 1080 });
  await page.goto(server.url);
  await waitForWindow(page);
  let s = await state(page);
  check(fitsWhole(s) && s.factor > 1.5, "a 1920 x 1080 projector: the window fills the page",
        describe(s));
  await page.screenshot({ path: join(shotDir, "projector.png") });

  // The zoom keys step as on the desktop; at any zoom the window is the page's whole free area
  // and follows a resize, and Ctrl+0 goes back to the fit.
  const fitted = s;
  await chord(page, "Control+Minus");
  await waitForState(page, "(s, f) => s.factor < f", s.factor);
  const smaller = (await state(page)).factor;
  check([1, 1.25, 1.5, 1.75, 2, 2.5].includes(smaller), "Ctrl+Minus steps down to a step",
        smaller);
  for (const [width, height] of [[1600, 1000], [1920, 1080]]) {
    await page.setViewport({ width, height });
    await waitForState(page, `(s) => s.screenSize[0] === ${width} &&
                              s.rect.width === s.screenSize[0] && s.rect.height === s.screenSize[1]`)
      .catch(() => {});
    s = await state(page);
    check(s.factor === smaller && fillsPage(s),
          `after Ctrl+Minus, a page of ${width} x ${height}: the window fills it at the same zoom`,
          describe(s));
  }
  await page.screenshot({ path: join(shotDir, "zoomed-out-projector.png") });
  await chord(page, "Control+Digit0");
  await waitForState(page, "(s, f) => Math.abs(s.factor - f) < 1e-6", fitted.factor)
    .catch(() => {});
  s = await state(page);
  check(Math.abs(s.factor - fitted.factor) < 1e-6 && fitsWhole(s), "Ctrl+0: back to the fit",
        describe(s));
  await chord(page, "Control+Minus");
  await chord(page, "Control+Minus");
  await waitForState(page, "(s) => Math.abs(s.factor - 1.25) < 1e-6");
  check(true, "Ctrl+Minus twice from the fit: 125 %");

  // A run started, then the page is made smaller and its pixel ratio changed under it.
  await press(page, "bbStart");
  await press(page, "bbNext");
  await waitForBox(page, true);
  await page.keyboard.type("6");
  await page.keyboard.press("Enter");
  await waitForBox(page, false);
  await waitForState(page, "(s) => s.cells.n.text === '6'");
  for (const [width, height, ratio] of [[1366, 650, 1], [1280, 800, 1.25], [1280, 800, 1.5],
                                        [1000, 720, 2], [1600, 900, 1]]) {
    await page.setViewport({ width, height, deviceScaleFactor: ratio });
    await waitForState(page, `(s) => Math.abs(s.pixelRatio - ${ratio}) < 1e-6 &&
                              s.screenSize[0] <= ${width} && s.screenSize[1] <= ${height}`);
    await new Promise((r) => setTimeout(r, 300)); // a frame or two to draw at the new size
    s = await state(page);
    check(fitsWhole(s), `${width} x ${height} at pixel ratio ${ratio}: the window fits whole`,
          describe(s));
    check(await crisp(page), `${width} x ${height} at pixel ratio ${ratio}: drawn crisply`);
    // Clicks land where the buttons are drawn at every size: Next steps on.
    const line = JSON.stringify([cells(s), s.listing.map((r) => r.background)]);
    await press(page, "bbNext").catch(() => {});
    s = await state(page);
    check(JSON.stringify([cells(s), s.listing.map((r) => r.background)]) !== line,
          `${width} x ${height} at pixel ratio ${ratio}: a click on Next steps on`);
    // The button row whole: Auto's bottom edge inside the page.
    const auto = s.buttons.bbAuto.rect;
    check(auto.y + auto.height <= height, `${width} x ${height}: the button row is whole`,
          JSON.stringify(auto));
    await page.screenshot({ path: join(shotDir, `fit-${width}x${height}@${ratio}.png`) });
  }

  // F11 takes the browser's full screen; the window then fills the whole screen.
  await page.keyboard.press("F11");
  await page.waitForFunction(() => Boolean(document.fullscreenElement), { timeout: 5000 })
    .then(() => check(true, "F11: the browser's full screen"),
          () => check(false, "F11: the browser's full screen"));
  await page.evaluate(() => document.fullscreenElement && document.exitFullscreen());
  // A double click (a double tap) on the caption line does the same.
  await page.click("#about", { clickCount: 2 });
  await page.waitForFunction(() => Boolean(document.fullscreenElement), { timeout: 5000 })
    .then(() => check(true, "a double tap on the caption line: the browser's full screen"),
          () => check(false, "a double tap on the caption line: the browser's full screen"));
  await page.evaluate(() => document.fullscreenElement && document.exitFullscreen());

  await page.close();

  // Whole runs by touch, N typed on the touch keyboard the page asks for: one with a minus,
  // the phone pad on Android, the standard keyboard on Apple's devices (their pads have none).
  for (const [name, device, keyboard, entry, trace, result] of [
    ["an Android tablet", KnownDevices["Galaxy Tab S4"], "tel", "-5", traceOfMinusFive, ""],
    ["an iPad", KnownDevices["iPad"], "text", "-5", traceOfMinusFive, ""],
    ["an iPad in portrait", KnownDevices["iPad Mini"], "text", "6", traceOfSix, "110"],
    ["a phone", KnownDevices["Pixel 5"], "tel", "6", traceOfSix, "110"]]) {
    const p = await newPage(browser, errors);
    await p.emulate(device);
    await p.goto(server.url);
    await waitForWindow(p);
    s = await state(p);
    check(fitsWhole(s), `${name}: the window fits the page`, describe(s));
    await press(p, "bbStart", "tap");
    await press(p, "bbNext", "tap");
    await waitForBox(p, true);
    s = await state(p);
    // Tap the box's field: the touch keyboard comes up for the hidden field.
    const field = s.inputBox.edit;
    await p.touchscreen.tap(...centre(field));
    const input = await p.evaluate(() => {
      const e = document.activeElement;
      return e ? { tag: e.tagName, type: e.type, mode: e.getAttribute("inputmode") } : null;
    });
    checkSame(input, { tag: "INPUT", type: "text", mode: keyboard },
              `${name}: the field asks for a keyboard with digits and a minus`);
    await p.keyboard.type(entry, { delay: 30 });
    await waitForState(p, "(s, e) => s.inputBox?.text === e", entry).then(
      () => check(true, `${name}: the entry reaches the box`),
      async () => check(false, `${name}: the entry reaches the box`,
                        JSON.stringify((await state(p)).inputBox)));
    await p.touchscreen.tap(...centre((await state(p)).inputBox.ok));
    await waitForBox(p, false);
    await waitForState(p, "(s, e) => s.cells.n.text === e", entry);
    const steps = [[cells(await state(p)), highlighted(await state(p))]];
    for (let guard = 0; guard < 40 && !stopped(await state(p)); guard++) {
      await press(p, "bbNext", "tap");
      s = await state(p);
      steps.push([cells(s), highlighted(s)]);
    }
    checkSame(steps, trace, `${name}: N = ${entry} by touch, step by step as on the desktop`);
    checkSame(s.screen, [prompt + entry, resultLine(result), finished],
              `${name}: a whole run by touch`);
    await p.screenshot({ path: join(shotDir, `touch-${name.replace(/ /g, "-")}.png`) });
    await p.close();
  }
} catch (e) {
  check(false, "the page could be driven to the end", e.stack || e);
} finally {
  await browser.close();
  server.close();
}

check(errors.length === 0, "no errors in the page's console", errors.join("\n"));
finish("the window on every screen");
