// Starts Debian's chromium headless through playwright-core, in a fresh profile of
// its own; nothing here downloads a browser.
import { chromium } from 'playwright-core';
import { mkdirSync, mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

export const chromiumPath = process.env.CHROMIUM || '/usr/bin/chromium';

const options = {
  executablePath: chromiumPath,
  headless: true,
  args: [
    '--no-sandbox',
    '--disable-gpu',
    '--disable-quic',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
  ],
};

export async function launch() {
  return chromium.launch(options);
}

// A browser context whose reader has set a minimum font size: the setting
// lives only in the profile's preferences, which a fresh profile is given
// before the browser starts.
export async function launchWithMinimumFontSize(px, contextOptions = {}) {
  const profile = mkdtempSync(join(tmpdir(), 'dorvane-profile-'));
  mkdirSync(join(profile, 'Default'));
  writeFileSync(
    join(profile, 'Default', 'Preferences'),
    JSON.stringify({ webkit: { webprefs: { minimum_font_size: px, minimum_logical_font_size: px } } }),
  );
  return chromium.launchPersistentContext(profile, { ...options, ...contextOptions });
}

export function pageUrl(fragment = '') {
  const file = process.env.DORVANE_PAGE || new URL('../../build-web/dorvane.html', import.meta.url).pathname;
  return pathToFileURL(file).href + fragment;
}

// A browser of its own in a fresh profile on disk: what an ordinary window
// has and a private one lacks (installing a web app).
export async function launchProfile(contextOptions = {}) {
  const profile = mkdtempSync(join(tmpdir(), 'dorvane-profile-'));
  return chromium.launchPersistentContext(profile, { ...options, ...contextOptions });
}
