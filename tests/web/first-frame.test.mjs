// The start's WebGL work in Chromium, where WebGL is drawn in software: the
// first frame's commit waits for everything the GPU process has not done yet,
// so each kind of draw the first frame needs is drawn ahead, where nothing
// is composited and nothing waits for it.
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
const chromiumPath = process.env.CHROMIUM || '/usr/bin/chromium';
const PHONE = { width: 390, height: 844 };

// Runs in the page before its scripts: notes every draw with what makes a
// kind of draw (program, blending, vertex layout, the texture's filters) and
// where it went (the canvas or a framebuffer of a given shape), every
// program linked and every flush, each with the time it happened.
function recordWebGl() {
  const P = WebGLRenderingContext.prototype;
  const ids = new WeakMap();
  let next = 1;
  const id = (o) => {
    if (!o) return 0;
    if (!ids.has(o)) ids.set(o, next++);
    return ids.get(o);
  };
  const formats = new Map();    // texture or renderbuffer id -> internal format
  const filters = new Map();    // texture id -> 'min/mag'
  const attachments = new Map(); // framebuffer id -> {colour, depth}
  const state = new WeakMap();
  const of = (gl) => {
    if (!state.has(gl)) {
      state.set(gl, { program: 0, blend: false, func: '', framebuffer: 0, texture: 0, renderbuffer: 0, attribs: {}, layout: {} });
    }
    return state.get(gl);
  };
  const log = (window.__gl = { draws: [], links: [], flushes: [], compiles: [] });
  const compiles = new Map();  // shader id -> its entry in log.compiles
  let seq = 0;  // the order of calls, finer than the clock
  const wrap = (name, before) => {
    const f = P[name];
    P[name] = function (...args) {
      before(of(this), args, this);
      return f.apply(this, args);
    };
  };
  wrap('useProgram', (s, [p]) => { s.program = id(p); });
  wrap('linkProgram', (s, [p]) => log.links.push({ at: performance.now(), program: id(p) }));
  wrap('shaderSource', (s, [shader, source]) => {
    const entry = { at: performance.now(), source, asked: false };
    compiles.set(id(shader), entry);
    log.compiles.push(entry);
  });
  wrap('getShaderParameter', (s, [shader]) => {
    const entry = compiles.get(id(shader));
    if (entry) entry.asked = true;
  });
  wrap('flush', () => log.flushes.push({ at: performance.now(), seq: seq++ }));
  wrap('enable', (s, [cap]) => { if (cap === 0x0BE2) s.blend = true; });
  wrap('disable', (s, [cap]) => { if (cap === 0x0BE2) s.blend = false; });
  wrap('blendFuncSeparate', (s, args) => { s.func = args.join(','); });
  wrap('blendFunc', (s, args) => { s.func = args.join(','); });
  wrap('bindFramebuffer', (s, [, fb]) => { s.framebuffer = id(fb); });
  wrap('bindTexture', (s, [, t]) => { s.texture = id(t); });
  wrap('bindRenderbuffer', (s, [, r]) => { s.renderbuffer = id(r); });
  wrap('texImage2D', (s, args) => { formats.set(s.texture, args[2]); });
  wrap('texParameteri', (s, [, pname, value]) => {
    const [min, mag] = (filters.get(s.texture) || '?/?').split('/');
    if (pname === 0x2801) filters.set(s.texture, `${value}/${mag}`);
    if (pname === 0x2800) filters.set(s.texture, `${min}/${value}`);
  });
  wrap('renderbufferStorage', (s, [, format]) => { formats.set(s.renderbuffer, format); });
  wrap('framebufferTexture2D', (s, [, , , t]) => {
    const a = attachments.get(s.framebuffer) || {};
    a.colour = formats.get(id(t));
    attachments.set(s.framebuffer, a);
  });
  wrap('framebufferRenderbuffer', (s, [, attachment, , r]) => {
    const a = attachments.get(s.framebuffer) || {};
    a.depth = attachment;
    a.depthFormat = formats.get(id(r));
    attachments.set(s.framebuffer, a);
  });
  wrap('enableVertexAttribArray', (s, [i]) => { s.attribs[i] = true; });
  wrap('disableVertexAttribArray', (s, [i]) => { s.attribs[i] = false; });
  wrap('vertexAttribPointer', (s, [i, size, type, normalized, stride]) => { s.layout[i] = `${size}:${type}:${normalized}:${stride}`; });
  wrap('drawArrays', (s, args, gl) => {
    const layout = [0, 1, 2].map((i) => (s.attribs[i] ? s.layout[i] : '-')).join(' ');
    const texture = s.attribs[2] ? filters.get(s.texture) : '';
    let target;
    if (s.framebuffer === 0) {
      const a = gl.getContextAttributes();
      target = `canvas ${a.alpha ? 'rgba' : 'rgb'}${a.depth || a.stencil ? '+depth' : ''}`;
    } else {
      const a = attachments.get(s.framebuffer) || {};
      const colour = a.colour === 0x1907 ? 'rgb' : a.colour === 0x1908 ? 'rgba' : String(a.colour);
      target = `fb ${colour}${a.depth ? '+depth' : ''}`;
    }
    log.draws.push({
      at: performance.now(),
      seq: seq++,
      kind: `program ${s.program}, blend ${s.blend ? s.func : 'off'}, layout ${layout}, texture ${texture}`,
      target,
      canvas: s.framebuffer === 0,
      count: args[2],
    });
  });
}

// Runs in the page before its scripts: every write of the canvas's pixel
// size, with the time it happened.
function recordCanvasSizes() {
  window.__sizes = [];
  for (const name of ['width', 'height']) {
    const real = Object.getOwnPropertyDescriptor(HTMLCanvasElement.prototype, name);
    Object.defineProperty(HTMLCanvasElement.prototype, name, {
      configurable: true,
      get: real.get,
      set(value) {
        window.__sizes.push({ at: performance.now(), name, value });
        real.set.call(this, value);
      },
    });
  }
}

// Runs in the page before its scripts: the page believes a service worker
// answers it (a later visit, an offline start), so it leaves the canvas at
// the browser's 300 x 150 for the program's window to size.
function answeredByWorker() {
  const worker = { controller: {}, register: () => new Promise(() => {}), ready: new Promise(() => {}) };
  Object.defineProperty(Navigator.prototype, 'serviceWorker', { configurable: true, get: () => worker });
}

async function start(tab, query = '?nosave') {
  await tab.goto(`${baseUrl}/${query}`);
  await tab.evaluate(() => window.kidwords.firstFrame);
  return tab.evaluate(() => ({
    sizes: window.__sizes,
    pixels: [canvas.width, canvas.height],
    box: [canvas.getBoundingClientRect().width * devicePixelRatio, canvas.getBoundingClientRect().height * devicePixelRatio],
    steps: performance.getEntriesByType('mark').filter((m) => m.name.startsWith('kidwords:'))
      .map((m) => ({ name: m.name.slice('kidwords:'.length), at: m.startTime })),
  }));
}

// The writes made in the program's window step.
function windowStepWrites({ sizes, steps }) {
  const end = steps.find((s) => s.name === 'window').at;
  const begin = steps.find((s) => s.name === 'scene').at;
  return sizes.filter((w) => w.at > begin && w.at <= end).map((w) => `${w.name}=${w.value}`);
}

let server;
let baseUrl;
let profile;
let browser;

describe('KidWords\'s first frame on software WebGL', () => {
  before(async () => {
    assert.ok(fs.existsSync(path.join(site, 'sw.js')), `no build in ${site} (run scripts/web)`);
    ({ server, url: baseUrl } = await serveSite(site));
    profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kidwords-web-gpu-'));
    browser = await chromium.launchPersistentContext(profile, {
      executablePath: chromiumPath, headless: true,
      args: process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [],
      viewport: PHONE, screen: PHONE, deviceScaleFactor: 2, isMobile: true, hasTouch: true, serviceWorkers: 'block',
    });
    await browser.addInitScript(recordWebGl);
    await browser.addInitScript(recordCanvasSizes);
  });

  after(async () => {
    if (browser) await browser.close().catch(() => {});
    if (server) server.close();
    if (profile) fs.rmSync(profile, { recursive: true, force: true });
  });

  it('finds every kind of draw it makes drawn before, on a framebuffer of the canvas\'s shape, and links nothing', async () => {
    const tab = browser.pages()[0] || (await browser.newPage());
    await tab.goto(`${baseUrl}/?nosave`);
    await tab.evaluate(() => window.kidwords.firstFrame);
    const { gl, steps } = await tab.evaluate(() => ({
      gl: window.__gl,
      steps: performance.getEntriesByType('mark').filter((m) => m.name.startsWith('kidwords:'))
        .map((m) => ({ name: m.name.slice('kidwords:'.length), at: m.startTime })),
    }));
    const frameEnd = steps.find((s) => s.name === 'first-frame').at;
    // The first frame's step begins where the step before it ended.
    const frameStart = Math.max(...steps.filter((s) => s.at < frameEnd && s.name !== 'first-frame').map((s) => s.at));
    const frame = gl.draws.filter((d) => d.at > frameStart && d.at <= frameEnd);
    const ahead = gl.draws.filter((d) => d.at <= frameStart);

    const onCanvas = frame.filter((d) => d.canvas);
    assert.ok(onCanvas.length > 10, `the first frame draws the home screen: ${JSON.stringify(frame)}`);
    const canvasShape = onCanvas[0].target.slice('canvas '.length);
    // Drawn ahead on the canvas itself, a kind would be a frame of its own,
    // read back by the browser: ahead, only into framebuffers.
    assert.deepEqual(ahead.filter((d) => d.canvas), [], 'nothing drawn on the canvas before the first frame');
    const warmed = new Set(ahead.filter((d) => d.target === `fb ${canvasShape}`).map((d) => d.kind));
    const cold = [...new Set(onCanvas.map((d) => d.kind))].filter((k) => !warmed.has(k));
    assert.deepEqual(cold, [], `kinds the first frame meets first (canvas ${canvasShape}); drawn ahead: ${[...warmed].join('; ')}`);

    // A program linked in the first frame makes it wait for the GPU.
    const linkedInFrame = gl.links.filter((l) => l.at > frameStart && l.at <= frameEnd);
    assert.deepEqual(linkedInFrame, [], 'no program linked in the first frame');
    // The draws ahead are handed over before the first frame, not left for it.
    const lastAhead = Math.max(...ahead.filter((d) => !d.canvas).map((d) => d.seq));
    assert.ok(gl.flushes.some((f) => f.seq > lastAhead && f.at <= frameStart), 'flushed after the last draw ahead');
  });

  it('has the renderer\'s shaders compiled before the renderer compiles them, the same texts', async () => {
    const tab = await browser.newPage();
    try {
      await tab.goto(`${baseUrl}/?nosave`);
      await tab.evaluate(() => window.kidwords.firstFrame);
      const { compiles, steps } = await tab.evaluate(() => ({
        compiles: window.__gl.compiles,
        steps: performance.getEntriesByType('mark').filter((m) => m.name.startsWith('kidwords:'))
          .map((m) => ({ name: m.name.slice('kidwords:'.length), at: m.startTime })),
      }));
      const windowMade = steps.find((s) => s.name === 'window').at;
      const renderer = steps.find((s) => s.name === 'renderer').at;
      const own = compiles.filter((c) => c.at > windowMade && c.at <= renderer).map((c) => c.source);
      assert.ok(own.length > 4, `the renderer compiles its shaders as it is made: ${own.length}`);
      // Asked whether they compiled: the browser compiles a shader only then.
      const ahead = new Set(compiles.filter((c) => c.at <= windowMade && c.asked).map((c) => c.source));
      const missed = own.filter((source) => !ahead.has(source));
      assert.deepEqual(missed, [], `${missed.length} of ${own.length} shaders not compiled ahead, or not as the renderer does`);
    } finally {
      await tab.close();
    }
  });

  it('sizes the canvas once: the window\'s making leaves a canvas already at its size alone', async () => {
    const tab = await browser.newPage();
    try {
      const run = await start(tab);
      assert.deepEqual(run.pixels, run.box.map(Math.floor), 'the canvas has the screen\'s pixels');
      // The page sized it before the program ran; SDL's 1 x 1 and back (and
      // the same size once more) would each make a new drawing buffer.
      assert.deepEqual(windowStepWrites(run), [], JSON.stringify(run.sizes));
    } finally {
      await tab.close();
    }
  });

  it('sizes the canvas in the window\'s making where the page left it at the browser\'s size', async () => {
    const fresh = fs.mkdtempSync(path.join(os.tmpdir(), 'kidwords-web-gpu-sw-'));
    const other = await chromium.launchPersistentContext(fresh, {
      executablePath: chromiumPath, headless: true,
      args: process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [],
      viewport: PHONE, screen: PHONE, deviceScaleFactor: 2, isMobile: true, hasTouch: true, serviceWorkers: 'block',
    });
    try {
      await other.addInitScript(recordCanvasSizes);
      await other.addInitScript(answeredByWorker);
      const tab = other.pages()[0] || (await other.newPage());
      const run = await start(tab);
      assert.deepEqual(run.pixels, [PHONE.width * 2, PHONE.height * 2], 'the canvas has the screen\'s pixels');
      // Once, at its size: never the 1 x 1 SDL writes on the way.
      assert.deepEqual(windowStepWrites(run), [`width=${PHONE.width * 2}`, `height=${PHONE.height * 2}`], JSON.stringify(run.sizes));
      // Still followed when the phone turns.
      await tab.setViewportSize({ width: PHONE.height, height: PHONE.width });
      await tab.waitForFunction((want) => canvas.width === want, PHONE.height * 2);
      assert.deepEqual(await tab.evaluate(() => [canvas.width, canvas.height]), [PHONE.height * 2, PHONE.width * 2]);
    } finally {
      await other.close().catch(() => {});
      fs.rmSync(fresh, { recursive: true, force: true });
    }
  });
});
