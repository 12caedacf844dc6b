// The line's controls above the window (the trace table, one step back, the runs to the chosen
// line and to the pass's end, «Предскажи шаг») played as a student plays them, by mouse and by
// touch: each as large as a finger needs and named for a screen reader, pressable exactly where
// its key acts, doing what its key does (the same lesson played by keys on a second page gives
// the same window at every point), leaving the keys with the run and the next input box whole;
// «Предскажи шаг» answered by touch on an Android tablet and an iPad, with the touch keyboard
// the cell's question asks for and what a screen reader is told; the lesson's link opening the
// table and the mode in another origin's frame; and a phone, where the line must not cover the
// window. Fails on any error in the page's console.
//
// Usage: node controls-test.mjs PAGE_DIR SCREENSHOT_DIR   (scripts/web-test.sh runs it)

import { mkdirSync, mkdtempSync, writeFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import {
  prompt, serve, check, checkSame, finish, launch, newPage, state, waitForWindow,
  waitForState, waitForBox, waitForChange, highlighted, cells, centre, chord, fitsWhole,
  describe,
} from "./page-driver.mjs";
import { KnownDevices } from "puppeteer-core";
const [pageDir, shotDir] = process.argv.slice(2);
mkdirSync(shotDir, { recursive: true });
const server = await serve(resolve(pageDir));
const browser = await launch();
const errors = [];

// The names a screen reader reads, each control by its program's name, and its key.
const names = {
  table: "Трассировочная таблица", back: "Шаг назад", toLine: "До выбранной строки",
  passEnd: "До конца прохода цикла", predict: "Предскажи шаг",
};
const keys = { table: "Shift+F12", back: "PageUp", toLine: "F4", passEnd: "Shift+F4",
               predict: "Shift+F6" };

// The controls as the page has them, in the document of target (a page or a frame).
const controls = (target) => target.$$eval("#controls button", (buttons) =>
  Object.fromEntries(buttons.map((b) => [b.dataset.control, {
    rect: b.getBoundingClientRect().toJSON(),
    enabled: b.getAttribute("aria-disabled") !== "true",
    pressed: b.getAttribute("aria-pressed"),
  }])));
const enabledControls = async (target) => Object.entries(await controls(target))
  .filter(([, c]) => c.enabled).map(([name]) => name).join(" ");
const waitForControls = (target, predicate, arg, timeout = 10000) =>
  target.waitForFunction(new Function("arg", `
    const c = Object.fromEntries([...document.querySelectorAll("#controls button")].map((b) =>
      [b.dataset.control, { enabled: b.getAttribute("aria-disabled") !== "true",
                            pressed: b.getAttribute("aria-pressed") }]));
    return (${predicate})(c, arg);`), { timeout, polling: 20 }, arg);

// Presses a control as a user does, by a click or a tap at its middle (the browser's own
// input events); waits for the window to show what it did, unless it may do nothing.
async function pressControl(page, name, how = "click", { changes = true } = {}) {
  const before = JSON.stringify(await state(page));
  const [x, y] = centre((await controls(page))[name].rect);
  if (how === "tap")
    await page.touchscreen.tap(x, y);
  else
    await page.mouse.click(x, y);
  if (changes)
    await waitForChange(page, before);
}
async function key(page, keys) {
  const before = JSON.stringify(await state(page));
  await chord(page, keys);
  await waitForChange(page, before);
}

// The tree's nodes that a reader meets (CDP Accessibility.getFullAXTree).
async function readerTree(cdp) {
  const { nodes } = await cdp.send("Accessibility.getFullAXTree");
  return nodes.filter((n) => !n.ignored).map((n) => ({
    id: n.nodeId, parent: n.parentId, role: n.role?.value ?? "", name: n.name?.value ?? "",
    props: Object.fromEntries((n.properties || []).map((p) => [p.name, p.value.value])),
  }));
}
// What the live regions say now: each status's text with what lies under it.
async function liveText(cdp) {
  const tree = await readerTree(cdp);
  const spoken = (node) => [node.name, ...tree.filter((n) => n.parent === node.id).map(spoken)]
    .filter(Boolean).join(" ");
  return tree.filter((n) => n.role === "status").map(spoken).join(" | ");
}

// What the window shows, for comparing a lesson by keys with the same by the controls.
const seen = (s) => ({ cells: cells(s), line: highlighted(s), screen: s.screen,
                       buttons: Object.values(s.buttons).map((b) => b.enabled),
                       table: Boolean(s.traceWindow?.visible),
                       rows: s.traceWindow?.rows ?? 0, chosen: s.chosenLine,
                       predict: Boolean(s.predict?.on) });

async function openPage(device, url = server.url) {
  const page = await newPage(browser, errors);
  if (device)
    await page.emulate(device);
  await page.goto(url);
  await waitForWindow(page);
  await waitForState(page, "(s) => s.focus === 'bbStart'");
  await waitForControls(page, "(c) => c.table.enabled"); // told once the keys are there
  return page;
}

// Start, Next and N typed into the box and Enter, all by keys.
async function enterN(page, n) {
  await key(page, "F8");
  await chord(page, "F8");
  await waitForBox(page, true);
  await page.keyboard.type(n, { delay: 20 });
  await page.keyboard.press("Enter");
  await waitForState(page, "(s, n) => !s.inputBox && s.cells.n.text === n", n);
}

// Chooses a listing line as a user does, by a click (or a tap) on its row's text, at its left
// (the table may stand over the right part).
async function chooseLine(page, line, how = "click") {
  const row = (await state(page)).listing[line - 1].rect;
  const at = [row.x + Math.min(40, row.width / 4), row.y + row.height / 2];
  if (how === "tap")
    await page.touchscreen.tap(...at);
  else
    await page.mouse.click(...at);
  await waitForState(page, "(s, l) => s.chosenLine === l", line).catch(async (e) => {
    await page.screenshot({ path: join(shotDir, "controls-choose-failed.png") });
    throw new Error(`line ${line} not chosen by a ${how} at ${at}: chosen ` +
                    `${(await state(page)).chosenLine}; ${e.message}`);
  });
}

try {
  // --- A lesson by mouse on a laptop's page -------------------------------------------------
  const page = await openPage(null);
  const cdp = await page.createCDPSession();
  let s = await state(page);
  const bar = await controls(page);
  for (const [name, c] of Object.entries(bar)) {
    check(c.rect.width >= 44 && c.rect.height >= 44, `the control «${names[name]}» is at least ` +
          "44 × 44", JSON.stringify(c.rect));
  }
  // The line above the window: the controls in it, none over the window, and the window fits
  // what is left.
  const area = await page.$eval("#window", (e) => e.getBoundingClientRect().toJSON());
  const lineBottom = Math.max(...Object.values(bar).map((c) => c.rect.y + c.rect.height));
  check(lineBottom <= area.y + 0.5 && s.rect.y >= area.y - 0.5,
        "the controls lie above the window, not over it",
        `controls to ${lineBottom}, window area from ${area.y}, window from ${s.rect.y}`);
  check(fitsWhole(s), "the window fits what the taller line leaves", describe(s));

  // Named for a screen reader, in a toolbar, disabled where the key would do nothing.
  let tree = await readerTree(cdp);
  check(tree.some((n) => n.role === "toolbar" && n.name === "Инструменты урока"),
        "the controls are a toolbar named for a reader");
  for (const [name, label] of Object.entries(names)) {
    const node = tree.find((n) => n.role === "button" && n.name === label);
    check(Boolean(node), `a reader finds the button «${label}»`);
    checkSame(Boolean(node?.props.disabled), !bar[name].enabled,
              `«${label}» reads as ${bar[name].enabled ? "enabled" : "disabled"}`);
  }
  checkSame(await enabledControls(page), "table passEnd predict",
            "stopped: the table, the pass's end (Start on the way) and the mode; no step to go " +
            "back, no line chosen");

  await key(page, "F8");
  await chord(page, "F8");
  await waitForBox(page, true);
  await waitForControls(page, "(c) => Object.values(c).every((b) => !b.enabled)").then(
    () => check(true, "with the box open no control may be pressed"),
    async () => check(false, "with the box open no control may be pressed",
                      await enabledControls(page)));
  // A click on one of them then takes nothing from the box: typing goes on into it.
  await page.mouse.click(...centre(bar.table.rect));
  await page.keyboard.type("6", { delay: 20 });
  await waitForState(page, "(s) => s.inputBox?.text === '6'").then(
    () => check(true, "a click on a control while the box is open leaves the keys with the box"),
    async () => check(false, "a click on a control while the box is open leaves the keys " +
                      "with the box", JSON.stringify((await state(page)).inputBox)));
  check(!(await state(page)).traceWindow?.visible, "nor does it open the table behind the box");
  await page.keyboard.press("Enter");
  await waitForState(page, "(s) => !s.inputBox && s.cells.n.text === '6'");
  await waitForControls(page, "(c) => c.back.enabled");
  checkSame(await enabledControls(page), "table back passEnd predict",
            "by hand after the box: a step to go back, the pass's end");

  // The table by its control: open, pressed, and the run keys still step.
  await pressControl(page, "table");
  await waitForState(page, "(s) => s.traceWindow?.visible");
  await waitForControls(page, "(c) => c.table.pressed === 'true'").then(
    () => check(true, "the table's control opens it and shows it pressed"),
    () => check(false, "the table's control opens it and shows it pressed"));
  s = await state(page);
  await key(page, "F8");
  checkSame(highlighted(await state(page)), 9, "after a click on a control F8 still steps");
  await page.screenshot({ path: join(shotDir, "controls-table.png") });

  // One step back, the same as Page Up.
  const rowsBefore = (await state(page)).traceWindow.rows;
  await pressControl(page, "back");
  s = await state(page);
  checkSame([highlighted(s), s.traceWindow.rows], [8, rowsBefore - 1],
            "«Шаг назад» undoes the last step and its row");

  // A line chosen by a click: the run to it may be pressed, and stops with it next.
  check(!(await controls(page)).toLine.enabled, "no line chosen: «До строки» may not be pressed");
  await chooseLine(page, 13);
  await waitForControls(page, "(c) => c.toLine.enabled").then(
    () => check(true, "a chosen line: «До строки» may be pressed"),
    () => check(false, "a chosen line: «До строки» may be pressed"));
  await pressControl(page, "toLine");
  checkSame([highlighted(await state(page)), cells(await state(page))], [12, ["6", "0", ""]],
            "«До строки» runs until the chosen line is next");
  await pressControl(page, "passEnd");
  checkSame(highlighted(await state(page)), 14, "«До конца прохода» runs to the pass's last " +
            "statement, the test next");
  await key(page, "F8");
  checkSame(highlighted(await state(page)), 10, "and the keys still step after it");

  // A reader's user on a control (a reader moves the focus there): Enter presses it, Escape
  // gives the keys back to the window.
  await page.evaluate(() => document.querySelector("#controls [data-control=back]").focus());
  await key(page, "Enter");
  checkSame(highlighted(await state(page)), 14, "Enter on a focused control presses it");
  await page.keyboard.press("Escape");
  await key(page, "F8").then(() => check(true, "Escape on a control gives the keys back"),
                             () => check(false, "Escape on a control gives the keys back"));
  await pressControl(page, "table");
  await waitForState(page, "(s) => !s.traceWindow.visible");
  await waitForControls(page, "(c) => c.table.pressed === 'false'").then(
    () => check(true, "the table's control closes it again"),
    () => check(false, "the table's control closes it again"));

  // Stop: back to the stopped states; the next box opens and takes its answer.
  await key(page, "Control+F2");
  await waitForControls(page, "(c) => !c.back.enabled");
  checkSame(await enabledControls(page), "table toLine passEnd predict",
            "stopped with a line chosen: the run to it, from Start");
  await pressControl(page, "toLine", "click");
  await waitForBox(page, true);
  await page.keyboard.type("5", { delay: 20 });
  await page.keyboard.press("Enter");
  await waitForState(page, "(s) => !s.inputBox && s.listing[11].background === '#ffff00'")
    .catch(() => {});
  s = await state(page);
  checkSame([cells(s)[0], highlighted(s), s.screen[0]], ["5", 12, prompt + "5"],
            "«До строки» from a stopped run: Start, the box answered, on to the chosen line");
  await page.close();

  // --- The same lesson by keys and by the controls --------------------------------------------
  // Every press of a control against its key on a page of its own: the window the same after
  // each, and the control pressable exactly where the key changed something.
  const byKeys = await openPage(null);
  const byControls = await openPage(null);
  await enterN(byKeys, "13");
  await enterN(byControls, "13");
  // Back to the prompt, where no step can go back, then on through the box again.
  const lesson = ["back", "back", "passEnd", "table", "passEnd", "passEnd", "back", "toLine:16",
                  "back", "back", "passEnd", "table", "predict", "predict", "toLine:12", "back",
                  "passEnd"];
  const differences = [];
  for (const step of lesson) {
    const [name, line] = step.split(":");
    if (line) {
      await chooseLine(byKeys, Number(line));
      await chooseLine(byControls, Number(line));
    }
    const before = JSON.stringify(seen(await state(byKeys)));
    const wasEnabled = (await controls(byControls))[name].enabled;
    await chord(byKeys, keys[name]);
    await new Promise((r) => setTimeout(r, 300)); // a key that does nothing shows nothing
    const afterKey = seen(await state(byKeys));
    await pressControl(byControls, name, "click", { changes: false });
    await new Promise((r) => setTimeout(r, 300));
    const afterControl = seen(await state(byControls));
    for (const p of [byKeys, byControls]) {
      if ((await state(p)).inputBox) {
        await p.keyboard.type("13", { delay: 20 });
        await p.keyboard.press("Enter");
        await waitForState(p, "(s) => !s.inputBox && s.cells.n.text === '13'");
      }
    }
    if (JSON.stringify(afterKey) !== JSON.stringify(afterControl))
      differences.push(`${step}: by key ${JSON.stringify(afterKey)}, by control ` +
                       JSON.stringify(afterControl));
    if (wasEnabled !== (JSON.stringify(afterKey) !== before))
      differences.push(`${step}: the control ${wasEnabled ? "enabled" : "disabled"}, the key ` +
                       (JSON.stringify(afterKey) !== before ? "acted" : "did nothing"));
  }
  checkSame(differences, [], "each control does what its key does, and only where it acts");
  checkSame(await enabledControls(byKeys), "table back toLine passEnd predict",
            "the lesson's last press went through the box, on by hand");
  await byKeys.close();
  await byControls.close();

  // --- «Предскажи шаг» by touch ---------------------------------------------------------------
  for (const [name, device, keyboard] of [["an Android tablet", KnownDevices["Galaxy Tab S4"], "tel"],
                                          ["an iPad", KnownDevices["iPad"], "text"]]) {
    const p = await openPage(device);
    const reader = await p.createCDPSession();
    const heard = [];
    // What the live region says once it has changed (the mirror follows on Qt's next events).
    const listen = async () => {
      let said = await liveText(reader);
      for (const until = Date.now() + 3000; said === heard.at(-1) && Date.now() < until;) {
        await new Promise((r) => setTimeout(r, 50));
        said = await liveText(reader);
      }
      heard.push(said);
    };
    await pressControl(p, "predict", "tap");
    await waitForControls(p, "(c) => c.predict.pressed === 'true'");
    await waitForState(p, "(s) => s.predict.on");
    check((await state(p)).predict.line.startsWith("Предскажи шаг"),
          `${name}: the mode's control turns it on, its line over the window`);
    // Start and the box by touch.
    const tapButton = async (b) => {
      const before = JSON.stringify(await state(p));
      await p.touchscreen.tap(...centre((await state(p)).buttons[b].rect));
      await waitForChange(p, before);
    };
    // A tablet with a keyboard: after the tap on the control the run's keys still step.
    await key(p, "F8");
    check((await state(p)).screen[0] === prompt, `${name}: after a tap on a control F8 starts`);
    await tapButton("bbNext");
    await waitForBox(p, true);
    await p.touchscreen.tap(...centre((await state(p)).inputBox.edit));
    await p.keyboard.type("6", { delay: 20 });
    await p.touchscreen.tap(...centre((await state(p)).inputBox.ok));
    await waitForState(p, "(s) => !s.inputBox && s.cells.n.text === '6'");

    // s := '': the cell's question, the touch keyboard for it, an empty answer.
    await tapButton("bbNext");
    await waitForState(p, "(s) => Boolean(s.predict.answer)");
    s = await state(p);
    checkSame(s.predict.answer.question, "Чему будет равно s?", `${name}: the cell asks for s`);
    await listen();
    await p.touchscreen.tap(...centre(s.predict.answer.rect));
    const field = await p.evaluate(() => {
      const e = document.activeElement;
      return e ? { tag: e.tagName, type: e.type, mode: e.getAttribute("inputmode") } : null;
    });
    checkSame(field, { tag: "INPUT", type: "text", mode: keyboard },
              `${name}: a tap on the cell's question brings the keyboard with digits and minus`);
    await p.keyboard.press("Enter");
    await waitForState(p, "(s) => s.predict.mark === 'Верно' && !s.predict.answer");
    await listen();

    // The test: «истина» by a tap.
    await tapButton("bbNext");
    await waitForState(p, "(s) => Boolean(s.predict.predictTrue)");
    await listen();
    await new Promise((r) => setTimeout(r, 100)); // the mirror follows on Qt's next events
    tree = await readerTree(reader);
    check(["истина", "ложь"].every((w) => tree.some((n) => n.role === "button" && n.name === w)),
          `${name}: the truth's choices are buttons for a reader`);
    await p.touchscreen.tap(...centre((await state(p)).predict.predictTrue));
    await waitForState(p, "(s) => !s.predict.predictTrue && s.listing[9].background === '#ffff00'")
      .then(() => check(true, `${name}: a tap on «истина» answers the test`),
            async () => check(false, `${name}: a tap on «истина» answers the test`,
                              JSON.stringify((await state(p)).predict)));
    await listen();

    // a := n mod 2, answered wrong on the touch keyboard: the verdict says both.
    await tapButton("bbNext");
    await waitForState(p, "(s) => Boolean(s.predict.answer)");
    await p.touchscreen.tap(...centre((await state(p)).predict.answer.rect));
    await p.keyboard.type("-1", { delay: 20 });
    await waitForState(p, "(s) => s.predict.answer?.text === '-1'").then(
      () => check(true, `${name}: the minus and the digits reach the cell`),
      async () => check(false, `${name}: the minus and the digits reach the cell`,
                        JSON.stringify((await state(p)).predict)));
    await p.keyboard.press("Enter");
    await waitForState(p, "(s) => s.predict.mark === 'Неверно'");
    s = await state(p);
    check(s.predict.line.includes("Вы ответили -1; верно 0") &&
          s.predict.line.includes("Верно 2 из 3"),
          `${name}: a wrong answer's verdict and the score`, s.predict.line);
    await listen();
    await p.screenshot({ path: join(shotDir, `controls-predict-${name.replace(/ /g, "-")}.png`) });

    // s and n right, then where control goes: a tap on line 10 of the listing.
    for (const right of ["0", "3"]) {
      await tapButton("bbNext");
      await waitForState(p, "(s) => Boolean(s.predict.answer)");
      await p.touchscreen.tap(...centre((await state(p)).predict.answer.rect));
      await p.keyboard.type(right, { delay: 20 });
      await p.keyboard.press("Enter");
      await waitForState(p, "(s) => !s.predict.answer");
    }
    await tapButton("bbNext");
    await waitForState(p, "(s) => Boolean(s.predict.lineChoice)");
    check((await state(p)).predict.line.includes("Какая строка выполнится следующей?"),
          `${name}: the loop's turn asks for the next line`);
    await listen();
    const row = (await state(p)).listing[9].rect;
    await p.touchscreen.tap(row.x + row.width / 2, row.y + row.height / 2);
    await waitForState(p, "(s) => !s.predict.lineChoice").then(
      () => check(true, `${name}: a tap on a listing line answers which line comes next`),
      async () => check(false, `${name}: a tap on a listing line answers which line comes next`,
                        JSON.stringify((await state(p)).predict)));
    s = await state(p);
    check(s.predict.line.includes("Верно 5 из 6"), `${name}: the line's answer counted right`,
          s.predict.line);
    await listen();

    // What a reader was told: each question, each verdict and the score.
    const told = heard.join(" ‖ ");
    for (const said of ["Чему будет равно s?", "n > 0: истина или ложь?", "Верно:",
                        "Вы ответили -1; верно 0", "Верно 2 из 3",
                        "Какая строка выполнится следующей?"]) {
      check(told.includes(said), `${name}: a reader is told «${said}»`, told);
    }
    if (name === "an Android tablet")
      await p.screenshot({ path: join(shotDir, "controls-predict-touch.png") });
    await p.close();
  }

  // --- A phone: the line wraps or scrolls, never over the window ------------------------------
  {
    const p = await openPage(KnownDevices["Pixel 5"]);
    const c = await controls(p);
    const windowArea = await p.$eval("#window", (e) => e.getBoundingClientRect().toJSON());
    const lowest = Math.max(...Object.values(c).map((b) => b.rect.y + b.rect.height));
    check(lowest <= windowArea.y + 0.5, "a phone: the controls above the window",
          `controls to ${lowest}, window area from ${windowArea.y}`);
    check(Object.values(c).every((b) => b.rect.height >= 44 && b.rect.width >= 44),
          "a phone: each control at least 44 × 44");
    const width = await p.evaluate(() => window.innerWidth);
    check(Object.values(c).every((b) => b.rect.x >= 0 && b.rect.x + b.rect.width <= width),
          "a phone: every control within the page's width", JSON.stringify(c));
    check(fitsWhole(await state(p)), "a phone: the window fits what is left",
          describe(await state(p)));
    await pressControl(p, "table", "tap");
    await waitForState(p, "(s) => s.traceWindow?.visible");
    await p.screenshot({ path: join(shotDir, "controls-phone.png") });
    await p.close();
  }

  // --- The lesson's link in another origin's frame --------------------------------------------
  const hostDir = mkdtempSync(join(tmpdir(), "loopdemo-host-"));
  writeFileSync(join(hostDir, "index.html"), `<!doctype html>
<html lang="ru"><head><meta charset="utf-8"><title>Курс</title><link rel="icon" href="data:,">
</head><body style="margin:0"><input id="search" aria-label="Поиск">
<iframe id="lesson" src="${server.url}?n=6&table=1&predict=1&table=yes" width="1000"
        height="720" style="border:0" title="Урок"></iframe></body></html>`);
  const host = await serve(hostDir);
  try {
    const notes = [];
    const p = await newPage(browser, errors);
    await p.setViewport({ width: 1050, height: 800 });
    p.on("console", (m) => { if (m.type() === "info") notes.push(m.text()); });
    await p.goto(host.url, { waitUntil: "domcontentloaded" });
    await p.focus("#search");
    const frame = await (await p.waitForSelector("#lesson")).contentFrame();
    await frame.waitForFunction(() => document.getElementById("status").hidden &&
                                window.loopdemoModule, { timeout: 120000, polling: 100 });
    const inFrame = (predicate, arg) => frame.waitForFunction(new Function("arg", `
      const s = JSON.parse(window.loopdemoModule.loopdemoWindowState());
      return (${predicate})(s, arg);`), { timeout: 10000, polling: 20 }, arg);
    await inFrame("(s) => s.traceWindow?.visible && s.predict?.on").then(
      () => check(true, "a lesson's link: the table open and the mode on"),
      () => check(false, "a lesson's link: the table open and the mode on"));
    await waitForControls(frame, "(c) => c.table.pressed === 'true' && " +
                          "c.predict.pressed === 'true'").then(
      () => check(true, "a lesson's link: both controls show pressed"),
      () => check(false, "a lesson's link: both controls show pressed"));
    check(notes.some((n) => n.includes('"table=yes"')),
          "a lesson's link: a bad value is left out with a note", JSON.stringify(notes));
    await p.keyboard.type("ab", { delay: 20 });
    checkSame(await p.$eval("#search", (e) => e.value), "ab",
              "a lesson's link: the host keeps its keys while the table opens");
    // The student comes to the page by Tab from the host's field: the window has the keys
    // (not the line's first control), and they play the lesson from there.
    await p.keyboard.press("Tab");
    await frame.waitForFunction(() => {
      let e = document.activeElement;
      while (e?.shadowRoot?.activeElement)
        e = e.shadowRoot.activeElement;
      return e instanceof HTMLCanvasElement;
    }, { timeout: 5000, polling: 20 }).then(
      () => check(true, "a lesson's link: Tab into the frame gives the window the keys"),
      async () => check(false, "a lesson's link: Tab into the frame gives the window the keys",
                        await frame.evaluate(() => document.activeElement?.outerHTML)));
    await p.keyboard.press("F8");
    await inFrame("(s, p) => s.screen[0] === p", prompt).then(
      () => check(true, "a lesson's link: F8 then starts the run"),
      () => check(false, "a lesson's link: F8 then starts the run"));
    await p.keyboard.press("F8");
    await inFrame("(s) => s.inputBox?.text === '6'").then(
      () => check(true, "a lesson's link: F8 opens the box with its N"),
      () => check(false, "a lesson's link: F8 opens the box with its N"));
    await p.keyboard.press("Enter");
    await inFrame("(s) => !s.inputBox && s.cells.n.text === '6'");
    await p.keyboard.press("F8");
    await inFrame("(s) => s.predict.answer?.question === 'Чему будет равно s?'").then(
      () => check(true, "a lesson's link: the keys step on, the mode asking"),
      async () => check(false, "a lesson's link: the keys step on, the mode asking",
        JSON.stringify(JSON.parse(await frame.evaluate(
          () => window.loopdemoModule.loopdemoWindowState())).predict)));
    await p.screenshot({ path: join(shotDir, "controls-link-frame.png") });
    await p.close();
  } finally {
    host.close();
    rmSync(hostDir, { recursive: true, force: true });
  }
} catch (e) {
  check(false, "the page could be driven to the end", e.stack || e);
} finally {
  await browser.close();
  server.close();
}

check(errors.length === 0, "no errors in the page's console", errors.join("\n"));
finish("the line's controls");
