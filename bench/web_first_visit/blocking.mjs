// The blocking time Lighthouse's mobile run would give the web app's start,
// estimated the way its simulation does: from a trace of an UNTHROTTLED start,
// each main-thread task is multiplied by 4 (by 2 when it lays the page out,
// as a frame's commit may) and what is over 50 ms is added up, from the first
// contentful paint until the page has been quiet for a while after the first
// frame. Lighthouse's own figure moves by a few hundred ms from run to run
// (its network graph decides where a task lands); this one is steadier, for
// comparing builds. Each task over 12.5 ms is listed with the program's start
// steps (`kidwords:` marks) that ended in it.
//   node blocking.mjs RUNS SITE...          (bench/web_blocking.sh)
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';
import { serveSite } from '../../web/serve.mjs';

const runs = Number(process.argv[2] || 3);
const sites = process.argv.slice(3).map((s) => path.resolve(s));
const AFTER_FIRST_FRAME_MS = 3000;
const SLOWDOWN = 4, LAYOUT_SLOWDOWN = 2, LONG_MS = 50;
// Lighthouse's mobile screen (a mid-range phone: 412 x 823, 1.75 pixels a point).
const SCREEN = { viewport: { width: 412, height: 823 }, deviceScaleFactor: 1.75, isMobile: true, hasTouch: true };
const asRoot = process.getuid && process.getuid() === 0;

function mainThread(events) {
  const names = new Map();
  for (const e of events) if (e.name === 'thread_name') names.set(`${e.pid}:${e.tid}`, e.args.name);
  const count = new Map();
  for (const e of events) {
    const k = `${e.pid}:${e.tid}`;
    if (names.get(k) === 'CrRendererMain') count.set(k, (count.get(k) || 0) + 1);
  }
  return [...count.entries()].sort((a, b) => b[1] - a[1])[0][0];
}

function estimate(events) {
  const main = mainThread(events);
  const own = events.filter((e) => `${e.pid}:${e.tid}` === main);
  const nav = Math.min(...own.filter((e) => e.name === 'navigationStart').map((e) => e.ts));
  const ms = (ts) => (ts - nav) / 1000;
  const fcp = own.find((e) => e.name === 'firstContentfulPaint');
  const from = fcp ? ms(fcp.ts) : 0;
  const layouts = own.filter((e) => e.name === 'Layout').map((e) => ms(e.ts));
  const marks = own.filter((e) => e.name && e.name.startsWith('kidwords:')).map((e) => [ms(e.ts), e.name.slice(9)]);
  const tasks = own.filter((e) => e.ph === 'X' && e.name === 'ThreadControllerImpl::RunTask' && e.dur > 1000)
    .map((e) => ({ at: ms(e.ts), dur: e.dur / 1000 }))
    .filter((t) => t.at + t.dur >= from);
  if (!tasks.length) return null;  // a trace cut short: the run is made again
  let blocking = 0;
  const long = [];
  for (const t of tasks) {
    const laidOut = layouts.some((l) => l >= t.at && l <= t.at + t.dur);
    const simulated = t.dur * (laidOut ? LAYOUT_SLOWDOWN : SLOWDOWN);
    blocking += Math.max(0, simulated - LONG_MS);
    if (simulated > LONG_MS) {
      const steps = [...new Set(marks.filter(([at]) => at >= t.at && at <= t.at + t.dur).map(([, n]) => n))];
      long.push(`${Math.round(t.dur)}${laidOut ? 'L' : ''}${steps.length ? `(${steps.join('/')})` : ''}`);
    }
  }
  return { blocking: Math.round(blocking), long };
}

async function once(browser, url) {
  const context = await browser.newContext(SCREEN);
  const trace = path.join(os.tmpdir(), `kidwords-blocking-${process.pid}.json`);
  try {
    const page = await context.newPage();
    await browser.startTracing(page, { path: trace, categories: ['devtools.timeline', 'blink.user_timing', 'toplevel', 'loading'] });
    await page.goto(url, { waitUntil: 'commit' });
    const firstFrame = await (await page.waitForFunction(() => window.kidwords && window.kidwords.firstFrameMs,
      null, { timeout: 120000, polling: 50 })).jsonValue();
    await page.waitForTimeout(AFTER_FIRST_FRAME_MS);
    await browser.stopTracing();
    const counted = estimate(JSON.parse(fs.readFileSync(trace, 'utf8')).traceEvents);
    return counted && { firstFrame, ...counted };
  } finally {
    await context.close().catch(() => {});
    fs.rmSync(trace, { force: true });
  }
}

const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium', chromiumSandbox: !asRoot, args: ['--headless=new'],
});
try {
  console.log(`unthrottled starts, each task x${SLOWDOWN} (x${LAYOUT_SLOWDOWN} with layout, marked L), ` +
    `over ${LONG_MS} ms from the first contentful paint; tasks listed in ms at full speed`);
  const totals = sites.map(() => []);
  for (let i = 0; i < runs; i++) {
    for (const [k, site] of sites.entries()) {
      const { server } = await serveSite(site);
      try {
        const url = `http://127.0.0.1:${server.address().port}/`;
        const r = (await once(browser, url)) || (await once(browser, url));
        if (!r) throw new Error(`${site}: twice a trace without the page's tasks`);
        totals[k].push(r.blocking);
        console.log(`${site} run ${i + 1}: first frame ${r.firstFrame} ms, blocking ${r.blocking} ms: ${r.long.join(' ')}`);
      } finally {
        server.close();
      }
    }
  }
  for (const [k, site] of sites.entries()) {
    const sorted = [...totals[k]].sort((a, b) => a - b);
    console.log(`${site}: median blocking ${sorted[Math.floor(sorted.length / 2)]} ms (${sorted.join(', ')})`);
  }
} finally {
  await browser.close();
}
