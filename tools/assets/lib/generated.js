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

// A blob of paint with three drips: the rim is a darker shade so white and pale colours still
// stand out on a white card, and a soft highlight makes it look wet.
function ColourSvg(colour) {
  const rim = Mix(colour, '#000000', 0.3);
  const shine = Mix(colour, '#FFFFFF', 0.55);
  const blob = 'M50 8c22 0 40 16 40 38 0 10-4 18-10 24v14a6 6 0 0 1-12 0v-6c-3 1-5 2-8 2v14a6 6 0 ' +
    '0 1-12 0V80c-4-1-7-2-10-4v4a6 6 0 0 1-12 0V68C14 62 10 54 10 46 10 24 28 8 50 8z';
  return Svg(`<path d="${blob}" fill="${colour}" stroke="${rim}" stroke-width="3"/>` +
    `<ellipse cx="36" cy="28" rx="12" ry="7" fill="${shine}" opacity=".7" transform="rotate(-30 36 28)"/>` +
    `<circle cx="58" cy="22" r="3.5" fill="${shine}" opacity=".7"/>`);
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
    const off = (i - (count - 1) / 2) * 4;
    const cx = mx + ux * off, cy = my + uy * off;
    out += `<path d="M${(cx - uy * 5).toFixed(2)} ${(cy + ux * 5).toFixed(2)}L${(cx + uy * 5).toFixed(2)} ` +
      `${(cy - ux * 5).toFixed(2)}" stroke="${colour}" stroke-width="3" stroke-linecap="round"/>`;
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
  return {
    circle: `<circle cx="50" cy="50" r="40" ${fill}/>`,
    oval: `<ellipse cx="50" cy="50" rx="44" ry="28" ${fill}/>`,
    square: `<rect x="12" y="12" width="76" height="76" rx="3" ${fill}/>`,
    rectangle: `<rect x="5" y="24" width="90" height="52" rx="3" ${fill}/>`,
    diamond: `<path d="M50 4L84 50 50 96 16 50z" ${fill}/>`,
    heart: `<path d="M50 88C20 66 6 50 6 32 6 18 17 9 29 9c9 0 16 5 21 13 5-8 12-13 21-13 12 0 23 9 23 23 0 18-14 34-44 56z" ${fill}/>`,
    star: `<polygon points="${Star(5, 2, 46)}" ${fill}/><polygon points="${Polygon(5, 18, -54)}" ${fill}/>`,
    triangle: `<polygon points="${Polygon(3, 50, -90, 50, 60)}" ${fill}/>`,
    'equilateral-triangle': `<polygon points="${Polygon(3, 50, -90, 50, 60)}" ${fill}/>` +
      Ticks(50, 10, 6.7, 85, 1, '#fff') + Ticks(50, 10, 93.3, 85, 1, '#fff') + Ticks(6.7, 85, 93.3, 85, 1, '#fff'),
    'isosceles-triangle': `<polygon points="50,4 24,94 76,94" ${fill}/>` +
      Ticks(50, 4, 24, 94, 2, '#fff') + Ticks(50, 4, 76, 94, 2, '#fff'),
    'right-angled-triangle': `<polygon points="12,8 12,90 90,90" ${fill}/>` +
      `<path d="M12 76h14v14" stroke="#fff" stroke-width="3" fill="none"/>`,
    coffin: `<path d="M36 4h28l14 26-10 66H32L22 30z" ${fill}/>`,
    crescent: `<path d="M60 8A42 42 0 1 0 60 92 60 60 0 0 1 60 8z" ${fill}/>`,
    cross: `<path d="M36 6h28v30h30v28H64v30H36V64H6V36h30z" ${fill}/>`,
    hexagon: `<polygon points="${Polygon(6, 46, 0, 50, 50)}" ${fill}/>`,
    octagon: `<polygon points="${Polygon(8, 46, 22.5, 50, 50)}" ${fill}/>`,
    pentagon: `<polygon points="${Polygon(5, 47, -90, 50, 54)}" ${fill}/>`,
    kite: `<path d="M50 4L80 34 50 96 20 34z" ${fill}/><path d="M50 4v92M20 34h60" stroke="${light}" stroke-width="2.5"/>`,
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
    taijitu: `<circle cx="50" cy="50" r="44" fill="#fff" stroke="${dark}" stroke-width="3"/>` +
      `<path d="M50 6a44 44 0 0 1 0 88 22 22 0 0 1 0-44 22 22 0 0 0 0-44z" fill="${dark}"/>` +
      `<circle cx="50" cy="28" r="7" fill="#fff"/><circle cx="50" cy="72" r="7" fill="${dark}"/>`,
    triquetra: (() => {
      const arc = (a) => {
        const r = (a * Math.PI) / 180;
        const x = 50 + 22 * Math.cos(r), y = 56 + 22 * Math.sin(r);
        return `<circle cx="${x.toFixed(2)}" cy="${y.toFixed(2)}" r="26" fill="none" stroke="${c}" stroke-width="8"/>`;
      };
      return `<g opacity=".95">${arc(-90)}${arc(30)}${arc(150)}</g>`;
    })(),
    sphere: shade('g') + `<circle cx="50" cy="50" r="42" fill="url(#g)"/>`,
    spheroid: shade('g') + `<ellipse cx="50" cy="50" rx="46" ry="30" fill="url(#g)"/>`,
    cube: `<path d="M50 8l38 18v46L50 92 12 72V26z" fill="${dark}"/><path d="M50 8l38 18-38 18-38-18z" fill="${light}"/>` +
      `<path d="M12 26l38 18v48L12 72z" ${fill}/>`,
    'rectangular-prism': `<path d="M30 10h60v56L70 90H10V34z" fill="${dark}"/><path d="M30 10h60L70 34H10z" fill="${light}"/>` +
      `<path d="M10 34h60v56H10z" ${fill}/>`,
    cylinder: `<path d="M18 20v60a32 12 0 0 0 64 0V20z" ${fill}/><path d="M18 20v60a32 12 0 0 0 32 12V32A32 12 0 0 1 18 20z" fill="${dark}" opacity=".35"/>` +
      `<ellipse cx="50" cy="20" rx="32" ry="12" fill="${light}"/>`,
    cone: `<path d="M50 6L84 80a34 12 0 0 1-68 0z" ${fill}/><path d="M50 6L16 80a34 12 0 0 0 34 12z" fill="${dark}" opacity=".35"/>` +
      `<path d="M16 80a34 12 0 0 0 68 0" fill="none" stroke="${dark}" stroke-width="2"/>`,
    pyramid: `<path d="M50 6L92 78 62 92z" fill="${dark}"/><path d="M50 6L62 92 8 80z" ${fill}/>`,
    octahedron: `<path d="M50 4L90 50 50 96 10 50z" ${fill}/><path d="M50 4L90 50 58 58z" fill="${light}"/>` +
      `<path d="M50 96L90 50 58 58z" fill="${dark}"/><path d="M50 96L10 50 58 58z" fill="${Mix(c, '#000000', 0.15)}"/>`,
    paraboloid: `<path d="M10 18C14 70 34 92 50 92S86 70 90 18z" ${fill}/><path d="M10 18C14 70 34 92 50 92V30A40 12 0 0 1 10 18z" fill="${dark}" opacity=".3"/>` +
      `<ellipse cx="50" cy="18" rx="40" ry="12" fill="${light}"/>`,
    torus: `<path d="M50 18C76 18 96 32 96 52S76 86 50 86 4 72 4 52 24 18 50 18zM50 40c-12 0-20 5-20 11s8 11 20 11 20-5 20-11-8-11-20-11z" fill="url(#g)" fill-rule="evenodd"/>`.replace(/^/, shade('g')),
  };
}

function ShapeSvg(name, index) {
  const colour = palette[index % palette.length];
  const shapes = Shapes(colour);
  if (!(name in shapes)) throw new Error(`no drawing for the shape "${name}"`);
  return Svg(shapes[name]);
}

module.exports = { ColourSvg, ShapeSvg, Shapes, Hex, Mix, palette };
