// node --test tools/assets/test: the flower generator and app 40's manifest.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { FlowerSvg, ParseOptions, ReadTable, Table } = require('../lib/flowers');
const { SourceSvg, ReadTsv, toolDir } = require('../lib/svg');

test('options parse into numbers, colours, lists and switches', () => {
  const cases = [
    ['kind=spike', { kind: 'spike' }],
    ['n=5 w=0.8', { n: 5, w: 0.8 }],
    ['c=#F8312F', { c: '#F8312F' }],
    ['places=40,30,1', { places: [40, 30, 1] }],
    ['colours=#FFF478,#FCD53F', { colours: ['#FFF478', '#FCD53F'] }],
    ['twigs=no', { twigs: false }],
    ['  kind=cloud   count=40  ', { kind: 'cloud', count: 40 }],
  ];
  for (const [text, want] of cases) assert.deepStrictEqual(ParseOptions(text), want, text);
  for (const bad of ['kind', '=5', 'kind spike']) assert.throws(() => ParseOptions(bad), /key=value/, bad);
});

test('a drawing listed twice is refused', () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'flowers-'));
  const file = path.join(dir, 'flowers.tsv');
  fs.writeFileSync(file, '# two lines for one flower\nrose\tkind=bloom c=#F8312F\tred\nrose\tkind=bloom c=#FF6DC6\tpink\n');
  assert.throws(() => ReadTable(file), /rose is listed twice/);
  fs.rmSync(dir, { recursive: true });
});

test('every drawn flower gives the same finished SVG each time', () => {
  for (const [id, o] of Table()) {
    if (typeof o.icon === 'string') continue;
    const svg = FlowerSvg(id);
    // an option the drawing needs but its line lacks shows up as NaN or undefined in the paths
    assert.doesNotMatch(svg, /NaN|undefined|Infinity/, id);
    assert.match(svg, /^<svg [^>]*viewBox="0 0 100 100">.*<\/svg>$/s, id);
    assert.strictEqual(FlowerSvg(id), svg, `${id} is not reproducible`);
  }
});

test('a second name draws the first one\'s picture; unknown flowers and kinds are errors', () => {
  assert.strictEqual(FlowerSvg('eustoma'), FlowerSvg('lisianthus'));
  assert.throws(() => FlowerSvg('no-such-flower'), /no flower "no-such-flower"/);
  assert.throws(() => FlowerSvg('rose'), /set icon fluent-emoji-flat:rose/);
});

test('app 40: every word has a picture, and no two words of a category share one', () => {
  const rows = ReadTsv(path.join(toolDir, 'data', 'app-40.tsv'));
  assert.strictEqual(rows.length, 144);
  const seen = new Map();
  for (const [category, word, name, source] of rows) {
    const svg = SourceSvg(source);
    assert.match(svg, /<svg/, `${category}/${word} ${name}`);
    const key = `${category} ${svg}`;
    assert.ok(!seen.has(key), `${category}/${word} ${name} looks exactly like ${seen.get(key)}`);
    seen.set(key, `${category}/${word} ${name}`);
  }
});
