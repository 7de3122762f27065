// node catalogue.js APP CATALOGUE_JSON_FILE
// Prints the word list of one app as the TSV of data/app-55.tsv (category, word, name, picture
// source) plus a first line "#voice<TAB>VOICE". An app without a manifest has no pictures yet
// ("-"): every app whose pictures a generator draws has its manifest (data/app-N.tsv).
'use strict';
const fs = require('fs');

const [app, file] = process.argv.slice(2);
const catalogue = JSON.parse(fs.readFileSync(file, 'utf8'));
if (String(catalogue.appID) !== String(app)) {
  throw new Error(`catalogue answered for app ${catalogue.appID}, not ${app}`);
}
const lines = [`#voice\t${catalogue.language || '-'}`];
for (const word of catalogue.words) {
  const source = '-';
  const name = String(word.wordName).replace(/[\t\n]/g, ' ');
  lines.push([word.wordCategoryID, word.wordID, name, source].join('\t'));
}
process.stdout.write(lines.join('\n') + '\n');
