// The tests' PNG reader takes only a whole PNG: a file read before its
// browser finished writing it fails as what it is.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';
import { readPng } from './helpers.mjs';

const icon = readFileSync(new URL('../../assets/icons/morvane-32.png', import.meta.url));

test('a whole PNG is read', () => {
  const { width, height, data } = readPng(icon);
  assert.deepEqual([width, height, data.length], [32, 32, 32 * 32 * 4]);
});

for (const [name, bytes, refusal] of [
  ['an empty file, as a download begins', Buffer.alloc(0), /not a PNG/],
  ['bytes that are not a PNG', Buffer.from('<svg xmlns="http://www.w3.org/2000/svg"/>'), /not a PNG/],
  ['a PNG cut short inside a chunk', icon.subarray(0, icon.length / 2), /cut short in its/],
  ['a PNG without its end', icon.subarray(0, icon.length - 12), /no IEND/],
]) {
  test(`${name} is refused`, () => assert.throws(() => readPng(bytes), refusal));
}
