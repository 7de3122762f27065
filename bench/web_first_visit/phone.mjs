// The phone the web benchmarks stand in for: Debian's Chromium at 390 x 844
// CSS pixels (device pixel ratio 2, touch), its CPU slowed down 4x through the
// DevTools protocol as Lighthouse's mobile run does.
import { chromium } from 'playwright-core';

const chromiumPath = process.env.CHROMIUM || '/usr/bin/chromium';
const asRoot = process.getuid && process.getuid() === 0;
export const PHONE = { width: 390, height: 844 };
export const SLOWDOWN = 4;

/// A browser with a profile of its own in PROFILE (its HTTP cache and service workers).
export function launchPhone(profile) {
  return chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath,
    chromiumSandbox: !asRoot,
    viewport: PHONE,
    deviceScaleFactor: 2,
    isMobile: true,
    hasTouch: true,
  });
}

/// A new tab of CONTEXT at the phone's CPU speed, sent to URL (returns once the page is committed).
export async function openSlowed(context, url, page = null) {
  page = page || (await context.newPage());
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: SLOWDOWN });
  await page.goto(url, { waitUntil: 'commit', timeout: 300000 });
  return page;
}

/// When the program drew its first frame, ms after navigation.
export async function firstFrameMs(page) {
  const handle = await page.waitForFunction(() => window.kidwords && window.kidwords.firstFrameMs,
    null, { timeout: 300000, polling: 50 });
  return handle.jsonValue();
}
