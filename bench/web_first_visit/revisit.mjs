// Later visits and offline starts of the web app, several builds side by side
// (bench/web_revisit.sh): Chromium with its CPU slowed down 4x, each site
// behind its own slow 4G link (shaped-link.mjs), as in run.mjs. Each site is
// visited once to install its service worker; then the later visits run in
// rounds, one visit of each site a round (A B A B ...), and the offline
// starts the same way with every link cut and the browser offline. The
// figures move by a few tenths from run to run, so each is the median of
// RUNS, with the quartiles.
//
// Beside the first frame, where its time went (medians too): the page's
// answer (from the service worker), the end of the program's download or
// cache read, its runtime ready, main() and the start's steps (the
// program's `kidwords:` marks).
//   node revisit.mjs RUNS SITE...
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { serveSite } from '../../web/serve.mjs';
import { shapedLink } from './shaped-link.mjs';
import { launchPhone, openSlowed, firstFrameMs } from './phone.mjs';

const runs = Number(process.argv[2] || 9);
// --stopped-worker: each visit finds the service worker stopped, as a visit
// the next day does (the browser stops an idle worker after half a minute).
const stoppedWorker = process.argv[3] === '--stopped-worker';
const sites = process.argv.slice(stoppedWorker ? 4 : 3).map((s) => path.resolve(s));
const RTT_MS = 150;
const DOWN_BYTES_PER_SEC = (1.6 * 1024 * 1024) / 8;

// Before any script of the page: a mark when the program's runtime is up
// (the page's script keeps a Module it finds).
const markRuntime = () => {
  window.Module = { onRuntimeInitialized() { performance.mark('bench:runtime'); } };
};

// Where the time of a start went, read from the page's timeline once its
// first frame is up.
const timeline = () => {
  const at = {};
  const nav = performance.getEntriesByType('navigation')[0];
  if (nav) {
    at.worker = nav.workerStart;
    at.page = nav.responseEnd;
    at.dom = nav.domContentLoadedEventEnd;
  }
  for (const r of performance.getEntriesByType('resource')) {
    const m = /\/kidwords(-web|-words)?\.[0-9a-f.]*(wasm|data|js)$/.exec(r.name);
    if (m) at[(m[1] ? m[1].slice(1) + '.' : '') + m[2]] = r.responseEnd;
  }
  for (const m of performance.getEntriesByType('mark')) {
    if (m.name.startsWith('kidwords:') || m.name.startsWith('bench:')) at[m.name.replace(/^\w+:/, '')] = m.startTime;
  }
  at.firstFrame = window.kidwords.firstFrameMs;
  return at;
};

const quantile = (xs, q) => {
  const s = [...xs].sort((a, b) => a - b);
  return s[Math.min(s.length - 1, Math.floor(q * s.length))];
};

async function openSite(dir) {
  const { server } = await serveSite(dir);
  const link = await shapedLink({ targetPort: server.address().port, rttMs: RTT_MS, downBytesPerSec: DOWN_BYTES_PER_SEC });
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kidwords-revisit-'));
  const context = await launchPhone(profile);
  await context.addInitScript(markRuntime);
  const url = `http://127.0.0.1:${link.port}/`;
  // The browser's first tab: the workers are stopped from there.
  const control = await context.newCDPSession(context.pages()[0] || (await context.newPage()));
  await control.send('ServiceWorker.enable');
  const visit = async () => {
    if (stoppedWorker) await control.send('ServiceWorker.stopAllWorkers');
    const page = await openSlowed(context, url);
    await firstFrameMs(page);
    const at = await page.evaluate(timeline);
    // The words and the page's later work settle before the next visit.
    await page.evaluate(() => window.kidwords.wordsReady);
    return { page, at };
  };
  const first = await visit();
  await first.page.evaluate(() => navigator.serviceWorker.ready.then((r) => new Promise((resolve) => {
    const w = r.active;
    if (w && w.state === 'activated') resolve(); else w.addEventListener('statechange', () => w.state === 'activated' && resolve());
  })));
  await first.page.close();
  return {
    dir, link, context, profile,
    async later() {
      const { page, at } = await visit();
      await page.close();
      return at;
    },
    async goOffline() {
      link.close();
      await context.setOffline(true);
    },
    async close() {
      link.close();
      server.close();
      await context.close().catch(() => {});
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

function report(kind, site, samples) {
  const keys = [];
  for (const s of samples) for (const k of Object.keys(s)) if (!keys.includes(k)) keys.push(k);
  keys.sort((a, b) => quantile(samples.map((s) => s[a] ?? Infinity), 0.5) - quantile(samples.map((s) => s[b] ?? Infinity), 0.5));
  const ff = samples.map((s) => s.firstFrame);
  console.log(`  ${kind}: first frame ${(quantile(ff, 0.5) / 1000).toFixed(2)} s ` +
    `(quartiles ${(quantile(ff, 0.25) / 1000).toFixed(2)}-${(quantile(ff, 0.75) / 1000).toFixed(2)}, ` +
    `runs ${ff.map((x) => (x / 1000).toFixed(2)).join(' ')})`);
  const line = keys.filter((k) => samples.every((s) => s[k] !== undefined && s[k] > 0))
    .map((k) => `${k} ${Math.round(quantile(samples.map((s) => s[k]), 0.5))}`);
  console.log(`    medians, ms from navigation: ${line.join(', ')}`);
}

const opened = [];
try {
  for (const dir of sites) opened.push(await openSite(dir));
  const later = opened.map(() => []);
  const offline = opened.map(() => []);
  for (let r = 0; r < runs; r++) for (let i = 0; i < opened.length; i++) later[i].push(await opened[i].later());
  for (const o of opened) await o.goOffline();
  for (let r = 0; r < runs; r++) for (let i = 0; i < opened.length; i++) offline[i].push(await opened[i].later());
  console.log(`chromium, 4x CPU slow-down, ${RTT_MS} ms / 1.6 Mbit/s link; ${runs} runs each, interleaved` +
    (stoppedWorker ? '; the service worker stopped before each' : ''));
  opened.forEach((o, i) => {
    console.log(`site: ${o.dir}`);
    report('later visit', o.dir, later[i]);
    report('offline start', o.dir, offline[i]);
  });
} finally {
  for (const o of opened) await o.close();
}
