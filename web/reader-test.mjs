// What a screen reader gets from the page after real steps, read from the browser's own
// accessibility tree (CDP Accessibility.getFullAXTree): the memory cells' current values in
// what they read, the run buttons' enabled states, each step's sentence in a live region, the
// current line marked, and the trace table as a table of rows and cells. Fails on any error
// in the page's console.
//
// Usage: node reader-test.mjs PAGE_DIR SCREENSHOT_DIR   (scripts/web-test.sh runs it)

import { mkdirSync } from "node:fs";
import { join, resolve } from "node:path";
import {
  prompt, serve, check, checkSame, finish, launch, newPage, state, waitForWindow,
  waitForState, waitForBox, waitForChange, highlighted, chord,
} from "./page-driver.mjs";

const [pageDir, shotDir] = process.argv.slice(2);
mkdirSync(shotDir, { recursive: true });
const server = await serve(resolve(pageDir));
const browser = await launch();
const errors = [];

// The tree's nodes that a reader meets: role, name, value and the properties by name.
async function readerTree(cdp) {
  const { nodes } = await cdp.send("Accessibility.getFullAXTree");
  return nodes.filter((n) => !n.ignored).map((n) => ({
    id: n.nodeId,
    parent: n.parentId,
    role: n.role?.value ?? "",
    name: n.name?.value ?? "",
    value: String(n.value?.value ?? ""),
    props: Object.fromEntries((n.properties || []).map((p) => [p.name, p.value.value])),
  }));
}
async function key(page, name) {
  const before = JSON.stringify(await state(page));
  await chord(page, name);
  await waitForChange(page, before);
}

try {
  const page = await newPage(browser, errors);
  await page.goto(server.url);
  await waitForWindow(page);
  await waitForState(page, "(s) => s.focus === 'bbStart'");
  const cdp = await page.createCDPSession();
  await key(page, "F8");
  await chord(page, "F8");
  await waitForBox(page, true);
  await page.keyboard.type("6", { delay: 20 });
  await page.keyboard.press("Enter");
  await waitForState(page, "(s) => !s.inputBox && s.cells.n.text === '6'");
  const sentences = [];
  for (let i = 0; i < 4; i++) {
    await key(page, "F8");
    await new Promise((r) => setTimeout(r, 100)); // the mirror follows on Qt's next events
    const tree = await readerTree(cdp);
    // A status reads what it holds: the text of the nodes under it.
    const spoken = (node) => [node.name, ...tree.filter((n) => n.parent === node.id)
      .map(spoken)].filter(Boolean).join(" ");
    sentences.push(tree.filter((n) => n.role === "status").map(spoken).join(" | ").trim());
  }
  const s = await state(page);
  const tree = await readerTree(cdp);

  // The cells: what each reads is its current value.
  for (const cell of ["n", "a", "s"]) {
    const shown = s.cells[cell].text;
    const node = tree.find((n) => new RegExp(`^${cell}: `).test(n.value || n.name));
    const read = node ? node.value || node.name : "";
    check(read === `${cell}: ${shown}` || read === `${cell}: «${shown}»`,
          `the cell ${cell} reads its current value`, `reads "${read}", shows "${shown}"`);
  }
  // The run buttons: disabled where the window's are.
  for (const [name, caption] of [["bbStart", "Start"], ["bbNext", "Next"], ["bbStop", "Stop"],
                                 ["bbAuto", "Auto"], ["bbPauseAuto", "Pause"]]) {
    const node = tree.find((n) => n.role === "button" && n.name === caption);
    checkSame(Boolean(node?.props.disabled), !s.buttons[name].enabled,
              `${caption} reads as ${s.buttons[name].enabled ? "enabled" : "disabled"}`);
  }
  // Each step's sentence in a live region, a new one for each step.
  check(sentences.every((t) => t.length > 0) && new Set(sentences).size === sentences.length,
        "each step's sentence is in a live region", JSON.stringify(sentences));
  check(sentences.at(-1).includes(s.sentence), "the live region says the last step's sentence",
        `${sentences.at(-1)} against ${s.sentence}`);
  // The current line: marked in the mirror, the listing's highlighted row.
  const current = await page.evaluate(() => {
    const roots = [...document.querySelectorAll("#window *")].map((e) => e.shadowRoot)
      .filter(Boolean);
    return roots.flatMap((r) => [...r.querySelectorAll("[aria-current='true']")])
      .map((e) => e.value || e.textContent);
  });
  const line = highlighted(s);
  checkSame(current, [`${line}: ${s.listing[line - 1].text}`],
            "the current line is the one marked current");

  // The trace table: a table of rows and cells, a step's row among them.
  await chord(page, "Shift+F12");
  await waitForState(page, "(s) => s.traceWindow?.visible");
  await key(page, "F8");
  await new Promise((r) => setTimeout(r, 200));
  const after = await readerTree(cdp);
  const table = after.find((n) => n.role === "table" && n.name === "Трассировочная таблица");
  const rows = after.filter((n) => n.role === "row");
  const cells = after.filter((n) => n.role === "cell" || n.role === "gridcell");
  const headers = after.filter((n) => n.role === "columnheader").map((n) => n.name);
  check(Boolean(table), "the trace table reads as a table");
  const steps = (await state(page)).traceWindow.rows;
  check(rows.length >= steps + 1, "the table has a row for each step and one for the headers",
        `${rows.length} rows for ${steps} steps`);
  check(headers.includes("Оператор") && headers.includes("Пояснение"),
        "the table's column headers", JSON.stringify(headers));
  check(cells.some((n) => n.name.includes("readln(n);")),
        "the table's cells read the steps", cells.slice(0, 12).map((n) => n.name).join(" | "));
  await page.screenshot({ path: join(shotDir, "reader-table.png") });
} catch (e) {
  check(false, "the page could be driven to the end", e.stack || e);
} finally {
  await browser.close();
  server.close();
}

check(errors.length === 0, "no errors in the page's console", errors.join("\n"));
finish("what a screen reader gets");
