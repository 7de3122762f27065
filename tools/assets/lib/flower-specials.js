// Flowers whose shape is their own: a bird of paradise, a lobster claw, a protea, a thistle...
// Each takes the options of its line in flowers.tsv and draws the whole plant.
'use strict';
const { GREEN, DARK_GREEN, Mix, Dark, Light, Random, f, P, Petal, PetalPath, Leaf, Stem } = require('./flower-parts');
const H = require('./flower-heads');

const stem = (o, x, y, bend = 0) => Stem(50, 97, x, y, o.stemw || 2.8, o.stemc || DARK_GREEN, bend);

// A bird's head: a beak-like green-purple bract, orange crest and a blue tongue.
function Bird(o) {
  let out = Leaf('oval', 40, 97, -25, 40, 16) + Leaf('oval', 60, 97, 30, 34, 14, Dark(GREEN, 0.15));
  out += Stem(50, 97, 46, 52, 3, DARK_GREEN, 4);
  out += `<path d="M46 52C38 48 26 50 12 58C30 60 50 62 80 52C68 46 56 48 46 52z" fill="${o.c3 || '#8D65C5'}"/>`;
  out += `<path d="M12 58C30 56 60 56 80 52C60 60 30 63 12 58z" fill="#00A25A"/>`;
  const crest = o.c || '#FF822D';
  out += Petal('pointed', 50, 52, -30, 34, 9, crest) + Petal('pointed', 54, 52, -12, 38, 9, Light(crest, 0.15)) +
    Petal('pointed', 58, 52, 6, 32, 8, crest) + Petal('pointed', 60, 52, 28, 24, 7, Dark(crest, 0.08));
  out += Petal('pointed', 56, 52, -55, 26, 6, o.c2 || '#1C5CD7');
  return out;
}

// Heliconia: boat-shaped red bracts alternating up a zigzag stem, yellow-green tips.
function Lobster(o) {
  let out = Leaf('oval', 50, 97, -30, 42, 16) + Leaf('oval', 50, 97, 35, 38, 14, Dark(GREEN, 0.15));
  const n = o.n || 6;
  const hang = o.hang; // a hanging heliconia when set
  let prev = [50, hang ? 6 : 94];
  out += `<path d="M50 97L50 ${hang ? 6 : 80}" stroke="${DARK_GREEN}" stroke-width="3"/>`;
  for (let i = 0; i < n; ++i) {
    const side = i % 2 ? 1 : -1;
    const y = hang ? 14 + i * 11 : 78 - i * 12;
    const x = 50 + side * 3;
    out += `<path d="M${P(prev[0], prev[1])}L${P(x, y)}" stroke="${o.c}" stroke-width="3.4" stroke-linecap="round"/>`;
    prev = [x, y];
    const len = 30 - i * 2.5;
    const tipY = y + (hang ? 6 : -14);
    const d = `M${P(x, y)}C${P(x + side * len * 0.5, y + 6)} ${P(x + side * len, y + 2)} ${P(x + side * len, tipY)}` +
      `C${P(x + side * len * 0.6, y - 2)} ${P(x + side * len * 0.3, y - 4)} ${P(x, y - 3)}z`;
    out += `<path d="${d}" fill="${o.c}"/>`;
    out += `<path d="M${P(x + side * len * 0.2, y + 2.2)}C${P(x + side * len * 0.6, y + 5)} ${P(x + side * len * 0.95, y + 2)} ${P(x + side * len, tipY)}" stroke="${o.c2 || '#FCD53F'}" stroke-width="2" fill="none" stroke-linecap="round"/>`;
  }
  return out;
}

// Protea: a big cup of pointed pink bracts round a pale fluffy centre.
function Protea(o) {
  let out = Leaf('oval', 50, 92, -60, 22, 10) + Leaf('oval', 50, 84, 55, 22, 10) + stem(o, 50, 60);
  const cx = 50, cy = 42;
  out += H.Disc(cx, cy - 2, 18, o.c3 || '#FFF3D6');
  for (let ring = 0; ring < 2; ++ring) {
    const n = 9 - ring * 2;
    for (let i = 0; i < n; ++i) {
      const a = -80 + (160 * i) / (n - 1);
      out += Petal('pointed', cx, cy + 18 - ring * 4, a, 34 - ring * 10, 12, ring ? Dark(o.c, 0.12) : o.c);
    }
  }
  for (let i = 0; i < 9; ++i) out += H.Disc(cx - 12 + i * 3, 20 + Math.abs(i - 4) * 1.2, 2.2, o.c2 || '#FFFFFF');
  return out;
}

// Pincushion protea: a dome of long curved pins with round heads.
function Pincushion(o) {
  let out = Leaf('oval', 50, 90, -55, 22, 10) + Leaf('oval', 50, 80, 55, 22, 10) + stem(o, 50, 56);
  const cx = 50, cy = 56;
  out += `<ellipse cx="50" cy="56" rx="14" ry="8" fill="${Dark(o.c, 0.2)}"/>`;
  for (let i = 0; i < 19; ++i) {
    const a = ((-170 + (160 * i) / 18) * Math.PI) / 180;
    const r = 32 + (i % 2) * 4;
    const ex = cx + r * Math.cos(a), ey = cy + r * Math.sin(a) * 0.95;
    const mx = cx + r * 0.55 * Math.cos(a - 0.25), my = cy + r * 0.55 * Math.sin(a - 0.25);
    out += `<path d="M${P(cx, cy)}Q${P(mx, my)} ${P(ex, ey)}" stroke="${i % 2 ? o.c : Light(o.c, 0.15)}" stroke-width="2.4" fill="none" stroke-linecap="round"/>` +
      H.Disc(ex, ey, 2.4, o.c2 || '#FCD53F');
  }
  return out;
}

// Leucadendron: a cone held in a cup of leaf-like bracts coloured at the tips.
function ConeBush(o) {
  let out = '';
  const heads = o.heads === 3 ? [[50, 34, 1], [26, 54, 0.72], [74, 52, 0.72]] : [[50, 40, 1.2]];
  for (const [x, y] of heads) out += Stem(50, 97, x, y + 14, 2.4, o.stemc || '#A13D2D', 0);
  for (let i = 0; i < 4; ++i) out += Leaf('lance', 50, 88 - i * 6, i % 2 ? 50 : -50, 16, 6, o.c2 || '#CA0B4A');
  for (const [x, y, k] of heads) {
    for (let i = 0; i < 7; ++i) {
      const a = -75 + i * 25;
      out += Petal('ellipse', x, y + 14 * k, a, 26 * k, 12 * k, i % 2 ? o.c : Dark(o.c, 0.1));
      if (o.tip) out += `<g transform="translate(${P(x, y + 14 * k)}) rotate(${a})"><path d="${PetalPath('ellipse', 26 * k, 12 * k)}" fill="${o.tip}" transform="translate(0 ${f(-26 * k * 0.35)}) scale(.65)"/></g>`;
    }
    out += `<ellipse cx="${f(x)}" cy="${f(y + 2 * k)}" rx="${f(7 * k)}" ry="${f(10 * k)}" fill="${o.cone || '#8C5543'}"/>`;
  }
  return out;
}

// Cockscomb: a velvety wavy crest on a thick stem.
function Crest(o) {
  let out = Leaf('lance', 50, 92, -55, 26, 10) + Leaf('lance', 50, 84, 55, 26, 10) + stem(o, 50, 60);
  // a fan whose top edge is a row of round folds, like a rooster's comb
  const bumps = 7, left = 12, right = 88, w = (right - left) / bumps;
  const top = (i) => 28 + Math.abs(i + 0.5 - bumps / 2) * 4 + (i % 2) * 3;
  let d = `M${P(left + 22, 68)}L${P(left, top(0) + 6)}`;
  for (let i = 0; i < bumps; ++i) d += `A${f(w / 2)} ${f(w / 2 + 2)} 0 0 1 ${P(left + (i + 1) * w, top(Math.min(i + 1, bumps - 1)))}`;
  d += `L${P(right - 22, 68)}Q50 74 ${P(left + 22, 68)}z`;
  out += `<path d="${d}" fill="${o.c}"/>`;
  for (const [y, x0, k] of [[42, 20, 0.18], [53, 28, 0.12]]) { // velvety folds inside the comb
    const n = 6, step = (100 - 2 * x0) / n;
    let r = `M${P(x0, y)}`;
    for (let i = 0; i < n; ++i) r += `q${P(step / 2, -5)} ${P(step, 0)}`;
    out += `<path d="${r}" stroke="${Dark(o.c, k)}" stroke-width="2.4" fill="none" stroke-linecap="round"/>`;
  }
  return out;
}

// Kangaroo paw: furry curved tubes splitting into claws at the tips of branched stems.
function Paw(o) {
  let out = Leaf('sword', 44, 97, -12, 40, 6) + Leaf('sword', 56, 97, 14, 36, 6);
  const tips = [[30, 22], [52, 14], [72, 24]];
  for (const [x, y] of tips) {
    out += `<path d="M50 97Q50 60 ${P(x, y + 22)}" stroke="${o.c2 || '#CA0B4A'}" stroke-width="3" fill="none"/>`;
    for (let i = 0; i < 3; ++i) {
      const bx = x - 6 + i * 6, by = y + 24 - i * 2;
      out += `<path d="M${P(bx, by)}C${P(bx - 2, by - 10)} ${P(bx + 2, by - 16)} ${P(bx + 5, by - 20)}" stroke="${o.c}" stroke-width="5" fill="none" stroke-linecap="round"/>`;
      const tx = bx + 5, ty = by - 20;
      out += [-1, 0, 1].map((s) => `<path d="M${P(tx, ty)}l${P(s * 3 + 1.5, -3.5)}" stroke="${o.c}" stroke-width="1.6" stroke-linecap="round"/>`).join('');
    }
  }
  return out;
}

// Thistle-like heads: a brush on a round scaly green base.
function Thistle(o) {
  const heads = o.heads === 3 ? [[50, 26, 1], [26, 46, 0.8], [74, 44, 0.8]] : [[50, 34, 1.25]];
  let out = Leaf('spiny', 50, 92, -55, 30, 16, o.leafc || GREEN) + Leaf('spiny', 50, 84, 55, 28, 16, o.leafc || GREEN);
  for (const [x, y] of heads) out += Stem(50, 97, x, y + 14, 2.6, o.stemc || DARK_GREEN, 0);
  for (const [x, y, k] of heads) {
    out += H.Brush(o, x, y - 2 * k, 16 * k);
    out += `<ellipse cx="${f(x)}" cy="${f(y + 8 * k)}" rx="${f(11 * k)}" ry="${f(10 * k)}" fill="${o.base || '#00A25A'}"/>`;
    for (let i = 0; i < 7; ++i) {
      const a = -60 + i * 20;
      out += Petal('pointed', x, y + 14 * k, a, 14 * k, 4 * k, Dark(o.base || '#00A25A', 0.15));
    }
  }
  return out;
}

// Sea holly: a spiny blue cone sitting on a ruff of spiky bracts.
function Holly(o) {
  const heads = o.heads === 3 ? [[50, 30, 1], [24, 50, 0.75], [76, 48, 0.75]] : [[50, 40, 1.3]];
  let out = Leaf('spiny', 50, 92, -55, 26, 14, o.leafc || '#8D9CC4') + Leaf('spiny', 50, 84, 55, 24, 14, o.leafc || '#8D9CC4');
  for (const [x, y] of heads) out += Stem(50, 97, x, y, 2.4, o.stemc || '#6B6FB5', 0);
  for (const [x, y, k] of heads) {
    const n = o.ruff === 'lace' ? 14 : 9;
    for (let i = 0; i < n; ++i) {
      const a = (360 * i) / n;
      if (o.ruff === 'lace') { // alpine thistle's soft lacy collar
        out += Petal('fringe', x, y + 4 * k, a, 20 * k, 8 * k, i % 2 ? o.c2 || Light(o.c, 0.2) : o.c);
      } else {
        out += Leaf('spiny', x, y + 4 * k, a, 19 * k, 9 * k, i % 2 ? o.c2 || Light(o.c, 0.2) : o.c);
      }
    }
    out += `<ellipse cx="${f(x)}" cy="${f(y - 2 * k)}" rx="${f(6.5 * k)}" ry="${f(9 * k)}" fill="${Dark(o.c, 0.2)}"/>`;
    for (let i = 0; i < 8; ++i) out += H.Disc(x - 3 * k + (i % 3) * 3 * k, y - 8 * k + Math.floor(i / 3) * 5 * k, 1.2 * k, Light(o.c, 0.3));
  }
  return out;
}

// Globe artichoke: a fat bud of overlapping green scales with a purple tuft.
function Artichoke(o) {
  let out = Leaf('spiny', 50, 92, -55, 30, 16, '#8DB36B') + Leaf('spiny', 50, 86, 55, 28, 16, '#8DB36B') + stem(o, 50, 66);
  out += Brush({ c: o.c2 || '#8D65C5', n: 22 }, 50, 34, 14);
  for (let row = 0; row < 4; ++row) {
    const n = 5 - (row === 3 ? 2 : 0);
    for (let i = 0; i < n; ++i) {
      const x = 50 + (i - (n - 1) / 2) * (9 - row * 0.8);
      const y = 68 - row * 8;
      out += Petal('ellipse', x, y, (x - 50) * 1.2, 16 - row, 11, row % 2 ? o.c : Dark(o.c, 0.12));
    }
  }
  return out;
}
const Brush = (o, x, y, r) => H.Brush(o, x, y, r);

// Red ginger: a torch of red bracts in spiralled rows on a leafy stem.
function Torch(o) {
  let out = Leaf('oval', 50, 97, -35, 44, 14) + Leaf('oval', 50, 97, 40, 40, 14, Dark(GREEN, 0.15)) + stem(o, 50, 66);
  // a cone of pointed bracts, widest at the bottom, each row tucked behind the one below
  const rows = 6;
  for (let row = rows - 1; row >= 0; --row) {
    const y = 70 - row * 9.5;
    const half = 16 - row * 2.4;
    const n = row > 3 ? 2 : 3;
    for (let i = 0; i < n; ++i) {
      const x = 50 + (n === 1 ? 0 : (i - (n - 1) / 2) * (half * 2 / (n - 0.5)));
      out += Petal('pointed', x, y, (x - 50) * 1.8, 22 - row * 1.6, 14 - row * 1.2, (row + i) % 2 ? o.c : Dark(o.c, 0.14));
    }
  }
  if (o.c2) for (const [x, y] of [[44, 48], [57, 38], [49, 28]]) out += H.Disc(x, y, 1.8, o.c2);
  return out;
}

// Love lies bleeding: long rope-like tassels hanging from the top of the plant.
function Tassel(o) {
  let out = Leaf('oval', 50, 80, -60, 24, 14) + Leaf('oval', 50, 72, 60, 22, 13) + stem(o, 50, 16);
  const ropes = [[50, 16, -22], [50, 16, 22], [50, 24, -36], [50, 24, 36], [50, 20, -6]];
  for (const [x, y, dx] of ropes) {
    const ex = x + dx, ey = y + 62 - Math.abs(dx) * 0.4;
    for (let i = 0; i <= 14; ++i) {
      const t = i / 14;
      const px = x + dx * Math.sin(t * Math.PI / 2) + (dx > 0 ? 2 : -2) * Math.sin(t * 9);
      const py = y + (ey - y) * t;
      out += H.Disc(px, py, 3.2 - t * 1.2, i % 2 ? o.c : Dark(o.c, 0.12));
    }
  }
  return out;
}

// Coneflower: a tall brown-orange cone with the petals hanging down from it.
function Cone(o) {
  let out = Leaf('lance', 50, 90, -55, 26, 9) + Leaf('lance', 50, 80, 55, 24, 9) + stem(o, 50, 40);
  const cx = 50, cy = 36;
  const n = o.n || 12;
  for (let i = 0; i < n; ++i) {
    const a = 90 + (-75 + (150 * i) / (n - 1)) * (i % 2 ? 1 : 0.95);
    out += Petal('notch', cx, cy, a + 90, 30 - Math.abs(i - n / 2) * 0.8, 9, i % 2 ? o.c : Dark(o.c, 0.08));
  }
  out += `<path d="M${cx - 14} ${cy + 2}Q${cx - 12} ${cy - 22} ${cx} ${cy - 22}Q${cx + 12} ${cy - 22} ${cx + 14} ${cy + 2}z" fill="${o.c2 || '#D3883E'}"/>`;
  for (let i = 0; i < 12; ++i) out += H.Disc(cx - 9 + (i % 4) * 6, cy - 14 + Math.floor(i / 4) * 6, 1.6, Dark(o.c2 || '#D3883E', 0.25));
  return out;
}

// Daffodil: six petals behind a trumpet, seen from the front-side; several for tazetta.
function Daffodil(o) {
  const many = o.heads > 1;
  const heads = many ? [[34, 28, 0.62], [64, 24, 0.62], [50, 46, 0.62], [24, 52, 0.5], [76, 48, 0.5]] : [[50, 36, 1]];
  let out = Leaf('grass', 44, 97, -8, 56, 7) + Leaf('grass', 56, 97, 10, 52, 7, Dark(GREEN, 0.12));
  for (const [x, y] of heads) out += Stem(50, 97, x - 6, y + 6, 2.6, DARK_GREEN, 0);
  for (const [x, y, k] of heads) {
    const r = 26 * k;
    for (let i = 0; i < 6; ++i) out += Petal('pointed', x, y, i * 60 + 30, r, r * 0.7, i % 2 ? o.c : Dark(o.c, 0.06));
    const cup = o.c2 || '#FF822D';
    if (many) {
      out += H.Disc(x, y, r * 0.3, cup) + H.Disc(x, y, r * 0.16, Dark(cup, 0.25));
    } else {
      out += `<path d="M${P(x - r * 0.28, y - r * 0.1)}L${P(x + r * 0.2, y + r * 0.3)}L${P(x + r * 0.72, y - r * 0.35)}L${P(x + r * 0.2, y - r * 0.75)}z" fill="${cup}"/>`;
      out += `<ellipse cx="${f(x + r * 0.5)}" cy="${f(y - r * 0.5)}" rx="${f(r * 0.32)}" ry="${f(r * 0.42)}" fill="${Dark(cup, 0.12)}" transform="rotate(45 ${f(x + r * 0.5)} ${f(y - r * 0.5)})"/>`;
      out += `<ellipse cx="${f(x + r * 0.55)}" cy="${f(y - r * 0.55)}" rx="${f(r * 0.18)}" ry="${f(r * 0.26)}" fill="${Dark(cup, 0.3)}" transform="rotate(45 ${f(x + r * 0.55)} ${f(y - r * 0.55)})"/>`;
    }
  }
  return out;
}

// Columbine: nodding heads of five spurred petals, a skirt of a second colour.
function Columbine(o) {
  let out = Leaf('round', 36, 97, -40, 24, 22) + Leaf('round', 64, 97, 40, 22, 20, Dark(GREEN, 0.12));
  const heads = [[50, 36, 1], [24, 52, 0.7], [76, 50, 0.7]];
  for (const [x, y, k] of heads) out += Stem(50, 97, x, y + 6 * k, 2, DARK_GREEN, 0);
  for (const [x, y, k] of heads) {
    for (const a of [-24, -8, 8, 24]) { // spurs behind, pointing up, with a knob at the end
      const r = (a * Math.PI) / 180;
      out += Petal('thread', x, y, a, 22 * k, 5 * k, Dark(o.c, 0.15)) + H.Disc(x + 21 * k * Math.sin(r), y - 21 * k * Math.cos(r), 1.8 * k, Dark(o.c, 0.15));
    }
    for (const a of [-120, -70, 70, 120]) out += Petal('pointed', x, y, a, 20 * k, 10 * k, o.c);
    for (const d of [-6, -2, 2, 6]) out += `<ellipse cx="${f(x + d * k * 1.2)}" cy="${f(y + 6 * k)}" rx="${f(3.2 * k)}" ry="${f(7 * k)}" fill="${o.c2 || '#FFFFFF'}"/>`;
    out += H.Disc(x, y + 12 * k, 2 * k, '#FFB02E');
  }
  return out;
}

// Berries on arching twigs: snowberry.
function Berries(o, id) {
  const rnd = Random(id);
  let out = '';
  const twigs = [[50, 97, 20, 30], [50, 97, 50, 16], [50, 97, 80, 30]];
  for (const [x1, y1, x2, y2] of twigs) {
    out += Stem(x1, y1, x2, y2, 1.8, o.stemc || '#8C5543', (x2 - 50) * 0.3);
    for (let i = 0; i < 4; ++i) {
      const t = 0.35 + i * 0.18;
      const x = x1 + (x2 - x1) * t + (x2 - 50) * 0.1, y = y1 + (y2 - y1) * t;
      out += Leaf('oval', x, y, (i % 2 ? 60 : -60), 12, 8);
    }
  }
  for (const [, , x2, y2] of twigs) {
    for (let i = 0; i < 6; ++i) {
      const x = x2 + (rnd() - 0.5) * 16, y = y2 + (rnd() - 0.3) * 14;
      out += H.Disc(x, y, 5.5, i % 2 ? o.c : Dark(o.c, 0.06)) + H.Disc(x - 1.8, y - 1.8, 1.6, '#FFFFFF');
    }
  }
  return out;
}

// Spurge and snow on the mountain: leafy bracts round tiny flowers, seen from above.
function Bracts(o) {
  let out = stem(o, 50, 50);
  for (let i = 0; i < 4; ++i) out += Leaf('oval', 50, 92 - i * 9, i % 2 ? 55 : -55, 20, 10, o.leafc || GREEN);
  const groups = o.heads === 1 ? [[50, 40, 1.3]] : [[50, 30, 1], [28, 46, 0.8], [72, 46, 0.8]];
  for (const [x, y] of groups) out += Stem(50, 60, x, y, 2, DARK_GREEN, 0);
  for (const [x, y, k] of groups) {
    const n = o.n || 5;
    for (let i = 0; i < n; ++i) {
      const a = (360 * i) / n;
      out += Petal(o.petal || 'round', x, y, a, 16 * k, 16 * k, o.c);
      if (o.rim) { // snow on the mountain: white edges round green centres
        out += Petal(o.petal || 'round', x, y, a, 11 * k, 8 * k, o.rim);
      }
    }
    out += H.Disc(x, y, 3 * k, o.eye || '#FCD53F');
  }
  return out;
}

// Wormwood: a tuft of silvery feathery leaves with tiny yellow-grey buttons.
function Silver(o, id) {
  const rnd = Random(id);
  let out = '';
  for (let i = 0; i < 7; ++i) {
    const a = -60 + i * 20;
    out += Leaf('fern', 50, 97, a, 60 - Math.abs(a) * 0.25, 9, i % 2 ? o.c : Dark(o.c, 0.1));
  }
  for (let i = 0; i < 20; ++i) {
    const a = ((-150 + rnd() * 120) * Math.PI) / 180, d = 40 + rnd() * 20;
    out += H.Disc(50 + d * Math.cos(a), 97 + d * Math.sin(a), 2, o.c2 || '#D9D36A');
  }
  return out;
}

// A twig with flowers or fluffy balls along it: broom, mimosa, wax flower, flowering cherry.
function Twig(o, id) {
  const rnd = Random(id);
  const wood = o.stemc || '#8C5543';
  let out = '';
  const twigs = o.twigs || [[50, 97, 22, 18], [50, 97, 56, 10], [50, 97, 84, 26]];
  const list = Array.isArray(twigs[0]) ? twigs : chunk(twigs, 4);
  for (const [x1, y1, x2, y2] of list) out += Stem(x1, y1, x2, y2, o.stemw || 2.2, wood, (x2 - 50) * 0.25);
  for (const [x1, y1, x2, y2] of list) {
    const n = o.per || 6;
    for (let i = 0; i < n; ++i) {
      const t = 0.3 + (0.7 * i) / (n - 1);
      const x = x1 + (x2 - x1) * t + (x2 - 50) * 0.25 * 0.5 * Math.sin(t * Math.PI) + (rnd() - 0.5) * 4;
      const y = y1 + (y2 - y1) * t + (rnd() - 0.5) * 4;
      if (o.leafy && i % 2) out += Leaf(o.leaf || 'lance', x, y, (rnd() - 0.5) * 160, 10, 4, o.leafc || GREEN);
      out += Floret3(o, x, y, (o.fs || 5) * (0.8 + 0.3 * t), i);
    }
  }
  return out;
}
function Floret3(o, x, y, s, i) {
  if (o.floret === 'pea') { // broom: a yellow pea flower
    return Petal('round', x, y, -20, s * 1.3, s * 1.4, o.c) + Petal('ellipse', x, y, 120, s, s * 0.7, o.c2 || Dark(o.c, 0.1));
  }
  if (o.floret === 'puff') {
    return H.Disc(x, y, s, o.c) + [0, 72, 144, 216, 288].map((a) => H.Disc(x + s * 0.75 * Math.cos(a * Math.PI / 180), y + s * 0.75 * Math.sin(a * Math.PI / 180), s * 0.5, i % 2 ? o.c : Light(o.c, 0.2))).join('');
  }
  if (o.floret === 'icon') return `<icon ref="${o.iconref}" x="${f(x - s)}" y="${f(y - s)}" size="${f(s * 2)}"/>`;
  return H.Radial({ ...o, n: o.n || 5, petal: o.petal || 'round', eyeR: o.eyeR ?? 0.3 }, x, y, s);
}
function chunk(list, n) {
  const out = [];
  for (let i = 0; i < list.length; i += n) out.push(list.slice(i, i + n));
  return out;
}

// Sweet pea: winged pea flowers on curling tendrils.
function SweetPea(o) {
  let out = `<path d="M50 97Q40 70 50 50Q58 36 50 20" stroke="${DARK_GREEN}" stroke-width="2.4" fill="none"/>`;
  out += `<path d="M50 60q12 -4 12 -12q0 -6 -5 -5" stroke="${GREEN}" stroke-width="1.4" fill="none"/>`;
  out += `<path d="M48 78q-14 -2 -14 -12q0 -6 5 -5" stroke="${GREEN}" stroke-width="1.4" fill="none"/>`;
  out += Leaf('oval', 50, 88, 60, 16, 9) + Leaf('oval', 47, 70, -60, 16, 9);
  const heads = [[36, 24], [64, 30], [40, 50], [66, 56]];
  heads.forEach(([x, y], i) => {
    const c = o.colours ? o.colours[i % o.colours.length] : o.c;
    out += Stem(50, y + 14, x, y + 4, 1.4, DARK_GREEN, 0);
    out += `<path d="M${P(x, y + 6)}C${P(x - 16, y + 4)} ${P(x - 14, y - 16)} ${P(x, y - 12)}C${P(x + 14, y - 16)} ${P(x + 16, y + 4)} ${P(x, y + 6)}z" fill="${c}"/>`;
    out += `<path d="M${P(x, y + 8)}C${P(x - 9, y + 6)} ${P(x - 8, y - 4)} ${P(x, y - 2)}C${P(x + 8, y - 4)} ${P(x + 9, y + 6)} ${P(x, y + 8)}z" fill="${Dark(c, 0.15)}"/>`;
    out += `<ellipse cx="${f(x)}" cy="${f(y + 7)}" rx="3" ry="2" fill="${Light(c, 0.45)}"/>`;
  });
  return out;
}

// Bloom: the flower every child draws: round petals, a yellow middle, two leaves.
function Bloom(o) {
  let out = Leaf('oval', 50, 84, -50, 24, 14) + Leaf('oval', 50, 76, 50, 24, 14) + stem(o, 50, 40);
  out += H.Radial({ n: 6, petal: 'round', c: o.c, eye: '#FFB02E', eyeR: 0.34, w: 0.95 }, 50, 36, 26);
  out += `<ellipse cx="44" cy="31" rx="3" ry="2" fill="#FFFFFF" opacity=".6"/>`;
  return out;
}

// Carnation: a fan of fringed petals rising out of a long green calyx, seen from the side.
function Carnation(o) {
  const heads = o.heads === 5 ? [[50, 24, 0.62], [26, 36, 0.56], [74, 34, 0.56], [36, 56, 0.5], [66, 58, 0.5]] :
    o.heads === 3 ? [[50, 26, 0.8], [26, 44, 0.66], [74, 42, 0.66]] : [[50, 30, 1.1]];
  let out = Leaf('grass', 46, 97, -30, 34, 4, '#8DB36B') + Leaf('grass', 54, 97, 30, 32, 4, '#8DB36B');
  for (const [x, y] of heads) out += Stem(50, 97, x, y + 18, 2.2, '#6FA84A', 0);
  heads.forEach(([x, y, k], i) => {
    const c = o.colours ? o.colours[i % o.colours.length] : o.c;
    for (let j = 0; j < 9; ++j) {
      const a = -80 + j * 20;
      out += Petal('fringe', x, y + 8 * k, a, (22 - Math.abs(a) * 0.05) * k, 14 * k, j % 2 ? Dark(c, 0.1) : c);
    }
    for (let j = 0; j < 5; ++j) out += Petal('fringe', x, y + 8 * k, -40 + j * 20, 14 * k, 11 * k, Light(c, 0.15));
    if (o.rim) for (let j = 0; j < 9; ++j) out += `<path d="M${P(x + 20 * k * Math.cos((j * 20 - 170) * Math.PI / 180), y + 8 * k + 20 * k * Math.sin((j * 20 - 170) * Math.PI / 180))}l.1 0" stroke="${o.rim}" stroke-width="${f(4 * k)}" stroke-linecap="round"/>`;
    out += `<path d="M${P(x - 6 * k, y + 8 * k)}L${P(x - 3 * k, y + 20 * k)}L${P(x + 3 * k, y + 20 * k)}L${P(x + 6 * k, y + 8 * k)}z" fill="#6FA84A"/>`;
  });
  return out;
}

// Flame lily: six wavy petals swept up like flames, red with yellow edges, stamens spread below.
function Flame(o) {
  let out = `<path d="M50 97Q44 70 52 56Q60 42 50 34" stroke="${DARK_GREEN}" stroke-width="2.6" fill="none"/>`;
  out += Leaf('lance', 48, 84, -60, 24, 8) + Leaf('lance', 50, 70, 60, 24, 8);
  const heads = o.heads === 2 ? [[40, 34, 0.85], [70, 50, 0.65]] : [[50, 38, 1.1]];
  for (const [x, y, k] of heads) {
    for (const a of [-70, -42, -14, 14, 42, 70]) {
      out += Petal('wavy', x, y, a, 32 * k, 11 * k, o.c);
      out += `<g transform="translate(${P(x, y)}) rotate(${a})"><path d="${PetalPath('wavy', 14 * k, 7 * k)}" fill="${o.c2 || '#FCD53F'}"/></g>`;
    }
    for (const a of [130, 160, 200, 230]) {
      const r = (a * Math.PI) / 180;
      out += `<path d="M${P(x, y)}l${P(16 * k * Math.sin(r), -16 * k * Math.cos(r))}" stroke="#86D72F" stroke-width="${f(1.4 * k)}"/>` +
        H.Disc(x + 16 * k * Math.sin(r), y - 16 * k * Math.cos(r), 1.8 * k, '#FF822D');
    }
  }
  return out;
}

module.exports = {
  carnation: Carnation, flame: Flame,
  bird: Bird, lobster: Lobster, protea: Protea, pincushion: Pincushion, conebush: ConeBush,
  crest: Crest, paw: Paw, thistle: Thistle, holly: Holly, artichoke: Artichoke, torch: Torch,
  tassel: Tassel, cone: Cone, daffodil: Daffodil, columbine: Columbine, berries: Berries,
  bracts: Bracts, silver: Silver, twig: Twig, sweetpea: SweetPea, bloom: Bloom,
};
