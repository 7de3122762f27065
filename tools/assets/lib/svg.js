// Turns picture sources into SVG text and renders SVG text to optimised PNG files.
// A source is "colour:#RRGGBB" or "shape:NAME" (drawn by generated.js), "flag:CODE" (flags.js),
// "state:NAME" (states.js), "job:CONCEPT[:man|woman]" (jobs.js),
// "flower:NAME" (flowers.js, from data/flowers.tsv), "set:icon" (an icon of an npm Iconify JSON set), "draw:NAME" (drawings/NAME.svg,
// which may place set icons with <icon ref="set:icon" x= y= size= [transform=] [recolour=]/>) or
// "svg:TEXT" (an SVG made by a generator).
'use strict';
const fs = require('fs');
const path = require('path');
const os = require('os');
const { execFileSync } = require('child_process');

const toolDir = path.resolve(__dirname, '..');
const setCache = new Map();

function LoadSet(prefix) {
  if (!/^[a-z0-9-]+$/.test(prefix)) throw new Error(`bad icon set name "${prefix}"`);
  if (!setCache.has(prefix)) {
    const file = path.join(toolDir, 'node_modules', '@iconify-json', prefix, 'icons.json');
    if (!fs.existsSync(file)) {
      throw new Error(`icon set ${prefix} is not installed: run "npm ci" in tools/assets`);
    }
    setCache.set(prefix, JSON.parse(fs.readFileSync(file, 'utf8')));
  }
  return setCache.get(prefix);
}

// Body and box of one icon, following aliases (an alias may only rename or flip its parent;
// the sets we use have plain renames).
function LoadIcon(ref) {
  const colon = ref.indexOf(':');
  const set = LoadSet(ref.slice(0, colon));
  let name = ref.slice(colon + 1);
  for (let hops = 0; !set.icons[name] && set.aliases && set.aliases[name] && hops < 8; ++hops) {
    name = set.aliases[name].parent;
  }
  const icon = set.icons[name];
  if (!icon) throw new Error(`icon ${ref} is not in its set`);
  return {
    body: icon.body,
    left: icon.left || set.left || 0,
    top: icon.top || set.top || 0,
    width: icon.width || set.width || 16,
    height: icon.height || set.height || 16,
  };
}

// Ids inside an icon body must stay unique when several icons share one SVG.
let idCounter = 0;
function UniqueIds(body) {
  const ids = [...body.matchAll(/\sid="([^"]+)"/g)].map((m) => m[1]);
  if (ids.length === 0) return body;
  const tag = `i${++idCounter}-`;
  let out = body;
  for (const id of ids) {
    out = out.split(`id="${id}"`).join(`id="${tag}${id}"`)
      .split(`url(#${id})`).join(`url(#${tag}${id})`)
      .split(`href="#${id}"`).join(`href="#${tag}${id}"`);
  }
  return out;
}

// "F97D23:8B5E3C 36B4E1:none" paints every use of the first colour in the second: a set's
// bird becomes a sparrow or a canary, a part painted "none" goes away.
function Recolour(body, recolour) {
  if (!recolour) return body;
  let out = body;
  for (const pair of recolour.trim().split(/\s+/)) {
    const m = pair.match(/^([0-9A-Fa-f]{3,6}):([0-9A-Fa-f]{3,6}|none)$/);
    if (!m) throw new Error(`bad recolour "${pair}"`);
    const to = m[2] === 'none' ? 'none' : `#${m[2]}`;
    out = out.replace(new RegExp(`#${m[1]}(?![0-9A-Fa-f])`, 'gi'), to);
  }
  return out;
}

function IconElement(ref, x, y, size, transform, recolour) {
  const icon = LoadIcon(ref);
  const inner = `<svg x="${x}" y="${y}" width="${size}" height="${size}" ` +
    `viewBox="${icon.left} ${icon.top} ${icon.width} ${icon.height}">${Recolour(UniqueIds(icon.body), recolour)}</svg>`;
  return transform ? `<g transform="${transform}">${inner}</g>` : inner;
}

function Attr(tag, name) {
  const m = tag.match(new RegExp(`\\s${name}="([^"]*)"`));
  return m ? m[1] : undefined;
}

function ExpandIcons(svgText) {
  return svgText.replace(/<icon\s[^>]*\/>/g, (tag) => IconElement(
    Attr(tag, 'ref'), Attr(tag, 'x') || 0, Attr(tag, 'y') || 0, Attr(tag, 'size'),
    Attr(tag, 'transform'), Attr(tag, 'recolour')));
}

let shapeCount = 0;
function SourceSvg(source) {
  if (source.startsWith('colour:')) return require('./generated').ColourSvg(source.slice(7));
  // each shape takes the next colour of the palette, so neighbours differ
  if (source.startsWith('shape:')) return require('./generated').ShapeSvg(source.slice(6), shapeCount++);
  if (source.startsWith('flag:')) return require('./flags').FlagSvg(source.slice(5));
  if (source.startsWith('state:')) return require('./states').StateSvg(source.slice(6));
  if (source.startsWith('job:')) return require('./jobs').JobSvg(source.slice(4));
  if (source.startsWith('svg:')) return ExpandIcons(source.slice(4));
  if (source.startsWith('flower:')) return ExpandIcons(require('./flowers').FlowerSvg(source.slice(7)));
  if (source.startsWith('draw:')) {
    const name = source.slice(5);
    if (!/^[a-z0-9/-]+$/.test(name)) throw new Error(`bad drawing name "${name}"`);
    const file = path.join(toolDir, 'drawings', `${name}.svg`);
    return ExpandIcons(fs.readFileSync(file, 'utf8'));
  }
  const icon = LoadIcon(source);
  return `<svg xmlns="http://www.w3.org/2000/svg" ` +
    `viewBox="${icon.left} ${icon.top} ${icon.width} ${icon.height}">${icon.body}</svg>`;
}

// rsvg-convert scales the SVG to the square; optipng then strips every ancillary chunk,
// so the same SVG always gives the same bytes. With palette, pngquant first reduces the
// picture to at most 256 colours with alpha (flat shapes lose nothing a child could see);
// it has no random step, so its bytes repeat too.
function RenderPng(svgText, outFile, width, height = width, { palette = false } = {}) {
  fs.mkdirSync(path.dirname(outFile), { recursive: true });
  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'kidwords-svg-'));
  try {
    const svgFile = path.join(tmp, 'in.svg');
    const pngFile = path.join(tmp, 'out.png');
    fs.writeFileSync(svgFile, svgText);
    execFileSync('rsvg-convert', ['-w', String(width), '-h', String(height), '-f', 'png',
      '-o', pngFile, svgFile]);
    if (palette) {
      execFileSync('pngquant', ['--force', '--speed', '1', '--strip', '--output', pngFile, '256', '--',
        pngFile]);
    }
    execFileSync('optipng', ['-quiet', '-o2', '-strip', 'all', pngFile]);
    fs.copyFileSync(pngFile, outFile);
  } finally {
    fs.rmSync(tmp, { recursive: true, force: true });
  }
}

function ReadTsv(file) {
  return fs.readFileSync(file, 'utf8').split('\n')
    .filter((line) => line.trim() !== '' && !line.startsWith('#'))
    .map((line) => line.split('\t'));
}

module.exports = { LoadIcon, SourceSvg, RenderPng, ReadTsv, ExpandIcons, toolDir };
