// The coupon look-up script where it runs: php -l, and its answers under
// php -S for the codes a shopper may send.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { recordsFolder, removeFolder, servePhp, temporaryFolder } from '../lib/serve.mjs';
import { couponFiles, publishedShop, writeCouponList } from '../lib/shops.mjs';

const COMPLAINTS = /(Warning|Notice|Deprecated|Fatal error|Parse error)\b/;

function couponSite(args) {
  const site = temporaryFolder('coupon');
  const run = spawnSync(process.env.MERXLY_DRIVER, ['coupon-files', site, ...args],
    { encoding: 'utf8', env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' } });
  if (run.status !== 0) throw new Error(`merxly-driver coupon-files: ${run.stderr}`);
  return site;
}

async function withServer(args, body, env = {}) {
  const site = couponSite(args);
  let server;
  try {
    server = await servePhp(site, { ini: ['error_reporting=-1', 'display_errors=1'], env });
    await body(site, server);
  } finally {
    await server?.stop();
    removeFolder(site);
  }
}

async function ask(server, query) {
  const response = await fetch(`${server.url}/cat0/coupon.php${query}`);
  const text = await response.text();
  assert.equal(response.status, 200);
  assert.match(response.headers.get('content-type'), /^text\/plain/);
  assert.doesNotMatch(text, COMPLAINTS);
  assert.doesNotMatch(server.log(), COMPLAINTS);
  return text;
}

const COUPONS = ['--coupon', 'SAVE5|Amount Off|5|06/30/2031', '--coupon', 'TEN|Percent Off|10|12/31/2030',
  '--coupon', 'a b&c|Percent Off|15|1/1/2032', '--coupon', 'SAVE5|Percent Off|99|1/1/2040'];

test('the script lints clean, also with a hostile path', () => {
  for (const args of [[], ['--path', '/tmp/x\'; phpinfo(); $a=\'"$HOME\\']]) {
    const site = couponSite(args);
    try {
      const lint = spawnSync('php', ['-l', path.join(site, 'cat0/coupon.php')], { encoding: 'utf8' });
      assert.equal(lint.status, 0, lint.stdout + lint.stderr);
    } finally {
      removeFolder(site);
    }
  }
});

test('known codes get their line, everything else "invalid"', async () => {
  await withServer(COUPONS, async (_site, server) => {
    const cases = [
      ['?value=SAVE5', 'SAVE5,1,5,06/30/2031'],
      ['?value=TEN', 'TEN,2,10,12/31/2030'],
      [`?value=${encodeURIComponent('a b&c')}`, 'a b&c,2,15,1/1/2032'],
      ['?value=NOPE', 'invalid'],
      ['?value=', 'invalid'],
      ['', 'invalid'],
      ['?value[]=SAVE5', 'invalid'],
      [`?value=${encodeURIComponent('<script>alert(1)</script>')}`, 'invalid'],
    ];
    for (const [query, expected] of cases) assert.equal(await ask(server, query), expected, query);
  });
});

test('a missing or empty list answers "invalid"', async () => {
  await withServer([], async (site, server) => {
    assert.ok(!fs.existsSync(path.join(site, 'cat0', 'coupon.txt')));
    assert.equal(await ask(server, '?value=SAVE5'), 'invalid');
    fs.rmSync(path.join(site, 'coupon-list.php'));
    assert.equal(await ask(server, '?value=SAVE5'), 'invalid');
  });
});

test('the list the scripts read prints nothing when it is requested, whatever its codes hold', async () => {
  const hostile = ['--coupon', '<?php echo 1; ?>|Amount Off|5|1/1/2040', '--coupon', 'END_OF_COUPON_LIST|Percent Off|5|1/1/2040',
    '--coupon', "x';?>|Amount Off|1|1/1/2040", ...COUPONS];
  await withServer(hostile, async (site, server) => {
    const lint = spawnSync('php', ['-l', path.join(site, 'coupon-list.php')], { encoding: 'utf8' });
    assert.equal(lint.status, 0, lint.stdout + lint.stderr);
    const served = await fetch(`${server.url}/coupon-list.php`);
    assert.equal(await served.text(), '');
    for (const code of ['<?php echo 1; ?>', 'END_OF_COUPON_LIST', "x';?>", 'SAVE5']) {
      assert.notEqual(await ask(server, `?value=${encodeURIComponent(code)}`), 'invalid', code);
    }
  });
});

test('a list the merchant keeps outside the web folder is published with the site and read under open_basedir', async () => {
  const shop = publishedShop('order-flow.txt', {
    settings: '<CouponsEnabled>true</CouponsEnabled><couponsPath>/home/merchant/private/coupons.txt</couponsPath>',
    userFiles: couponFiles(['OUT|Amount Off|3|1/1/2035']) });
  let server;
  try {
    assert.ok(!fs.existsSync(path.join(shop.site, 'coupon.txt')));
    server = await servePhp(shop.site, { ini: ['error_reporting=-1', 'display_errors=1', `open_basedir=${shop.site}`] });
    assert.equal(await ask(server, '?value=OUT'), 'OUT,1,3,1/1/2035');
    assert.equal(await ask(server, '?value=IN'), 'invalid');
  } finally {
    await server?.stop();
    removeFolder(shop.site);
    removeFolder(shop.folder);
  }
});

test('codes compare as exact text', async () => {
  await withServer(['--coupon', '2024|Amount Off|5|1/1/2040'], async (_site, server) => {
    assert.equal(await ask(server, '?value=2024'), '2024,1,5,1/1/2040');
    for (const guess of ['2024.0', '2.024e3', '02024', ' 2024', '2024 ', '0x7E8']) {
      assert.equal(await ask(server, `?value=${encodeURIComponent(guess)}`), 'invalid', guess);
    }
  });
});

test('after ten unknown codes in an hour one visitor address is told to wait, a known code never called wrong', async () => {
  await withServer([...COUPONS, '--coupon', 'OLD|Amount Off|5|1/1/2020'], async (_site, server) => {
    for (let i = 0; i < 9; i++) assert.equal(await ask(server, `?value=GUESS${i}`), 'invalid');
    // Known codes do not count as guesses, expired ones neither (as in the
    // order scripts): the cart page tells the shopper the code expired.
    assert.equal(await ask(server, '?value=TEN'), 'TEN,2,10,12/31/2030');
    for (let i = 0; i < 3; i++) assert.equal(await ask(server, '?value=OLD'), 'OLD,1,5,1/1/2020');
    assert.equal(await ask(server, '?value=GUESS9'), 'invalid');
    assert.equal(await ask(server, '?value=TEN'), 'busy');
    assert.equal(await ask(server, '?value=SAVE5'), 'busy');
  });
});

// The cart page names its cart by its order key: guesses stop the cart that
// made them, and the address only when they come as a flood.
test('ten unknown codes from one cart stop that cart, another cart at the address keeps its coupon; a flood stops at the address\'s limit', async () => {
  await withServer(COUPONS, async (_site, server) => {
    const cart = (n) => `ca${n.toString(16).padStart(30, '0')}`;
    const asked = (value, key) => ask(server, `?value=${encodeURIComponent(value)}&cart=${key}`);
    for (let i = 0; i < 10; i++) assert.equal(await asked(`GUESS${i}`, cart(1)), 'invalid', `guess ${i}`);
    assert.equal(await asked('GUESS10', cart(1)), 'busy');
    assert.equal(await asked('TEN', cart(1)), 'busy', 'the guessing cart is stopped, its good code too');
    assert.equal(await asked('TEN', cart(2)), 'TEN,2,10,12/31/2030', 'another cart at the same address');
    assert.equal(await asked('GUESS0', cart(2)), 'invalid');
    // A cart key that is no key counts as the address's cart without one.
    assert.equal(await asked('TEN', 'not-a-key'), 'TEN,2,10,12/31/2030');
    // Each guess from a cart of its own: the address's 500 an hour (eleven
    // of them counted above) end every answer of the address.
    const flood = [];
    for (let i = 0; i < 490; i++) flood.push(await asked(`FLOOD${i}`, cart(100 + i)));
    assert.deepEqual([...new Set(flood.slice(0, 489))], ['invalid']);
    assert.equal(flood[489], 'busy');
    assert.equal(await asked('TEN', cart(3)), 'busy');
  });
});

test('a list saved elsewhere, with a byte-order mark or other line ends, answers each code alone', async () => {
  const LISTS = {
    'a byte-order mark': '\uFEFFFIRST,1,5,1/1/2040\r\nSECOND,2,10,1/1/2040\r\n',
    'LF line ends': 'FIRST,1,5,1/1/2040\nSECOND,2,10,1/1/2040\n',
    'CR line ends': 'FIRST,1,5,1/1/2040\rSECOND,2,10,1/1/2040\r',
    'a mark and mixed line ends': '\uFEFFFIRST,1,5,1/1/2040\nSECOND,2,10,1/1/2040\r\nTHIRD,1,1,1/1/2040',
  };
  await withServer([], async (site, server) => {
    for (const [what, list] of Object.entries(LISTS)) {
      writeCouponList(site, list);
      assert.equal(await ask(server, '?value=FIRST'), 'FIRST,1,5,1/1/2040', what);
      assert.equal(await ask(server, '?value=SECOND'), 'SECOND,2,10,1/1/2040', what);
      assert.equal(await ask(server, `?value=${encodeURIComponent('\uFEFFFIRST')}`), 'invalid', what);
    }
  });
});

test('a burst of guesses from many workers at once gets no more answers than the limit', async () => {
  await withServer(COUPONS, async (site, server) => {
    // A long list, as a shop that hands out a code per customer keeps: each
    // look-up takes its time, which a guess must not slip through.
    writeCouponList(site, `${Array.from({ length: 100000 }, (_, i) => `CODE${i},1,5,1/1/2040`).join('\r\n')}\r\nSAVE5,1,5,06/30/2031\r\n`);
    const guesses = Array.from({ length: 200 }, (_, i) => `BURST${i}`);
    const answers = [];
    const worker = async () => {
      for (let guess = guesses.pop(); guess !== undefined; guess = guesses.pop()) answers.push(await ask(server, `?value=${guess}`));
    };
    await Promise.all(Array.from({ length: 16 }, worker));
    assert.equal(answers.length, 200);
    assert.equal(answers.filter((answer) => answer === 'invalid').length, 10, answers.join(' '));
    assert.equal(answers.filter((answer) => answer === 'busy').length, 190);
    assert.equal(await ask(server, '?value=SAVE5'), 'busy');
  }, { PHP_CLI_SERVER_WORKERS: '16' });
});

test('where the records that count guesses cannot be kept, every guess is refused', async () => {
  await withServer(COUPONS, async (site, server) => {
    // A file where the records' folder should be: no record can be made.
    fs.mkdirSync(path.dirname(recordsFolder(site)), { recursive: true });
    fs.writeFileSync(recordsFolder(site), '');
    for (let i = 0; i < 30; i++) assert.equal(await ask(server, `?value=GUESS${i}`), 'busy');
    assert.equal(await ask(server, '?value=SAVE5'), 'busy');
    assert.match(server.log(), /order records: the folder .* cannot be made/);
  });
});
