// node --test tools/assets/test: the paint blobs and shapes of the colour and shape apps.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const path = require('path');
const { ColourSvg, ShapeSvg, Shapes, Luminance, cues } = require('../lib/generated');
const { SourceSvg, ReadTsv, toolDir } = require('../lib/svg');

const finished = /^<svg [^>]*viewBox="0 0 100 100">.*<\/svg>$/s;

test('a colour is six hex digits, a cue one the generator knows', () => {
  for (const bad of ['#FFF', 'FF0000', '#GG0000', '#FF0000:', '#FF0000:rose']) {
    assert.throws(() => ColourSvg(bad), /bad colour|no colour cue/, bad);
  }
  assert.match(ColourSvg('#FF0000'), finished);
});

test('every cue draws, the same each time, and keeps the paint', () => {
  for (const name of Object.keys(cues)) {
    const svg = ColourSvg(`#336699:${name}`);
    assert.match(svg, finished, name);
    assert.doesNotMatch(svg, /NaN|undefined|<icon /, name);
    assert.match(svg, /fill="#336699"/, name);
    assert.strictEqual(ColourSvg(`#336699:${name}`), svg, `${name} is not reproducible`);
  }
});

test('a pale paint has an edge of its own shade, so it shows on a white card', () => {
  const cases = [['#FFFFFF', true], ['#FFFFF0', true], ['#F5F5DC', true], ['#000000', false], ['#FF0000', false]];
  for (const [colour, pale] of cases) {
    assert.strictEqual(Luminance(colour) > 0.75, pale, colour);
    assert.strictEqual(/<path [^>]*stroke=/.test(ColourSvg(colour)), pale, colour);
  }
});

test('every shape draws in a colour of its own or of the palette', () => {
  for (const name of Object.keys(Shapes('#00A6ED'))) {
    const svg = ShapeSvg(name, 3);
    assert.match(svg, finished, name);
    assert.doesNotMatch(svg, /NaN|undefined|Infinity/, name);
  }
  assert.match(ShapeSvg('cube:#123456', 0), /#123456/);
  assert.throws(() => ShapeSvg('cube:#12345', 0), /bad colour/);
  assert.throws(() => ShapeSvg('blob', 0), /no drawing for the shape "blob"/);
});

// A quiz shows four cards of one category: two words with one picture would both be right.
for (const app of [13, 14, 46, 48, 51]) {
  test(`app ${app}: every word has a picture, and no two words of a category share one`, () => {
    const rows = ReadTsv(path.join(toolDir, 'data', `app-${app}.tsv`));
    assert.ok(rows.length > 0);
    const seen = new Map();
    for (const [category, word, name, source] of rows) {
      assert.match(source, /^(colour|shape):/, `${category}/${word} ${name}`);
      const key = `${category} ${SourceSvg(source)}`;
      assert.ok(!seen.has(key), `${category}/${word} ${name} looks exactly like ${seen.get(key)}`);
      seen.set(key, `${category}/${word} ${name}`);
    }
  });
}
