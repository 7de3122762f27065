// A US state as a picture: its silhouette, large, in a bright colour of our palette, over a
// small map of the whole country with the same state lit up, so states of a like outline
// (Colorado and Wyoming, the two Dakotas) are told apart by where they lie. The shapes come
// from the us-atlas package (US Census boundaries, already projected to a plane, with Alaska
// and Hawaii set below the other states as on school maps).
'use strict';
const path = require('path');
const { Mix, palette } = require('./generated');

const atlasFile = path.resolve(__dirname, '..', 'node_modules', 'us-atlas', 'states-albers-10m.json');
const notStates = new Set(['District of Columbia', 'Puerto Rico', 'Guam', 'American Samoa',
  'Commonwealth of the Northern Mariana Islands', 'United States Virgin Islands']);

let atlas;
function Atlas() {
  if (!atlas) {
    let topojson, topo;
    try {
      topojson = require(path.resolve(__dirname, '..', 'node_modules', 'topojson-client'));
      topo = require(atlasFile);
    } catch (err) {
      throw new Error('us-atlas or topojson-client is not installed: run "npm ci" in tools/assets');
    }
    const features = topojson.feature(topo, topo.objects.states).features;
    const states = features.filter((f) => !notStates.has(f.properties.name))
      .sort((a, b) => a.properties.name.localeCompare(b.properties.name, 'en'));
    atlas = { all: features, states, bbox: topo.bbox };
  }
  return atlas;
}

function Rings(geometry) {
  if (geometry.type === 'Polygon') return geometry.coordinates;
  if (geometry.type === 'MultiPolygon') return geometry.coordinates.flat();
  return [];
}

function Bounds(rings) {
  let x0 = Infinity, y0 = Infinity, x1 = -Infinity, y1 = -Infinity;
  for (const ring of rings) {
    for (const [x, y] of ring) {
      x0 = Math.min(x0, x); y0 = Math.min(y0, y); x1 = Math.max(x1, x); y1 = Math.max(y1, y);
    }
  }
  return [x0, y0, x1, y1];
}

// scale and offset that fit bounds b, centred, into the box [x, y, w, h]
function Fit(b, [x, y, w, h]) {
  const k = Math.min(w / (b[2] - b[0]), h / (b[3] - b[1]));
  return { k, dx: x + (w - k * (b[2] - b[0])) / 2 - k * b[0], dy: y + (h - k * (b[3] - b[1])) / 2 - k * b[1] };
}

function PathData(rings, t, precision) {
  return rings.map((ring) => 'M' + ring.map(([x, y]) =>
    `${(t.dx + t.k * x).toFixed(precision)} ${(t.dy + t.k * y).toFixed(precision)}`).join('L') + 'z').join('');
}

const shapeBox = [32, 24, 448, 300];
const mapBox = [116, 338, 280, 166];

function StateSvg(name) {
  const { all, states, bbox } = Atlas();
  const index = states.findIndex((f) => f.properties.name === name);
  if (index < 0) throw new Error(`no state "${name}" in us-atlas`);
  const state = states[index];
  const colour = palette[index % palette.length];
  const rings = Rings(state.geometry);

  const big = Fit(Bounds(rings), shapeBox);
  const shape = PathData(rings, big, 1);
  const shadow = Mix(colour, '#000000', 0.28);

  const small = Fit(bbox, mapBox);
  let map = '';
  for (const f of all) {
    if (f === state) continue;
    map += `<path d="${PathData(Rings(f.geometry), small, 1)}"/>`;
  }
  const lit = PathData(rings, small, 2);
  // a state too small to see on the little map gets a ring around it
  const b = Bounds(rings);
  const span = small.k * Math.max(b[2] - b[0], b[3] - b[1]);
  let ring = '';
  if (span < 14) {
    const cx = small.dx + small.k * (b[0] + b[2]) / 2;
    const cy = small.dy + small.k * (b[1] + b[3]) / 2;
    ring = `<circle cx="${cx.toFixed(1)}" cy="${cy.toFixed(1)}" r="12" fill="none" stroke="${colour}" stroke-width="4"/>`;
  }
  return '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 512 512">' +
    `<path d="${shape}" fill="${shadow}" transform="translate(5 7)"/>` +
    `<path d="${shape}" fill="${colour}"/>` +
    `<g fill="#C9CED6" stroke="#FFFFFF" stroke-width="0.8" stroke-linejoin="round">${map}</g>` +
    `<path d="${lit}" fill="${colour}"/>${ring}</svg>`;
}

module.exports = { StateSvg };
