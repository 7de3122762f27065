// The main thread's long tasks while the web app starts, in Chromium with its
// CPU slowed down 4x (as Lighthouse's mobile run) and the site on a fast local
// link: the start's work itself, without the download in front of it.
// For each run: the tasks over 50 ms from navigation until 3 s after the
// first frame, their blocking time (the part of each over 50 ms, as
// Lighthouse's Total Blocking Time adds them) and the first frame.
// Also the end of each of the program's start steps (its `kidwords:` marks on
// the page's timeline).
//   node start-tasks.mjs SITE [RUNS]          (bench/web_start_tasks.sh)
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { serveSite } from '../../web/serve.mjs';
import { launchPhone, openSlowed, firstFrameMs, SLOWDOWN } from './phone.mjs';

const site = path.resolve(process.argv[2] || 'build/web/site');
const runs = Number(process.argv[3] || 3);
const AFTER_FIRST_FRAME_MS = 3000;

// Before any script of the page: every long task, with its start.
const observeTasks = () => {
  window.__longTasks = [];
  new PerformanceObserver((list) => {
    for (const e of list.getEntries()) window.__longTasks.push([Math.round(e.startTime), Math.round(e.duration)]);
  }).observe({ type: 'longtask', buffered: true });
};

async function run(url) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kidwords-tasks-'));
  const context = await launchPhone(profile);
  try {
    const page = context.pages()[0] || (await context.newPage());
    await page.addInitScript(observeTasks);
    await openSlowed(context, url, page);
    const firstFrame = await firstFrameMs(page);
    await page.waitForTimeout(AFTER_FIRST_FRAME_MS);
    const tasks = await page.evaluate(() => window.__longTasks);
    const steps = await page.evaluate(() => performance.getEntriesByType('mark')
      .filter((m) => m.name.startsWith('kidwords:'))
      .map((m) => `${m.name.slice(9)}@${Math.round(m.startTime)}`));
    return { firstFrame, tasks, steps };
  } finally {
    await context.close().catch(() => {});
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

const { server } = await serveSite(site);
try {
  const url = `http://127.0.0.1:${server.address().port}/`;
  console.log(`site: ${site}; Chromium, ${SLOWDOWN}x CPU slow-down, local link`);
  for (let i = 0; i < runs; i++) {
    const r = await run(url);
    const blocking = r.tasks.reduce((sum, [, d]) => sum + Math.max(0, d - 50), 0);
    const longest = r.tasks.reduce((m, [, d]) => Math.max(m, d), 0);
    console.log(`run ${i + 1}: first frame ${r.firstFrame} ms; ${r.tasks.length} tasks over 50 ms, ` +
      `longest ${longest} ms, blocking ${blocking} ms`);
    console.log(`  tasks (start+ms): ${r.tasks.map(([t, d]) => `${t}+${d}`).join(' ')}`);
    if (r.steps.length) console.log(`  steps (end): ${r.steps.join(' ')}`);
  }
} finally {
  server.close();
}
