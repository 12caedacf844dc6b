// Runs the test suite's browser builds, one page each, in headless Chromium, and sums up Qt
// Test's totals. A test counts as passed when it prints its totals with nothing failed.
//
// Usage: node unit-tests.mjs DIR [TEST...]   (scripts/web-unit-tests.sh runs it)
// DIR holds unit-test.html and each test's .js, .wasm and .data. Settings: LOOPDEMO_CHROMIUM,
// the browser; LOOPDEMO_WEB_TEST_TIMEOUT, seconds a test may take (default 300);
// LOOPDEMO_WEB_TEST_VERBOSE=1 shows every line a test prints.

import { createServer } from "node:http";
import { mkdtempSync, readFileSync, readdirSync, rmSync, existsSync, statSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, extname, normalize } from "node:path";
import puppeteer from "puppeteer-core";

const [dirArg, ...only] = process.argv.slice(2);
if (!dirArg) {
  console.error("usage: node unit-tests.mjs DIR [TEST...]");
  process.exit(2);
}
const dir = normalize(dirArg);
const tests = only.length ? only
  : readdirSync(dir).filter((f) => /^tst_.*\.js$/.test(f)).map((f) => f.slice(0, -3)).sort();
const timeout = 1000 * Number(process.env.LOOPDEMO_WEB_TEST_TIMEOUT || 300);

const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript",
                ".wasm": "application/wasm", ".data": "application/octet-stream" };
const server = createServer((req, res) => {
  const path = normalize(decodeURIComponent(new URL(req.url, "http://x").pathname));
  const file = join(dir, path);
  if (!file.startsWith(dir) || !existsSync(file) || !statSync(file).isFile()) {
    res.writeHead(404).end();
    return;
  }
  res.writeHead(200, { "Content-Type": types[extname(file)] || "application/octet-stream" });
  res.end(readFileSync(file));
});
await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
const base = `http://127.0.0.1:${server.address().port}/unit-test.html`;

const profile = mkdtempSync(join(tmpdir(), "loopdemo-chromium-"));
const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--disable-quic",
              "--no-first-run", "--disable-background-networking", "--disable-component-update",
              "--disable-sync", "--window-size=1300,1100"];
if (process.getuid?.() === 0)
  args.push("--no-sandbox");
const browser = await puppeteer.launch({
  executablePath: process.env.LOOPDEMO_CHROMIUM || "chromium", headless: true,
  userDataDir: profile, args, defaultViewport: { width: 1300, height: 1100 },
});

const results = [];
try {
  for (const test of tests) {
    const page = await browser.newPage();
    const lines = [];
    let finish;
    const done = new Promise((resolve) => { finish = resolve; });
    page.on("console", (m) => {
      const text = m.text();
      lines.push(text);
      if (/^Totals: /.test(text) || /^(aborted|did not start|could not load|no such test)/.test(text))
        finish();
    });
    page.on("pageerror", (e) => { lines.push("page error: " + e.message); finish(); });
    const started = Date.now();
    await page.goto(`${base}?test=${test}`);
    const timer = setTimeout(() => { lines.push(`timed out after ${timeout / 1000} s`); finish(); },
                             timeout);
    await done;
    clearTimeout(timer);
    await page.close();
    const totals = lines.find((l) => /^Totals: /.test(l));
    const m = totals && totals.match(/(\d+) passed, (\d+) failed, (\d+) skipped/);
    const ok = Boolean(m) && m[2] === "0";
    results.push({ test, ok, totals: totals || lines[lines.length - 1] || "no output",
                   seconds: (Date.now() - started) / 1000 });
    const verbose = process.env.LOOPDEMO_WEB_TEST_VERBOSE === "1";
    for (const l of lines.filter((l) => verbose || /^(FAIL!|   Loc:|   Actual|   Expected|aborted|timed out|page error)/.test(l)))
      console.log(`  ${test}: ${l}`);
    console.log(`${ok ? "ok  " : "FAIL"} ${test} (${results.at(-1).seconds.toFixed(1)} s): ${results.at(-1).totals}`);
  }
} finally {
  await browser.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}
const failed = results.filter((r) => !r.ok);
console.log(`${results.length - failed.length} of ${results.length} test executables passed in the browser`);
process.exit(failed.length ? 1 : 0);
