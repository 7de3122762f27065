// node catalogue.js APP CATALOGUE_JSON_FILE
// Prints the word list of one app as the TSV of data/app-55.tsv (category, word, name, picture
// source) plus a first line "#voice<TAB>VOICE". Pictures come from the generators where the
// topic allows it (colours as swatches, shapes drawn); other topics have no source yet ("-").
'use strict';
const fs = require('fs');
const path = require('path');
const { ReadTsv, toolDir } = require('./svg');

const [app, file] = process.argv.slice(2);
const catalogue = JSON.parse(fs.readFileSync(file, 'utf8'));
if (String(catalogue.appID) !== String(app)) {
  throw new Error(`catalogue answered for app ${catalogue.appID}, not ${app}`);
}
const colours = new Map();
for (const [a, c, w, , hex] of ReadTsv(path.join(toolDir, 'data', 'colours.tsv'))) {
  colours.set(`${a}/${c}/${w}`, hex);
}
const shapes = new Map();
for (const [a, c, w, , shape] of ReadTsv(path.join(toolDir, 'data', 'shapes.tsv'))) {
  shapes.set(`${a}/${c}/${w}`, shape);
}
const lines = [`#voice\t${catalogue.language || '-'}`];
for (const word of catalogue.words) {
  const key = `${app}/${word.wordCategoryID}/${word.wordID}`;
  let source = '-';
  if (colours.has(key)) source = `colour:${colours.get(key)}`;
  else if (shapes.has(key)) source = `shape:${shapes.get(key)}`;
  const name = String(word.wordName).replace(/[\t\n]/g, ' ');
  lines.push([word.wordCategoryID, word.wordID, name, source].join('\t'));
}
process.stdout.write(lines.join('\n') + '\n');
