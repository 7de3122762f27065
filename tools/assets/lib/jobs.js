// A job as a picture of a person doing it: a Fluent Emoji Flat person (a role icon where the
// set has one: cook, pilot, health worker...) and, on a pale disc beside them, the tool or the
// thing of the job (a tooth for the dentist, a taxi for the driver), so a child sees both who
// and what. data/jobs.tsv says which person and which badge; the gender comes from the word.
'use strict';
const path = require('path');
const { ReadTsv, ExpandIcons, toolDir } = require('./svg');

let jobs;
function Jobs() {
  if (!jobs) {
    jobs = new Map();
    for (const [concept, gender, role, badge] of ReadTsv(path.join(toolDir, 'data', 'jobs.tsv'))) {
      jobs.set(concept, { gender, role, badge });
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
  let body;
  if (job.role === '-') {
    // no role icon: a person holding out a hand, the job's tool resting on it
    body = `<icon ref="fluent-emoji-flat:${gender}-tipping-hand" x="0" y="3" size="28"/>` +
      '<circle cx="24" cy="10.5" r="7.5" fill="#FFF1D6"/>' +
      `<icon ref="fluent-emoji-flat:${job.badge}" x="18" y="4.5" size="12"/>`;
  } else if (job.badge === '-') {
    body = `<icon ref="fluent-emoji-flat:${gender}-${job.role}" x="1" y="1" size="30"/>`;
  } else {
    body = `<icon ref="fluent-emoji-flat:${gender}-${job.role}" x="6" y="0" size="26"/>` +
      '<circle cx="9.5" cy="22.5" r="9.5" fill="#FFF1D6"/>' +
      `<icon ref="fluent-emoji-flat:${job.badge}" x="2.5" y="15.5" size="14"/>`;
  }
  return ExpandIcons(`<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 32 32">${body}</svg>`);
}

module.exports = { JobSvg };
