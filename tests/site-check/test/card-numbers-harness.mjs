// What the card-number checks share: the card numbers as shoppers write
// and paste them, the honest numbers that must stay whole (random within
// each kind, from a seed), and the one rule as each of the shop's scripts
// holds it: posted-cards.php's and posted-cards.asp's masking, run where
// they run (PHP, the VBScript interpreter), and the page scripts' test of
// the coupon box, run in node.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import vm from 'node:vm';
import { removeFolder } from '../lib/serve.mjs';
import { AspHost } from '../lib/vbscript.mjs';
import { readPage, writeCartPages } from './cartpages-harness.mjs';
import { ASP_EMAIL } from './asp-harness.mjs';
import { PHP_EMAIL, orderSite } from './orders-harness.mjs';

// The digits with the check digit Luhn's check asks for after them.
export function withCheck(digits) {
  let sum = 0;
  for (let at = digits.length - 1, doubled = true; at >= 0; at--, doubled = !doubled) {
    const digit = (digits.charCodeAt(at) - 48) * (doubled ? 2 : 1);
    sum += digit > 9 ? digit - 9 : digit;
  }
  return digits + String((10 - (sum % 10)) % 10);
}

const full = (text) => text.replace(/[0-9]/g, (digit) => String.fromCharCode(0xff10 + Number(digit)));
const CARD = '4111111111111111';
const grouped = (mark, number = CARD) => number.match(/.{1,4}/g).join(mark);

// A card number as people write and paste it: `text` as typed, `masked`
// what every copy of the order shows instead (null: the text as typed).
// `phone`: what a phone or fax field shows (masked unless given); `cards`:
// the card numbers in the text, where it holds other figures too.
export const WRITINGS = [
  { what: 'a card number', text: '4012888888881881', masked: 'XXXXXXXXXXXX1881' },
  { what: 'a card number in groups', text: '4012 8888 8888 1881', masked: 'XXXXXXXXXXXX1881' },
  { what: 'a card number with dashes, among words', text: 'call 5555-5555-5555-4444 now', masked: 'call XXXXXXXXXXXX4444 now' },
  { what: 'a card number beside other figures', text: 'qty 2 4012 8888 8888 1881 12 30', masked: 'qty 2 XXXXXXXXXXXX1881 12 30', cards: ['4012888888881881'] },
  { what: 'sixteen digits that fail the card check', text: '4012888888881882', masked: null },
  { what: 'run together', text: CARD, masked: 'XXXXXXXXXXXX1111' },
  { what: 'one space', text: grouped(' '), masked: 'XXXXXXXXXXXX1111' },
  { what: 'one dash', text: grouped('-'), masked: 'XXXXXXXXXXXX1111' },
  { what: 'dots', text: grouped('.'), masked: 'XXXXXXXXXXXX1111' },
  { what: 'slashes', text: grouped('/'), masked: 'XXXXXXXXXXXX1111' },
  { what: 'spaced dashes', text: grouped(' - '), masked: 'XXXXXXXXXXXX1111' },
  { what: 'two spaces (a PDF or a bank page copied)', text: grouped('  '), masked: 'XXXXXXXXXXXX1111' },
  { what: 'tabs', text: grouped('\t'), masked: 'XXXXXXXXXXXX1111' },
  { what: 'line breaks', text: `my card:\r\n${grouped('\r\n')}\r\nthanks`, masked: 'my card:\r\nXXXXXXXXXXXX1111\r\nthanks' },
  { what: 'no-break spaces', text: grouped('\u00a0'), masked: 'XXXXXXXXXXXX1111' },
  { what: 'thin spaces', text: grouped('\u2009'), masked: 'XXXXXXXXXXXX1111' },
  { what: 'narrow no-break spaces', text: grouped('\u202f'), masked: 'XXXXXXXXXXXX1111' },
  { what: 'zero-width spaces', text: grouped('\u200b'), masked: 'XXXXXXXXXXXX1111' },
  { what: 'underscores', text: grouped('_'), masked: 'XXXXXXXXXXXX1111' },
  { what: 'commas', text: grouped(','), masked: 'XXXXXXXXXXXX1111' },
  { what: 'plus signs', text: grouped('+'), masked: 'XXXXXXXXXXXX1111' },
  { what: 'brackets', text: `[${grouped(' ')}]`, masked: '[XXXXXXXXXXXX1111]' },
  { what: 'the first group in brackets', text: `(4111) ${grouped(' ').slice(5)}`, masked: '(XXXXXXXXXXXX1111' },
  { what: 'en dashes', text: grouped('\u2013'), masked: 'XXXXXXXXXXXX1111' },
  { what: 'minus signs', text: grouped('\u2212'), masked: 'XXXXXXXXXXXX1111' },
  { what: 'full-width digits', text: full(grouped(' ')), masked: 'XXXXXXXXXXXX1111' },
  { what: 'full-width digits and ideographic spaces', text: full(grouped('\u3000')), masked: 'XXXXXXXXXXXX1111' },
  { what: 'full-width digits run together', text: `カード番号：${full(CARD)}`, masked: 'カード番号：XXXXXXXXXXXX1111' },
  { what: 'full-width dashes', text: full(grouped('\uff0d')), masked: 'XXXXXXXXXXXX1111' },
  { what: 'mixed marks', text: '4111 - 1111.1111/1111', masked: 'XXXXXXXXXXXX1111' },
  { what: 'with its expiry and code', text: `${grouped(' ')} 12/30 123`, masked: 'XXXXXXXXXXXX1111 12/30 123', cards: [CARD] },
  { what: 'two cards', text: `${grouped(' ')} ${grouped(' ', '5555555555554444')}`, masked: 'XXXXXXXXXXXX1111 XXXXXXXXXXXX4444', cards: [CARD, '5555555555554444'] },
  { what: 'American Express in its groups', text: '3782 822463 10005', masked: 'XXXXXXXXXXXX0005', phone: '3782 822463 10005' },
  { what: 'Mastercard of the 2-series', text: grouped(' ', withCheck('222100000000000')), masked: `XXXXXXXXXXXX${withCheck('222100000000000').slice(-4)}` },
  { what: 'Discover', text: '6011 1111 1111 1117', masked: 'XXXXXXXXXXXX1117' },
  { what: 'Diners Club', text: '3056 930902 5904', masked: 'XXXXXXXXXXXX5904', phone: '3056 930902 5904' },
  { what: 'JCB', text: '3530-1113-3330-0000', masked: 'XXXXXXXXXXXX0000' },
  { what: 'UnionPay of nineteen digits', text: grouped(' ', withCheck('620000000000000000')), masked: `XXXXXXXXXXXX${withCheck('620000000000000000').slice(-4)}` },
  { what: 'Maestro', text: grouped(' ', withCheck('675900000000000')), masked: `XXXXXXXXXXXX${withCheck('675900000000000').slice(-4)}` },
  { what: 'Mir', text: grouped(' ', withCheck('220000000000000')), masked: `XXXXXXXXXXXX${withCheck('220000000000000').slice(-4)}` },
];

// Texts that read as no card number anywhere, one of each way the rule
// keeps honest numbers whole; `phone` for a phone or fax field alone.
export const KEPT = [
  { what: 'a number led by "+"', text: `+${grouped(' ')}` },
  { what: 'a number led by "00"', text: '0041 1111 1111 1111 11' },
  { what: 'a mobile number with "+", in brackets', text: '(+49) 151 2345 6789' },
  { what: 'a card joined to a letter', text: `x${CARD}` },
  { what: 'a card ending in a letter', text: `${CARD}x` },
  { what: 'an IBAN', text: 'DE89 3704 0044 0532 0130 00' },
  { what: 'the inside of a longer number', text: `2024 ${grouped(' ')}` },
  { what: 'an IMEI', text: '35-209900-176148-1' },
  { what: 'a SIM number', text: withCheck('894410123456789012') },
  { what: 'an EAN-13 code', text: '4006381333931' },
  { what: 'thirteen digits of a Visa', text: '4222222222222' },
  { what: 'fifteen digits of American Express in a phone field', text: '378282246310005', phone: true },
  { what: 'a card number in a phone field, led by "+"', text: `+${CARD}`, phone: true },
  { what: 'digits that fail the card check', text: grouped(' ', '4111111111111112') },
  { what: 'no issuer\'s prefix', text: withCheck('999999999999999') },
];

// ---- the costliest posts ---------------------------------------------------

// The largest field each shop's scripts take: PHP's factory post_max_size,
// and the most process.asp reads.
export const LARGEST_POST = { PHP: 8 * 1024 * 1024, ASP: 2 * 1024 * 1024 };
// The texts made to cost the masking the most, each made to a post's size
// in bytes (text(size)), as the shops bound a post: digit groups as dense as they come, cards by the thousand
// (the same one, or each one other), numbers of issuers' prefixes that
// fail the check, long runs of separators, numbers led by "+". `name` says what the figures call it; `clear` finds a card
// number of the text left in clear (null: the numbers led by "+" are phone
// numbers, kept as they are).
const repeated = (unit, clear = IN_CLEAR) => ({ unit, name: JSON.stringify(unit), clear,
  text: (size) => unit.repeat(Math.floor(size / Buffer.byteLength(unit))) });
// Numbers each one other (make(random) gives one), parted by `between`,
// so no issuer or check is remembered from the number before.
const distinct = (name, make, between, clear) => ({ name, clear, text: (size) => {
  const random = seeded(85);
  const numbers = [];
  for (let length = 0; length <= size;) {
    const number = make(random);
    numbers.push(number);
    length += number.length + between.length;
  }
  numbers.pop();
  return numbers.join(between);
} });
// The first fifteen digits of a Visa or a Mastercard (of the 5- and the
// 2-series).
const fifteen = (random) => pick(random, [() => `4${digitsOf(random, 3)}`,
  () => `5${1 + Math.floor(random() * 5)}${digitsOf(random, 2)}`, () => String(2221 + Math.floor(random() * 500))])() + digitsOf(random, 11);
const passes = (digits) => withCheck(digits.slice(0, -1)) === digits;
// Digits from make() that fail the check at every length in `lengths`.
const failing = (make, lengths) => (random) => {
  for (;;) {
    const digits = make(random);
    if (!lengths.some((length) => passes(digits.slice(0, length)))) return digits;
  }
};
const cards = (between, make = (random) => withCheck(fifteen(random)), size = 16) => distinct(
  `distinct ${size}-digit cards parted by ${JSON.stringify(between)}`, make, between, new RegExp(`[0-9]{${size}}`));
// A card number of the repeated units in clear.
const IN_CLEAR = /4111(?:\D{0,3}1){12}|[\uff14](?:\D{0,3}[\uff11]){12}/;
export const COSTLY = [
  ...['4444 1 ', '4444 12 ', '4111111111111111 a ', '4111 1111 1111 1111 ', '1 ', '12345678901234 ', 'a1', '      ',
    '%41', `4111${' '.repeat(999)}`].map((unit) => repeated(unit)),
  repeated('+4111111111111111 ', null),
  ...['４１１１ １１１１ ', '4111\u00a01111\u2009', '4-1.1/1_1,1+1 ', 'Please ring twice, 2 floors up. ',
    'DE89 3704 0044 0532 0130 00 '].map((unit) => repeated(unit)),
  cards(' '), cards(' a '), repeated('6011111111111111 1 1 1 ', /6011(?:\D{0,3}1){12}/), cards('-'),
  cards(' ', (random) => withCheck(`62${digitsOf(random, 16)}`), 19), cards(' ', (random) => withCheck(`36${digitsOf(random, 11)}`), 14),
  distinct('distinct 16-digit cards in groups of four', (random) => groupsOf(withCheck(fifteen(random)), 4), ' ', /[0-9]{4} [0-9]{4} [0-9]{4} [0-9]{4}/),
  distinct('distinct 16 digits failing the check, each with " 1"', (random) => `${failing((r) => fifteen(r) + digitsOf(r, 1), [16])(random)} 1`, ' ', null),
  distinct('distinct 19 digits failing the check, each with " 1"', (random) => `${failing((r) => `62${digitsOf(r, 17)}`, [19])(random)} 1`, ' ', null),
  distinct('distinct Discover numbers failing at 16-19 digits', (random) => `${failing((r) => `6011${digitsOf(r, 12)}111`, [16, 17, 18, 19])(random).slice(0, 16)} 1 1 1`, ' ', null),
];

// ---- the honest numbers ----------------------------------------------------

// A generator of numbers in [0, 1), the same for one seed.
export function seeded(seed) {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}
const pick = (random, list) => list[Math.floor(random() * list.length)];
// Built by a loop: the texts of the costly table take these by the
// million, and an array a digit costs seconds of the run.
const digitsOf = (random, count) => {
  let digits = '';
  for (let at = 0; at < count; at++) digits += Math.floor(random() * 10);
  return digits;
};
const lettersOf = (random, count) => Array.from({ length: count }, () => String.fromCharCode(65 + Math.floor(random() * 26))).join('');
const groupsOf = (text, size, mark = ' ') => text.match(new RegExp(`.{1,${size}}`, 'g')).join(mark);

// An IBAN of the country's length with its check digits (ISO 13616: the
// remainder 98 less the account's, letters as 10 to 35).
function iban(country, account) {
  const numeric = `${account}${country}00`.replace(/[A-Z]/g, (letter) => String(letter.charCodeAt(0) - 55));
  let rest = 0;
  for (const digit of numeric) rest = (rest * 10 + Number(digit)) % 97;
  return `${country}${String(98 - rest).padStart(2, '0')}${account}`;
}
// The EAN-13 check digit (weights 1 and 3).
function ean(digits) {
  const sum = [...digits].reduce((total, digit, at) => total + Number(digit) * (at % 2 ? 3 : 1), 0);
  return digits + String((10 - (sum % 10)) % 10);
}

// Each kind of honest number: how to make one (from the random source),
// and whether the rule must never mask one (`never`: device, SIM and phone
// numbers) or may mask at most one in a hundred.
export const HONEST = [
  {
    kind: 'IMEI', never: true, make: (r) => {
      const number = withCheck(pick(r, ['35', '86', '01', '99', '44', '49', '30', '33', '45', '50', '51', '52', '53', '54', '91', '98', '10']) + digitsOf(r, 12));
      return pick(r, [number, `${number.slice(0, 2)}-${number.slice(2, 8)}-${number.slice(8, 14)}-${number.slice(14)}`,
        `IMEI: ${number.slice(0, 2)} ${number.slice(2, 8)} ${number.slice(8, 14)} ${number.slice(14)}`, `IMEI ${number} please`]);
    },
  },
  {
    kind: 'SIM number', never: true, make: (r) => {
      const number = withCheck(`89${pick(r, ['1', '44', '49', '33', '34', '39', '86', '91', '81', '61', '31', '41'])}${pick(r, ['01', '02', '03', '07', '10', '11', '22', '23', '26', '30'])}`
        + digitsOf(r, 12)).slice(0, 20);
      return pick(r, [number, groupsOf(number, 4), `SIM ${groupsOf(number, 4, '-')}`]);
    },
  },
  {
    kind: 'phone number with "+" or "00"', never: true, make: (r) => {
      const [code, shape] = pick(r, [['1', (d) => `(${d(3)}) ${d(3)}-${d(4)}`], ['44', (d) => `20 ${d(4)} ${d(4)}`],
        ['44', (d) => `7${d(3)} ${d(6)}`], ['49', (d) => `15${d(1)} ${d(8)}`], ['49', (d) => `30 ${d(8)}`],
        ['33', (d) => `6 ${d(2)} ${d(2)} ${d(2)} ${d(2)}`], ['39', (d) => `3${d(2)} ${d(3)} ${d(4)}`],
        ['34', (d) => `6${d(2)} ${d(2)} ${d(2)} ${d(2)}`], ['31', (d) => `6 ${d(8)}`], ['86', (d) => `1${d(2)} ${d(4)} ${d(4)}`],
        ['91', (d) => `9${d(4)} ${d(5)}`], ['81', (d) => `90-${d(4)}-${d(4)}`], ['55', (d) => `11 9${d(4)}-${d(4)}`],
        ['61', (d) => `4${d(2)} ${d(3)} ${d(3)}`]]);
      const national = shape((count) => digitsOf(r, count));
      return pick(r, [`+${code} ${national}`, `00${code} ${national}`, `(+${code}) ${national}`, `+${code}${national.replace(/\D/g, '')}`,
        `00${code}${national.replace(/\D/g, '')}`, `Tel. +${code} ${national}`]);
    },
  },
  {
    kind: 'IBAN', make: (r) => {
      const number = pick(r, [() => iban('DE', digitsOf(r, 18)), () => iban('GB', lettersOf(r, 4) + digitsOf(r, 14)),
        () => iban('FR', digitsOf(r, 23)), () => iban('ES', digitsOf(r, 20)), () => iban('IT', lettersOf(r, 1) + digitsOf(r, 22)),
        () => iban('NL', lettersOf(r, 4) + digitsOf(r, 10)), () => iban('BE', digitsOf(r, 12)), () => iban('PL', digitsOf(r, 24)),
        () => iban('CH', digitsOf(r, 17)), () => iban('AT', digitsOf(r, 16))])();
      return pick(r, [groupsOf(number, 4), number, `IBAN ${groupsOf(number, 4)}`]);
    },
  },
  {
    kind: 'parcel number', make: (r) => pick(r, [
      () => `1Z${digitsOf(r, 3)}${lettersOf(r, 2)}${digitsOf(r, 10)}`,
      () => `1Z ${digitsOf(r, 3)} ${lettersOf(r, 2)}${digitsOf(r, 1)} ${digitsOf(r, 2)} ${digitsOf(r, 4)} ${digitsOf(r, 4)}`,
      () => groupsOf(`9400${pick(r, ['1', '5'])}${digitsOf(r, 17)}`, 4),
      () => `94${digitsOf(r, 20)}`,
      () => digitsOf(r, 10),
      () => groupsOf(digitsOf(r, 12), 4),
      () => `${lettersOf(r, 2)}${digitsOf(r, 9)}${pick(r, ['GB', 'DE', 'US', 'CN'])}`,
      () => `${lettersOf(r, 2)} ${digitsOf(r, 3)} ${digitsOf(r, 3)} ${digitsOf(r, 3)} ${pick(r, ['GB', 'DE'])}`,
      () => groupsOf(`0${digitsOf(r, 13)}`, 4),
      () => `JJD${digitsOf(r, 18)}`,
    ])(),
  },
  {
    kind: 'EAN-13', make: (r) => {
      const number = ean(pick(r, ['400', '401', '409', '420', '440', '450', '490', '500', '501', '540', '570', '590', '690', '693',
        '760', '800', '840', '870', '900', '930', '300', '350', '000', '012']) + digitsOf(r, 9));
      return pick(r, [number, `${number[0]} ${number.slice(1, 7)} ${number.slice(7)}`, `EAN ${number}`]);
    },
  },
  {
    kind: 'ISBN-13', make: (r) => {
      const group = pick(r, ['0', '1', '2', '3', '4', '7', '84', '88', '90', '91', '951']);
      const publisher = digitsOf(r, 2 + Math.floor(r() * 4));
      const number = ean(`978${group}${publisher}${digitsOf(r, 9 - group.length - publisher.length)}`);
      return pick(r, [`${number.slice(0, 3)}-${group}-${publisher}-${number.slice(3 + group.length + publisher.length, 12)}-${number[12]}`,
        number, `ISBN ${number}`]);
    },
  },
  {
    kind: 'customer number', make: (r) => pick(r, [`KD-${digitsOf(r, 4)}-${digitsOf(r, 6)}`, `Kundennr. ${digitsOf(r, 8)}`,
      `C-${digitsOf(r, 9)}`, `customer ${digitsOf(r, 6 + Math.floor(r() * 5))}`, digitsOf(r, 10), `Mitglied ${groupsOf(digitsOf(r, 12), 4)}`]),
  },
  {
    kind: 'another shop\'s order number', make: (r) => pick(r, [
      `${pick(r, ['111', '112', '113', '114', '202', '203', '204', '205', '302', '303', '304', '305', '306', '403', '407', '503', '701', '702', '028'])}-${digitsOf(r, 7)}-${digitsOf(r, 7)}`,
      `${digitsOf(r, 2)}-${digitsOf(r, 5)}-${digitsOf(r, 5)}`, `#${digitsOf(r, 4)}`, `order ${digitsOf(r, 9)}`,
    ]),
  },
  {
    kind: 'dates and sizes run together', make: (r) => {
      const day = String(1 + Math.floor(r() * 28)).padStart(2, '0');
      const month = String(1 + Math.floor(r() * 12)).padStart(2, '0');
      const year = String(2020 + Math.floor(r() * 10));
      const sizes = Array.from({ length: 1 + Math.floor(r() * 4) }, () => String(pick(r, [34, 36, 38, 40, 42, 44, 46, 48, 50, 52, 8, 10, 12, 14, 16])));
      return pick(r, [`${day}.${month}.${year} ${sizes.join(' ')}`, `${year}-${month}-${day} ${sizes.join('/')}`,
        `${month}/${day}/${year} ${sizes.join(' ')}`, `sizes ${sizes.join(', ')} from ${day}/${month}/${year}`,
        `${day}${month}${year} ${sizes.join('')}`, `${sizes.join(' ')} ${year}${month}${day}`]);
    },
  },
];

// `count` honest numbers of each kind from the seed: [{ kind, never, text }].
export function honestNumbers(seed, count) {
  const random = seeded(seed);
  return HONEST.flatMap(({ kind, never = false, make }) => Array.from({ length: count }, () => ({ kind, never, text: make(random) })));
}

// What a table of honest values gave: the values of each kind of `cases`
// (each { kind }) that `masked` (kind to the texts masked) holds. No value
// of a kind that is never a card may be masked, and at most one in a
// hundred of the rest.
export function assertHonestFigures(t, cases, masked) {
  let rest = 0;
  let restMasked = 0;
  for (const { kind, never } of HONEST) {
    const count = cases.filter((value) => value.kind === kind).length;
    t.diagnostic(`${kind}: ${masked.get(kind).length} of ${count} masked ${JSON.stringify(masked.get(kind))}`);
    if (never) assert.deepEqual(masked.get(kind), [], kind);
    else {
      rest += count;
      restMasked += masked.get(kind).length;
    }
  }
  t.diagnostic(`the rest: ${restMasked} of ${rest} masked`);
  assert.ok(restMasked * 100 <= rest, `${restMasked} of ${rest}`);
}

// ---- the rule as each script holds it --------------------------------------

// posted-cards.php's masking as the published process.php holds it, run by
// PHP over a list of [text, phone] pairs: the texts it gives back.
export const phpMasking = (pairs) => phpMaskingCost(pairs).map(({ masked }) => masked);

// The same, with the processor time (user and system, in seconds) PHP
// took to mask each text.
export function phpMaskingCost(pairs) {
  const site = orderSite(PHP_EMAIL);
  try {
    const script = fs.readFileSync(path.join(site, 'cat0', 'process.php'), 'utf8');
    const start = script.indexOf('const POSTED_CARD_DIGIT');
    const end = script.indexOf("if (is_string($_POST['CCnumber']");
    if (start < 0 || end < start) throw new Error('process.php holds no card masking');
    const file = path.join(site, 'masking.php');
    fs.writeFileSync(file, `<?php\n${script.slice(start, end)}\n`
      // Each text as the one field of a post of its own.
      + 'foreach (json_decode(stream_get_contents(STDIN), true) as [$text, $phone]) {\n'
      + '  $posted_card_reads = 0;\n  $spent = getrusage();\n  $masked = posted_card_masked($text, $phone);\n  $now = getrusage();\n'
      + "  $seconds = fn ($use) => $use['ru_utime.tv_sec'] + $use['ru_stime.tv_sec'] + ($use['ru_utime.tv_usec'] + $use['ru_stime.tv_usec']) / 1e6;\n"
      + '  echo json_encode([$masked, $seconds($now) - $seconds($spent)]), "\\n";\n}\n');
    // What the masking logs for the merchant goes to a log of its own; any
    // complaint of PHP's fails the run.
    const run = spawnSync('php', ['-d', 'error_reporting=-1', '-d', 'display_errors=stderr', '-d', 'log_errors=0',
      '-d', `error_log=${path.join(site, 'masking.log')}`, file],
      { input: JSON.stringify(pairs), encoding: 'utf8', maxBuffer: 1 << 28 });
    if (run.status !== 0 || run.stderr) throw new Error(`the PHP masking failed (${run.status}): ${run.stderr}`);
    return run.stdout.trim().split('\n').map((line) => JSON.parse(line)).map(([masked, seconds]) => ({ masked, seconds }));
  } finally {
    removeFolder(site);
  }
}

// posted-cards.asp's functions as the published process.asp holds them.
export function aspMaskingCode() {
  const site = orderSite(ASP_EMAIL);
  try {
    const script = fs.readFileSync(path.join(site, 'cat0', 'process.asp'), 'utf8');
    const start = script.indexOf('Dim order_card_reads');
    const end = script.indexOf("' A posted field of the shopper's");
    if (start < 0 || end < start) throw new Error('process.asp holds no card masking');
    return script.slice(start, end);
  } finally {
    removeFolder(site);
  }
}

// The ASP masking run by the VBScript interpreter over [text, phone] pairs.
export const aspMasking = (pairs, code) => aspMaskingCost(pairs, code).map(({ masked }) => masked);

// The same, with the processor time (in seconds) the interpreter took to
// mask each text.
export function aspMaskingCost(pairs, code = aspMaskingCode()) {
  const host = new AspHost({ files: { read: () => null, exists: () => false }, scriptFolder: '/nowhere',
    application: new Map(), request: { form: [], variables: {} } });
  host.run(`Dim order_field, card_text, card_phone, card_masked\n${code}`);
  const reads = host.globals.get('order_card_reads');
  const checks = host.globals.get('order_card_checks');
  // Each text as the one field of a post of its own, with the script's
  // own memory of issuers and numbers new.
  return pairs.map(([text, phone]) => {
    host.globals.set('order_card_reads', reads);
    host.globals.set('order_card_checks', checks);
    host.run('ReDim order_card_known(9999)\norder_card_first_four = ""\norder_card_last_checked = ""\n');
    host.globals.set('card_text', text);
    host.globals.set('card_phone', phone);
    const spent = process.cpuUsage();
    host.run('card_masked = order_card_masked(card_text, card_phone)\n');
    const { user, system } = process.cpuUsage(spent);
    return { masked: host.globals.get('card_masked'), seconds: (user + system) / 1e6 };
  });
}

// The page scripts' test (card-number.js as the cart page holds it):
// whether a text reads as a card number.
export function pageTest() {
  const site = writeCartPages({ 'shoppingcart.CouponsEnabled': 'true' });
  try {
    const page = readPage(site, 'viewcart.html');
    const start = page.indexOf('var cardIssuers');
    const end = page.indexOf('var exfer = new Object();');
    if (start < 0 || end < start) throw new Error('the cart page holds no card test');
    const context = vm.createContext({});
    vm.runInContext(`${page.slice(start, end)}\nthis.cardNumberIn = cardNumberIn;`, context);
    return (text) => context.cardNumberIn(text);
  } finally {
    removeFolder(site);
  }
}
