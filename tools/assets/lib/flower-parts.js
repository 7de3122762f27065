// Shapes every flower drawing shares: petals, leaves, stems and a little colour arithmetic.
// All on a 100 x 100 grid, flat fills without outlines, in the palette of the emoji set.
'use strict';

const { Hex, Mix } = require('./generated');

const GREEN = '#86D72F';
const DARK_GREEN = '#44911B';
const DEEP_GREEN = '#008463';

const Dark = (c, k = 0.25) => Mix(c, '#000000', k);
const Light = (c, k = 0.4) => Mix(c, '#FFFFFF', k);

// A small fixed-seed generator: the same flower always scatters its florets the same way.
function Random(seed) {
  let s = 0;
  for (const ch of String(seed)) s = (s * 31 + ch.charCodeAt(0)) >>> 0;
  s = s || 1;
  return () => {
    s ^= s << 13; s >>>= 0;
    s ^= s >>> 17;
    s ^= s << 5; s >>>= 0;
    return s / 4294967296;
  };
}

const f = (v) => Number(v.toFixed(2));
const P = (x, y) => `${f(x)} ${f(y)}`;

// A petal of length l and width w, its base at the origin, pointing up (towards -y).
function PetalPath(shape, l, w) {
  const h = w / 2;
  switch (shape) {
    case 'pointed': // lance: narrow at both ends
      return `M0 0Q${P(w, -l * 0.45)} 0 ${f(-l)}Q${P(-w, -l * 0.45)} 0 0z`;
    case 'round': // widest near the tip, a rounded end
      return `M0 0C${P(h * 1.5, -l * 0.2)} ${P(h * 1.4, -l)} 0 ${f(-l)}C${P(-h * 1.4, -l)} ${P(-h * 1.5, -l * 0.2)} 0 0z`;
    case 'notch': // a heart-shaped end
      return `M0 0C${P(h * 1.6, -l * 0.25)} ${P(h * 1.5, -l * 1.02)} ${P(h * 0.35, -l)}L0 ${f(-l * 0.86)}L${P(-h * 0.35, -l)}` +
        `C${P(-h * 1.5, -l * 1.02)} ${P(-h * 1.6, -l * 0.25)} 0 0z`;
    case 'fringe': { // a toothed end, as a carnation or a cornflower floret
      let d = `M0 0C${P(h * 1.3, -l * 0.3)} ${P(h * 1.3, -l * 0.7)} ${P(h, -l * 0.85)}`;
      const teeth = 5;
      for (let i = 0; i <= teeth * 2; ++i) {
        const x = h - (w * i) / (teeth * 2);
        const y = i % 2 ? -l : -l * 0.86;
        d += `L${P(x, y)}`;
      }
      return d + `C${P(-h * 1.3, -l * 0.7)} ${P(-h * 1.3, -l * 0.3)} 0 0z`;
    }
    case 'strap': // long and even, a rounded end
      return `M${P(-h * 0.6, 0)}L${P(-h, -l + h)}A${f(h)} ${f(h)} 0 0 1 ${P(h, -l + h)}L${P(h * 0.6, 0)}z`;
    case 'thread': // very thin
      return `M${P(-h * 0.35, 0)}L${P(-h * 0.5, -l + h * 0.5)}L0 ${f(-l)}L${P(h * 0.5, -l + h * 0.5)}L${P(h * 0.35, 0)}z`;
    case 'wavy': // long, narrow and rippled, as a nerine
      return `M0 0C${P(h * 1.6, -l * 0.2)} ${P(-h * 0.2, -l * 0.5)} ${P(h * 1.2, -l * 0.7)}Q${P(h, -l * 0.95)} 0 ${f(-l)}` +
        `Q${P(-h * 0.4, -l * 0.9)} ${P(-h * 0.2, -l * 0.7)}C${P(-h * 1.6, -l * 0.5)} ${P(-h * 1.2, -l * 0.2)} 0 0z`;
    default: // ellipse-like
      return `M0 0C${P(h * 1.35, -l * 0.05)} ${P(h * 1.35, -l)} 0 ${f(-l)}C${P(-h * 1.35, -l)} ${P(-h * 1.35, -l * 0.05)} 0 0z`;
  }
}

function Petal(shape, x, y, angle, l, w, colour, extra = '') {
  return `<path d="${PetalPath(shape, l, w)}" fill="${colour}" transform="translate(${P(x, y)}) rotate(${f(angle)})"${extra}/>`;
}

// A leaf with its base at (x, y) pointing along angle (0 = up, 90 = right).
function Leaf(shape, x, y, angle, l, w, colour = GREEN) {
  const t = `transform="translate(${P(x, y)}) rotate(${f(angle)})"`;
  const vein = `<path d="M0 0L0 ${f(-l * 0.8)}" stroke="${Dark(colour, 0.18)}" stroke-width="${f(Math.max(0.6, w * 0.08))}" stroke-linecap="round" ${t}/>`;
  switch (shape) {
    case 'grass': // a long blade bending over
      return `<path d="M${P(-w / 2, 0)}Q${P(-w / 2, -l * 0.6)} ${P(w * 0.6, -l)}Q${P(w / 2, -l * 0.55)} ${P(w / 2, 0)}z" fill="${colour}" ${t}/>`;
    case 'sword': // straight and pointed, as an iris or a gladiolus
      return `<path d="M${P(-w / 2, 0)}L${P(-w * 0.45, -l * 0.75)}L0 ${f(-l)}L${P(w * 0.45, -l * 0.75)}L${P(w / 2, 0)}z" fill="${colour}" ${t}/>` + vein;
    case 'heart':
      return `<path d="M0 0C${P(w * 0.2, w * 0.25)} ${P(w * 0.6, w * 0.1)} ${P(w * 0.6, -l * 0.3)}C${P(w * 0.6, -l * 0.6)} ${P(w * 0.2, -l * 0.85)} 0 ${f(-l)}` +
        `C${P(-w * 0.2, -l * 0.85)} ${P(-w * 0.6, -l * 0.6)} ${P(-w * 0.6, -l * 0.3)}C${P(-w * 0.6, w * 0.1)} ${P(-w * 0.2, w * 0.25)} 0 0z" fill="${colour}" ${t}/>` + vein;
    case 'round': { // a scalloped round leaf, as lady's mantle
      let d = '';
      const r = w / 2;
      for (let i = 0; i < 9; ++i) {
        const a = ((i * 40 - 160) * Math.PI) / 180;
        d += `${i ? 'L' : 'M'}${P(r * Math.sin(a), -r - r * Math.cos(a))}`;
        const b = ((i * 40 - 140) * Math.PI) / 180;
        d += `Q${P(r * 1.25 * Math.sin(b), -r - r * 1.25 * Math.cos(b))} ${P(r * Math.sin(b + 0.35), -r - r * Math.cos(b + 0.35))}`;
      }
      return `<path d="${d}L0 0z" fill="${colour}" ${t}/>` +
        [-50, 0, 50].map((a) => `<path d="M0 ${f(-r)}l${P(r * 0.8 * Math.sin(a * Math.PI / 180), -r * 0.8 * Math.cos(a * Math.PI / 180))}" stroke="${Dark(colour, 0.15)}" stroke-width=".8" ${t}/>`).join('');
    }
    case 'palm': { // fingers from one point, as a lupin
      let out = `<path d="M0 0L0 ${f(-l * 0.45)}" stroke="${colour}" stroke-width="1.5" ${t}/>`;
      for (let i = 0; i < 7; ++i) {
        const a = -75 + i * 25;
        out += `<g ${t}><g transform="translate(0 ${f(-l * 0.45)})">${Petal('pointed', 0, 0, a, l * 0.55, w * 0.32, colour)}</g></g>`;
      }
      return out;
    }
    case 'fern': { // a midrib with fine leaflets, as yarrow or dill
      let out = `<path d="M0 0L0 ${f(-l)}" stroke="${colour}" stroke-width="1.2" stroke-linecap="round" ${t}/>`;
      for (let i = 1; i <= 6; ++i) {
        const y = (-l * i) / 7;
        const s = l * 0.3 * (1 - i / 9);
        out += `<path d="M0 ${f(y)}l${P(-s, -s * 0.6)}M0 ${f(y)}l${P(s, -s * 0.6)}" stroke="${colour}" stroke-width="${f(w * 0.18)}" stroke-linecap="round" ${t}/>`;
      }
      return out;
    }
    case 'spiny': { // a thistle leaf: lobes ending in points
      let d = 'M0 0';
      const lobes = 4;
      for (let i = 0; i < lobes; ++i) {
        const y0 = (-l * i) / lobes, y1 = (-l * (i + 0.7)) / lobes, y2 = (-l * (i + 1)) / lobes;
        const k = 1 - i / (lobes + 1);
        d += `L${P(w * 0.25 * k, y0 - 1)}L${P(w * 0.65 * k, y1)}L${P(w * 0.2 * k, y2)}`;
      }
      d += `L0 ${f(-l * 1.05)}`;
      for (let i = lobes - 1; i >= 0; --i) {
        const y0 = (-l * i) / lobes, y1 = (-l * (i + 0.7)) / lobes, y2 = (-l * (i + 1)) / lobes;
        const k = 1 - i / (lobes + 1);
        d += `L${P(-w * 0.2 * k, y2)}L${P(-w * 0.65 * k, y1)}L${P(-w * 0.25 * k, y0 - 1)}`;
      }
      return `<path d="${d}z" fill="${colour}" ${t}/>` + vein;
    }
    case 'oval':
      return `<path d="${PetalPath('ellipse', l, w)}" fill="${colour}" ${t}/>` + vein;
    default: // lance
      return `<path d="${PetalPath('pointed', l, w)}" fill="${colour}" ${t}/>` + vein;
  }
}

// A stem from (x1, y1) to (x2, y2), bowed sideways by bend.
function Stem(x1, y1, x2, y2, width = 2.6, colour = DARK_GREEN, bend = 0) {
  const mx = (x1 + x2) / 2 + bend, my = (y1 + y2) / 2;
  return `<path d="M${P(x1, y1)}Q${P(mx, my)} ${P(x2, y2)}" stroke="${colour}" stroke-width="${f(width)}" fill="none" stroke-linecap="round"/>`;
}

module.exports = { GREEN, DARK_GREEN, DEEP_GREEN, Hex, Mix, Dark, Light, Random, f, P, PetalPath, Petal, Leaf, Stem };
