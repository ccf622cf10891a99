// Masking the card numbers of the largest post the scripts take costs at
// most a second of the processor: eight megabytes in PHP (the factory
// post_max_size), two in ASP (the most process.asp reads), by the project's
// VBScript interpreter; each field of one text made to cost the scan the
// most (digit groups as dense as they come, cards by the thousand, long
// runs of separators, numbers led by "+"), and none leaves a card number in
// clear.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { aspMaskingCost, phpMaskingCost } from './card-numbers-harness.mjs';

// The units each text repeats to its size.
const UNITS = [
  '4444 1 ', '4444 12 ', '4111111111111111 a ', '4111 1111 1111 1111 ', '1 ', '12345678901234 ', 'a1', '      ',
  '%41', `4111${' '.repeat(999)}`, '+4111111111111111 ', '４１１１ １１１１ ', '4111\u00a01111\u2009', '4-1.1/1_1,1+1 ',
  'Please ring twice, 2 floors up. ', 'DE89 3704 0044 0532 0130 00 ',
];
// A card number of the units in clear (the numbers led by "+" are phone
// numbers, kept as they are).
const IN_CLEAR = /4111(?:\D{0,3}1){12}|[\uff14](?:\D{0,3}[\uff11]){12}/;
const repeated = (unit, size) => unit.repeat(Math.floor(size / unit.length));

for (const [shop, size, mask] of [['PHP', 8 * 1024 * 1024, phpMaskingCost], ['ASP', 2 * 1024 * 1024, aspMaskingCost]]) {
  test(`${shop}: a field of ${size / 1024 / 1024} MB is masked within a second`, (t) => {
    const costs = mask(UNITS.map((unit) => [repeated(unit, size), false]));
    for (const [at, { masked, seconds }] of costs.entries()) {
      t.diagnostic(`${JSON.stringify(UNITS[at])}: ${seconds.toFixed(3)} s`);
      assert.ok(seconds <= 1, `${JSON.stringify(UNITS[at])}: ${seconds} s`);
      if (!UNITS[at].startsWith('+')) assert.doesNotMatch(masked, IN_CLEAR, JSON.stringify(UNITS[at]));
    }
  });
}
