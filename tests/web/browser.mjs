// Starts Debian's chromium headless through playwright-core, in a fresh profile of
// its own; nothing here downloads a browser.
import { chromium } from 'playwright-core';
import { pathToFileURL } from 'node:url';

export const chromiumPath = process.env.CHROMIUM || '/usr/bin/chromium';

export async function launch() {
  return chromium.launch({
    executablePath: chromiumPath,
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
}

export function pageUrl(fragment = '') {
  const file = process.env.DORVANE_PAGE || new URL('../../build-web/dorvane.html', import.meta.url).pathname;
  return pathToFileURL(file).href + fragment;
}
