// node pictures.js words TSV OUTDIR [--palette]   one 512x512 picture per word key (words/<c>/images/<id>.png)
// node pictures.js list TSV OUTDIR [--palette]    a list of "name<TAB>source<TAB>size" pictures (OUTDIR/<name>.png)
// --palette: 8-bit palette PNGs with alpha, about half the bytes of full colour.
'use strict';
const path = require('path');
const { SourceSvg, RenderPng, ReadTsv } = require('./svg');

const [mode, tsv, outDir, option] = process.argv.slice(2);
const palette = option === '--palette';
if (!mode || !tsv || !outDir) {
  console.error('usage: pictures.js words|list TSV OUTDIR');
  process.exit(2);
}
let failed = 0;
for (const row of ReadTsv(tsv)) {
  let out, source, size;
  if (mode === 'words') {
    const [category, word, , src] = row;
    out = path.join(outDir, 'words', category, 'images', `${word}.png`);
    source = src;
    size = 512;
  } else {
    const [name, src, px] = row;
    out = path.join(outDir, `${name}.png`);
    source = src;
    size = Number(px);
  }
  try {
    RenderPng(SourceSvg(source), out, size, size, { palette });
  } catch (err) {
    console.error(`${out}: ${err.message}`);
    ++failed;
  }
}
process.exit(failed ? 1 : 0);
