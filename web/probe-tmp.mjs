import { serve, launch, newPage, state, waitForWindow, waitForState, waitForBox, chord, prompt } from "./page-driver.mjs";
const server = await serve(process.argv[2]);
const browser = await launch();
const errors = [];
const page = await newPage(browser, errors);
await page.goto(server.url);
await waitForWindow(page);
await waitForState(page, "(s) => s.focus === 'bbStart'");
await chord(page, "F8");
await waitForState(page, "(s, p) => s.screen[0] === p", prompt);
await chord(page, "F8");
await waitForBox(page, true);
await page.keyboard.type("6");
await page.keyboard.press("Enter");
await waitForBox(page, false);
for (let i = 0; i < 4; i++) { await chord(page, "F8"); await new Promise((r) => setTimeout(r, 200)); }
const s = await state(page);
console.log("cells", JSON.stringify(s.cells));
const cdp = await page.createCDPSession();
const { nodes } = await cdp.send("Accessibility.getFullAXTree");
for (const n of nodes) {
  if (n.ignored) continue;
  const props = (n.properties || []).map((p) => `${p.name}=${JSON.stringify(p.value.value)}`).join(" ");
  const name = n.name?.value ?? "", value = n.value?.value ?? "", desc = n.description?.value ?? "";
  if (!name && !value && !desc) continue;
  console.log(`${n.role?.value} | ${name.slice(0,60)} | ${String(value).slice(0,40)} | ${desc.slice(0,40)} | ${props}`);
}
await browser.close(); server.close();
