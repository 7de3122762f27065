// The flower pictures: each line of data/flowers.tsv names a flower, the way it grows (one head
// on a stem, a spike, an umbel, a spray...) and its options; this file lays out stem, leaves
// and heads on the 100 x 100 grid. FlowerSvg("sea-holly") gives the SVG of one flower.
'use strict';
const fs = require('fs');
const path = require('path');
const { GREEN, DARK_GREEN, Mix, Dark, Light, Random, f, P, Petal, Leaf, Stem } = require('./flower-parts');
const H = require('./flower-heads');
const special = require('./flower-specials');

// "kind=spike c=#F8312F n=5 at=40,30" -> { kind: 'spike', c: '#F8312F', n: 5, at: [40, 30] }
function ParseOptions(text) {
  const o = {};
  for (const item of text.trim().split(/\s+/)) {
    if (!item) continue;
    const eq = item.indexOf('=');
    if (eq < 1) throw new Error(`option "${item}" is not key=value`);
    const key = item.slice(0, eq), raw = item.slice(eq + 1);
    const num = (v) => (/^-?[0-9.]+$/.test(v) ? Number(v) : v);
    o[key] = raw.includes(',') ? raw.split(',').map(num) : raw === 'no' ? false : num(raw);
  }
  return o;
}

// flowers.tsv as a map from drawing id to its options
function ReadTable(file) {
  const out = new Map();
  for (const line of fs.readFileSync(file, 'utf8').split('\n')) {
    if (!line.trim() || line.startsWith('#')) continue;
    const [id, options] = line.split('\t');
    if (out.has(id)) throw new Error(`flower ${id} is listed twice`);
    // a set icon is listed for the checklist only: the app's manifest names it directly
    out.set(id, /^[a-z0-9-]+:[a-z0-9-]+$/.test(options) ? { icon: options } : ParseOptions(options || ''));
  }
  return out;
}
let table = null;
function Table() {
  if (!table) table = ReadTable(path.join(__dirname, '..', 'data', 'flowers.tsv'));
  return table;
}

// Leaves on the stem or from the ground, behind the flowers.
function Foliage(o, x = 50, top = 60) {
  const shape = o.leaf || 'lance';
  if (shape === 'none') return '';
  const c = o.leafc || GREEN;
  const back = Dark(c, 0.15);
  const n = o.leaves ?? 2;
  const size = o.leafs || 1;
  let out = '';
  if (['grass', 'sword', 'round', 'palm'].includes(shape)) { // from the ground
    const spread = shape === 'round' ? 26 : shape === 'palm' ? 20 : 14;
    for (let i = 0; i < n; ++i) {
      const side = i % 2 ? 1 : -1;
      const k = Math.floor(i / 2) + 1;
      const lx = x + side * (shape === 'round' || shape === 'palm' ? spread * k * 0.7 : 3 * k);
      const angle = side * (shape === 'round' || shape === 'palm' ? 30 + 10 * k : 12 + 14 * k);
      const l = (shape === 'grass' || shape === 'sword' ? 44 : 26) * size * (1 - 0.12 * k);
      out += Leaf(shape, lx, 97, angle, l, (shape === 'grass' ? 7 : shape === 'sword' ? 8 : 26) * size, k > 1 ? back : c);
    }
    return out;
  }
  for (let i = 0; i < n; ++i) {
    const side = i % 2 ? 1 : -1;
    const y = 90 - Math.floor(i / 2) * 14 - (i % 2) * 6;
    if (y < top) break;
    const l = (shape === 'fern' ? 26 : 24) * size;
    const w = (shape === 'heart' ? 18 : shape === 'oval' ? 12 : shape === 'spiny' ? 16 : 9) * size;
    out += Leaf(shape, x, y, side * (o.leafa || 55), l, w, i >= 2 ? back : c);
  }
  return out;
}

function HeadAt(o, x, y, r, seed, angle) {
  switch (o.head) {
    case 'radial': return H.Radial(o, x, y, r);
    case 'double': return H.Double(o, x, y, r);
    case 'cup': return H.Cup(o, x, y, r);
    case 'lily': return H.Lily(o, x, y, r);
    case 'trumpet': return H.Trumpet(o, x, y, r, angle ?? o.angle ?? -30);
    case 'orchid': return H.Orchid(o, x, y, r);
    case 'spathe': return H.Spathe(o, x, y, r);
    case 'ball': return H.Ball(o, x, y, r, seed);
    case 'brush': return H.Brush(o, x, y, r);
    case 'bell': return H.Bell(o, x, y, r);
    default: throw new Error(`no flower head "${o.head}"`);
  }
}

// Where the heads of a plant with 1 to 7 heads sit: x, y, radius scale.
const PLACES = {
  1: [[50, 36, 1]],
  2: [[38, 34, 0.85], [66, 50, 0.72]],
  3: [[50, 28, 0.8], [26, 48, 0.64], [74, 46, 0.68]],
  4: [[40, 24, 0.62], [68, 30, 0.58], [24, 50, 0.52], [62, 56, 0.52]],
  5: [[50, 22, 0.56], [26, 34, 0.5], [74, 36, 0.5], [34, 58, 0.46], [68, 60, 0.46]],
  7: [[50, 20, 0.42], [28, 27, 0.4], [72, 28, 0.4], [18, 48, 0.38], [50, 44, 0.42], [82, 48, 0.36], [36, 64, 0.36]],
};

// One or a few heads on their stems.
function Heads(o, id) {
  const count = o.heads || 1;
  const places = o.places ? chunk(o.places, 3) : PLACES[count];
  if (!places) throw new Error(`${id}: no layout for ${count} heads`);
  const r = o.r || 26;
  const hub = o.hub || [50, 97];
  let stems = '', heads = '';
  places.forEach(([x, y, k], i) => {
    const sy = y + r * k * (o.stemFrom ?? 0.2);
    stems += Stem(hub[0], hub[1], x, sy, o.stemw || 2.6, o.stemc || DARK_GREEN, (x - 50) * -0.2);
    if (o.bud && i >= places.length - (o.buds || 1)) { // the last heads are still buds
      const rx = r * k * (o.budw || 0.35), ry = r * k * (o.budh || 0.55);
      heads += `<ellipse cx="${f(x)}" cy="${f(y)}" rx="${f(rx)}" ry="${f(ry)}" fill="${o.bud}"/>` +
        `<ellipse cx="${f(x - rx * 0.35)}" cy="${f(y - ry * 0.35)}" rx="${f(rx * 0.25)}" ry="${f(ry * 0.2)}" fill="#FFFFFF" opacity=".35"/>`;
    } else {
      heads += HeadAt(o, x, y, r * k, `${id}${i}`, o.angles ? o.angles[i] : undefined);
    }
  });
  return Foliage(o) + stems + heads;
}
function chunk(list, n) {
  const out = [];
  for (let i = 0; i < list.length; i += n) out.push(list.slice(i, i + n));
  return out;
}

// Small florets along an upright stem, tapering to the top: lavender, lupin, foxglove, gladiolus.
function Spike(o, id) {
  const top = o.top ?? 8, bottom = o.bottom ?? 66;
  const width = o.width ?? 14;
  const rows = o.rows || 9;
  const stems = o.stems || 1;
  const floret = o.floret || 'dot';
  const colours = o.colours || [o.c, o.c2 || o.c];
  let out = Foliage(o, 50, bottom);
  const xs = stems === 1 ? [50] : stems === 2 ? [40, 62] : [32, 52, 72];
  xs.forEach((x0, s) => {
    const shift = s === 0 ? 0 : 8 + s * 3;
    const t0 = top + shift, b0 = bottom + shift * 0.5;
    const lean = stems === 1 ? 0 : (x0 - 52) * 0.25;
    out += `<path d="M50 97Q${P(x0, 80)} ${P(x0 + lean, t0)}" stroke="${o.stemc || DARK_GREEN}" stroke-width="${o.stemw || 2.4}" fill="none" stroke-linecap="round"/>`;
    const xAt = (y) => x0 + lean * (1 - (y - t0) / (97 - t0)) ** 2;
    const rowsHere = stems === 1 ? rows : Math.round(rows * 0.8);
    for (let i = rowsHere - 1; i >= 0; --i) {
      const t = i / (rowsHere - 1); // 0 at the top
      const y = t0 + (b0 - t0) * t;
      const half = (width / 2) * (o.even ? 1 : 0.35 + 0.65 * t) * (stems === 1 ? 1 : 0.8);
      const c = colours.length > 2 ? colours[Math.min(colours.length - 1, Math.floor(t * colours.length))] : Mix(colours[0], colours[1], t);
      const x = xAt(y);
      const size = (o.fs || 4) * (o.even ? 1 : 0.55 + 0.45 * t) * (stems === 1 ? 1 : 0.8);
      out += Floret(floret, o, x, y, half, size, c, i, t);
    }
  });
  return out;
}

function Floret(floret, o, x, y, half, size, c, i, t) {
  const side = i % 2 ? 1 : -1;
  switch (floret) {
    case 'bell': // bells hanging on both sides
      return H.Bell({ ...o, c, bell: o.bell || 'round' }, x + side * half * 0.7, y, size);
    case 'tube': { // foxglove: long tubes hanging out to one side, a spotted mouth
      const s = i % 2 ? 1 : -1;
      const l = size * 2.0, mouth = size * 0.95;
      const ex = x + s * l * 0.8, ey = y + l * 0.55;
      return `<path d="M${P(x, y - size * 0.5)}L${P(ex - s * mouth * 0.3, ey - mouth * 1.1)}L${P(ex + s * mouth * 0.4, ey + mouth * 0.7)}L${P(x, y + size * 0.5)}z" fill="${c}"/>` +
        `<ellipse cx="${f(ex)}" cy="${f(ey - mouth * 0.2)}" rx="${f(mouth * 0.55)}" ry="${f(mouth)}" fill="${Light(c, 0.35)}" transform="rotate(${s * -35} ${P(ex, ey - mouth * 0.2)})"/>` +
        (o.spots ? [0, 1, 2].map((k) => H.Disc(ex - s * mouth * 0.1, ey - mouth * 0.7 + k * mouth * 0.45, size * 0.12, o.spots)).join('') : '');
    }
    case 'poker': // red-hot poker: narrow tubes pointing down, bottom ones lighter
      return [-1, 0, 1].map((s) => Petal('strap', x + s * half * 0.6, y - size * 0.8, 180 + s * 25, size * 2.2, size * 0.7, c)).join('');
    case 'pea': // lupin: rounded flags with a pale keel, packed three across
      return [-1, 0, 1].map((s) => Petal('round', x + s * half * 0.55, y, s * 40, size * 1.2, size * 1.3, s ? c : Dark(c, 0.1)) +
        Petal('ellipse', x + s * half * 0.55, y + size * 0.2, 180 + s * 30, size * 0.6, size * 0.6, o.keel || Light(c, 0.45))).join('');
    case 'open': // an open flower each side (or three across): gladiolus, larkspur, stock, lilac
      return (o.cols === 3 ? [-1, 0, 1] : [-1, 1]).map((s) => {
        const cx = x + s * half * 0.65;
        let g = '';
        const n = o.n || 5;
        for (let k = 0; k < n; ++k) g += Petal(o.petal || 'round', cx, y, (360 * k) / n + (o.rot || 0), size * 1.05, size * 1.0, k === 0 && o.c3 ? o.c3 : c);
        g += H.Disc(cx, y, size * 0.28, o.eye || Light(c, 0.5));
        return g;
      }).join('');
    case 'lip': // two-lipped florets, as snapdragon, turtlehead, obedient plant
      return [-1, 1].map((s) => {
        const cx = x + s * half * 0.65;
        return `<path d="M${P(cx - size, y)}C${P(cx - size, y - size * 1.6)} ${P(cx + size, y - size * 1.6)} ${P(cx + size, y)}z" fill="${c}"/>` +
          `<ellipse cx="${f(cx)}" cy="${f(y + size * 0.3)}" rx="${f(size * 0.9)}" ry="${f(size * 0.5)}" fill="${o.c3 || Dark(c, 0.12)}"/>` +
          (o.throat ? H.Disc(cx, y - size * 0.1, size * 0.25, o.throat) : '');
      }).join('');
    case 'hood': // monkshood: a helmet over each floret
      return [-1, 1].map((s) => {
        const cx = x + s * half * 0.6;
        return `<path d="M${P(cx - size * 0.9, y + size * 0.7)}C${P(cx - size, y - size * 1.2)} ${P(cx + size * 0.3, y - size * 1.8)} ${P(cx + size * 0.9, y - size * 0.4)}L${P(cx + size * 0.9, y + size * 0.7)}z" fill="${c}"/>` +
          `<ellipse cx="${f(cx)}" cy="${f(y + size * 0.7)}" rx="${f(size)}" ry="${f(size * 0.4)}" fill="${Dark(c, 0.2)}"/>`;
      }).join('');
    case 'star':
      return [-1, 0, 1].map((s) => {
        let g = '';
        const cx = x + s * half * 0.7, cy = y + Math.abs(s) * size * 0.3;
        for (let k = 0; k < 6; ++k) g += Petal('pointed', cx, cy, k * 60 + i * 13, size, size * 0.55, c);
        return g + H.Disc(cx, cy, size * 0.22, o.eye || '#FFB02E');
      }).join('');
    case 'fluff': // liatris and bottlebrush: fine bristles all round the stem
      return [-1, -0.5, 0, 0.5, 1].map((s) => `<path d="M${P(x, y)}L${P(x + s * half * 1.05, y - Math.abs(s) * size * 0.8 - size * 0.3)}" stroke="${c}" stroke-width="${f(size * 0.55)}" stroke-linecap="round"/>`).join('') +
        (o.tips ? [-1, 1].map((s) => H.Disc(x + s * half * 1.05, y - size * 1.1, size * 0.35, o.tips)).join('') : '');
    case 'cup': // bells of Ireland: a round green shell open to the side, a little white flower in it
      return [-1, 1].map((s) => {
        const cx = x + s * half * 0.6;
        const flower = [0, 1, 2, 3, 4].map((k) => Petal('round', 0, -size * 0.1, k * 72, size * 0.42, size * 0.3, o.c3 || '#FFFFFF')).join('');
        return `<g transform="translate(${P(cx, y)}) rotate(${s * 28})">` +
          `<path d="M${P(-size * 1.1, -size * 0.1)}A${f(size * 1.1)} ${f(size * 1.1)} 0 0 0 ${P(size * 1.1, -size * 0.1)}z" fill="${c}"/>` +
          `<path d="M${P(0, size * 0.95)}V${f(-size * 0.1)}M${P(-size * 0.75, size * 0.7)}L${P(-size * 0.3, -size * 0.1)}M${P(size * 0.75, size * 0.7)}L${P(size * 0.3, -size * 0.1)}" stroke="${Dark(c, 0.12)}" stroke-width="${f(size * 0.09)}"/>` +
          `<ellipse cx="0" cy="${f(-size * 0.1)}" rx="${f(size * 1.1)}" ry="${f(size * 0.5)}" fill="${Light(c, 0.25)}"/>` +
          `<ellipse cx="0" cy="${f(-size * 0.05)}" rx="${f(size * 0.85)}" ry="${f(size * 0.34)}" fill="${Dark(c, 0.18)}"/>` +
          flower + '</g>';
      }).join('');
    default: // dots: a tight spike of small florets, as lavender or speedwell
      return [-1, 0, 1].map((s) => H.Disc(x + s * half * 0.55, y + Math.abs(s) * size * 0.5, size * (s ? 0.8 : 0.95), s ? c : Dark(c, 0.12))).join('');
  }
}

// Arched stems with bells hanging from them: bellflower, lily of the valley, snowdrop-like.
function Bells(o) {
  const count = o.count || 5;
  const r = o.r || 7;
  let out = Foliage(o, 50, 60);
  const tipx = o.tipx ?? 78, tipy = o.tipy ?? 22;
  out += `<path d="M${o.basex || 44} 97C${P(o.basex || 44, 40)} ${P(tipx - 30, tipy - 14)} ${P(tipx, tipy)}" stroke="${o.stemc || DARK_GREEN}" stroke-width="${o.stemw || 2.4}" fill="none" stroke-linecap="round"/>`;
  const bez = (t) => {
    const b = o.basex || 44;
    const p0 = [b, 97], p1 = [b, 40], p2 = [tipx - 30, tipy - 14], p3 = [tipx, tipy];
    const m = (i) => (1 - t) ** 3 * p0[i] + 3 * (1 - t) ** 2 * t * p1[i] + 3 * (1 - t) * t ** 2 * p2[i] + t ** 3 * p3[i];
    return [m(0), m(1)];
  };
  for (let i = 0; i < count; ++i) {
    const t = (o.from ?? 0.45) + ((1 - (o.from ?? 0.45)) * i) / Math.max(1, count - 1) * 0.97;
    const [sx, sy] = bez(t);
    const k = o.even ? 1 : 1 - 0.35 * (i / Math.max(1, count - 1));
    const drop = o.drop ?? 6;
    out += `<path d="M${P(sx, sy)}Q${P(sx + 2, sy + drop * 0.3)} ${P(sx + 1, sy + drop)}" stroke="${o.stemc || DARK_GREEN}" stroke-width="1.3" fill="none"/>`;
    const c = o.colours ? o.colours[i % o.colours.length] : o.c;
    if (o.up) out += H.Trumpet({ ...o, c }, sx, sy, r * k, -80 + (i % 2 ? 25 : -25)); // florets facing up
    else out += H.Bell({ ...o, c }, sx + 1, sy + drop, r * k);
  }
  return out;
}

// Stalks from one point to a dome or a ball of florets: agapanthus, allium, dill, Queen Anne's lace.
function Umbel(o, id) {
  const rnd = Random(id);
  const cx = 50, cy = o.cy ?? 36, r = o.r || 28;
  const hubY = o.ball ? cy : cy + r * (o.hubk ?? 0.9);
  let out = Foliage(o, 50, 62) + Stem(50, 97, 50, hubY, o.stemw || 2.6, o.stemc || DARK_GREEN, o.bend || 0);
  const count = o.count || 18;
  const pts = [];
  for (let i = 0; i < count; ++i) {
    let a, d;
    if (o.ball) { a = rnd() * 2 * Math.PI; d = Math.sqrt(rnd()) * r; } else {
      a = Math.PI + (Math.PI * (i + 0.5)) / count + (rnd() - 0.5) * 0.2;
      d = r * (o.flat ? 0.55 + 0.45 * rnd() : 0.85 + 0.15 * rnd());
    }
    let px = cx + d * Math.cos(a);
    let py = o.ball ? cy + d * Math.sin(a) : hubY + d * Math.sin(a) * (o.flat ? 0.45 : 0.85);
    pts.push([px, py]);
  }
  if (!o.ball) {
    for (const [px, py] of pts) out += `<path d="M${P(cx, hubY)}L${P(px, py)}" stroke="${o.rayc || GREEN}" stroke-width="${o.rayw || 0.9}"/>`;
  } else if (o.core) {
    out += H.Disc(cx, cy, r * 0.8, o.core);
  }
  pts.sort((a, b) => a[1] - b[1]);
  const fs = o.fs || 4;
  pts.forEach(([px, py], i) => {
    const c = o.colours ? o.colours[i % o.colours.length] : i % 3 ? o.c : (o.c2 || Dark(o.c, 0.1));
    out += Floret2(o.floret || 'star', o, px, py, fs, c, i, cx, hubY);
  });
  return out;
}

// One small floret of an umbel or a spray.
function Floret2(kind, o, x, y, s, c, i, hx, hy) {
  switch (kind) {
    case 'trumpet': { // facing away from the hub
      const a = (Math.atan2(y - hy, x - hx) * 180) / Math.PI;
      return H.Trumpet({ c, c2: o.c2 || Dark(c, 0.25), lobes: 3, tube: 0.9, flare: 0.7 }, x, y, s, a);
    }
    case 'dot': return H.Disc(x, y, s, c);
    case 'daisy': {
      let g = '';
      for (let k = 0; k < 8; ++k) g += Petal('ellipse', x, y, k * 45, s, s * 0.55, c);
      return g + H.Disc(x, y, s * 0.4, o.eye || '#FFB02E');
    }
    case 'button': return H.Disc(x, y, s, c) + H.Disc(x - s * 0.3, y - s * 0.3, s * 0.3, Light(c, 0.4));
    case 'puff': // mimosa, floss flower: fluffy balls
      return H.Disc(x, y, s, c) + [0, 60, 120, 180, 240, 300].map((a) => H.Disc(x + s * 0.8 * Math.cos(a * Math.PI / 180), y + s * 0.8 * Math.sin(a * Math.PI / 180), s * 0.45, c)).join('') +
        H.Disc(x - s * 0.25, y - s * 0.3, s * 0.35, Light(c, 0.35));
    case 'radial': return H.Radial({ ...o, c }, x, y, s);
    case 'four': { // four petals, as sweet William's or stock's florets
      let g = '';
      for (let k = 0; k < (o.n || 5); ++k) g += Petal(o.petal || 'fringe', x, y, k * (360 / (o.n || 5)) + i * 17, s, s * 0.9, c);
      return g + H.Disc(x, y, s * 0.25, o.eye || Dark(c, 0.35));
    }
    default: { // star
      let g = '';
      const n = o.n || 6;
      for (let k = 0; k < n; ++k) g += Petal('pointed', x, y, (k * 360) / n + i * 11, s, s * 0.6, c);
      return g + H.Disc(x, y, s * 0.25, o.eye || Light(c, 0.6));
    }
  }
}

// A cloud of tiny florets on fine branching stems: baby's breath, sea lavender, yarrow, tansy.
function Cloud(o, id) {
  const rnd = Random(id);
  const cx = 50, cy = o.cy ?? 34, rx = o.rx ?? 36, ry = o.ry ?? 24;
  const count = o.count || 40;
  let out = Foliage(o, 50, 62);
  const trunkTop = cy + ry * (o.flat ? 0.6 : 0.9);
  out += Stem(50, 97, 50, trunkTop, o.stemw || 2.6, o.stemc || DARK_GREEN, 0);
  // a few branches fan out, each ending in a clutch of florets
  const branches = o.branches || 5;
  const ends = [];
  for (let b = 0; b < branches; ++b) {
    const a = Math.PI + (Math.PI * (b + 0.5)) / branches;
    const ex = cx + rx * 0.7 * Math.cos(a), ey = cy + ry * 0.6 * Math.sin(a) * (o.flat ? 0.4 : 1);
    ends.push([ex, ey]);
    out += `<path d="M${P(50, trunkTop)}Q${P((50 + ex) / 2, trunkTop - 2)} ${P(ex, ey)}" stroke="${o.branchc || o.stemc || DARK_GREEN}" stroke-width="${o.branchw || 1.2}" fill="none"/>`;
  }
  const pts = [];
  for (let i = 0; i < count; ++i) {
    const a = rnd() * 2 * Math.PI, d = Math.sqrt(rnd());
    let x = cx + rx * d * Math.cos(a);
    let y = cy + ry * d * Math.sin(a) * (o.flat ? 0.45 : 1);
    if (o.flat) y = Math.min(y, cy + ry * 0.25);
    pts.push([x, y]);
  }
  for (const [x, y] of pts) {
    let best = ends[0], bd = Infinity;
    for (const e of ends) { const d = Math.hypot(e[0] - x, e[1] - y); if (d < bd) { bd = d; best = e; } }
    if (o.twigs !== false) out += `<path d="M${P(best[0], best[1])}L${P(x, y)}" stroke="${o.branchc || o.stemc || DARK_GREEN}" stroke-width="${o.twigw || 0.6}"/>`;
  }
  pts.sort((a, b) => a[1] - b[1]);
  pts.forEach(([x, y], i) => {
    const c = o.colours ? o.colours[i % o.colours.length] : i % 3 ? o.c : (o.c2 || Dark(o.c, 0.1));
    out += Floret2(o.floret || 'dot', o, x, y, (o.fs || 2.6) * (0.85 + 0.3 * rnd()), c, i, cx, trunkTop);
  });
  return out;
}

// A feathery cone: astilbe, plumed celosia, goldenrod, Prince of Wales feather.
function Plume(o, id) {
  const rnd = Random(id);
  const stems = o.stems || 1;
  const xs = stems === 1 ? [50] : stems === 2 ? [38, 64] : [30, 52, 74];
  let out = Foliage(o, 50, 66);
  xs.forEach((x0, s) => {
    const top = (o.top ?? 8) + (s % 2) * 8, bottom = o.bottom ?? 64;
    const lean = o.arch ?? 0;
    const tipx = x0 + lean;
    out += `<path d="M50 97Q${P(x0, 80)} ${P(x0, bottom)}Q${P(x0, top + 10)} ${P(tipx, top)}" stroke="${o.stemc || DARK_GREEN}" stroke-width="2.4" fill="none" stroke-linecap="round"/>`;
    const n = o.count || 60;
    const width = (o.width ?? 24) * (stems === 1 ? 1 : 0.7);
    const along = [];
    for (let i = 0; i < n; ++i) along.push(rnd());
    along.sort((a, b) => b - a);
    for (const t of along) { // t: 0 top, 1 bottom
      const y = top + (bottom - top) * t;
      const cxm = x0 + lean * (1 - t) ** 2;
      const half = (width / 2) * (0.15 + 0.85 * Math.sqrt(t));
      const px = cxm + (rnd() * 2 - 1) * half;
      const c = o.colours ? o.colours[Math.floor(rnd() * o.colours.length)] : rnd() < 0.35 ? (o.c2 || Light(o.c, 0.3)) : o.c;
      const len = (o.fs || 3.2) * (0.7 + 0.6 * rnd());
      const a = (px - cxm) * (o.splay ?? 3);
      out += `<path d="M${P(px, y + len)}L${P(px, y - len)}" stroke="${c}" stroke-width="${f(len * 0.8)}" stroke-linecap="round" transform="rotate(${f(a)} ${P(px, y)})"/>`;
    }
  });
  return out;
}

const KINDS = { heads: Heads, spike: Spike, bells: Bells, umbel: Umbel, cloud: Cloud, plume: Plume };

function FlowerSvg(id) {
  let o = Table().get(id);
  if (o && o.same) o = Table().get(o.same); // one drawing under two names
  if (!o) throw new Error(`no flower "${id}" in data/flowers.tsv`);
  if (typeof o.icon === 'string') throw new Error(`flower ${id} is the set icon ${o.icon}: name it in the manifest`);
  const draw = KINDS[o.kind] || special[o.kind];
  if (!draw) throw new Error(`flower ${id}: no way to draw "${o.kind}"`);
  let body = draw(o, id);
  if (o.icon) { // set icons placed over the drawing: "set:name,x,y,size" (repeatable via icon2)
    for (const key of ['icon', 'icon2', 'icon3', 'icon4', 'icon5']) {
      if (!o[key]) continue;
      const [ref, x, y, size] = o[key];
      body += `<icon ref="${ref}" x="${x}" y="${y}" size="${size}"/>`;
    }
  }
  return `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">${body}</svg>`;
}

module.exports = { FlowerSvg, ParseOptions, ReadTable, Table };
