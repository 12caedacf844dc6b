// The checks of the keys after the input box, the window's fit to the page and the runs by
// touch, each on a fresh page of its own, so that one that fails does not hide the others: for
// comparing one page with another (the program on Qt 6.4 and on Qt 6.8, or an older program).
// Each check prints one line, and what it saw when it fails; --json writes them all to a file,
// and --table turns such files into a Markdown table, one column for each page.
//
// Usage: node compare-test.mjs PAGE_DIR SCREENSHOT_DIR [--json FILE]
//        node compare-test.mjs --table NAME=FILE...
//        (scripts/web-compare.sh runs both)

import { mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { KnownDevices } from "puppeteer-core";
import {
  prompt, inputError, finished, resultLine, serve, check, launch, newPage, state, waitForWindow,
  waitForState, waitForChange, waitForBox, stopped, cells, highlighted, centre, chord, fitsWhole,
  describe, crisp, canvasSizes, press,
} from "./page-driver.mjs";

if (process.argv[2] === "--table") {
  printTable(process.argv.slice(3));
  process.exit(0);
}

const [pageDir, shotDir, jsonFlag, jsonFile] = process.argv.slice(2);
mkdirSync(shotDir, { recursive: true });
const server = await serve(resolve(pageDir));
const results = [];

// A failed expectation, with what the page showed instead.
class Seen extends Error {}
function expect(ok, seen) {
  if (!ok)
    throw new Seen(seen);
}
const within = (promise, seen) => promise.catch(() => { throw new Seen(seen); });

// What a check had to work around on the way, told beside its outcome.
let remarks = [];

// A fresh browser and page for each check; the page's console errors fail the check too.
async function run(point, what, body, { device, viewport } = {}) {
  const browser = await launch();
  const errors = [];
  remarks = [];
  let page;
  let outcome = { ok: true, seen: "" };
  try {
    page = await newPage(browser, errors);
    if (device)
      await page.emulate(device);
    else
      await page.setViewport(viewport || { width: 1000, height: 720 });
    await page.goto(server.url);
    await within(waitForWindow(page, 60000), "the window never showed");
    await body(page);
    if (errors.length) {
      const unique = [...new Set(errors)];
      outcome = { ok: false, seen: "the check itself passed, but the console has errors: " +
                  unique.join("; ") + (errors.length > 1 ? ` (${errors.length} in all)` : "") };
    }
  } catch (e) {
    outcome = { ok: false, seen: e instanceof Seen ? e.message : String(e.message || e) };
  }
  if (page && !outcome.ok) {
    const name = `${point}-${what}`.replace(/[^\p{L}\p{N}]+/gu, "-").slice(0, 80) + ".png";
    await page.screenshot({ path: join(shotDir, name) }).catch(() => {});
  }
  await browser.close();
  const also = remarks.length ? ` (${remarks.join("; ")})` : "";
  check(outcome.ok, `${point}: ${what}${outcome.ok ? also : ""}`, outcome.seen + also);
  results.push({ point, what, ...outcome, remarks });
}

// The keys as the window saw them last: who had them, and whether the window was active.
const keyHolder = async (page) => {
  const s = await state(page);
  return `the keys with ${s.focus || "nothing"}, the window ${s.active ? "" : "not "}active`;
};

// A key as the browser delivers it to the page's focus; whether the window showed a change.
async function keyActs(page, keys, timeout = 3000) {
  const before = JSON.stringify(await state(page));
  await chord(page, keys);
  return waitForChange(page, before, timeout).then(() => true, () => false);
}

// Types the entry into the box; where the box's field does not have the keys, a click into it
// first, as a user would, so that what comes after the box is still looked at.
async function typeEntry(page, entry) {
  await within(waitForBox(page, true), "the box did not open");
  await page.keyboard.type(entry, { delay: 20 });
  const arrived = () => waitForState(page, "(s, e) => s.inputBox?.text === e", entry, 2000);
  if (await arrived().then(() => true, () => false))
    return;
  remarks.push("typed digits went nowhere until a click into the box's field");
  await page.mouse.click(...centre((await state(page)).inputBox.edit));
  await page.keyboard.type(entry, { delay: 20 });
  await within(arrived(), "the entry did not reach the box, even after a click into its field");
}

async function answerByKeys(page, entry, finishKeys) {
  await typeEntry(page, entry);
  for (const key of finishKeys)
    await page.keyboard.press(key);
  await within(waitForBox(page, false), `${finishKeys.join(", ")} did not close the box`);
}

// A run started with a click on Start, so that the window has the keys before the box: the
// key that opens the box must open it.
const startByMouse = (page) => press(page, "bbStart");

// --- The keys after the box ----------------------------------------------------------------

await run("1", "Page Down steps on after the box closes by Enter", async (page) => {
  await startByMouse(page);
  await chord(page, "PageDown");
  await answerByKeys(page, "6", ["Enter"]);
  await waitForState(page, "(s) => s.cells.n.text === '6'");
  expect(await keyActs(page, "PageDown"), "Page Down did nothing: " + await keyHolder(page));
});

await run("1", "F8 steps on after OK by Tab and Space", async (page) => {
  await startByMouse(page);
  await chord(page, "F8");
  await answerByKeys(page, "2", ["Tab", "Space"]);
  await waitForState(page, "(s) => s.cells.n.text === '2'");
  expect(await keyActs(page, "F8"), "F8 did nothing: " + await keyHolder(page));
});

await run("1", "F8 steps on after a click on OK", async (page) => {
  await startByMouse(page);
  await chord(page, "F8");
  await typeEntry(page, "2");
  await page.mouse.click(...centre((await state(page)).inputBox.ok));
  await within(waitForBox(page, false), "a click on OK did not close the box");
  await waitForState(page, "(s) => s.cells.n.text === '2'");
  expect(await keyActs(page, "F8"), "F8 did nothing: " + await keyHolder(page));
});

await run("1", "F8 starts the next run after Escape", async (page) => {
  await startByMouse(page);
  await chord(page, "F8");
  await within(waitForBox(page, true), "the box did not open");
  await page.keyboard.press("Escape");
  await within(waitForBox(page, false), "Escape did not close the box");
  await waitForState(page, "(s, e) => s.screen.includes(e)", finished);
  expect((await state(page)).screen.includes(inputError), "no entry error after Escape");
  expect(await keyActs(page, "F8"), "F8 did nothing: " + await keyHolder(page));
  expect(JSON.stringify((await state(page)).screen) === JSON.stringify([prompt]),
         "F8 did not start a new run");
});

await run("1", "Pause stops Auto after the box", async (page) => {
  await press(page, "bbAuto");
  await answerByKeys(page, "5", ["Enter"]);
  await waitForState(page, "(s) => s.cells.a.text === '1'", undefined, 15000);
  await chord(page, "Pause");
  await new Promise((r) => setTimeout(r, 500));
  const paused = await state(page);
  await new Promise((r) => setTimeout(r, 2200));
  const later = await state(page);
  expect(JSON.stringify([cells(later), highlighted(later)]) ===
         JSON.stringify([cells(paused), highlighted(paused)]) && !stopped(later),
         "the run went on after Pause: " + await keyHolder(page));
});

// --- The window and the page -----------------------------------------------------------------

// What keeps the window from fitting the page, or "": the window area is the page's free area
// (the whole width, down to the bottom, nothing off the page), and the window fits it whole at
// the largest factor.
async function misfit(page) {
  const s = await state(page);
  const a = await page.evaluate(() => {
    const r = document.getElementById("window").getBoundingClientRect();
    return { width: Math.round(r.width), height: Math.round(r.height), right: r.right,
             bottom: r.bottom, pageWidth: innerWidth, pageHeight: innerHeight,
             scrollWidth: document.documentElement.scrollWidth };
  });
  const problems = [];
  if (a.right > a.pageWidth + 1 || a.scrollWidth > a.pageWidth + 1)
    problems.push(`the window area (${a.width} x ${a.height}) runs off the page's right edge ` +
                  `(${a.pageWidth} x ${a.pageHeight})`);
  else if (a.pageWidth - a.right > 2 || a.pageHeight - a.bottom > 2)
    problems.push(`the window area stays ${a.width} x ${a.height} on a page of ` +
                  `${a.pageWidth} x ${a.pageHeight}`);
  if (!fitsWhole(s))
    problems.push("the window does not fit its area: " + describe(s));
  return problems.join("; ");
}
const expectFit = async (page) => {
  const problem = await misfit(page);
  expect(!problem, problem);
};

await run("2", "a 1920 x 1080 projector: the window fills the page", async (page) => {
  await expectFit(page);
  const s = await state(page);
  expect(s.factor > 1.5, describe(s));
}, { viewport: { width: 1920, height: 1080 } });

// A run under way, its next line a click on Next away.
async function midRun(page) {
  await press(page, "bbStart");
  await press(page, "bbNext");
  await answerByKeys(page, "6", ["Enter"]);
  await waitForState(page, "(s) => s.cells.n.text === '6'");
}
// What went wrong with a click on Next, or "".
async function nextMisses(page) {
  const s = await state(page);
  const line = JSON.stringify([cells(s), s.listing.map((r) => r.background)]);
  await press(page, "bbNext").catch(() => {});
  const after = await state(page);
  return JSON.stringify([cells(after), after.listing.map((r) => r.background)]) !== line
    ? "" : "a click on Next did nothing";
}
async function blurred(page) {
  if (await crisp(page))
    return "";
  const seen = (await canvasSizes(page))
    .map((c) => `${c.width} x ${c.height} pixels in ${c.box.width} x ${c.box.height} CSS px`);
  return `not crisp at ratio ${await page.evaluate(() => devicePixelRatio)}: ` +
    (seen.length ? seen.join(", ") : "no canvas");
}
// After a change of the page: fit, crispness and clicks, each looked at and all told, since a
// window that does not fit may still be crisp and take clicks.
async function expectWhole(page, width, height, ratio) {
  // The window's new size and ratio, or as far as it got in the time.
  await waitForState(page, `(s) => Math.abs(s.pixelRatio - ${ratio}) < 1e-6 &&
                            s.screenSize[0] <= ${width} && s.screenSize[1] <= ${height}`)
    .catch(() => {});
  await new Promise((r) => setTimeout(r, 300)); // a frame or two to draw at the new size
  const problems = [await misfit(page), await blurred(page), await nextMisses(page)];
  expect(!problems.some(Boolean), problems.filter(Boolean).join("; "));
}

await run("2", "a resize mid-run: the window fits whole, crisp, clicks land", async (page) => {
  await midRun(page);
  await page.setViewport({ width: 1366, height: 650 });
  await expectWhole(page, 1366, 650, 1);
}, { viewport: { width: 1600, height: 900 } });

for (const ratio of [1.5, 2]) {
  // The browser's zoom changes the ratio and the page's size in CSS pixels at once; a window
  // moved to a screen of another pixel ratio keeps its size and changes the ratio alone.
  for (const [how, size] of [["with the page's size (the browser's zoom)",
                              { width: Math.round(1280 / ratio), height: Math.round(720 / ratio) }],
                             ["alone (another screen)", { width: 1280, height: 720 }]]) {
    await run("2", `pixel ratio 1 to ${ratio} ${how} mid-run: fits whole, crisp, clicks land`,
              async (page) => {
      await midRun(page);
      await page.setViewport({ ...size, deviceScaleFactor: ratio });
      await expectWhole(page, size.width, size.height, ratio);
    }, { viewport: { width: 1280, height: 720 } });
  }
}

await run("2", "Ctrl+Minus, Ctrl+0 and Ctrl+Plus step the zoom", async (page) => {
  const fitted = (await state(page)).factor;
  await chord(page, "Control+Minus");
  await within(waitForState(page, "(s, f) => s.factor < f", fitted),
               `Ctrl+Minus left the factor at ${fitted}`);
  await chord(page, "Control+Digit0");
  await within(waitForState(page, "(s) => Math.abs(s.factor - 1) < 1e-6"),
               "Ctrl+0 left the factor at " + (await state(page)).factor);
  await chord(page, "Control+Equal");
  await within(waitForState(page, "(s) => Math.abs(s.factor - 1.25) < 1e-6"),
               "Ctrl+Plus left the factor at " + (await state(page)).factor);
}, { viewport: { width: 1920, height: 1080 } });

const fullScreen = (page) => within(
  page.waitForFunction(() => Boolean(document.fullscreenElement), { timeout: 5000 }),
  "no full screen");

await run("2", "F11: the browser's full screen", async (page) => {
  await press(page, "bbStart");
  await page.keyboard.press("F11");
  await fullScreen(page);
});

await run("2", "a double tap on the caption line: the browser's full screen", async (page) => {
  await page.click("#about", { clickCount: 2 });
  await fullScreen(page);
});

// --- Runs by touch ---------------------------------------------------------------------------

// The element with the page's keys after a tap on the box's field: a touch keyboard comes up
// only for a text field, and brings digits only when the field asks for them.
async function tapField(page) {
  await press(page, "bbStart", "tap");
  await press(page, "bbNext", "tap");
  await within(waitForBox(page, true), "the box did not open");
  await page.touchscreen.tap(...centre((await state(page)).inputBox.edit));
  await new Promise((r) => setTimeout(r, 200));
  return page.evaluate(() => {
    const e = document.activeElement;
    return e ? { tag: e.tagName, mode: e.getAttribute("inputmode") } : null;
  });
}
const noField = (held) => `a tap on the field leaves the page's keys with ${held?.tag || "nothing"}` +
  ", no text field for a touch keyboard";

// The keyboard the page asks for: Android's phone pad, which has the minus; Apple's standard
// keyboard (their pads have none), which a field without inputmode brings too.
for (const [name, device, keyboard] of [["an Android tablet", KnownDevices["Galaxy Tab S4"], "tel"],
                                        ["an iPad", KnownDevices["iPad"], "text"],
                                        ["an iPad Mini in portrait", KnownDevices["iPad Mini"], "text"],
                                        ["a phone", KnownDevices["Pixel 5"], "tel"]]) {
  await run("3", `${name}: the window fits the page`, expectFit, { device });

  await run("3", `${name}: a tap on the field brings a keyboard with digits and a minus`,
            async (page) => {
    const held = await tapField(page);
    expect(held?.tag === "INPUT", noField(held));
    expect((held.mode || "text") === keyboard,
           `the field's inputmode is ${held.mode}: ${held.mode ? "" : "the full keyboard, "}` +
           `not "${keyboard}"`);
  }, { device });

  // The touch keyboard types into the field with the keys (insertText), as a tablet's does.
  await run("3", `${name}: a whole run by touch`, async (page) => {
    const held = await tapField(page);
    expect(held?.tag === "INPUT", noField(held));
    await page.keyboard.sendCharacter("6");
    await within(waitForState(page, "(s) => s.inputBox?.text === '6'"),
                 "the touch keyboard's 6 did not reach the box: " +
                 JSON.stringify((await state(page)).inputBox?.text));
    await page.touchscreen.tap(...centre((await state(page)).inputBox.ok));
    await within(waitForBox(page, false), "a tap on OK did not close the box");
    await waitForState(page, "(s) => s.cells.n.text === '6'");
    for (let guard = 0; guard < 40 && !stopped(await state(page)); guard++)
      await press(page, "bbNext", "tap");
    const s = await state(page);
    expect(JSON.stringify(s.screen) ===
           JSON.stringify([prompt + "6", resultLine("110"), finished]),
           "the screen: " + JSON.stringify(s.screen));
  }, { device });
}

server.close();
if (jsonFlag === "--json")
  writeFileSync(jsonFile, JSON.stringify(results, null, 1));
const failed = results.filter((r) => !r.ok).length;
console.log(`# ${pageDir}: ${results.length - failed} passed, ${failed} failed`);

// One row for each check, one column for each page: "pass", or "fail" and what was seen.
function printTable(named) {
  const pages = named.map((arg) => {
    const at = arg.indexOf("=");
    return { name: arg.slice(0, at), results: JSON.parse(readFileSync(arg.slice(at + 1), "utf8")) };
  });
  const also = (r) => (r.remarks?.length ? ` (${r.remarks.join("; ")})` : "");
  const cell = (r) => (!r ? "not run" : (r.ok ? "pass" : "fail: " + r.seen) + also(r))
    .replace(/\|/g, "\\|");
  console.log(`| point | check | ${pages.map((p) => p.name).join(" | ")} |`);
  console.log(`|---|---|${pages.map(() => "---|").join("")}`);
  for (const { point, what } of pages[0].results) {
    const row = pages.map((p) => cell(p.results.find((r) => r.point === point && r.what === what)));
    console.log(`| ${point} | ${what} | ${row.join(" | ")} |`);
  }
}
