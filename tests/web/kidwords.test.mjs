// The browser build in Debian's Chromium at a phone's size (390 x 844, touch):
// boot, a tap, a whole quiz through window.kidwords.command, the progress
// after a reload and after the browser was killed, the back gesture, links,
// sharing, and the goodbye screen. Screenshots of start, play and stats go to
// KIDWORDS_WEB_SCREENSHOTS (default build/web/screenshots).
//
//   KIDWORDS_WEB_SITE=build/web/site node --test tests/web/
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { chromium } from 'playwright-core';

import { serveSite } from '../../web/serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const site = path.resolve(process.env.KIDWORDS_WEB_SITE || path.join(root, 'build/web/site'));
const shots = path.resolve(process.env.KIDWORDS_WEB_SCREENSHOTS || path.join(root, 'build/web/screenshots'));
const chromiumPath = process.env.CHROMIUM || '/usr/bin/chromium';

const PHONE = { width: 390, height: 844 };
// The layouts' reference canvas is 1080 x 1920; a page taller than 9:16 gets
// a canvas of the same width and more height, a wider one has bars at the sides.
const CANVAS = { width: 1080, height: 1920 };
function canvasSize(box) {
  return { width: CANVAS.width, height: Math.max(CANVAS.height, (CANVAS.width * box.height) / box.width) };
}

let server;
let baseUrl;
let profile;
let context;
let page;
const pageErrors = [];
const outside = [];
const served = [];  // the path of every request that reached the server

// Chromium's sandbox needs user namespaces that root does not get.
function sandboxArgs() {
  return process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];
}

async function launch() {
  const args = sandboxArgs();
  context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath,
    headless: true,
    args,
    viewport: PHONE,
    screen: PHONE,
    deviceScaleFactor: 2,
    isMobile: true,
    hasTouch: true,
    serviceWorkers: 'allow',
    permissions: ['clipboard-read', 'clipboard-write'],
  });
  // Nothing leaves this machine: a page outside the app (a store link) is
  // answered here and noted.
  await context.route((url) => !url.href.startsWith(baseUrl), (route) => {
    outside.push(route.request().url());
    return route.fulfill({ status: 200, contentType: 'text/html', body: '<title>elsewhere</title>' });
  });
  // Every WebGL context the page asks for, with its attributes.
  await context.addInitScript(() => {
    const getContext = HTMLCanvasElement.prototype.getContext;
    window.__contexts = [];
    HTMLCanvasElement.prototype.getContext = function (type, attributes) {
      window.__contexts.push([type, JSON.stringify(attributes || {})]);
      return getContext.call(this, type, attributes);
    };
  });
  // Every WebGL extension enabled, with how many contexts had been asked for
  // by then: the page asks first, the program second. And the canvas's size
  // when the first was made.
  await context.addInitScript(() => {
    const getExtension = WebGLRenderingContext.prototype.getExtension;
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (type, attributes) {
      if (!window.__firstContextPixels) window.__firstContextPixels = [this.width, this.height];
      return getContext.call(this, type, attributes);
    };
    window.__extensions = [];
    WebGLRenderingContext.prototype.getExtension = function (name) {
      window.__extensions.push([name, window.__contexts ? window.__contexts.length : 0]);
      return getExtension.call(this, name);
    };
  });
  // When the page asks for an animation frame: the start's steps run from
  // the page's own turns, not paced by frames.
  await context.addInitScript(() => {
    const request = window.requestAnimationFrame;
    window.__frameRequests = [];
    window.requestAnimationFrame = function (callback) {
      window.__frameRequests.push(performance.now());
      return request.call(window, callback);
    };
  });
  page = context.pages()[0] || (await context.newPage());
  page.on('pageerror', (e) => pageErrors.push(e.message));
  page.on('console', (m) => {
    if (m.type() === 'error') pageErrors.push(m.text());
  });
}

// The browser process playwright started for this profile: the child of this
// process whose command line names the profile folder, which is ours alone.
function browserPid() {
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      const ppid = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (ppid !== process.pid) continue;
      const cmdline = fs.readFileSync(`/proc/${entry}/cmdline`, 'utf8');
      if (cmdline.includes(`--user-data-dir=${profile}`)) return Number(entry);
    } catch {
      // The process ended meanwhile.
    }
  }
  return null;
}

async function open(query = '?seed=7') {
  await page.goto(`${baseUrl}/${query}`);
  const ms = await page.evaluate(() => window.kidwords.firstFrame);
  return ms;
}

async function cmd(line, { ok = true } = {}) {
  const text = await page.evaluate((l) => window.kidwords.command(l), line);
  assert.ok(!text.includes('\n'), `one answer line for ${line}: ${text}`);
  const answer = JSON.parse(text);
  if (ok) assert.equal(answer.ok, true, `${line}: ${text}`);
  return answer;
}

// Solves the open grown-up gate as a grown-up would: taps the digits it asks for.
async function passGate() {
  const gate = await cmd('gate');
  assert.equal(gate.open, true, 'the grown-up gate is open');
  for (const digit of gate.digits) await cmd(`click btnGate${digit}`);
}

// Polls the active widgets until `check` holds (the page answers on later frames).
async function waitForWidgets(check, timeoutMs = 5000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    if (check(await widgets())) return;
    assert.ok(Date.now() < end, 'the screen did not change in time');
    await new Promise((r) => setTimeout(r, 50));
  }
}

async function widgets() {
  const all = (await cmd('tree')).widgets;
  return Object.fromEntries(all.filter((w) => w.active).reverse().map((w) => [w.name, w]));
}

async function waitForScene(name, timeoutMs = 5000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const scene = (await cmd('scene')).scene;
    if (scene === name) return;
    if (Date.now() > end) assert.fail(`scene is ${scene}, waited for ${name}`);
    await page.waitForTimeout(50);
  }
}

// Where a widget's centre is on the page, in CSS pixels.
async function pagePoint(widget) {
  const box = await page.locator('#canvas').boundingBox();
  const size = canvasSize(box);
  const scale = Math.min(box.width / size.width, box.height / size.height);
  const offsetX = (box.width - size.width * scale) / 2;
  const offsetY = (box.height - size.height * scale) / 2;
  const [x, y, w, h] = widget.rect;
  return { x: box.x + offsetX + (x + w / 2) * scale, y: box.y + offsetY + (y + h / 2) * scale };
}

// The pictures the active widgets of `tab` name that are not in the
// program's file system (a screen shown before its pictures were in).
async function missingPictures(tab) {
  const text = await tab.evaluate(() => window.kidwords.command('tree'));
  const names = JSON.parse(text).widgets.filter((w) => w.active && w.picture).map((w) => w.picture);
  return tab.evaluate((pictures) => pictures.filter((p) => !['.png', '.svg', '.jpg'].some(
    (ext) => window.Module.FS.analyzePath(`/assets/${p}${ext}`).exists)), names);
}

async function screenshot(name) {
  fs.mkdirSync(shots, { recursive: true });
  await page.screenshot({ path: path.join(shots, `web-${name}.png`) });
}

async function storedWords() {
  const answer = await cmd('pref-string words');
  assert.equal(answer.present, true, 'the progress record is stored');
  return JSON.parse(answer.value).Items;
}

describe('KidWords in Chromium at 390 x 844 with touch', () => {
  before(async () => {
    assert.ok(fs.existsSync(path.join(site, 'sw.js')), `no build in ${site} (run scripts/web)`);
    ({ server, url: baseUrl } = await serveSite(site, { onRequest: (req) => served.push(req.url) }));
    profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kidwords-web-profile-'));
    await launch();
  });

  after(async () => {
    if (context) await context.close().catch(() => {});
    if (server) server.close();
    if (profile) fs.rmSync(profile, { recursive: true, force: true });
  });

  it('downloads each file once on a first visit, compressed and cacheable for good', async () => {
    // A browser of its own without request interception, which would turn
    // the HTTP cache off; no host but this machine resolves.
    const fresh = fs.mkdtempSync(path.join(os.tmpdir(), 'kidwords-web-first-'));
    const args = ['--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1'];
    if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
    const first = await chromium.launchPersistentContext(fresh, {
      executablePath: chromiumPath, headless: true, args, viewport: PHONE, serviceWorkers: 'allow',
    });
    try {
      const requested = [];
      first.on('request', (r) => requested.push(r.url()));
      served.length = 0;
      const tab = first.pages()[0] || (await first.newPage());
      await tab.goto(`${baseUrl}/?nosave`);
      await tab.evaluate(() => window.kidwords.firstFrame);
      // Over a network the page paints its "Loading…" first and only then
      // begins the program's downloads, so nothing of them is in the way of
      // that paint (nor counted before it).
      const order = await tab.evaluate(() => ({
        painted: performance.getEntriesByName('first-contentful-paint')[0]?.startTime,
        begun: performance.getEntriesByType('resource')
          .filter((r) => /\/kidwords\.[0-9a-f]{12}\.(wasm|data|js)$/.test(r.name))
          .map((r) => [r.name.replace(/.*\//, ''), r.startTime]),
      }));
      assert.ok(order.painted > 0, JSON.stringify(order));
      assert.equal(order.begun.length, 3, JSON.stringify(order));
      for (const [name, at] of order.begun) assert.ok(at >= order.painted, `${name} asked for at ${at} ms, the page painted at ${order.painted} ms`);
      // The service worker installs from what the page fetched: none of the
      // program's files goes over the network a second time.
      await tab.evaluate(() => navigator.serviceWorker.ready.then((r) => new Promise((resolve) => {
        const w = r.active;
        if (w.state === 'activated') resolve(); else w.addEventListener('statechange', () => w.state === 'activated' && resolve());
      })));
      const hashed = served.filter((u) => /\.[0-9a-f]{12}\.(js|wasm|data)$/.test(u));
      const once = `program, data, words and two scripts, once each: ${hashed.join(' ')}`;
      assert.equal(hashed.length, 5, once);
      assert.equal(new Set(hashed).size, 5, once);
      assert.ok(hashed.some((u) => /\/kidwords-words\.[0-9a-f]{12}\.data$/.test(u)), once);
      assert.ok(requested.every((u) => u.startsWith(baseUrl)), requested.join(' '));

      const wasm = hashed.find((u) => u.endsWith('.wasm'));
      const answer = await fetch(baseUrl + wasm, { headers: { 'accept-encoding': 'gzip, br' } });
      assert.equal(answer.headers.get('content-encoding'), 'br');
      assert.equal(answer.headers.get('cache-control'), 'public, max-age=31536000, immutable');
      assert.equal(answer.headers.get('vary'), 'Accept-Encoding');
      assert.equal(answer.headers.get('content-type'), 'application/wasm');
      const index = await fetch(baseUrl + '/', { headers: { 'accept-encoding': 'identity' } });
      assert.equal(index.headers.get('content-encoding'), null);
      assert.equal(index.headers.get('cache-control'), 'no-cache', 'a new build is seen at the next visit');
    } finally {
      await first.close().catch(() => {});
      fs.rmSync(fresh, { recursive: true, force: true });
    }
  });

  it('boots into the home screen, filling the phone screen without scrolling', async () => {
    const firstFrameMs = await open();
    console.log(`# time to first frame: ${firstFrameMs} ms after navigation`);
    assert.equal((await cmd('scene')).scene, 'start');
    const layout = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      const r = c.getBoundingClientRect();
      return {
        css: [r.width, r.height],
        pixels: [c.width, c.height],
        scroll: [document.documentElement.scrollWidth, document.documentElement.scrollHeight],
        touchAction: getComputedStyle(document.body).touchAction,
        viewport: document.querySelector('meta[name=viewport]').content,
      };
    });
    assert.deepEqual(layout.css, [PHONE.width, PHONE.height]);
    // Sharp on a phone: the canvas has the screen's own pixels.
    assert.deepEqual(layout.pixels, [PHONE.width * 2, PHONE.height * 2]);
    // The page gave the canvas that size before the program's window did,
    // before it made the context: the window's making resizes nothing.
    assert.deepEqual(await page.evaluate(() => window.__firstContextPixels), layout.pixels);
    assert.deepEqual(layout.scroll, [PHONE.width, PHONE.height], 'the page does not scroll');
    assert.equal(layout.touchAction, 'none', 'no double-tap zoom or panning over the app');
    assert.match(layout.viewport, /user-scalable=no/);
    // The page makes the program's WebGL context ahead, while it downloads:
    // with the very attributes the program's renderer asks for, or the
    // program would draw on a context made for something else.
    const contexts = await page.evaluate(() => window.__contexts);
    assert.ok(contexts.length >= 2, `the page and the program both asked: ${JSON.stringify(contexts)}`);
    assert.deepEqual(new Set(contexts.map((c) => c.join(' '))).size, 1, JSON.stringify(contexts));
    // And it has enabled every extension the program enables before the
    // program asks: the rest would fall into the renderer's long task.
    const early = await page.evaluate(() => {
      const wanted = document.getElementById('canvas').getContext('webgl').getSupportedExtensions()
        .filter((name) => name.indexOf('lose_context') < 0 && name.indexOf('debug') < 0);
      const enabled = new Set(window.__extensions.filter(([, asked]) => asked === 1).map(([name]) => name));
      return { wanted: wanted.length, late: wanted.filter((name) => !enabled.has(name)) };
    });
    assert.ok(early.wanted > 0, 'the browser offers WebGL extensions');
    assert.deepEqual(early.late, [], 'enabled only once the program asked');
    // Every step of the start up to its first frame follows the one before
    // at once: none waits for an animation frame (SDL's renderer with vsync
    // would have the loop paced by them).
    const pacing = await page.evaluate(() => ({
      frames: window.__frameRequests,
      steps: performance.getEntriesByType('mark').filter((m) => m.name.startsWith('kidwords:')).map((m) => [m.name, m.startTime]),
    }));
    const firstFrameAt = pacing.steps.find(([name]) => name === 'kidwords:first-frame')[1];
    assert.ok(pacing.steps.some(([name]) => name === 'kidwords:prepare'), JSON.stringify(pacing.steps));
    assert.deepEqual(pacing.frames.filter((t) => t < firstFrameAt), [], JSON.stringify(pacing));
    const w = await widgets();
    assert.match(w.txtTotalPoints.text, /^0 pts$/);
    await screenshot('start');

    // Turned sideways the canvas follows the screen (and letterboxes the layout).
    const pixels = () => page.evaluate(() => [canvas.width, canvas.height]);
    await page.setViewportSize({ width: PHONE.height, height: PHONE.width });
    await page.waitForFunction((want) => canvas.width === want, PHONE.height * 2);
    assert.deepEqual(await pixels(), [PHONE.height * 2, PHONE.width * 2]);
    await page.setViewportSize(PHONE);
    await page.waitForFunction((want) => canvas.width === want, PHONE.width * 2);
  });

  it('shows the home screen before the word pictures are in, and opens Play once they are', async () => {
    // Where Play is, from the page above (the same screen size).
    const play = await pagePoint((await widgets()).btnPlay);
    const fresh = fs.mkdtempSync(path.join(os.tmpdir(), 'kidwords-web-words-'));
    const slow = await chromium.launchPersistentContext(fresh, {
      executablePath: chromiumPath, headless: true, args: sandboxArgs(),
      viewport: PHONE, screen: PHONE, deviceScaleFactor: 2, isMobile: true, hasTouch: true, serviceWorkers: 'block',
    });
    try {
      // The word file: cut short the first time (a dropped connection), then
      // held until the test lets it through.
      let release;
      const held = new Promise((r) => { release = r; });
      let asked = 0;
      await slow.route(/\/kidwords-words\.[0-9a-f]{12}\.data$/, async (route) => {
        asked++;
        if (asked === 1) {
          const whole = await route.fetch();
          const body = await whole.body();
          return route.fulfill({ response: whole, body: body.subarray(0, body.length >> 1) });
        }
        await held;
        return route.continue();
      });
      const tab = slow.pages()[0] || (await slow.newPage());
      const warnings = [];
      tab.on('console', (m) => warnings.push(m.text()));
      await tab.goto(`${baseUrl}/?nosave`);
      await tab.evaluate(() => window.kidwords.firstFrame);
      await tab.touchscreen.tap(play.x, play.y);
      await tab.waitForFunction(() => document.body.classList.contains('waiting'), null, { timeout: 5000 });
      assert.equal(await tab.locator('#status').textContent(), 'Loading\u2026');
      assert.ok(await tab.locator('#status').isVisible(), 'the child sees the screen is coming');
      assert.ok(warnings.some((t) => t.includes('did not load')), 'a cut-short word file is refused');
      assert.equal(await tab.evaluate(() => window.Module.FS.analyzePath('/assets/words/1/images/1.png').exists), false,
        'nothing of a cut-short file is written');
      release();
      // The retry brings them; the held switch then takes place, whole.
      await tab.evaluate(() => window.kidwords.wordsReady);
      await tab.waitForFunction(() => !document.body.classList.contains('waiting'), null, { timeout: 5000 });
      assert.equal(JSON.parse(await tab.evaluate(() => window.kidwords.command('scene'))).scene, 'category');
      assert.equal(asked, 2);
      await tab.evaluate(() => window.kidwords.command('click-handler ClickCategoryButton(1)'));
      assert.equal(JSON.parse(await tab.evaluate(() => window.kidwords.command('scene'))).scene, 'play');
      assert.deepEqual(await missingPictures(tab), []);
    } finally {
      await slow.close().catch(() => {});
      fs.rmSync(fresh, { recursive: true, force: true });
    }
  });

  it('draws no frame for the start\'s window events or for the words arriving on an idle home screen', async () => {
    // Every drawn frame starts with a clear; on a phone each costs the GPU tens of ms.
    const fresh = fs.mkdtempSync(path.join(os.tmpdir(), 'kidwords-web-frames-'));
    const quiet = await chromium.launchPersistentContext(fresh, {
      executablePath: chromiumPath, headless: true, args: sandboxArgs(),
      viewport: PHONE, screen: PHONE, deviceScaleFactor: 2, isMobile: true, hasTouch: true, serviceWorkers: 'block',
    });
    try {
      await quiet.addInitScript(() => {
        window.__clears = [];
        const clear = WebGLRenderingContext.prototype.clear;
        WebGLRenderingContext.prototype.clear = function (mask) {
          window.__clears.push(performance.now());
          return clear.call(this, mask);
        };
      });
      let release;
      const held = new Promise((r) => { release = r; });
      await quiet.route(/\/kidwords-words\.[0-9a-f]{12}\.data$/, async (route) => {
        await held;
        return route.continue();
      });
      const tab = quiet.pages()[0] || (await quiet.newPage());
      await tab.goto(`${baseUrl}/?nosave`);
      const first = await tab.evaluate(() => window.kidwords.firstFrame);
      // Settled: what the home screen's routines draw (an ad coming in) is
      // drawn, then a second and a half without a frame.
      const drawnSince = (t) => tab.evaluate((since) => window.__clears.filter((c) => c > since).length, t);
      let settled = false;
      for (let i = 0; i < 20 && !settled; i++) {
        const now = await tab.evaluate(() => performance.now());
        await tab.waitForTimeout(1500);
        settled = (await drawnSince(now)) === 0;
      }
      assert.ok(settled, 'an idle home screen stops drawing');
      // Of the frames after the first, only the one the ads' loading routine
      // draws remains: the window's events from its making are in the first.
      assert.ok(await drawnSince(first + 1) <= 1, `frames after the first: ${await drawnSince(first + 1)}`);
      const before = await tab.evaluate(() => performance.now());
      release();
      await tab.evaluate(() => window.kidwords.wordsReady);
      await tab.waitForTimeout(1500);
      assert.equal(await drawnSince(before), 0, 'the words arriving change nothing on the home screen');
      assert.equal(JSON.parse(await tab.evaluate(() => window.kidwords.command('scene'))).scene, 'start');
    } finally {
      await quiet.close().catch(() => {});
      fs.rmSync(fresh, { recursive: true, force: true });
    }
  });

  it('starts sound at the first tap, and a tap on Play opens the categories', async () => {
    // No audio output before the first input: a phone would hold one made
    // earlier silent, and making it is a long step of the start.
    const before = await page.evaluate(() => window.kidwords.audioState());
    assert.equal(before, 'none', 'the program opened its audio output before any input');
    const play = (await widgets()).btnPlay;
    const point = await pagePoint(play);
    await page.touchscreen.tap(point.x, point.y);
    await waitForScene('category');
    await page.waitForFunction(() => window.kidwords.audioState() === 'running', null, { timeout: 5000 });
  });

  let recordAfterQuiz;
  let pointsAfterQuiz;

  it('plays a whole quiz through window.kidwords.command', async () => {
    await cmd('click-handler ClickCategoryButton(1)');
    assert.equal((await cmd('scene')).scene, 'play');
    await cmd('sounds');
    // Right on questions 1, 2, 4, 7 and 9, wrong on the others.
    const plan = [true, true, false, true, false, false, true, false, true, false];
    for (let q = 1; q <= plan.length; q++) {
      let w = await widgets();
      assert.equal(w.txtQuestionNo.text, `Question ${q} of 10`);
      // The asked word is the one the listen button speaks.
      await cmd('click btnListen');
      const spoken = (await cmd('sounds')).items.map((s) => s.clip).filter((c) => c.startsWith('words/1/sounds/'));
      assert.ok(spoken.length > 0, `question ${q}: the listen button spoke no word`);
      const asked = spoken[spoken.length - 1].split('/').pop();
      const cards = [1, 2, 3, 4].map((n) => w[`btnWord${n}`].picture.split('/').pop());
      assert.equal(new Set(cards).size, 4, `question ${q}: four different cards ${cards}`);
      assert.ok(cards.includes(asked), `question ${q}: the asked word ${asked} is on a card ${cards}`);
      const pick = 1 + cards.findIndex((c) => (c === asked) === plan[q - 1]);
      if (q === 3) await screenshot('play');
      await cmd(`click btnWord${pick}`);
      w = await widgets();
      assert.equal(w.txtMessage.text, plan[q - 1] ? '<color=green>Correct! +10</color>' : '<color=red>Wrong! -5</color>');
      // Saved at once, answer by answer.
      const answered = (await storedWords()).reduce((n, x) => n + x.answeredCount, 0);
      assert.equal(answered, q, `the record holds every answer after question ${q}`);
      if (w.panelMastered) {
        await cmd('click btnContinue');
        await cmd('frames 1');
      } else {
        await cmd('wait 2');
      }
    }
    assert.equal((await cmd('scene')).scene, 'playResult');
    let w = await widgets();
    if (w.btnCloseAd) {
      await cmd('click btnCloseAd');
      w = await widgets();
    }
    const right = plan.filter(Boolean).length;
    assert.equal(w.txtPlayCorrect.text, String(right));
    assert.equal(w.txtPlayWrong.text, String(plan.length - right));
    pointsAfterQuiz = 15 * right - 50;
    assert.equal(w.txtPlayPoint.text, String(pointsAfterQuiz));
    recordAfterQuiz = await storedWords();
    await page.evaluate(() => window.kidwords.prefsSettled());
    assert.equal(await page.evaluate(() => window.kidwords.prefsBackend()), 'indexeddb');
    assert.equal(await page.evaluate(() => window.kidwords.prefsFailures()), 0);
  });

  it('keeps the progress across a page reload', async () => {
    await page.reload();
    await page.evaluate(() => window.kidwords.firstFrame);
    assert.equal((await cmd('scene')).scene, 'start');
    assert.deepEqual(await storedWords(), recordAfterQuiz);
    assert.equal((await widgets()).txtTotalPoints.text, `${pointsAfterQuiz} pts`);
    await cmd('click btnStats');
    await cmd('frames 30');
    await screenshot('stats');
  });

  it('turns the back gesture and Escape into the back key, staying on the page', async () => {
    const url = page.url();
    assert.equal((await cmd('scene')).scene, 'stats');
    await page.goBack();
    await waitForScene('start');
    assert.equal(page.url(), url, 'back stayed in the app');
    await cmd('click btnSettings');
    assert.equal((await cmd('scene')).scene, 'settings');
    await page.keyboard.press('Escape');
    await waitForScene('start');
    // Again: the page put its history entry back after the first one.
    await cmd('click btnStats');
    await page.goBack();
    await waitForScene('start');
    assert.equal(page.url(), url);
  });

  it('opens links in a new tab as web addresses, and shares through the clipboard', async () => {
    await cmd('click btnQuit');
    assert.equal((await cmd('scene')).scene, 'quit');
    const popup = context.waitForEvent('page', { timeout: 5000 });
    await cmd('click-handler ClickOtherApps');
    await passGate();
    const tab = await popup;
    await tab.waitForLoadState();
    assert.match(tab.url(), /^https:\/\/play\.google\.com\/store\/apps\/developer\?id=/);
    assert.equal(await tab.evaluate(() => window.opener), null, 'the new tab cannot reach back into the app');
    await tab.close();
    assert.deepEqual(outside, [tab.url()]);
    const opened = (await cmd('opened')).items;
    assert.equal(opened.length, 1);
    assert.equal(opened[0].kind, 'link');
    // Only web addresses leave the app: a script address is refused.
    const refused = await page.evaluate(() => [
      window.kidwords.webAddress('javascript:alert(1)'),
      window.kidwords.webAddress('data:text/html,hi'),
      window.kidwords.webAddress('market://details?id=org.example.app'),
    ]);
    assert.deepEqual(refused, [null, null, 'https://play.google.com/store/apps/details?id=org.example.app']);

    await cmd('click-handler ClickNoButton');
    await waitForScene('start');
    await cmd('click btnShare');
    await passGate();
    const share = (await cmd('opened')).items.find((i) => i.kind === 'share');
    assert.ok(share, 'the share reached the platform');
    // Chromium on Linux has no share sheet: the text goes to the clipboard.
    const hasShare = await page.evaluate(() => typeof navigator.share === 'function');
    if (!hasShare) {
      await page.waitForFunction((t) => navigator.clipboard.readText().then((c) => c === t), share.text, { timeout: 5000 });
      await page.waitForSelector('#toast.shown', { timeout: 2000 });
    }
  });

  it('takes a seed from the page address, and stores nothing with nosave', async () => {
    const firstCards = async () => {
      await cmd('click btnPlay');
      await cmd('click-handler ClickCategoryButton(1)');
      const w = await widgets();
      return [1, 2, 3, 4].map((n) => w[`btnWord${n}`].picture).concat(w.txtWord.text);
    };
    await open('?seed=5&nosave');
    const once = await firstCards();
    await cmd('click btnWord1');
    await open('?seed=5&nosave');
    assert.deepEqual(await firstCards(), once, 'the same seed asks the same first question');
    await open('?seed=6&nosave');
    assert.equal((await cmd('pref-string words')).present, false, 'a nosave run starts empty');
    await open();
    assert.deepEqual(await storedWords(), recordAfterQuiz, 'the nosave answer was not stored');
  });

  it('keeps the progress in localStorage where IndexedDB cannot be opened', async () => {
    const noIndexedDb = async () => {
      const p = await context.newPage();
      await p.addInitScript(() => Object.defineProperty(window, 'indexedDB', { value: undefined }));
      await p.goto(`${baseUrl}/?seed=4`);
      await p.evaluate(() => window.kidwords.firstFrame);
      return p;
    };
    const run = (p, line) => p.evaluate((l) => window.kidwords.command(l), line).then(JSON.parse);
    let p = await noIndexedDb();
    assert.equal(await p.evaluate(() => window.kidwords.prefsBackend()), 'localstorage');
    assert.equal((await run(p, 'pref-string words')).present, false, 'localStorage starts empty');
    await run(p, 'click btnPlay');
    await run(p, 'click-handler ClickCategoryButton(1)');
    await run(p, 'click btnWord2');
    const stored = JSON.parse((await run(p, 'pref-string words')).value).Items;
    // Records nobody should have written are skipped, not the whole store.
    await p.evaluate(() => {
      const mine = Object.keys(localStorage).find((k) => k.endsWith('\u0000words'));
      const prefix = mine.slice(0, mine.length - 'words'.length);
      localStorage.setItem(prefix + 'junk1', 'not json');
      localStorage.setItem(prefix + 'junk2', JSON.stringify({ t: 'i', v: 'seven' }));
      localStorage.setItem(prefix + 'junk3', JSON.stringify({ t: 'x', v: 1 }));
    });
    await p.close();
    p = await noIndexedDb();
    const again = await run(p, 'pref-string words');
    assert.equal(again.present, true);
    assert.deepEqual(JSON.parse(again.value).Items, stored);
    assert.equal(stored.reduce((n, x) => n + x.answeredCount, 0), 1);
    assert.equal((await run(p, 'pref-int junk2')).present, false);
    await p.close();
  });

  it('keeps every committed write when the browser is killed', async () => {
    await page.evaluate(() => window.kidwords.prefsSettled());
    const pid = browserPid();
    assert.ok(pid, 'found the browser process');
    process.kill(pid, 'SIGKILL');
    await context.close().catch(() => {});
    // A killed Chromium leaves its profile lock behind for a moment.
    await new Promise((r) => setTimeout(r, 500));
    await launch();
    await open();
    assert.deepEqual(await storedWords(), recordAfterQuiz);
  });

  it('works offline once visited', async () => {
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null || navigator.serviceWorker.ready.then(() => true),
      null, { timeout: 10000 });
    await page.evaluate(() => navigator.serviceWorker.ready);
    server.close();
    server.closeAllConnections();
    server = null;
    await context.setOffline(true);
    await open('?seed=8');
    assert.equal((await cmd('scene')).scene, 'start');
    // Chromium takes the program's files from the cache by the worker's
    // static routes, without running the worker for each.
    const sources = await page.evaluate(() => performance.getEntriesByType('resource')
      .filter((r) => /\/kidwords(-[a-z]+)?\.[0-9a-f]{12}\.(wasm|data|js)$/.test(r.name))
      .map((r) => [r.name.replace(/.*\//, ''), r.workerFinalSourceType]));
    assert.ok(sources.length >= 4, JSON.stringify(sources));
    assert.ok(sources.every(([, source]) => source === 'cache'), JSON.stringify(sources));
    // So is the page itself at its plain address (the installed app's start).
    const home = await context.newPage();
    try {
      await home.goto(`${baseUrl}/`, { waitUntil: 'domcontentloaded' });
      assert.equal(await home.evaluate(() => performance.getEntriesByType('navigation')[0].workerFinalSourceType), 'cache');
    } finally {
      await home.close();
    }
    // The word pictures come from the worker's cache too (in a tab that
    // stores nothing, so this page's progress stays as it is).
    const tab = await context.newPage();
    try {
      await tab.goto(`${baseUrl}/?nosave`);
      const command = async (line) => JSON.parse(await tab.evaluate((l) => window.kidwords.command(l), line));
      await command('click btnPlay');
      await command('click-handler ClickCategoryButton(2)');
      assert.equal((await command('scene')).scene, 'play');
      assert.deepEqual(await missingPictures(tab), []);
    } finally {
      await tab.close();
    }
    await context.setOffline(false);
  });

  it('downloads the progress file and takes it back as an upload, past the grown-up gate', async () => {
    await cmd('click btnProfile');
    await cmd('click btnParents');
    await passGate();
    assert.equal((await cmd('scene')).scene, 'parents');
    const words = (await cmd('pref-string words')).value;
    const download = page.waitForEvent('download', { timeout: 5000 });
    await cmd('click btnExport');
    const file = await download;
    assert.match(file.suggestedFilename(), /^kidwords-.*-child-1\.json$/);
    const text = fs.readFileSync(await file.path(), 'utf8');
    const doc = JSON.parse(text);
    assert.equal(doc.kidwords, 'progress');
    assert.equal(doc.entries.words.text, words);

    // A file that cannot be used: one line, nothing changes.
    let chooser = page.waitForEvent('filechooser', { timeout: 5000 });
    const importButton = await pagePoint((await widgets()).btnImport);
    await page.touchscreen.tap(importButton.x, importButton.y);
    await (await chooser).setFiles({ name: 'bad.json', mimeType: 'application/json', buffer: Buffer.from('{"kidwords":') });
    await waitForWidgets((w) => w.txtStatus && w.txtStatus.text.startsWith('The file is cut short'));
    assert.equal((await widgets()).panelConfirm, undefined);

    // The picker closed without a choice: the status line goes back to idle.
    chooser = page.waitForEvent('filechooser', { timeout: 5000 });
    await page.touchscreen.tap(importButton.x, importButton.y);
    const picker = await chooser;
    await waitForWidgets((w) => w.txtStatus && w.txtStatus.text === 'Choose the progress file.');
    await picker.element().evaluate((input) => input.dispatchEvent(new Event('cancel')));
    await waitForWidgets((w) => !w.panelStatus);
    assert.equal((await widgets()).panelConfirm, undefined);
    assert.equal((await cmd('pref-string words')).value, words, 'nothing changed');

    // The good file: asked first, then the progress is the file's.
    await cmd('click btnDeleteChild');  // the only child: says so and asks nothing
    chooser = page.waitForEvent('filechooser', { timeout: 5000 });
    await page.touchscreen.tap(importButton.x, importButton.y);
    await (await chooser).setFiles({ name: 'kept.json', mimeType: 'application/json', buffer: Buffer.from(text) });
    await waitForWidgets((w) => w.panelConfirm);
    await cmd('click btnConfirmYes');
    assert.equal((await cmd('pref-string words')).value, words);
    await cmd('click btnBack');
    // This visit of home may be the one that asks for a rating.
    if ((await cmd('frames 1')).scene === 'rate') await cmd('click btnNo');
    await waitForScene('start');
  });

  it('forgets the progress for good when the score is reset', async () => {
    assert.equal((await cmd('pref-string words')).present, true);
    await cmd('click btnSettings');
    await cmd('click-handler ResetScore');
    await passGate();
    await cmd('click btnConfirmReset');
    assert.equal((await cmd('pref-string words')).present, false);
    await page.evaluate(() => window.kidwords.prefsSettled());
    await open();
    assert.equal((await cmd('pref-string words')).present, false, 'the reset reached the browser storage');
    assert.equal((await widgets()).txtTotalPoints.text, '0 pts');
  });

  it('shows a goodbye screen when the learner quits', async () => {
    await cmd('click btnQuit');
    await cmd('click-handler ClickYesButton');
    await page.waitForSelector('#goodbye:not([hidden])', { timeout: 5000 });
    assert.equal(await page.locator('#canvas').isVisible(), false);
    const after = JSON.parse(await page.evaluate(() => window.kidwords.command('scene')));
    assert.equal(after.ok, false, 'commands after quitting are refused');
  });

  it('raised no page errors', () => {
    assert.deepEqual(pageErrors, []);
  });
});
