// A benchmark, not a test: the time from asking for the page to its first painted window, in
// headless Chromium with a cold cache each time, on the loopback interface and at Chromium's
// Fast 3G rate and latency (1.6 Mbit/s, 150 ms; the server paces itself), served as a
// configured server sends it (a file's .br where the page has one). Prints the median and the
// spread of each.
//
// Usage: node first-paint.mjs PAGE_DIR [STARTS]   (scripts/web-bench.sh runs it)

import { resolve } from "node:path";
import { serve, launch, fast3G } from "./page-driver.mjs";

const [pageDir, startsArg] = process.argv.slice(2);
const starts = Number(startsArg || 5);
const server = await serve(resolve(pageDir));
const slowServer = await serve(resolve(pageDir), { slow: fast3G });

async function firstPaint(throttled) {
  const browser = await launch();
  try {
    const page = await browser.newPage();
    const started = Date.now();
    await page.goto((throttled ? slowServer : server).url, { waitUntil: "domcontentloaded" });
    // Both the page of old and today's hide their status once the window has drawn itself.
    await page.waitForFunction(() => document.getElementById("status").hidden,
                               { timeout: 300000, polling: 50 });
    return (Date.now() - started) / 1000;
  } finally {
    await browser.close();
  }
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
for (const [name, throttled, count] of [["loopback", false, starts], ["Fast 3G", true, 1]]) {
  const times = [];
  for (let i = 0; i < count; i++)
    times.push(await firstPaint(throttled));
  console.log(`first painted window, ${name}: median ${median(times).toFixed(2)} s ` +
              `(${times.map((t) => t.toFixed(2)).join(", ")})`);
}
const wasm = server.sent.filter((r) => r.name === "loopdemo.wasm").at(-1);
console.log(`the wasm as sent: ${wasm?.bytes} bytes${wasm?.encoding ? " (" + wasm.encoding + ")" : ""}`);
server.close();
slowServer.close();
