// node concept-manifests.js TABLE TOPIC
// Writes data/app-<N>.tsv for every app column of a concept table (one line per concept: its
// picture source, then the concept's word in each app, "-" where an app lacks it). One drawing
// serves the same concept in every language, so the table is where the translation is checked:
// every word of each app's catalogue must be on exactly one line, and every word on a line must
// be in that app's catalogue, byte for byte. A name the catalogue gives to two words of one app
// takes the word's key after it, "le maillot de bain@3/7", so each word gets its own picture.
'use strict';
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');
const { toolDir } = require('./svg');

const [tableFile, topic] = process.argv.slice(2);
if (!tableFile || !topic) {
  console.error('usage: concept-manifests.js TABLE TOPIC');
  process.exit(2);
}
const lines = fs.readFileSync(tableFile, 'utf8').split('\n');
const header = lines.find((l) => l.startsWith('# picture\t'));
if (!header) throw new Error(`${tableFile}: no "# picture<TAB>app..." header line`);
const apps = header.split('\t').slice(1);
const rows = lines.filter((l) => l.trim() !== '' && !l.startsWith('#')).map((l) => l.split('\t'));

const root = path.resolve(toolDir, '..', '..');
const bin = process.env.KIDWORDS_BIN ||
  ['build/release/kidwords', 'build/debug/kidwords'].map((p) => path.join(root, p))
    .find((p) => fs.existsSync(p));
if (!bin) throw new Error('needs the kidwords binary (set KIDWORDS_BIN or build the project)');

let problems = 0;
const complain = (text) => { console.error(text); ++problems; };
apps.forEach((app, column) => {
  const catalogue = JSON.parse(execFileSync(bin, ['--catalogue', app], { encoding: 'utf8' }));
  const byName = new Map();
  for (const row of rows) {
    const name = row[column + 1];
    if (name === undefined) { complain(`${tableFile}: line "${row[0]}" has no column for app ${app}`); continue; }
    if (name === '-') continue;
    if (byName.has(name)) complain(`app ${app}: "${name}" is on two lines`);
    byName.set(name, row[0]);
  }
  const keyed = (word) => `${word.wordName}@${word.wordCategoryID}/${word.wordID}`;
  const out = [
    `# Word keys of app ${app} (${topic}, ${catalogue.language}) and the source of each picture;`,
    `# made by lib/concept-manifests.js from ${path.relative(toolDir, tableFile)}.`,
    '# category\tword\tname\tpicture source (set:icon = an icon of an npm Iconify set; draw:NAME = drawings/NAME.svg)',
  ];
  const used = new Set();
  for (const word of catalogue.words) {
    const name = byName.has(keyed(word)) ? keyed(word) : word.wordName;
    const source = byName.get(name);
    if (!source) { complain(`app ${app}: "${word.wordName}" (${word.wordCategoryID}/${word.wordID}) is on no line`); continue; }
    if (used.has(name)) complain(`app ${app}: "${name}" names two words: give each its key, "${keyed(word)}"`);
    used.add(name);
    out.push([word.wordCategoryID, word.wordID, word.wordName, source].join('\t'));
  }
  for (const name of byName.keys()) {
    if (!used.has(name)) complain(`app ${app}: "${name}" is not a word of the app`);
  }
  fs.writeFileSync(path.join(toolDir, 'data', `app-${app}.tsv`), out.join('\n') + '\n');
});
process.exit(problems ? 1 : 0);
