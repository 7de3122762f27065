// The flag of a country as a round badge: the circle-flags drawing (already flat, no
// outlines) inset a little so it sits in the frame like the other pictures, with a pale rim
// so a flag with white at its edge (Poland, Austria) still shows its round shape on a white card.
'use strict';
const fs = require('fs');
const path = require('path');

const flagDir = path.resolve(__dirname, '..', 'node_modules', 'circle-flags', 'flags');

function FlagSvg(code) {
  if (!/^[a-z]{2}(-[a-z0-9]+)?$/.test(code)) throw new Error(`bad flag code "${code}"`);
  const file = path.join(flagDir, `${code}.svg`);
  if (!fs.existsSync(file)) throw new Error(`no flag "${code}" in circle-flags: run "npm ci" in tools/assets`);
  // the flag's own mask id would clash with nothing here, but keep it unique anyway
  const flag = fs.readFileSync(file, 'utf8').trim()
    .replace(/\sid="a"/g, ' id="flag-mask"').replace(/url\(#a\)/g, 'url(#flag-mask)')
    .replace(/^<svg[^>]*>/, '<svg x="20" y="20" width="472" height="472" viewBox="0 0 512 512">');
  return '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 512 512">' +
    '<circle cx="256" cy="256" r="242" fill="#D9D9D9"/>' + flag + '</svg>';
}

module.exports = { FlagSvg };
