// A job as a picture of a person doing it: a Fluent Emoji Flat person (a role icon where the
// set has one: cook, pilot, health worker...) and, on a pale disc beside them, the tool or the
// thing of the job (a tooth for the dentist, a taxi for the driver), so a child sees both who
// and what. data/jobs.tsv says which person and which badge; the gender comes from the word.
// Jobs that share one role icon (the doctor, nurse, dentist and surgeon are all health
// workers) are told apart by the person too: a "dress" repaints the icon's clothes (the
// surgeon's green scrubs) and a "wear" drawing, drawings/jobs/NAME.svg on the icon's own
// 32 x 32 grid, goes on over it (the nurse's cap, the surgeon's mask).
'use strict';
const fs = require('fs');
const path = require('path');
const { ReadTsv, ExpandIcons, toolDir } = require('./svg');

let jobs;
function Jobs() {
  if (!jobs) {
    jobs = new Map();
    for (const [concept, gender, role, badge, dress = '-', wear = '-'] of
      ReadTsv(path.join(toolDir, 'data', 'jobs.tsv'))) {
      jobs.set(concept, { gender, role, badge, dress, wear });
    }
  }
  return jobs;
}

// "dentist" (the concept's own gender) or "dentist:woman"
function JobSvg(source) {
  const [concept, asked] = source.split(':');
  const job = Jobs().get(concept);
  if (!job) throw new Error(`no job "${concept}" in data/jobs.tsv`);
  const gender = asked || job.gender;
  if (gender !== 'man' && gender !== 'woman') throw new Error(`bad gender "${gender}" for ${concept}`);
  if (job.role !== '-') return RoleSvg(job, gender);
  // no role icon: a person holding out a hand, the job's tool resting on it, in the job's colours
  const body = `<icon ref="fluent-emoji-flat:${gender}-tipping-hand" x="0" y="3" size="28"${Dress(job)}/>` +
    '<circle cx="24" cy="10.5" r="7.5" fill="#FFF1D6"/>' +
    Badge(job.badge, 18, 4.5, 12);
  return ExpandIcons(`<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 32 32">${body}</svg>`);
}

// The role icon, dressed and wearing what the job wears, with the badge on a disc in front.
function RoleSvg(job, gender) {
  const [x, y, size] = job.badge === '-' ? [1, 1, 30] : [6, 0, 26];
  let body = `<icon ref="fluent-emoji-flat:${gender}-${job.role}" x="${x}" y="${y}" size="${size}"${Dress(job)}/>`;
  if (job.wear !== '-') {
    body += `<g transform="translate(${x} ${y}) scale(${size / 32})">${WearSvg(job.wear)}</g>`;
  }
  if (job.badge !== '-') {
    body += '<circle cx="9.5" cy="22.5" r="9.5" fill="#FFF1D6"/>' +
      Badge(job.badge, 2.5, 15.5, 14);
  }
  return ExpandIcons(`<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 32 32">${body}</svg>`);
}

function Dress(job) {
  return job.dress === '-' ? '' : ` recolour="${job.dress}"`;
}

// The badge: a set icon by name, or one of our drawings ("draw:vehicle/garbage-truck") where
// the set has nothing that says the job.
function Badge(badge, x, y, size) {
  if (!badge.startsWith('draw:')) return `<icon ref="fluent-emoji-flat:${badge}" x="${x}" y="${y}" size="${size}"/>`;
  return `<svg x="${x}" y="${y}" width="${size}" height="${size}" viewBox="0 0 32 32">${Inner(badge.slice(5))}</svg>`;
}

// The shapes of drawings/jobs/NAME.svg without its <svg> wrapper.
function WearSvg(name) {
  return Inner(`jobs/${name}`);
}

// The shapes of drawings/NAME.svg without its <svg> wrapper.
function Inner(name) {
  if (!/^[a-z0-9/-]+$/.test(name)) throw new Error(`bad drawing name "${name}"`);
  const text = fs.readFileSync(path.join(toolDir, 'drawings', `${name}.svg`), 'utf8');
  const m = text.match(/<svg[^>]*>([\s\S]*)<\/svg>/);
  if (!m) throw new Error(`drawings/${name}.svg is not an SVG`);
  return m[1];
}

module.exports = { JobSvg };
