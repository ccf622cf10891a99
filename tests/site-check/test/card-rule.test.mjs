// What reads as a card number is one rule, held by three scripts: the PHP
// shop's masking (posted-cards.php), the ASP shop's (posted-cards.asp) and
// the page scripts' test of the coupon box. One table of card numbers as
// people write and paste them, and of honest numbers, run through all
// three: every writing masked to its last four digits alike, every honest
// number kept whole alike.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { HONEST, KEPT, WRITINGS, aspMasking, assertHonestFigures, honestNumbers, pageTest, phpMasking } from './card-numbers-harness.mjs';

// Each case: the text, whether it stands in a phone or fax field, and what
// the order shows of it.
const CASES = [
  ...WRITINGS.map(({ what, text, masked }) => ({ what, text, phone: false, shown: masked ?? text })),
  ...WRITINGS.map(({ what, text, masked, phone }) => ({ what: `${what}, in a phone field`, text, phone: true, shown: phone ?? masked ?? text })),
  ...KEPT.map(({ what, text, phone = false }) => ({ what, text, phone, shown: text })),
];

test('the card numbers of the table are masked alike by PHP and ASP, and the page scripts read them alike', () => {
  const pairs = CASES.map(({ text, phone }) => [text, phone]);
  const php = phpMasking(pairs);
  const asp = aspMasking(pairs);
  const readsAsCard = pageTest();
  for (const [at, { what, text, phone, shown }] of CASES.entries()) {
    assert.equal(php[at], shown, `PHP: ${what}: ${JSON.stringify(text)}`);
    assert.equal(asp[at], shown, `ASP: ${what}: ${JSON.stringify(text)}`);
    if (!phone) assert.equal(readsAsCard(text), shown !== text, `page scripts: ${what}: ${JSON.stringify(text)}`);
  }
});

test('honest numbers stay whole: no device, SIM or phone number masked, and at most one in a hundred of the rest', (t) => {
  // Five hundred of each kind, each in a field of its own and, for the phone
  // numbers, in the phone field too.
  const honest = honestNumbers(85, 500);
  const cases = [...honest.map((value) => ({ ...value, phone: false })),
    ...honest.filter(({ kind }) => kind.startsWith('phone')).map((value) => ({ ...value, phone: true }))];
  const pairs = cases.map(({ text, phone }) => [text, phone]);
  const php = phpMasking(pairs);
  const asp = aspMasking(pairs);
  const readsAsCard = pageTest();
  const masked = new Map(HONEST.map(({ kind }) => [kind, []]));
  for (const [at, { kind, text, phone }] of cases.entries()) {
    assert.equal(asp[at], php[at], `ASP and PHP alike: ${JSON.stringify(text)}`);
    if (!phone) assert.equal(readsAsCard(text), php[at] !== text, `page scripts and PHP alike: ${JSON.stringify(text)}`);
    if (php[at] !== text) masked.get(kind).push(text);
  }
  assertHonestFigures(t, cases, masked);
});
