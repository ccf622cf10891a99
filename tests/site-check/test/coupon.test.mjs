// The coupon look-up script where it runs: php -l, and its answers under
// php -S for the codes a shopper may send.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { removeFolder, servePhp, temporaryFolder } from '../lib/serve.mjs';

const COMPLAINTS = /(Warning|Notice|Deprecated|Fatal error|Parse error)\b/;

function couponSite(args) {
  const site = temporaryFolder('coupon');
  const run = spawnSync(process.env.MERXLY_DRIVER, ['coupon-files', site, ...args],
    { encoding: 'utf8', env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' } });
  if (run.status !== 0) throw new Error(`merxly-driver coupon-files: ${run.stderr}`);
  return site;
}

async function withServer(args, body) {
  const site = couponSite(args);
  let server;
  try {
    server = await servePhp(site, { ini: ['error_reporting=-1', 'display_errors=1'] });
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
    assert.equal(fs.statSync(path.join(site, 'coupon.txt')).size, 0);
    assert.equal(await ask(server, '?value=SAVE5'), 'invalid');
    fs.rmSync(path.join(site, 'coupon.txt'));
    assert.equal(await ask(server, '?value=SAVE5'), 'invalid');
  });
});

test('a typed path is read as typed, quotes and dollars included', async () => {
  const folder = temporaryFolder('coupon-list');
  const list = path.join(folder, 'it\'s $list "x".txt');
  fs.writeFileSync(list, 'OUT,1,3,1/1/2035\r\n');
  try {
    await withServer(['--path', list], async (_site, server) => {
      assert.equal(await ask(server, '?value=OUT'), 'OUT,1,3,1/1/2035');
    });
  } finally {
    removeFolder(folder);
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

test('a list saved elsewhere, with a byte-order mark or other line ends, answers each code alone', async () => {
  const LISTS = {
    'a byte-order mark': '\uFEFFFIRST,1,5,1/1/2040\r\nSECOND,2,10,1/1/2040\r\n',
    'LF line ends': 'FIRST,1,5,1/1/2040\nSECOND,2,10,1/1/2040\n',
    'CR line ends': 'FIRST,1,5,1/1/2040\rSECOND,2,10,1/1/2040\r',
    'a mark and mixed line ends': '\uFEFFFIRST,1,5,1/1/2040\nSECOND,2,10,1/1/2040\r\nTHIRD,1,1,1/1/2040',
  };
  await withServer([], async (site, server) => {
    for (const [what, list] of Object.entries(LISTS)) {
      fs.writeFileSync(path.join(site, 'coupon.txt'), list);
      assert.equal(await ask(server, '?value=FIRST'), 'FIRST,1,5,1/1/2040', what);
      assert.equal(await ask(server, '?value=SECOND'), 'SECOND,2,10,1/1/2040', what);
      assert.equal(await ask(server, `?value=${encodeURIComponent('\uFEFFFIRST')}`), 'invalid', what);
    }
  });
});
