// The page inside another origin's frame, as a learning platform embeds it (two loopback ports,
// two origins): the host page keeps the keyboard while the page loads, the page takes it once
// the user clicks into it, the input box scrolls nothing of the host, the trace table's copy
// button puts both formats on the clipboard, and CSV and PDF come as downloads; the table lies
// wholly in the frame beside the listing, stays over the main window after a click on it, and
// closes by Escape and by its title bar's cross. Fails on any error in the page's console.
//
// Usage: node frame-test.mjs PAGE_DIR SCREENSHOT_DIR   (scripts/web-test.sh runs it)

import { mkdirSync, mkdtempSync, writeFileSync, readFileSync, existsSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import {
  prompt, serve, check, checkSame, finish, launch, newPage, centre,
} from "./page-driver.mjs";

const [pageDir, shotDir] = process.argv.slice(2);
mkdirSync(shotDir, { recursive: true });
const server = await serve(resolve(pageDir));
// The host: a search field above, the frame below some text, and more text below it, so that a
// scroll shows. The host lets the frame write the clipboard (and, for the test, read it).
const hostDir = mkdtempSync(join(tmpdir(), "loopdemo-host-"));
writeFileSync(join(hostDir, "index.html"), `<!doctype html>
<html lang="ru"><head><meta charset="utf-8"><title>Курс</title><link rel="icon" href="data:,"></head>
<body style="margin:0">
<input id="search" aria-label="Поиск" style="font-size:20px">
<div style="height:300px">Урок 5. Циклы.</div>
<iframe id="lesson" src="${server.url}" width="1000" height="700" allow="clipboard-write; clipboard-read"
        style="border:0" title="Урок"></iframe>
<div style="height:1500px"></div>
</body></html>`);
const host = await serve(hostDir);
const downloads = mkdtempSync(join(tmpdir(), "loopdemo-downloads-"));
const browser = await launch();
const errors = [];

// The window's view through the frame.
const frameState = async (frame) =>
  JSON.parse(await frame.evaluate(() => window.loopdemoModule.loopdemoWindowState()));
async function waitInFrame(frame, predicate, arg, timeout = 10000) {
  await frame.waitForFunction(
    new Function("arg", `const s = JSON.parse(window.loopdemoModule.loopdemoWindowState());
                         return (${predicate})(s, arg);`),
    { timeout, polling: 20 }, arg);
}
// A place in the frame's window as a point of the host page.
async function hostPoint(page, rect) {
  const box = await page.$eval("#lesson", (f) => f.getBoundingClientRect().toJSON());
  const [x, y] = centre(rect);
  return [box.x + x, box.y + y];
}

try {
  const page = await newPage(browser, errors);
  await page.setViewport({ width: 1100, height: 800 });
  const context = browser.defaultBrowserContext();
  // Chromium asks the top page's origin for a frame's permissions.
  for (const origin of [server.url, host.url]) {
    await context.overridePermissions(origin.replace(/\/$/, ""),
                                      ["clipboard-read", "clipboard-write",
                                       "clipboard-sanitized-write"]);
  }
  const cdp = await browser.target().createCDPSession();
  const begun = [];
  cdp.on("Browser.downloadWillBegin", (e) => begun.push(e.suggestedFilename));
  await cdp.send("Browser.setDownloadBehavior",
                 { behavior: "allow", downloadPath: downloads, eventsEnabled: true });

  // The student types into the host's search field while the lesson loads below.
  await page.goto(host.url, { waitUntil: "domcontentloaded" });
  await page.focus("#search");
  await page.keyboard.type("цик", { delay: 20 });
  const frame = await (await page.waitForSelector("#lesson")).contentFrame();
  await frame.waitForFunction(() => document.getElementById("status").hidden &&
                              window.loopdemoModule, { timeout: 120000, polling: 100 });
  await waitInFrame(frame, "(s) => s.visible");
  await new Promise((r) => setTimeout(r, 500)); // the window's first focus, if it took one
  await page.keyboard.type("лы", { delay: 20 });
  checkSame(await page.$eval("#search", (e) => e.value), "циклы",
            "the host's field keeps the keys while the page loads in its frame");

  // Tab from the host's field into the frame: the keys are the lesson's.
  await page.keyboard.press("Tab");
  await page.keyboard.press("F8");
  await waitInFrame(frame, "(s, p) => s.screen[0] === p", prompt).then(
    () => check(true, "Tab into the frame, then F8: the run starts"),
    () => check(false, "Tab into the frame, then F8: the run starts"));
  await page.keyboard.down("Control");
  await page.keyboard.press("F2");
  await page.keyboard.up("Control");

  // The student scrolls the host to the lesson's buttons, its top out of sight, and comes to
  // it: a click on Start, then keys.
  await page.evaluate(() => window.scrollTo(0, 400));
  const scrolled = await page.evaluate(() => window.scrollY);
  let s = await frameState(frame);
  await page.mouse.click(...await hostPoint(page, s.buttons.bbStart.rect));
  await waitInFrame(frame, "(s, p) => s.screen[0] === p", prompt);
  await page.keyboard.press("F8");
  await waitInFrame(frame, "(s) => Boolean(s.inputBox)");
  checkSame(await page.evaluate(() => window.scrollY), scrolled,
            "the input box opens without scrolling the host page");
  await page.keyboard.type("6", { delay: 20 });
  await waitInFrame(frame, "(s) => s.inputBox?.text === '6'");
  await page.keyboard.press("Enter");
  await waitInFrame(frame, "(s) => !s.inputBox && s.cells.n.text === '6'");
  check(true, "after a click into the frame the keys run the lesson");
  await page.screenshot({ path: join(shotDir, "in-a-frame.png") });
  checkSame(await page.$eval("#search", (e) => e.value), "циклы",
            "the keys for the lesson stay out of the host's field");

  // The trace table: the copy button, then CSV and PDF.
  await page.keyboard.down("Shift");
  await page.keyboard.press("F12");
  await page.keyboard.up("Shift");
  await waitInFrame(frame, "(s) => s.traceWindow?.visible");
  s = await frameState(frame);
  await page.mouse.click(...await hostPoint(page, s.traceWindow.buttons.copyButton.rect));
  const copied = await frame.waitForFunction(async () => {
    const items = await navigator.clipboard.read().catch(() => []);
    if (items.length !== 1 || !items[0].types.includes("text/html"))
      return false;
    const text = await (await items[0].getType("text/plain")).text();
    const html = await (await items[0].getType("text/html")).text();
    return { types: [...items[0].types].sort(), text, html };
  }, { timeout: 5000, polling: 100 }).then((h) => h.jsonValue(), () => null);
  check(copied && copied.types.join() === "text/html,text/plain" &&
        copied.text.includes("readln(n);") && /<table/i.test(copied.html),
        "the copy button: one clipboard item with the table as text and as HTML",
        JSON.stringify(copied)?.slice(0, 300));

  for (const [button, name] of [["saveCsvButton", "трассировка.csv"],
                                ["savePdfButton", "трассировка.pdf"]]) {
    s = await frameState(frame);
    await page.mouse.click(...await hostPoint(page, s.traceWindow.buttons[button].rect));
    const file = join(downloads, name);
    for (const until = Date.now() + 10000; !existsSync(file) && Date.now() < until;)
      await new Promise((r) => setTimeout(r, 100));
    check(begun.includes(name) && existsSync(file), `in the frame ${name} comes as a download`,
          JSON.stringify(begun));
    if (existsSync(file) && name.endsWith(".csv"))
      check(readFileSync(file, "utf8").includes("readln(n);"), "the CSV holds the run");
    if (existsSync(file) && name.endsWith(".pdf"))
      check(readFileSync(file).subarray(0, 5).toString() === "%PDF-", "the PDF is a PDF");
  }
  await page.screenshot({ path: join(shotDir, "in-a-frame-table.png") });

  // The table shares the frame with the window: its part and its buttons wholly in the frame,
  // the design beside it, never under it, and both still so after a click on main's Next.
  s = await frameState(frame);
  const inFrame = (r) => r.x >= 0 && r.y >= 0 && r.x + r.width <= 1000 && r.y + r.height <= 700;
  const apart = (a, b) => a.x + a.width <= b.x || b.x + b.width <= a.x ||
    a.y + a.height <= b.y || b.y + b.height <= a.y;
  check(Object.values(s.traceWindow.buttons).every((b) => inFrame(b.rect)) &&
        inFrame(s.traceWindow.rect),
        "the table's part and its buttons lie wholly in the frame", JSON.stringify(s.traceWindow));
  check(apart(s.tabsRect, s.traceWindow.rect) && inFrame(s.tabsRect),
        "the window's design lies beside the table, wholly in the frame",
        JSON.stringify([s.tabsRect, s.traceWindow.rect]));
  // A new run through the box, whose end activates main.
  await page.mouse.click(...await hostPoint(page, s.buttons.bbStop.rect));
  await waitInFrame(frame, "(s) => s.buttons.bbStart.enabled");
  s = await frameState(frame);
  await page.mouse.click(...await hostPoint(page, s.buttons.bbStart.rect));
  await waitInFrame(frame, "(s, p) => s.screen[0] === p", prompt);
  await page.keyboard.press("F8");
  await waitInFrame(frame, "(s) => Boolean(s.inputBox)");
  await page.keyboard.type("6", { delay: 20 });
  await page.keyboard.press("Enter");
  await waitInFrame(frame, "(s) => !s.inputBox && s.cells.n.text === '6'");
  s = await frameState(frame);
  await page.mouse.click(...await hostPoint(page, s.buttons.bbNext.rect));
  await waitInFrame(frame, "(s, b) => JSON.stringify(s.cells) !== b", JSON.stringify(s.cells));
  s = await frameState(frame);
  check(s.traceWindow.visible && apart(s.tabsRect, s.traceWindow.rect),
        "after the box and a click on main's Next the table still shows beside the design");

  // Escape closes the table, here once the keys are in it (a click into it, right of its
  // buttons, off its rows).
  const table = s.traceWindow.rect;
  await page.mouse.click(...await hostPoint(page, { x: table.x + table.width - 20,
                                                     y: table.y + table.height - 10,
                                                     width: 1, height: 1 }));
  await page.keyboard.press("Escape");
  await waitInFrame(frame, "(s) => !s.traceWindow.visible").then(
    () => check(true, "Escape in the table closes it"),
    () => check(false, "Escape in the table closes it"));

  // Opened again, it closes by its close button.
  await page.keyboard.down("Shift");
  await page.keyboard.press("F12");
  await page.keyboard.up("Shift");
  await waitInFrame(frame, "(s) => s.traceWindow.visible");
  s = await frameState(frame);
  await page.evaluate(() => window.scrollTo(0, 0)); // the frame's top in view
  await page.mouse.click(...await hostPoint(page, s.traceWindow.buttons.closeTraceButton.rect));
  await waitInFrame(frame, "(s) => !s.traceWindow.visible").then(
    () => check(true, "the table's close button closes it"),
    () => check(false, "the table's close button closes it"));

  // A teacher's link: N proposed, a zoom, and a setting the page does not know.
  const notes = [];
  const lessonPage = await newPage(browser, errors);
  await lessonPage.setViewport({ width: 1100, height: 800 });
  lessonPage.on("console", (m) => { if (m.type() === "info") notes.push(m.text()); });
  writeFileSync(join(hostDir, "lesson.html"), readFileSync(join(hostDir, "index.html"), "utf8")
    .replace(`src="${server.url}"`, `src="${server.url}?n=13&zoom=100&colour=red"`));
  await lessonPage.goto(host.url + "lesson.html", { waitUntil: "domcontentloaded" });
  const lessonFrame = await (await lessonPage.waitForSelector("#lesson")).contentFrame();
  await lessonFrame.waitForFunction(() => document.getElementById("status").hidden &&
                                    window.loopdemoModule, { timeout: 120000, polling: 100 });
  await waitInFrame(lessonFrame, "(s) => Math.abs(s.factor - 1) < 1e-6")
    .then(() => check(true, "a lesson's link: the zoom at 100 %"),
          async () => check(false, "a lesson's link: the zoom at 100 %",
                            JSON.stringify((await frameState(lessonFrame)).factor)));
  check(notes.some((n) => n.includes('"colour=red"')),
        "a lesson's link: an unknown setting is left out with a note", JSON.stringify(notes));
  await lessonPage.evaluate(() => window.scrollTo(0, 400));
  s = await frameState(lessonFrame);
  await lessonPage.mouse.click(...await hostPoint(lessonPage, s.buttons.bbStart.rect));
  await waitInFrame(lessonFrame, "(s, p) => s.screen[0] === p", prompt);
  await lessonPage.keyboard.press("F8");
  await waitInFrame(lessonFrame, "(s) => Boolean(s.inputBox)");
  checkSame((await frameState(lessonFrame)).inputBox.text, "13",
            "a lesson's link: the box proposes its N");
  await lessonPage.keyboard.press("Enter");
  await waitInFrame(lessonFrame, "(s) => !s.inputBox && s.cells.n.text === '13'")
    .then(() => check(true, "a lesson's link: Enter takes the proposed N"),
          () => check(false, "a lesson's link: Enter takes the proposed N"));
} catch (e) {
  check(false, "the page in a frame could be driven to the end", e.stack || e);
} finally {
  await browser.close();
  server.close();
  host.close();
  rmSync(hostDir, { recursive: true, force: true });
  rmSync(downloads, { recursive: true, force: true });
}

check(errors.length === 0, "no errors in the page's console", errors.join("\n"));
finish("the page in another origin's frame");
