// node manifest.js APP MANIFEST_TSV CATALOGUE_JSON_FILE
// Checks an app's manifest (data/app-N.tsv: category, word, name, picture source) against the
// program's word list: the same word keys, each name byte for byte. Prints the manifest's words
// as the build's word list (first line "#voice<TAB>VOICE"), or names every difference and fails.
'use strict';
const fs = require('fs');
const { ReadTsv } = require('./svg');

const [app, manifest, file] = process.argv.slice(2);
const catalogue = JSON.parse(fs.readFileSync(file, 'utf8'));
if (String(catalogue.appID) !== String(app)) {
  throw new Error(`catalogue answered for app ${catalogue.appID}, not ${app}`);
}
const expected = new Map();
for (const w of catalogue.words) {
  expected.set(`${w.wordCategoryID}/${w.wordID}`, String(w.wordName).replace(/[\t\n]/g, ' '));
}
const problems = [];
const seen = new Set();
const rows = ReadTsv(manifest);
for (const [category, word, name, source] of rows) {
  const key = `${category}/${word}`;
  if (seen.has(key)) problems.push(`${key} is listed twice`);
  seen.add(key);
  if (!expected.has(key)) problems.push(`${key} "${name}" is not a word of app ${app}`);
  else if (expected.get(key) !== name) {
    problems.push(`${key} is named "${name}", the program says "${expected.get(key)}"`);
  }
  if (!source) problems.push(`${key} has no picture source (give "-" for none yet)`);
}
for (const [key, name] of expected) {
  if (!seen.has(key)) problems.push(`${key} "${name}" is missing`);
}
if (problems.length) {
  console.error(`manifest ${manifest} does not match kidwords --catalogue ${app}:`);
  for (const p of problems) console.error(`  ${p}`);
  process.exit(1);
}
const lines = [`#voice\t${catalogue.language || '-'}`, ...rows.map((r) => r.slice(0, 4).join('\t'))];
process.stdout.write(lines.join('\n') + '\n');
