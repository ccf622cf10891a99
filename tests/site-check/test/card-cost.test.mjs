// Masking the card numbers of the largest post the scripts take costs at
// most a second of the processor: eight megabytes in PHP (the factory
// post_max_size), two in ASP (the most process.asp reads), by the project's
// VBScript interpreter; each field of one text made to cost the scan the
// most (digit groups as dense as they come, cards by the thousand, the same
// or each one other, long runs of separators, numbers led by "+"), and none
// leaves a card number in clear.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import {
  COSTLY, LARGEST_POST, aspMasking, aspMaskingCost, phpMasking, phpMaskingCost, withCheck,
} from './card-numbers-harness.mjs';

for (const [shop, size, mask] of [['PHP', LARGEST_POST.PHP, phpMaskingCost], ['ASP', LARGEST_POST.ASP, aspMaskingCost]]) {
  test(`${shop}: a field of ${size / 1024 / 1024} MB is masked within a second`, (t) => {
    const costs = mask(COSTLY.map(({ text }) => [text(size), false]));
    for (const [at, { masked, seconds }] of costs.entries()) {
      const { name, clear } = COSTLY[at];
      t.diagnostic(`${name}: ${seconds.toFixed(3)} s`);
      assert.ok(seconds <= 1, `${name}: ${seconds} s`);
      if (clear) assert.doesNotMatch(masked, clear, name);
    }
  });
}

// Past the numbers that may be a card's a post may have checked (two
// hundred, where an honest order has a few), the ASP shop leaves the rest
// of the post's numbers out, so none goes on in clear; PHP, cheap enough
// without, masks them all.
test('ASP: the numbers of a post past the two hundred it may have checked are left out', () => {
  const cards = Array.from({ length: 201 }, (_, at) => withCheck(`4${String(at).padStart(14, '0')}`));
  const text = (count) => `${cards.slice(0, count).join(' a ')} thanks`;
  const masked = (count) => cards.slice(0, count).map((card) => `XXXXXXXXXXXX${card.slice(-4)}`).join(' a ');
  const [under, over] = aspMasking([[text(200), false], [text(201), false]]);
  assert.equal(under, `${masked(200)} thanks`);
  assert.equal(over, `${masked(200)} a [the rest is left out: more numbers than an order holds] thanks`);
  assert.deepEqual(phpMasking([[text(201), false]]), [`${masked(201)} thanks`]);
});
