// The page as built stays within its weight, and its catalogs travel packed:
// no language's texts lie in the page as plain JSON.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, statSync } from 'node:fs';
import { pageUrl } from './browser.mjs';
import { pageWeightLimit } from './page-weight.mjs';

const file = new URL(pageUrl()).pathname;

test('the page weighs at most its limit', () => {
  const size = statSync(file).size;
  assert.ok(size <= pageWeightLimit, `the page is ${size} bytes, over ${pageWeightLimit}`);
});

test('the catalogs are packed, the languages named outside them', () => {
  const page = readFileSync(file, 'utf8');
  // a German text of the sheet's captions, which plain catalogs would hold
  assert.ok(!page.includes('Zylinderdurchmesser'), 'a translation lies in the page unpacked');
  assert.match(page, /<script id="dorvane-catalogs" type="application\/octet-stream">[A-Za-z0-9+/=]{1000,}<\/script>/);
  assert.match(page, /const dorvaneLanguages = \{.*"de":\{"decimal":",","group":"[^"]+","name":"Deutsch"/);
});
