// The web app's first visit on a phone, two ways (bench/web_first_visit.sh):
//
// 1. Lighthouse (mobile, its default simulated throttling: 150 ms round trip,
//    1.6 Mbit/s, 4x CPU slow-down), N runs: Performance score, Time to
//    Interactive, Total Blocking Time, bytes; the median run is reported.
// 2. Chromium with its CPU slowed down 4x and a slow 4G link (shaped-link.mjs:
//    150 ms round trip, 1.6 Mbit/s down) between it and the site, for the page
//    and the service worker alike: bytes over the wire for the first visit
//    (until the service worker is installed), its first frame, the first frame
//    of later visits and of starts with the network gone (medians of five).
//
// The site is served by web/serve.mjs, with its precompressed files and cache
// headers, as a web host should send it.
//   node run.mjs SITE [LIGHTHOUSE_RUNS]
import { execFile } from 'node:child_process';
import { promisify } from 'node:util';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serveSite } from '../../web/serve.mjs';
import { shapedLink } from './shaped-link.mjs';
import { launchPhone, openSlowed, firstFrameMs } from './phone.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = path.resolve(process.argv[2] || path.join(here, '../../build/web/site'));
const lighthouseRuns = Number(process.argv[3] || 3);
const chromiumPath = process.env.CHROMIUM || '/usr/bin/chromium';
const asRoot = process.getuid && process.getuid() === 0;
const RTT_MS = 150;
const DOWN_BYTES_PER_SEC = (1.6 * 1024 * 1024) / 8;
const REPEATS = 5;

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const kb = (bytes) => `${(bytes / 1024).toFixed(0)} KiB`;
const s = (ms) => `${(ms / 1000).toFixed(2)} s`;

function fileSizes() {
  const sizes = {};
  for (const name of fs.readdirSync(site)) {
    // kidwords.<hash>.wasm; plain kidwords.wasm in builds before the hashed
    // names; kidwords-words.<hash>.data in builds that load the words apart
    const m = /^kidwords(-words)?\.(?:[0-9a-f]+\.)?(wasm|data|js)$/.exec(name);
    if (m) {
      const br = path.join(site, name + '.br');
      sizes[m[1] ? 'words' : m[2]] = {
        raw: fs.statSync(path.join(site, name)).size,
        br: fs.existsSync(br) ? fs.statSync(br).size : 0,
      };
    }
  }
  return sizes;
}

// In a child process while this one keeps serving the site.
async function lighthouse(url) {
  const out = path.join(os.tmpdir(), `kidwords-lighthouse-${process.pid}.json`);
  const flags = ['--headless=new', ...(asRoot ? ['--no-sandbox'] : [])].join(' ');
  await promisify(execFile)(path.join(here, 'node_modules/.bin/lighthouse'), [
    url, '--quiet', '--only-categories=performance', '--output=json', `--output-path=${out}`,
    `--chrome-flags=${flags}`,
  ], { env: { ...process.env, CHROME_PATH: chromiumPath }, maxBuffer: 64 * 1024 * 1024 });
  const r = JSON.parse(fs.readFileSync(out, 'utf8'));
  fs.rmSync(out, { force: true });
  const a = r.audits;
  return {
    version: r.lighthouseVersion,
    score: Math.round(r.categories.performance.score * 100),
    tti: a.interactive.numericValue,
    tbt: a['total-blocking-time'].numericValue,
    fcp: a['first-contentful-paint'].numericValue,
    lcp: a['largest-contentful-paint'].numericValue,
    si: a['speed-index'].numericValue,
    bytes: a['total-byte-weight'].numericValue,
    // What Lighthouse would improve: the audits it does not pass.
    advice: Object.values(a)
      .filter((x) => x.score !== null && x.score < 0.9 && x.scoreDisplayMode !== 'informative' && x.scoreDisplayMode !== 'notApplicable')
      .map((x) => `${x.id}${x.displayValue ? ` (${x.displayValue})` : ''}`),
  };
}

async function shapedRun(targetPort) {
  const link = await shapedLink({ targetPort, rttMs: RTT_MS, downBytesPerSec: DOWN_BYTES_PER_SEC });
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kidwords-bench-profile-'));
  const context = await launchPhone(profile);
  const url = `http://127.0.0.1:${link.port}/`;
  const visit = async () => {
    const page = await openSlowed(context, url);
    return { page, firstFrameMs: await firstFrameMs(page) };
  };
  try {
    const first = await visit();
    // The first visit ends when the service worker holds every file.
    await first.page.evaluate(() => navigator.serviceWorker.ready.then((r) => new Promise((resolve) => {
      const w = r.active;
      if (w && w.state === 'activated') resolve(); else w.addEventListener('statechange', () => w.state === 'activated' && resolve());
    })));
    const firstBytes = link.wireBytes();
    await first.page.close();

    // Later visits are short and vary by a few tenths: the median of several.
    const seconds = [];
    for (let i = 0; i < REPEATS; i++) {
      const second = await visit();
      seconds.push(second.firstFrameMs);
      await second.page.close();
    }
    const secondBytes = (link.wireBytes() - firstBytes) / REPEATS;

    link.close();
    await context.setOffline(true);
    const offlines = [];
    for (let i = 0; i < REPEATS; i++) {
      const offline = await visit();
      offlines.push(offline.firstFrameMs);
      await offline.page.close();
    }
    return { firstBytes, firstFrame: first.firstFrameMs, second: median(seconds), secondBytes, offline: median(offlines) };
  } finally {
    link.close();
    await context.close().catch(() => {});
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

const { server } = await serveSite(site);
const port = server.address().port;
try {
  const sizes = fileSizes();
  console.log(`site: ${site}`);
  for (const [kind, size] of Object.entries(sizes)) {
    const name = kind === 'words' ? 'kidwords-words.data' : `kidwords.${kind}`;
    console.log(`  ${name.padEnd(19)} ${String(size.raw).padStart(8)} bytes, ${String(size.br).padStart(8)} brotli`);
  }

  const runs = [];
  for (let i = 0; i < lighthouseRuns; i++) runs.push(await lighthouse(`http://127.0.0.1:${port}/`));
  const mid = runs.find((r) => r.score === median(runs.map((x) => x.score)));
  console.log(`lighthouse ${mid.version} mobile, ${runs.length} runs (median by score):`);
  console.log(`  performance ${mid.score} (runs: ${runs.map((r) => r.score).join(', ')})`);
  console.log(`  time to interactive ${s(mid.tti)}, total blocking time ${Math.round(mid.tbt)} ms`);
  console.log(`  first contentful paint ${s(mid.fcp)}, largest ${s(mid.lcp)}, speed index ${s(mid.si)}`);
  console.log(`  total byte weight ${kb(mid.bytes)}`);
  for (const r of runs) {
    console.log(`  run: ${r.score}, TBT ${Math.round(r.tbt)} ms, TTI ${s(r.tti)}, FCP ${s(r.fcp)}, SI ${s(r.si)}, LCP ${s(r.lcp)}`);
  }
  console.log(`  not passed: ${mid.advice.join(', ') || 'none'}`);

  const shaped = await shapedRun(port);
  console.log(`chromium, 4x CPU slow-down, ${RTT_MS} ms / 1.6 Mbit/s link for page and service worker:`);
  console.log(`  first visit: ${(shaped.firstBytes / 1e6).toFixed(2)} MB over the wire (service worker installed), first frame ${s(shaped.firstFrame)}`);
  console.log(`  second visit: first frame ${s(shaped.second)} (median of ${REPEATS}), ${kb(shaped.secondBytes)} over the wire each`);
  console.log(`  offline start: first frame ${s(shaped.offline)} (median of ${REPEATS})`);
} finally {
  server.close();
}
