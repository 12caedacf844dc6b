import { mkdtempSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { serve, launch, newPage, state, waitForWindow } from "./page-driver.mjs";
const server = await serve(resolve("build/web"));
const browser = await launch();
const errors = [];
const hostDir = mkdtempSync(join(tmpdir(), "h-"));
writeFileSync(join(hostDir, "index.html"), `<!doctype html><html><body style="margin:0"><input id="search">
<iframe id="lesson" src="${server.url}?table=1" width="1000" height="720" style="border:0"></iframe></body></html>`);
const host = await serve(hostDir);
const fst = async (f) => JSON.parse(await f.evaluate(() => window.loopdemoModule.loopdemoWindowState()));
// (a) top page
{
  const p = await newPage(browser, errors);
  await p.goto(server.url + "?table=1");
  await waitForWindow(p);
  await new Promise((r) => setTimeout(r, 1500));
  let s = await state(p);
  console.log("a: focus", s.focus, "active", s.active, "table", s.traceWindow?.visible, "activeEl", await p.evaluate(() => document.activeElement?.tagName + "/" + document.activeElement?.className));
  await p.keyboard.press("F8");
  await new Promise((r) => setTimeout(r, 500));
  s = await state(p);
  console.log("a: after F8 screen", JSON.stringify(s.screen));
  await p.close();
}
for (const how of ["tab", "clickTable", "clickHeader", "clickMain"]) {
  const p = await newPage(browser, errors);
  await p.setViewport({ width: 1050, height: 800 });
  await p.goto(host.url);
  await p.focus("#search");
  const frame = await (await p.waitForSelector("#lesson")).contentFrame();
  await frame.waitForFunction(() => document.getElementById("status").hidden && window.loopdemoModule, { timeout: 120000 });
  await new Promise((r) => setTimeout(r, 1500));
  let s = await fst(frame);
  const box = await p.$eval("#lesson", (f) => f.getBoundingClientRect().toJSON());
  if (how === "tab") await p.keyboard.press("Tab");
  if (how === "clickTable") { const r = s.traceWindow.rect; await p.mouse.click(box.x + r.x + r.width - 20, box.y + r.y + r.height - 10); }
  if (how === "clickHeader") await p.mouse.click(box.x + 100, box.y + 10);
  if (how === "clickMain") { const r = s.screenRect; await p.mouse.click(box.x + r.x + 10, box.y + r.y + 10); }
  await new Promise((r) => setTimeout(r, 500));
  s = await fst(frame);
  console.log(how, "focus", s.focus, "active", s.active, "activeEl", await frame.evaluate(() => document.activeElement?.tagName + "/" + document.activeElement?.className + " hasFocus " + document.hasFocus()));
  await p.keyboard.press("F8");
  await new Promise((r) => setTimeout(r, 500));
  s = await fst(frame);
  console.log(how, "after F8 screen", JSON.stringify(s.screen));
  await p.close();
}
console.log("errors", errors);
await browser.close(); server.close(); host.close();
