// Pictures that need no icon set: a swatch for a colour word, a drawing for a shape word.
// Both are SVG on a 100 x 100 grid, in the flat bright style of the other pictures.
'use strict';

function Hex(colour) {
  if (!/^#[0-9A-Fa-f]{6}$/.test(colour)) throw new Error(`bad colour "${colour}"`);
  return [1, 3, 5].map((i) => parseInt(colour.slice(i, i + 2), 16));
}
function Mix(colour, other, amount) {
  const a = Hex(colour);
  const b = Hex(other);
  return '#' + a.map((v, i) => Math.round(v + (b[i] - v) * amount).toString(16).padStart(2, '0'))
    .join('').toUpperCase();
}
const Svg = (body) => `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">${body}</svg>`;

// A blob of paint with three drips. Its lower rim is a darker shade of the paint, as if the drop
// had thickness, so white and pale colours still stand out on a white card without an outline;
// a soft highlight makes it look wet.
const blob = 'M50 8c22 0 40 16 40 38 0 10-4 18-10 24v14a6 6 0 0 1-12 0v-6c-3 1-5 2-8 2v14a6 6 0 ' +
  '0 1-12 0V80c-4-1-7-2-10-4v4a6 6 0 0 1-12 0V68C14 62 10 54 10 46 10 24 28 8 50 8z';

// Relative luminance (sRGB), to know how much a pale paint needs its rim.
function Luminance(colour) {
  const [r, g, b] = Hex(colour).map((v) => {
    const c = v / 255;
    return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
  });
  return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}

function Blob(colour) {
  const pale = Luminance(colour) > 0.75;
  const rim = Mix(colour, '#000000', 0.3);
  const shine = Mix(colour, '#FFFFFF', 0.55);
  // a pale paint also gets a rim of its own shade all round, or its top would melt into the card
  const edge = pale ? ` stroke="${Mix(colour, '#000000', 0.22)}" stroke-width="2"` : '';
  return `<path d="${blob}" fill="${rim}" transform="translate(0 3)"/>` +
    `<path d="${blob}" fill="${colour}"${edge}/>` +
    `<ellipse cx="36" cy="28" rx="12" ry="7" fill="${shine}" opacity=".7" transform="rotate(-30 36 28)"/>` +
    `<circle cx="58" cy="22" r="3.5" fill="${shine}" opacity=".7"/>`;
}

// A second cue for a colour that has one thing every child knows in that colour, so a child who
// cannot tell the paints apart (colour blindness) still has a true hint: the thing is that colour.
// Only where the thing is unambiguous: a banana is yellow, but a rose may be any colour.
// Each is a picture source of svg.js; `on` draws the cue on the paint itself instead of beside it.
const cues = {
  banana: { source: 'fluent-emoji-flat:banana' },
  bubbles: { on: true },
  // desert sand is the colour of the sand a camel walks on, and of the camel
  camel: { source: 'fluent-emoji-flat:camel' },
  cherries: { source: 'fluent-emoji-flat:cherries' },
  chocolate: { source: 'fluent-emoji-flat:chocolate-bar' },
  cloud: { on: true, source: 'fluent-emoji-flat:cloud' },
  clover: { source: 'fluent-emoji-flat:four-leaf-clover' },
  coral: { source: 'fluent-emoji-flat:coral' },
  coffee: { source: 'fluent-emoji-flat:hot-beverage' },
  eggplant: { source: 'fluent-emoji-flat:eggplant' },
  elephant: { source: 'fluent-emoji-flat:elephant' },
  flamingo: { source: 'fluent-emoji-flat:flamingo' },
  lavender: { source: 'flower:lavender' },
  lemon: { source: 'fluent-emoji-flat:lemon' },
  lilac: { source: 'flower:lilac' },
  lime: { source: 'fluent-emoji-flat:lime' },
  olive: { source: 'fluent-emoji-flat:olive' },
  orange: { source: 'fluent-emoji-flat:tangerine' },
  orchid: { source: 'flower:moth-orchid' },
  pear: { source: 'fluent-emoji-flat:pear' },
  plum: { source: 'draw:fruit/plum' },
  raspberry: { source: 'draw:fruit/raspberry' },
  snowman: { source: 'fluent-emoji-flat:snowman-without-snow' },
  strawberry: { source: 'fluent-emoji-flat:strawberry' },
  'teddy-bear': { source: 'fluent-emoji-flat:teddy-bear' },
  tree: { source: 'fluent-emoji-flat:evergreen-tree' },
  // the medals without their numbers: a picture carries no letters or digits
  'medal-gold': { source: 'svg:<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 32 32">' +
    '<icon ref="fluent-emoji-flat:1st-place-medal" size="32" recolour="6D4534:none"/></svg>' },
  'medal-silver': { source: 'svg:<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 32 32">' +
    '<icon ref="fluent-emoji-flat:2nd-place-medal" size="32" recolour="636363:none"/></svg>' },
  'medal-bronze': { source: 'svg:<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 32 32">' +
    '<icon ref="fluent-emoji-flat:3rd-place-medal" size="32" recolour="402A32:none"/></svg>' },
};

// The disc of a cue is ringed in a light tint of the paint; for a pale paint a darker one, so the
// disc still shows on a white card.
function DiscRim(colour) {
  return Luminance(colour) > 0.75 ? Mix(colour, '#000000', 0.22) : Mix(colour, '#FFFFFF', 0.6);
}

// A finished SVG placed as a box of the 100 x 100 grid.
function Place(svgText, x, y, size) {
  const text = svgText.replace(/^\s*<\?xml[^>]*>\s*/, '').trim();
  if (!text.startsWith('<svg')) throw new Error('a cue must be an SVG picture');
  return text.replace(/^<svg/, `<svg x="${x}" y="${y}" width="${size}" height="${size}"`);
}

// The paint sits on a white plate: the quiz's cards are tinted, and a paint judged against a tint
// looks like another colour (beige on an orange card passes for white).
const plate = '<circle cx="50" cy="51" r="48" fill="#FFFFFF"/>';

// "colour:#RRGGBB" is a paint blob; "colour:#RRGGBB:CUE" adds one of the cues above.
function ColourSvg(source) {
  const [colour, cueName] = source.split(':');
  Hex(colour);
  if (cueName === undefined) return Svg(plate + Blob(colour));
  const cue = cues[cueName];
  if (!cue) throw new Error(`no colour cue "${cueName}"`);
  if (cueName === 'bubbles') {
    // fizzy like the drink it is named after
    const dot = (cx, cy, r) => `<circle cx="${cx}" cy="${cy}" r="${r}" fill="#FFFFFF" opacity=".85"/>`;
    return Svg(plate + Blob(colour) + dot(44, 50, 4) + dot(58, 40, 3) + dot(64, 58, 5) + dot(36, 66, 3) +
      dot(52, 68, 2.5) + dot(70, 30, 2.5));
  }
  const { SourceSvg, ExpandIcons } = require('./svg');
  const picture = ExpandIcons(SourceSvg(cue.source));
  if (cue.on) return Svg(plate + Blob(colour) + Place(picture, 44, 40, 40));
  // the paint a little smaller at the top left, the thing on a white disc at the bottom right
  return Svg(plate + `<g transform="translate(1 0) scale(.8)">${Blob(colour)}</g>` +
    `<circle cx="72" cy="72" r="27" fill="#FFFFFF"/>` +
    `<circle cx="72" cy="72" r="27" fill="none" stroke="${DiscRim(colour)}" stroke-width="2"/>` +
    Place(picture, 51, 51, 42));
}

const palette = ['#F8312F', '#FF822D', '#FFB02E', '#00D26A', '#00A6ED', '#8D65C5', '#FF6DC6',
  '#26C9FC', '#E04FAD', '#00A25A'];
function Polygon(n, r, rotation = -90, cx = 50, cy = 52) {
  const pts = [];
  for (let i = 0; i < n; ++i) {
    const a = (rotation + (360 * i) / n) * Math.PI / 180;
    pts.push(`${(cx + r * Math.cos(a)).toFixed(2)},${(cy + r * Math.sin(a)).toFixed(2)}`);
  }
  return pts.join(' ');
}
function Star(points, step, r, cx = 50, cy = 52) {
  const pts = [];
  for (let i = 0; i < points; ++i) {
    const k = (i * step) % points;
    const a = (-90 + (360 * k) / points) * Math.PI / 180;
    pts.push(`${(cx + r * Math.cos(a)).toFixed(2)},${(cy + r * Math.sin(a)).toFixed(2)}`);
  }
  return pts.join(' ');
}
function Curve(fx, fy, steps = 180) {
  let d = '';
  for (let i = 0; i <= steps; ++i) {
    const t = (2 * Math.PI * i) / steps;
    d += `${i ? 'L' : 'M'}${fx(t).toFixed(2)} ${fy(t).toFixed(2)}`;
  }
  return d + 'z';
}
// equal-side ticks on a segment, to tell the triangles apart
function Ticks(x1, y1, x2, y2, count, colour) {
  const mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
  const len = Math.hypot(x2 - x1, y2 - y1);
  const ux = (x2 - x1) / len, uy = (y2 - y1) / len;
  let out = '';
  for (let i = 0; i < count; ++i) {
    const off = (i - (count - 1) / 2) * 5;
    const cx = mx + ux * off, cy = my + uy * off;
    out += `<path d="M${(cx - uy * 6.5).toFixed(2)} ${(cy + ux * 6.5).toFixed(2)}L${(cx + uy * 6.5).toFixed(2)} ` +
      `${(cy - ux * 6.5).toFixed(2)}" stroke="${colour}" stroke-width="4" stroke-linecap="round"/>`;
  }
  return out;
}

function Shapes(c) {
  const dark = Mix(c, '#000000', 0.3);
  const light = Mix(c, '#FFFFFF', 0.45);
  const fill = `fill="${c}"`;
  const shade = (id) => `<defs><radialGradient id="${id}" cx=".35" cy=".3" r=".75"><stop offset="0" ` +
    `stop-color="${light}"/><stop offset=".55" stop-color="${c}"/><stop offset="1" stop-color="${dark}"/>` +
    `</radialGradient></defs>`;
  // a round solid lit from the left: light, its colour, then its shade towards the right
  const round = (id) => `<defs><linearGradient id="${id}" x1="0" x2="1"><stop offset="0" stop-color="${c}"/>` +
    `<stop offset=".3" stop-color="${light}"/><stop offset=".65" stop-color="${c}"/>` +
    `<stop offset="1" stop-color="${dark}"/></linearGradient></defs>`;
  return {
    circle: `<circle cx="50" cy="50" r="40" ${fill}/>`,
    oval: `<ellipse cx="50" cy="50" rx="44" ry="28" ${fill}/>`,
    square: `<rect x="12" y="12" width="76" height="76" rx="3" ${fill}/>`,
    // twice as wide as it is high, so it is never taken for the square
    rectangle: `<rect x="5" y="28" width="90" height="45" rx="3" ${fill}/>`,
    diamond: `<path d="M50 4L84 50 50 96 16 50z" ${fill}/>`,
    heart: `<path d="M50 88C20 66 6 50 6 32 6 18 17 9 29 9c9 0 16 5 21 13 5-8 12-13 21-13 12 0 23 9 23 23 0 18-14 34-44 56z" ${fill}/>`,
    star: `<polygon points="${Star(5, 2, 46)}" ${fill}/><polygon points="${Polygon(5, 18, -54)}" ${fill}/>`,
    triangle: `<polygon points="${Polygon(3, 50, -90, 50, 60)}" ${fill}/>`,
    'equilateral-triangle': `<polygon points="${Polygon(3, 50, -90, 50, 60)}" ${fill}/>` +
      Ticks(50, 10, 6.7, 85, 1, dark) + Ticks(50, 10, 93.3, 85, 1, dark) + Ticks(6.7, 85, 93.3, 85, 1, dark),
    'isosceles-triangle': `<polygon points="50,4 24,94 76,94" ${fill}/>` +
      Ticks(50, 4, 24, 94, 2, dark) + Ticks(50, 4, 76, 94, 2, dark),
    'right-angled-triangle': `<polygon points="12,8 12,90 90,90" ${fill}/>` +
      `<path d="M12 76h14v14" stroke="#fff" stroke-width="3" fill="none"/>`,
    // the long six-sided box with its lid set in, in wood brown
    coffin: `<path d="M36 4h28l14 26-10 66H32L22 30z" ${fill}/>` +
      `<path d="M39 10h22l11 21-8 58H36l-8-58z" fill="${light}" opacity=".45"/>`,
    crescent: `<path d="M60 8A42 42 0 1 0 60 92 60 60 0 0 1 60 8z" ${fill}/>`,
    cross: `<path d="M36 6h28v30h30v28H64v30H36V64H6V36h30z" ${fill}/>`,
    hexagon: `<polygon points="${Polygon(6, 46, 0, 50, 50)}" ${fill}/>`,
    octagon: `<polygon points="${Polygon(8, 46, 22.5, 50, 50)}" ${fill}/>`,
    pentagon: `<polygon points="${Polygon(5, 47, -90, 50, 54)}" ${fill}/>`,
    // the four-sided kite with its spars, and a tail with bows so a child sees the toy it is named after
    kite: `<path d="M42 4L74 32 42 80 10 32z" ${fill}/><path d="M42 4v76M10 32h64" stroke="${light}" stroke-width="2.5"/>` +
      `<path d="M42 80c0 8 10 8 16 10s14 6 26 2" fill="none" stroke="${dark}" stroke-width="2.5" stroke-linecap="round"/>` +
      `<path d="M52 82l10 4-6 8zM70 88l10 0-4 9z" fill="${dark}"/>`,
    parallelogram: `<path d="M28 22h68L72 78H4z" ${fill}/>`,
    trapezoid: `<path d="M28 20h44l24 60H4z" ${fill}/>`,
    petal: `<path d="M50 4C80 30 80 70 50 96 20 70 20 30 50 4z" ${fill}/>` +
      `<path d="M50 14v72" stroke="${light}" stroke-width="2.5" stroke-linecap="round"/>`,
    teardrop: `<path d="M50 4C62 30 84 46 84 64a34 34 0 0 1-68 0c0-18 22-34 34-60z" ${fill}/>`,
    annulus: `<path d="M50 8a42 42 0 1 0 0.01 0zM50 30a20 20 0 1 1-0.01 0z" ${fill} fill-rule="evenodd"/>`,
    arbelos: `<path d="M4 62a46 46 0 0 1 92 0 16 16 0 0 0-32 0 30 30 0 0 0-60 0z" ${fill}/>`,
    astroid: `<path d="${Curve((t) => 50 + 44 * Math.cos(t) ** 3, (t) => 50 + 44 * Math.sin(t) ** 3)}" ${fill}/>`,
    'deltoid-curve': `<path d="${Curve((t) => 50 + 15 * (2 * Math.cos(t) + Math.cos(2 * t)),
      (t) => 54 + 15 * (2 * Math.sin(t) - Math.sin(2 * t)))}" ${fill} transform="rotate(-90 50 54)"/>`,
    heptagram: `<polygon points="${Star(7, 3, 46)}" ${fill} fill-rule="nonzero"/>`,
    quatrefoil: `<circle cx="50" cy="28" r="22" ${fill}/><circle cx="50" cy="72" r="22" ${fill}/>` +
      `<circle cx="28" cy="50" r="22" ${fill}/><circle cx="72" cy="50" r="22" ${fill}/>`,
    // black and white, as the symbol is known
    taijitu: `<circle cx="50" cy="50" r="44" fill="#FFFFFF" stroke="#212121" stroke-width="3"/>` +
      `<path d="M50 6a44 44 0 0 1 0 88 22 22 0 0 1 0-44 22 22 0 0 0 0-44z" fill="#212121"/>` +
      `<circle cx="50" cy="28" r="7" fill="#FFFFFF"/><circle cx="50" cy="72" r="7" fill="#212121"/>`,
    // three pointed loops, each the lens where two of three equal circles overlap: each circle
    // passes through the other two centres, so each lens runs from one centre out past the other two
    triquetra: (() => {
      const rho = 22, r = rho * Math.sqrt(3), cx = 50, cy = 50;
      const at = (deg, d) => [cx + d * Math.cos((deg * Math.PI) / 180), cy + d * Math.sin((deg * Math.PI) / 180)];
      const f = ([x, y]) => `${x.toFixed(2)} ${y.toFixed(2)}`;
      let out = '';
      for (const deg of [90, 210, 330]) {
        const inner = at(deg, rho), outer = at(deg + 180, 2 * rho);
        out += `<path d="M${f(inner)}A${r.toFixed(2)} ${r.toFixed(2)} 0 0 1 ${f(outer)}` +
          `A${r.toFixed(2)} ${r.toFixed(2)} 0 0 1 ${f(inner)}z" fill="none" stroke="${c}" stroke-width="7" stroke-linejoin="round"/>`;
      }
      return out;
    })(),
    sphere: shade('g') + `<circle cx="50" cy="50" r="42" fill="url(#g)"/>`,
    spheroid: shade('g') + `<ellipse cx="50" cy="50" rx="46" ry="30" fill="url(#g)"/>`,
    cube: `<path d="M50 8l38 18v46L50 92 12 72V26z" fill="${dark}"/><path d="M50 8l38 18-38 18-38-18z" fill="${light}"/>` +
      `<path d="M12 26l38 18v48L12 72z" ${fill}/>`,
    // a long box, plainly longer than it is high, beside the cube
    'rectangular-prism': `<path d="M6 44h66v38H6z" ${fill}/><path d="M6 44l20-18h68L72 44z" fill="${light}"/>` +
      `<path d="M72 44l22-18v38L72 82z" fill="${dark}"/>`,
    cylinder: round('cy') + `<path d="M18 20v60a32 12 0 0 0 64 0V20z" fill="url(#cy)"/>` +
      `<ellipse cx="50" cy="20" rx="32" ry="12" fill="${Mix(c, '#FFFFFF', 0.3)}"/>`,
    cone: round('co') + `<path d="M50 6L84 80a34 12 0 0 1-68 0z" fill="url(#co)"/>`,
    pyramid: `<path d="M50 6L92 78 62 92z" fill="${dark}"/><path d="M50 6L62 92 8 80z" ${fill}/>`,
    octahedron: `<path d="M50 4L90 50 50 96 10 50z" ${fill}/><path d="M50 4L90 50 58 58z" fill="${light}"/>` +
      `<path d="M50 96L90 50 58 58z" fill="${dark}"/><path d="M50 96L10 50 58 58z" fill="${Mix(c, '#000000', 0.15)}"/>`,
    paraboloid: `<path d="M10 18C14 70 34 92 50 92S86 70 90 18z" ${fill}/><path d="M10 18C14 70 34 92 50 92V30A40 12 0 0 1 10 18z" fill="${dark}" opacity=".3"/>` +
      `<ellipse cx="50" cy="18" rx="40" ry="12" fill="${light}"/>`,
    torus: `<path d="M50 18C76 18 96 32 96 52S76 86 50 86 4 72 4 52 24 18 50 18zM50 40c-12 0-20 5-20 11s8 11 20 11 20-5 20-11-8-11-20-11z" fill="url(#g)" fill-rule="evenodd"/>`.replace(/^/, shade('g')),
  };
}

// "shape:NAME" takes the palette colour of its place in the word list, so neighbours differ;
// "shape:NAME:#RRGGBB" gives its own (a wooden coffin, a sandy pyramid).
function ShapeSvg(source, index) {
  const [name, own] = source.split(':');
  const colour = own || palette[index % palette.length];
  Hex(colour);
  const shapes = Shapes(colour);
  if (!(name in shapes)) throw new Error(`no drawing for the shape "${name}"`);
  return Svg(shapes[name]);
}

module.exports = { ColourSvg, ShapeSvg, Shapes, Hex, Mix, Luminance, palette, cues };
