// The flower heads: one function per way a flower shows itself (a daisy's rays round a disc,
// a tulip's cup, a trumpet, a hanging bell, an orchid...). Each draws one head centred at
// (x, y) with radius r on the 100 x 100 grid, from the options of its line in flowers.tsv.
'use strict';
const { Mix, Dark, Light, Random, f, P, Petal, PetalPath } = require('./flower-parts');

function Disc(x, y, r, colour) {
  return r > 0 ? `<circle cx="${f(x)}" cy="${f(y)}" r="${f(r)}" fill="${colour}"/>` : '';
}

// Petals all round a centre, seen from the front: daisies, stars, open cups.
function Radial(o, x, y, r) {
  const n = o.n || 5;
  const shape = o.petal || 'ellipse';
  const w = r * (o.w || Math.min(1.1, 5.2 / n));
  const rot = o.rot || 0;
  let out = '';
  const layers = o.layers || 1;
  for (let layer = 0; layer < layers; ++layer) {
    const k = 1 - layer * (0.7 / layers);
    const c = layer === 0 ? o.c : layer === 1 && o.c2 ? o.c2 : Light(o.c, 0.18 * layer);
    for (let i = 0; i < n; ++i) {
      const a = rot + (360 * (i + layer * 0.5)) / n;
      const colour = o.alt && i % 2 ? o.alt : c;
      out += Petal(shape, x, y, a, r * k, w * k, colour);
    }
  }
  if (o.tip) { // a second colour at the tips (picotee) or at the base (eye ring)
    for (let i = 0; i < n; ++i) {
      out += Petal(shape, x, y, rot + (360 * i) / n, r * (o.tipk || 0.55), w * (o.tipk || 0.55), o.tip);
    }
  }
  if (o.veins) {
    for (let i = 0; i < n; ++i) {
      const a = ((rot + (360 * i) / n - 90) * Math.PI) / 180;
      out += `<path d="M${P(x, y)}L${P(x + r * 0.75 * Math.cos(a), y + r * 0.75 * Math.sin(a))}" stroke="${o.veins}" stroke-width="${f(r * 0.05)}" stroke-linecap="round"/>`;
    }
  }
  if (o.mist) { // love-in-a-mist: fine threads all round the flower
    for (let i = 0; i < 24; ++i) {
      const a = (2 * Math.PI * i) / 24;
      out += `<path d="M${P(x + r * 0.7 * Math.cos(a), y + r * 0.7 * Math.sin(a))}q${P(r * 0.3 * Math.cos(a + 0.8), r * 0.3 * Math.sin(a + 0.8))} ${P(r * 0.55 * Math.cos(a), r * 0.55 * Math.sin(a))}" stroke="${o.mist}" stroke-width="${f(r * 0.04)}" fill="none"/>`;
    }
  }
  const eye = r * (o.eyeR ?? 0.3);
  if (o.stamens) {
    const count = o.stamenCount || 14;
    for (let i = 0; i < count; ++i) {
      const a = (2 * Math.PI * i) / count;
      const len = eye + r * (o.stamenLen || 0.25);
      out += `<path d="M${P(x, y)}L${P(x + len * Math.cos(a), y + len * Math.sin(a))}" stroke="${o.stamens}" stroke-width="${f(r * 0.035)}"/>` +
        Disc(x + len * Math.cos(a), y + len * Math.sin(a), r * 0.055, o.stamenTip || o.stamens);
    }
  }
  out += Disc(x, y, eye, o.eye || '#FFB02E');
  if (o.eye2) out += Disc(x, y, eye * 0.55, o.eye2);
  if (o.dots) { // a textured disc, as a sunflower or a rudbeckia
    const rnd = Random(`${x}${y}`);
    for (let i = 0; i < 10; ++i) {
      const a = rnd() * 2 * Math.PI, d = Math.sqrt(rnd()) * eye * 0.75;
      out += Disc(x + d * Math.cos(a), y + d * Math.sin(a), eye * 0.1, o.dots);
    }
  }
  return out;
}

// Rings of round petals getting smaller towards the middle: peony, mum, ranunculus, carnation.
function Double(o, x, y, r) {
  const rings = o.rings || 4;
  const shape = o.petal || 'round';
  let out = '';
  for (let ring = 0; ring < rings; ++ring) {
    const k = 1 - ring / (rings + 0.6);
    const n = Math.max(5, Math.round((o.n || 10) * k));
    const c = ring % 2 ? (o.c2 || Dark(o.c, 0.1)) : o.c;
    const w = r * k * (o.w || 0.6);
    for (let i = 0; i < n; ++i) out += Petal(shape, x, y, (360 * (i + ring * 0.37)) / n, r * k, w, c);
  }
  if (o.eye) out += Disc(x, y, r * (o.eyeR || 0.15), o.eye);
  return out;
}

// A cup seen from the side: three petals in front, two behind (tulip, crocus, lisianthus).
function Cup(o, x, y, r) {
  const back = o.c2 || Dark(o.c, 0.15);
  const tall = o.tall || 1.1;
  const shape = o.petal || 'ellipse';
  const base = y + r * 0.75;
  let out = '';
  out += Petal(shape, x, base, -28, r * 1.5 * tall, r * 0.9, back);
  out += Petal(shape, x, base, 28, r * 1.5 * tall, r * 0.9, back);
  out += Petal(shape, x, base, -14, r * 1.55 * tall, r * 1.0, o.c);
  out += Petal(shape, x, base, 14, r * 1.55 * tall, r * 1.0, o.c);
  out += Petal(shape, x, base, 0, r * 1.6 * tall, r * 1.05, o.c3 || Light(o.c, 0.12));
  if (o.tip) out += `<path d="M${P(x - r * 0.9, y - r * 0.6)}Q${P(x, y - r * 0.3)} ${P(x + r * 0.9, y - r * 0.6)}" stroke="${o.tip}" stroke-width="${f(r * 0.18)}" fill="none" stroke-linecap="round"/>`;
  return out;
}

// A trumpet seen from the side, its mouth to the right and up (lily, amaryllis, gentian, tuberose).
// angle turns it; o.lobes gives the flare's points.
function Trumpet(o, x, y, r, angle = -30) {
  const c = o.c, inner = o.c2 || Dark(c, 0.2);
  const tube = r * (o.tube || 1.0);
  const flare = r * (o.flare || 0.9);
  const shape = o.petal || 'pointed';
  let g = '';
  // the tube
  g += `<path d="M0 ${f(-r * 0.12)}L${f(tube)} ${f(-flare * 0.45)}L${f(tube)} ${f(flare * 0.45)}L0 ${f(r * 0.12)}z" fill="${c}"/>`;
  // petals flaring open at the mouth
  const lobes = o.lobes || 3;
  for (let i = 0; i < lobes; ++i) {
    const a = lobes === 1 ? 90 : 50 + (80 * i) / (lobes - 1);
    g += Petal(shape, tube * 0.7, 0, a - 180 + 180, flare * 1.1, flare * 0.7, i % 2 ? inner : c);
  }
  g += `<ellipse cx="${f(tube * 0.95)}" cy="0" rx="${f(flare * 0.22)}" ry="${f(flare * 0.6)}" fill="${inner}"/>`;
  if (o.stamens) {
    for (const d of [-0.3, 0, 0.3]) {
      g += `<path d="M${f(tube * 0.8)} 0Q${P(tube + flare * 0.6, d * flare)} ${P(tube + flare * 0.9, d * flare * 1.6)}" stroke="${o.stamens}" stroke-width="${f(r * 0.05)}" fill="none"/>` +
        Disc(tube + flare * 0.9, d * flare * 1.6, r * 0.07, o.stamenTip || '#CA0B4A');
    }
  }
  return `<g transform="translate(${P(x, y)}) rotate(${f(angle)})">${g}</g>`;
}

// A lily seen from the front: six pointed petals, a stripe down each, stamens.
function Lily(o, x, y, r) {
  let out = '';
  const n = o.n || 6;
  for (let i = 0; i < n; ++i) {
    const a = (360 * i) / n + (o.rot || 0);
    out += Petal(o.petal || 'pointed', x, y, a, r, r * (o.w || 0.62), i % 2 ? (o.c2 || o.c) : o.c);
    if (o.stripe) out += Petal('pointed', x, y, a, r * 0.75, r * 0.12, o.stripe);
  }
  if (o.spots) {
    const rnd = Random(`${x}${y}spots`);
    for (let i = 0; i < 14; ++i) {
      const a = rnd() * 2 * Math.PI, d = r * (0.25 + rnd() * 0.35);
      out += Disc(x + d * Math.cos(a), y + d * Math.sin(a), r * 0.04, o.spots);
    }
  }
  out += Disc(x, y, r * 0.16, o.eye || Light(o.c, 0.5));
  const st = o.stamens || '#8C5543';
  for (let i = 0; i < 6; ++i) {
    const a = ((i * 60 + 30) * Math.PI) / 180;
    out += `<path d="M${P(x, y)}L${P(x + r * 0.5 * Math.cos(a), y + r * 0.5 * Math.sin(a))}" stroke="${o.filament || Light(o.c, 0.6)}" stroke-width="${f(r * 0.04)}"/>` +
      `<ellipse cx="${f(x + r * 0.52 * Math.cos(a))}" cy="${f(y + r * 0.52 * Math.sin(a))}" rx="${f(r * 0.08)}" ry="${f(r * 0.04)}" fill="${st}" transform="rotate(${f(i * 60 + 30)} ${f(x + r * 0.52 * Math.cos(a))} ${f(y + r * 0.52 * Math.sin(a))})"/>`;
  }
  return out;
}

// A bell hanging from its top at (x, y).
function Bell(o, x, y, r) {
  const c = o.c, inner = o.c2 || Dark(c, 0.2);
  const h = r * (o.tall || 1.3);
  let d;
  if (o.bell === 'round') { // a round bell, as lily of the valley
    d = `M${P(x - r * 0.55, y + h * 0.2)}C${P(x - r * 0.7, y - h * 0.35)} ${P(x + r * 0.7, y - h * 0.35)} ${P(x + r * 0.55, y + h * 0.2)}` +
      `C${P(x + r * 0.6, y + h * 0.5)} ${P(x + r * 0.75, y + h * 0.6)} ${P(x + r * 0.5, y + h * 0.62)}L${P(x + r * 0.25, y + h * 0.5)}L${P(x, y + h * 0.64)}` +
      `L${P(x - r * 0.25, y + h * 0.5)}L${P(x - r * 0.5, y + h * 0.62)}C${P(x - r * 0.75, y + h * 0.6)} ${P(x - r * 0.6, y + h * 0.5)} ${P(x - r * 0.55, y + h * 0.2)}z`;
  } else if (o.bell === 'tube') { // a long tube, as foxglove or gentian from below
    d = `M${P(x - r * 0.35, y)}L${P(x - r * 0.5, y + h * 0.85)}L${P(x - r * 0.7, y + h)}L${P(x + r * 0.7, y + h)}L${P(x + r * 0.5, y + h * 0.85)}L${P(x + r * 0.35, y)}z`;
  } else { // a flared bell with pointed lobes, as a campanula
    d = `M${P(x - r * 0.3, y)}C${P(x - r * 0.5, y + h * 0.2)} ${P(x - r * 0.45, y + h * 0.6)} ${P(x - r * 0.85, y + h)}` +
      `L${P(x - r * 0.5, y + h * 0.88)}L${P(x - r * 0.25, y + h * 1.02)}L${P(x, y + h * 0.9)}L${P(x + r * 0.25, y + h * 1.02)}L${P(x + r * 0.5, y + h * 0.88)}` +
      `L${P(x + r * 0.85, y + h)}C${P(x + r * 0.45, y + h * 0.6)} ${P(x + r * 0.5, y + h * 0.2)} ${P(x + r * 0.3, y)}z`;
  }
  let out = `<path d="${d}" fill="${c}"/>`;
  if (o.bell === 'tube' || !o.bell) out += `<ellipse cx="${f(x)}" cy="${f(y + h * 0.93)}" rx="${f(r * 0.45)}" ry="${f(r * 0.1)}" fill="${inner}"/>`;
  if (o.check) { // a chequered bell: rows of light squares, as the snake's head fritillary
    for (let row = 0; row < 4; ++row) {
      for (let col = -2; col <= 2; ++col) {
        if ((row + col) % 2) continue;
        const cy = y + h * (0.15 + row * 0.2), cx = x + col * r * 0.24 * (0.8 + row * 0.15);
        out += `<rect x="${f(cx - r * 0.1)}" y="${f(cy - r * 0.1)}" width="${f(r * 0.2)}" height="${f(r * 0.2)}" fill="${o.check}"/>`;
      }
    }
  }
  if (o.saucer) out += `<ellipse cx="${f(x)}" cy="${f(y + h * 0.15)}" rx="${f(r * 0.7)}" ry="${f(r * 0.18)}" fill="${o.saucer}"/>`;
  if (o.spots) for (let i = 0; i < 3; ++i) out += Disc(x - r * 0.2 + i * r * 0.2, y + h * 0.7, r * 0.07, o.spots);
  if (o.clapper) out += Disc(x, y + h * 1.02, r * 0.12, o.clapper);
  out += `<path d="M${P(x, y - r * 0.3)}L${P(x, y + r * 0.05)}" stroke="#44911B" stroke-width="${f(r * 0.12)}"/>`;
  return out;
}

// Spiky disc or sphere made of points: a thistle's brush, a protea's cone.
function Brush(o, x, y, r) {
  let out = '';
  const n = o.n || 26;
  for (let i = 0; i < n; ++i) {
    const a = -180 + (180 * i) / (n - 1);
    out += Petal('thread', x, y + r * 0.35, a + 90, r * (0.9 + (i % 3) * 0.08), r * 0.16, i % 2 ? o.c : (o.c2 || Light(o.c, 0.2)));
  }
  return out;
}

// Round head of many small florets or a solid ball with a texture.
function Ball(o, x, y, r, seed) {
  const rnd = Random(seed);
  let out = Disc(x, y, r, o.c);
  if (o.texture === 'spikes') {
    let d = '';
    const n = 28;
    for (let i = 0; i < n; ++i) {
      const a = (2 * Math.PI * i) / n;
      d += `${i ? 'L' : 'M'}${P(x + r * 1.12 * Math.cos(a), y + r * 1.12 * Math.sin(a))}L${P(x + r * 0.95 * Math.cos(a + Math.PI / n), y + r * 0.95 * Math.sin(a + Math.PI / n))}`;
    }
    out = `<path d="${d}z" fill="${o.c}"/>`;
    for (let i = 0; i < 40; ++i) {
      const a = rnd() * 2 * Math.PI, d2 = Math.sqrt(rnd()) * r * 0.85;
      const px = x + d2 * Math.cos(a), py = y + d2 * Math.sin(a);
      out += `<path d="M${P(px - r * 0.06, py + r * 0.05)}L${P(px, py - r * 0.09)}L${P(px + r * 0.06, py + r * 0.05)}z" fill="${o.c2 || Light(o.c, 0.3)}"/>`;
    }
    return out;
  }
  if (o.texture === 'petals') { // a ball of cupped petals, rows overlapping from the bottom up
    for (let row = 0; row < 3; ++row) {
      const n = row === 2 ? 2 : 3;
      for (let i = 0; i < n; ++i) {
        const px = x + (i - (n - 1) / 2) * r * 0.55, py = y + r * (0.45 - row * 0.42);
        out += `<ellipse cx="${f(px)}" cy="${f(py)}" rx="${f(r * 0.36)}" ry="${f(r * 0.5)}" fill="${(row + i) % 2 ? (o.c2 || Light(o.c, 0.3)) : Dark(o.c, 0.06)}"/>`;
      }
    }
    return out;
  }
  const count = o.florets || 34;
  for (let i = 0; i < count; ++i) {
    const a = rnd() * 2 * Math.PI, d = Math.sqrt(rnd()) * r * 0.85;
    const px = x + d * Math.cos(a), py = y + d * Math.sin(a);
    const fr = r * (o.floretR || 0.14);
    const c = rnd() < 0.5 ? (o.c2 || Light(o.c, 0.3)) : Dark(o.c, 0.12);
    if (o.texture === 'stars') {
      for (let k = 0; k < 5; ++k) out += Petal('pointed', px, py, k * 72 + a * 57, fr * 1.3, fr * 0.7, c);
    } else if (o.texture === 'scales') {
      out += `<path d="M${P(px - fr, py)}Q${P(px, py - fr * 1.6)} ${P(px + fr, py)}z" fill="${c}"/>`;
    } else {
      out += Disc(px, py, fr, c);
    }
  }
  if (o.shine !== false) out += `<ellipse cx="${f(x - r * 0.38)}" cy="${f(y - r * 0.4)}" rx="${f(r * 0.22)}" ry="${f(r * 0.13)}" fill="#FFFFFF" opacity=".35" transform="rotate(-35 ${f(x - r * 0.38)} ${f(y - r * 0.4)})"/>`;
  return out;
}

// An orchid from the front: three sepals, two wide petals and a lip in its own colour.
function Orchid(o, x, y, r) {
  const c = o.c, lip = o.c2 || '#F70A8D';
  const style = o.orchid || 'moth';
  let out = '';
  if (style === 'spider') {
    for (const a of [0, 110, -110, 55, -55]) out += Petal('thread', x, y, a + 180 - 180, r * 1.6, r * 0.28, a === 0 ? c : Dark(c, 0.06));
    out += Petal('ellipse', x, y, 180, r * 0.8, r * 0.5, lip);
    if (o.spots) out += [0, 110, -110, 55, -55].map((a) => {
      const ang = ((a - 90) * Math.PI) / 180;
      return [0.5, 0.8, 1.1].map((k) => Disc(x + r * k * Math.cos(ang), y + r * k * Math.sin(ang), r * 0.07, o.spots)).join('');
    }).join('');
    return out;
  }
  if (style === 'scorpion') {
    for (const a of [0, 120, -120, 70, -70]) {
      out += `<path d="${PetalPath('strap', r * 1.3, r * 0.3)}" fill="${c}" transform="translate(${P(x, y)}) rotate(${a}) skewX(${a > 0 ? 12 : -12})"/>`;
    }
    if (o.spots) {
      const rnd = Random(`${x}sc`);
      for (let i = 0; i < 22; ++i) {
        const a = rnd() * 2 * Math.PI, d = r * (0.35 + rnd() * 0.8);
        out += Disc(x + d * Math.cos(a), y + d * Math.sin(a), r * 0.07, o.spots);
      }
    }
    out += Petal('ellipse', x, y - r * 0.1, 180, r * 0.55, r * 0.35, lip);
    return out;
  }
  if (style === 'slipper') { // a pouch below, a wide flag above
    out += Petal('round', x, y, 0, r * 1.25, r * 1.1, o.c3 || Light(c, 0.35));
    out += Petal('strap', x, y, 110, r * 1.3, r * 0.35, c);
    out += Petal('strap', x, y, -110, r * 1.3, r * 0.35, c);
    if (o.stripes) for (const d of [-0.25, 0, 0.25]) out += `<path d="M${P(x, y)}L${P(x + d * r * 1.6, y - r * 1.1)}" stroke="${o.stripes}" stroke-width="${f(r * 0.08)}" stroke-linecap="round"/>`;
    out += `<ellipse cx="${f(x)}" cy="${f(y + r * 0.65)}" rx="${f(r * 0.5)}" ry="${f(r * 0.62)}" fill="${lip}"/>`;
    out += `<ellipse cx="${f(x - r * 0.15)}" cy="${f(y + r * 0.45)}" rx="${f(r * 0.15)}" ry="${f(r * 0.22)}" fill="#FFFFFF" opacity=".35"/>`;
    out += Disc(x, y + r * 0.05, r * 0.18, o.eye || '#FFB02E');
    return out;
  }
  if (style === 'dancing') { // a big yellow skirt, a small top (golden shower orchid)
    out += Petal('ellipse', x, y, -50, r * 0.6, r * 0.35, Dark(c, 0.15));
    out += Petal('ellipse', x, y, 50, r * 0.6, r * 0.35, Dark(c, 0.15));
    out += Petal('ellipse', x, y, 0, r * 0.55, r * 0.35, Dark(c, 0.15));
    out += `<path d="M${P(x, y)}C${P(x - r * 1.4, y + r * 0.2)} ${P(x - r * 1.2, y + r * 1.3)} ${P(x, y + r * 1.1)}C${P(x + r * 1.2, y + r * 1.3)} ${P(x + r * 1.4, y + r * 0.2)} ${P(x, y)}z" fill="${c}"/>`;
    out += Disc(x, y + r * 0.1, r * 0.2, lip);
    return out;
  }
  // moth and corsage orchids: sepals behind, two broad petals, a lip
  const ruffle = style === 'corsage';
  out += Petal('ellipse', x, y, 0, r * 1.05, r * 0.55, Dark(c, 0.06));
  out += Petal('ellipse', x, y, 130, r * 1.05, r * 0.55, Dark(c, 0.06));
  out += Petal('ellipse', x, y, -130, r * 1.05, r * 0.55, Dark(c, 0.06));
  out += Petal(ruffle ? 'fringe' : 'round', x, y, 62, r * 1.15, r * (ruffle ? 0.8 : 1.05), c);
  out += Petal(ruffle ? 'fringe' : 'round', x, y, -62, r * 1.15, r * (ruffle ? 0.8 : 1.05), c);
  if (ruffle) {
    out += `<path d="${PetalPath('fringe', r * 1.05, r * 1.0)}" fill="${lip}" transform="translate(${P(x, y - r * 0.1)}) rotate(180)"/>`;
    out += Petal('ellipse', x, y, 180, r * 0.55, r * 0.3, o.throat || '#FFD43B');
  } else {
    out += Petal('round', x, y + r * 0.05, 180, r * 0.6, r * 0.5, lip);
    out += Disc(x, y, r * 0.16, o.throat || '#FFB02E');
  }
  return out;
}

// A spathe: a heart-shaped shiny bract with a spadix (anthurium), or a funnel (calla, arum).
function Spathe(o, x, y, r) {
  const c = o.c, spadix = o.c2 || '#FFD43B';
  if (o.form === 'funnel') {
    const d = `M${P(x - r * 0.15, y + r * 1.2)}C${P(x - r * 0.6, y + r * 0.3)} ${P(x - r * 1.0, y - r * 0.4)} ${P(x - r * 0.4, y - r * 0.8)}` +
      `C${P(x + r * 0.2, y - r * 1.2)} ${P(x + r * 1.2, y - r * 1.0)} ${P(x + r * 1.1, y - r * 1.4)}C${P(x + r * 1.0, y - r * 0.4)} ${P(x + r * 0.5, y + r * 0.4)} ${P(x + r * 0.15, y + r * 1.2)}z`;
    return `<path d="${d}" fill="${c}"/>` +
      `<path d="M${P(x - r * 0.55, y - r * 0.7)}C${P(x - r * 0.1, y - r * 0.55)} ${P(x + r * 0.35, y - r * 0.75)} ${P(x + r * 0.9, y - r * 1.15)}C${P(x + r * 0.3, y - r * 0.3)} ${P(x - r * 0.2, y - r * 0.25)} ${P(x - r * 0.55, y - r * 0.7)}z" fill="${o.inside || Dark(c, 0.12)}"/>` +
      `<path d="M${P(x, y + r * 0.2)}L${P(x + r * 0.1, y - r * 0.55)}" stroke="${spadix}" stroke-width="${f(r * 0.22)}" stroke-linecap="round"/>`;
  }
  const d = `M${P(x, y - r * 0.55)}C${P(x - r * 0.5, y - r * 1.25)} ${P(x - r * 1.35, y - r * 0.6)} ${P(x - r * 1.05, y + r * 0.2)}` +
    `C${P(x - r * 0.8, y + r * 0.8)} ${P(x - r * 0.2, y + r * 1.0)} ${P(x, y + r * 1.3)}C${P(x + r * 0.2, y + r * 1.0)} ${P(x + r * 0.8, y + r * 0.8)} ${P(x + r * 1.05, y + r * 0.2)}` +
    `C${P(x + r * 1.35, y - r * 0.6)} ${P(x + r * 0.5, y - r * 1.25)} ${P(x, y - r * 0.55)}z`;
  return `<path d="${d}" fill="${c}"/>` +
    `<ellipse cx="${f(x - r * 0.5)}" cy="${f(y - r * 0.35)}" rx="${f(r * 0.22)}" ry="${f(r * 0.12)}" fill="#FFFFFF" opacity=".4" transform="rotate(-40 ${f(x - r * 0.5)} ${f(y - r * 0.35)})"/>` +
    `<path d="M${P(x, y - r * 0.35)}Q${P(x + r * 0.15, y - r * 0.9)} ${P(x + r * 0.45, y - r * 1.25)}" stroke="${spadix}" stroke-width="${f(r * 0.2)}" fill="none" stroke-linecap="round"/>`;
}

module.exports = { Disc, Radial, Double, Cup, Trumpet, Lily, Bell, Brush, Ball, Orchid, Spathe };
