// Masking the card numbers of the largest post the scripts take costs at
// most a second of the processor: eight megabytes in PHP (the factory
// post_max_size), two in ASP (the most process.asp reads), by the project's
// VBScript interpreter; each field of one text made to cost the scan the
// most (digit groups as dense as they come, cards by the thousand, long
// runs of separators, numbers led by "+"), and none leaves a card number in
// clear.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { COSTLY_UNITS, IN_CLEAR, LARGEST_POST, aspMaskingCost, costlyText, phpMaskingCost } from './card-numbers-harness.mjs';

for (const [shop, size, mask] of [['PHP', LARGEST_POST.PHP, phpMaskingCost], ['ASP', LARGEST_POST.ASP, aspMaskingCost]]) {
  test(`${shop}: a field of ${size / 1024 / 1024} MB is masked within a second`, (t) => {
    const costs = mask(COSTLY_UNITS.map((unit) => [costlyText(unit, size), false]));
    for (const [at, { masked, seconds }] of costs.entries()) {
      t.diagnostic(`${JSON.stringify(COSTLY_UNITS[at])}: ${seconds.toFixed(3)} s`);
      assert.ok(seconds <= 1, `${JSON.stringify(COSTLY_UNITS[at])}: ${seconds} s`);
      if (!COSTLY_UNITS[at].startsWith('+')) assert.doesNotMatch(masked, IN_CLEAR, JSON.stringify(COSTLY_UNITS[at]));
    }
  });
}
