// A share of a file's tests: with DORVANE_TEST_SHARD=k/n in the environment a
// file runs every n-th of its tests from the k-th, as declared, so that CTest
// can run a long browser file as n tests side by side. Unset, it runs them all.
import { test as nodeTest } from 'node:test';

function parseShare(text) {
  const match = /^([1-9]\d*)\/([1-9]\d*)$/.exec(text);
  if (!match || Number(match[1]) > Number(match[2])) throw new Error(`DORVANE_TEST_SHARD is "${text}", not k/n with 1 ≤ k ≤ n`);
  return { share: Number(match[1]), shares: Number(match[2]) };
}

const { share, shares } = parseShare(process.env.DORVANE_TEST_SHARD ?? '1/1');
let declared = 0;

export function test(...args) {
  const index = declared++;
  if (index % shares === share - 1) return nodeTest(...args);
  return undefined;
}
