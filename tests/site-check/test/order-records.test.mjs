// The records the order scripts keep (order keys, visitor limits, the
// clock's last number), tried under php -S as an attacker and as a merchant
// on ordinary hosting would: bytes that are not UTF-8, a record cut short
// or put there by someone else, a host that confines PHP to the site, a
// post whose script is still running, the thank-you page of another cart,
// and a month of old orders.
import assert from 'node:assert/strict';
import crypto from 'node:crypto';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { describe, test } from 'node:test';
import { recordsFolder, removeFolder, servePhp, temporaryFolder } from '../lib/serve.mjs';
import { serverClock } from '../lib/server-clock.mjs';
import { counterNumbers, couponFiles, writeCouponList } from '../lib/shops.mjs';
import { until } from './charge-harness.mjs';
import { PHP_COMPLAINTS, PHP_EMAIL, cartKeyCookie, orderForm, orderSite } from './orders-harness.mjs';

const STRICT = ['error_reporting=-1', 'display_errors=1'];
const SHOP = {
  ...PHP_EMAIL, 'shoppingcart.ordernum': 'true', 'prefs.ClientEmail': 'false',
  'prefs.phpto': 'merchant@example.com', 'prefs.phpfrom': 'shop@example.com',
};

// `ini` may name settings for the site's folder: a function of it.
async function withShop(body, { ini = [], env = {}, settings = {}, wrap = [] } = {}) {
  const site = orderSite({ ...SHOP, ...settings });
  let server;
  try {
    server = await servePhp(site, { env, wrap, ini: [...STRICT, ...(typeof ini === 'function' ? ini(site) : ini)] });
    await body(site, server);
  } finally {
    await server?.stop();
    removeFolder(site);
  }
}

const keyOf = (form) => new URLSearchParams(form).get('order_key');
const recordFile = (site, key) => path.join(recordsFolder(site), 'orders', key.slice(0, 2), `${key}.php`);
const HEAD = '<?php exit; ?>\n';
const recordOf = (site, key) => {
  const text = fs.readFileSync(recordFile(site, key), 'utf8');
  assert.ok(text.startsWith(HEAD), text);
  return JSON.parse(text.slice(HEAD.length));
};

// A post of the order form (a body already encoded is sent as it is), not
// following the answer.
async function post(server, form) {
  const body = typeof form === 'string' ? form : new URLSearchParams(form).toString();
  const key = typeof form === 'string' ? new URLSearchParams(form).get('order_key') : keyOf(form);
  const response = await fetch(`${server.url}/cat0/process.php`, { method: 'POST', body, redirect: 'manual',
    headers: { 'Content-Type': 'application/x-www-form-urlencoded', Cookie: `NewMxc2Key=${key}` } });
  return { status: response.status, location: response.headers.get('location') ?? '', text: await response.text() };
}

async function get(server, address, cookie = '') {
  const response = await fetch(`${server.url}/cat0/${address}`, { redirect: 'manual', headers: cookie ? { Cookie: cookie } : {} });
  return { status: response.status, text: await response.text(), cookies: response.headers.getSetCookie(),
    refresh: response.headers.get('refresh') };
}

const placedAt = (key, again = false) => `thanks.php?order=${key}${again ? '&again=1' : ''}`;

describe('what a visitor posts cannot undo an order placed once', () => {
  test('text that is not UTF-8 in every posted text field is kept with the bytes replaced, and earlier orders stay placed', async () => {
    await withShop(async (site, server) => {
      const earlier = orderForm();
      assert.equal((await post(server, earlier)).location, placedAt(keyOf(earlier)));
      const before = fs.readFileSync(recordFile(site, keyOf(earlier)));

      const odd = orderForm();
      const numbers = /^([ncq]\[\d+\]|orderedtotal|ship_type_name|shiptotal|saletotal|pftotal|total|order_key|SameAsBill|Bill_Type|CCnumber|CCdate|CCpass)$/;
      const body = [...odd].map(([name, value]) => `${encodeURIComponent(name)}=${encodeURIComponent(value)}${numbers.test(name) ? '' : '%FF'}`)
        .join('&');
      assert.match(body, /f%5B0%5D=gift%20wrap%FF/);
      const placed = await post(server, body);
      assert.equal(placed.location, placedAt(keyOf(odd)), placed.text);
      // The line's comment is kept as posted; the rest the shop prices
      // itself.
      assert.equal(recordOf(site, keyOf(odd)).shown.f[0], 'gift wrap\uFFFD');
      const page = await get(server, placedAt(keyOf(odd)));
      assert.equal(page.status, 200);
      assert.match(page.text, /Blue mug/);

      // The earlier order, replayed: still placed, its record untouched.
      const again = await post(server, earlier);
      assert.equal(again.location, placedAt(keyOf(earlier), true));
      assert.deepEqual(fs.readFileSync(recordFile(site, keyOf(earlier))), before);
      assert.equal(server.mails().length, 2);
      assert.doesNotMatch(server.log(), PHP_COMPLAINTS);
    });
  });

  const BROKEN = [
    { what: 'a record cut short', placeFirst: true, page: 503,
      breakIt: (site, key) => {
        const file = recordFile(site, key);
        fs.writeFileSync(file, fs.readFileSync(file).subarray(0, 40));
        return file;
      } },
    { what: 'a file put in the record\'s place by someone else', placeFirst: false, page: 503,
      breakIt: (site, key) => {
        const file = recordFile(site, key);
        fs.mkdirSync(path.dirname(file), { recursive: true });
        fs.writeFileSync(file, '{"state":"placed"}');
        return file;
      } },
    { what: 'a file where the folder of records belongs', placeFirst: false, page: 503,
      breakIt: (site) => {
        const file = recordsFolder(site);
        fs.mkdirSync(path.dirname(file), { recursive: true });
        fs.writeFileSync(file, 'not a folder');
        return file;
      } },
  ];
  for (const broken of BROKEN) {
    test(`${broken.what} refuses the order with 503, says why in the log and is left as it was`, async () => {
      await withShop(async (site, server) => {
        const form = orderForm();
        if (broken.placeFirst) assert.equal((await post(server, form)).status, 303);
        const mails = server.mails().length;
        const file = broken.breakIt(site, keyOf(form));
        const kept = fs.readFileSync(file);
        const refused = await post(server, form);
        assert.equal(refused.status, 503, refused.text);
        assert.match(refused.text, /this server cannot keep track of its orders just now/);
        assert.match(server.log(), /order records: /);
        assert.deepEqual(fs.readFileSync(file), kept);
        assert.equal(server.mails().length, mails);
        assert.equal((await get(server, placedAt(keyOf(form)))).status, broken.page);
        assert.deepEqual(fs.readFileSync(file), kept);
        assert.doesNotMatch(server.log(), PHP_COMPLAINTS);
      });
    });
  }
});

test('a coupon check whose records cannot be kept answers "busy" and says why in the log', async () => {
  const files = couponFiles(['SAVE5|Amount Off|5|12/31/2099']);
  await withShop(async (site, server) => {
    fs.writeFileSync(path.join(site, 'cat0', 'coupon.php'), files['coupon.php']);
    writeCouponList(site, files['coupon.txt']);
    const check = async (code) => (await fetch(`${server.url}/cat0/coupon.php?value=${code}`)).text();
    assert.match(await check('SAVE5'), /^SAVE5,1,5,/);
    assert.equal(await check('GUESS'), 'invalid');
    const records = recordsFolder(site);
    fs.rmSync(records, { recursive: true });
    fs.writeFileSync(records, 'not a folder');
    assert.doesNotMatch(server.log(), /order records: /);
    for (const code of ['SAVE5', 'GUESS']) assert.equal(await check(code), 'busy', code);
    assert.match(server.log(), /order records: /);
    assert.doesNotMatch(server.log(), PHP_COMPLAINTS);
  });
});

test('a host that confines PHP to the site takes orders and checks coupons, and keeps its records owner-only inside it', async () => {
  const files = couponFiles(['SAVE5|Amount Off|5|12/31/2099']);
  await withShop(async (site, server) => {
    fs.writeFileSync(path.join(site, 'cat0', 'coupon.php'), files['coupon.php']);
    writeCouponList(site, files['coupon.txt']);
    const check = async (code) => (await fetch(`${server.url}/cat0/coupon.php?value=${code}`)).text();
    assert.match(await check('SAVE5'), /^SAVE5,1,5,/);
    assert.equal(await check('GUESS'), 'invalid');
    const limits = fs.readdirSync(path.join(site, 'order-records', 'limits')).filter((name) => name.endsWith('.php'));
    // Counted for the address's cart without a key and for its address's
    // flood, each in the record its bucket names.
    const buckets = new Set(['coupon 127.0.0.1', 'coupon-flood 127.0.0.1']
      .map((who) => `${crypto.createHash('md5').update(who).digest('hex').slice(0, 2)}.php`));
    assert.deepEqual(limits.sort(), [...buckets].sort(), 'the unknown code is counted inside the site');
    assert.equal(fs.statSync(path.join(site, 'order-records', 'limits', limits[0])).mode & 0o777, 0o600);
    const form = orderForm();
    const placed = await post(server, form);
    assert.equal(placed.location, placedAt(keyOf(form)), placed.text);
    assert.equal((await get(server, placedAt(keyOf(form)))).status, 200);
    assert.equal((await post(server, form)).location, placedAt(keyOf(form), true));
    assert.equal(server.mails().length, 1);
    for (const folder of ['', 'limits', 'orders', `orders/${keyOf(form).slice(0, 2)}`]) {
      assert.equal(fs.statSync(path.join(site, 'order-records', folder)).mode & 0o777, 0o700, folder);
    }
    assert.equal(fs.readFileSync(path.join(site, 'order-records', '.htaccess'), 'utf8'), 'Require all denied\n');
    assert.equal(fs.statSync(recordFile(site, keyOf(form))).mode & 0o777, 0o600);
    assert.doesNotMatch(server.log(), PHP_COMPLAINTS);
    assert.doesNotMatch(server.log(), /order records: /);
  }, { ini: (site) => [`open_basedir=${fs.realpathSync(site)}`] });
});

// A mirroring upload deletes what the site holds that the merchant's
// folder does not: where PHP may write beside the site, the records live
// there, and records an older release kept in the site are moved there
// whole by the first request.
test('records kept in the site by an older release move beside it whole: no key is forgotten, no number repeats', async () => {
  const site = orderSite(SHOP);
  let server;
  try {
    server = await servePhp(site, { ini: [...STRICT, `open_basedir=${fs.realpathSync(site)}`] });
    const earlier = orderForm();
    assert.equal((await post(server, earlier)).location, placedAt(keyOf(earlier)));
    await server.stop();
    const inside = path.join(site, 'order-records');
    assert.ok(fs.existsSync(path.join(inside, 'counters.php')), 'kept inside the site while PHP was kept to it');
    const [transaction, number] = counterNumbers(site).map(Number);

    server = await servePhp(site, { ini: STRICT });
    assert.equal((await post(server, earlier)).location, placedAt(keyOf(earlier), true));
    assert.equal(fs.existsSync(inside), false, 'nothing left in the site');
    const beside = path.join(`${site}-shop-records`, 'shop');
    assert.ok(fs.existsSync(path.join(beside, 'counters.php')));
    assert.equal(fs.statSync(`${site}-shop-records`).mode & 0o777, 0o700);
    // Refused as well where the folder beside lies in another site's web folder.
    assert.equal(fs.readFileSync(path.join(`${site}-shop-records`, '.htaccess'), 'utf8'), 'Require all denied\n');
    assert.deepEqual(counterNumbers(site), [String(transaction), String(number)]);
    assert.equal((await post(server, orderForm())).status, 303);
    assert.deepEqual(counterNumbers(site), [String(transaction + 1), String(number + 1)]);
    assert.match(server.log(), /order records: the records kept in .*order-records are now kept in .*-shop-records\/shop/);
    assert.equal(server.mails().length, 1, 'the replay mailed nothing');
    assert.doesNotMatch(server.log(), PHP_COMPLAINTS);
  } finally {
    await server?.stop();
    removeFolder(site);
  }
});

// Where PHP is kept to the site, its records stay in it, and an upload
// that mirrors the merchant's folder deletes them. A key those records do
// not know, made before they began, may be an order placed before they
// went: it is asked, not charged, and placed only on the shopper's word.
describe('a post the records cannot account for', () => {
  const confined = (site) => [`open_basedir=${fs.realpathSync(site)}`];
  const made = (secondsAgo) => Math.floor(Date.now() / 1000 - secondsAgo).toString(36);
  const asked = /the shop cannot tell whether this order was already placed/;
  const entities = { amp: '&', quot: '"', lt: '<', gt: '>', '#039': "'" };
  const unescaped = (text) => text.replace(/&(amp|quot|lt|gt|#039);/g, (all, name) => entities[name]);
  // The fields the page that asks posts again, as the browser sends them.
  const askedForm = (page) => new URLSearchParams([...page.matchAll(/<input type="hidden" name="([^"]*)" value="([^"]*)">/g)]
    .map(([, name, value]) => [unescaped(name), unescaped(value)]));
  const placedMails = (server) => server.mails().filter((mail) => !/^Subject: Order placed that may repeat/m.test(mail));
  const notices = (server) => server.mails().filter((mail) => /^Subject: Order placed that may repeat an earlier one/m.test(mail));

  // Each: how the cart's key was made, and whether the post is asked,
  // after the records were taken away and began again with another order.
  const CASES = [
    { what: 'a key made an hour before the records began is asked, not charged', made: made(3600), asked: true },
    { what: 'a form of an older page, which posts no making time, is judged as made now', made: undefined, asked: false },
    { what: 'a making time that is no time is judged as now', made: 'x-1', asked: false },
    { what: 'a key made after the records began is placed', made: made(-60), asked: false },
    { what: 'where the records live beside the web folder, no upload reaches them and nothing is asked', made: made(3600),
      asked: false, beside: true },
    { what: 'records kept before they knew when they began account for every key', made: made(3600), asked: false,
      unstamped: true },
  ];
  for (const { what, made: madeAt, asked: isAsked, beside, unstamped } of CASES) {
    test(what, async () => {
      await withShop(async (site, server) => {
        const earlier = orderForm({ order_key_made: made(7200) });
        assert.equal((await post(server, earlier)).location, placedAt(keyOf(earlier)));
        // As a mirroring upload leaves the site: its records gone.
        removeFolder(recordsFolder(site));
        // The first post that finds no records begins them: a new shop's
        // first order is placed, whenever its cart was made.
        const first = orderForm({ order_key_made: made(7200) });
        assert.equal((await post(server, first)).location, placedAt(keyOf(first)));
        if (unstamped) fs.rmSync(path.join(recordsFolder(site), 'began.php'));
        const [transaction, number] = counterNumbers(site);
        const form = orderForm({ order_key_made: madeAt });
        const answer = await post(server, form);
        if (!isAsked) {
          assert.equal(answer.location, placedAt(keyOf(form)), answer.text);
          assert.equal(placedMails(server).length, 3);
          assert.deepEqual(notices(server), []);
          assert.doesNotMatch(server.log(), PHP_COMPLAINTS);
          return;
        }
        assert.equal(answer.status, 200);
        assert.match(answer.text, asked);
        assert.equal(fs.existsSync(recordFile(site, keyOf(form))), false, 'nothing kept of the post');
        assert.deepEqual(counterNumbers(site), [transaction, number], 'nothing counted');
        assert.equal(server.mails().length, 2, 'nothing mailed');
        // The shopper's word places it, once, and the merchant is told once.
        const again = askedForm(answer.text);
        assert.equal(again.get('order_unaccounted'), keyOf(form));
        const sorted = (fields) => [...fields].map((field) => field.join('=')).sort();
        const card = ([name]) => name.startsWith('CC');
        assert.deepEqual(sorted([...again].filter(([name]) => name !== 'order_unaccounted')), sorted([...form].filter((field) => !card(field))));
        // The card's details are typed again, never written into the page.
        assert.deepEqual([...answer.text.matchAll(/<input type="text" name="(CC[a-z]+)" autocomplete="off">/g)].map(([, name]) => name),
          ['CCnumber', 'CCdate', 'CCpass']);
        assert.doesNotMatch(answer.text, /4111|12\/2030|value="123"/);
        for (const field of [...form].filter(card)) again.append(...field);
        assert.equal((await post(server, again)).location, placedAt(keyOf(form)));
        assert.equal((await post(server, again)).location, placedAt(keyOf(form), true));
        assert.equal((await post(server, form)).location, placedAt(keyOf(form), true));
        assert.equal(placedMails(server).length, 3);
        await until(() => notices(server).length === 1, 'the merchant told');
        assert.match(notices(server)[0], new RegExp(`Order key= ${keyOf(form)}`));
        assert.match(server.log(), /was made before the records began, so the shop cannot tell whether it was placed before; the shopper chose to place it/);
        assert.equal(notices(server).length, 1);
        assert.doesNotMatch(server.log(), PHP_COMPLAINTS);
      }, { ini: beside ? [] : confined });
    });
  }
});

// What an older publish left on the server that a server without the
// site's rules hands out: its plain coupon list and its counter files.
describe('the private files an older publish left on the server', () => {
  const coupons = couponFiles(['SAVE5|Amount Off|5|12/31/2099']);
  const LISTS = [
    { what: 'a plain list whose codes the list that prints nothing holds is removed by the first check, and logged',
      plain: coupons['coupon.txt'], removed: true, logged: /coupon list: .*coupon\.txt, the plain list an older publish left on the server, was removed/ },
    { what: 'a plain list holding a code the list that prints nothing lacks is left, and logged',
      plain: `${coupons['coupon.txt']}\nOTHER,1,5,12/31/2099\n`, removed: false,
      logged: /coupon list: .*coupon\.txt, a plain list an older publish left on the server, holds codes coupon-list\.php does not/ },
  ];
  for (const { what, plain, removed, logged } of LISTS) {
    test(what, async () => {
      await withShop(async (site, server) => {
        fs.writeFileSync(path.join(site, 'cat0', 'coupon.php'), coupons['coupon.php']);
        writeCouponList(site, coupons['coupon.txt']);
        fs.writeFileSync(path.join(site, 'coupon.txt'), plain);
        assert.match(await (await fetch(`${server.url}/cat0/coupon.php?value=SAVE5`)).text(), /^SAVE5,1,5,/);
        assert.equal(fs.existsSync(path.join(site, 'coupon.txt')), !removed);
        assert.match(server.log(), logged);
        assert.doesNotMatch(server.log(), PHP_COMPLAINTS);
      });
    });
  }

  test('the counter files are taken as start numbers once and removed, and logged', async () => {
    await withShop(async (site, server) => {
      fs.writeFileSync(path.join(site, 'transaction.dat'), '500');
      fs.writeFileSync(path.join(site, 'ordernum.dat'), '70\n');
      assert.equal((await post(server, orderForm())).status, 303);
      assert.deepEqual(counterNumbers(site), ['501', '71']);
      for (const name of ['transaction.dat', 'ordernum.dat']) {
        assert.equal(fs.existsSync(path.join(site, name)), false, name);
        assert.match(server.log(), new RegExp(`order counters: .*${name.replace('.', '\\.')}, the counter an older publish left on the server, was taken as a start and removed`));
      }
      assert.equal((await post(server, orderForm())).status, 303);
      assert.deepEqual(counterNumbers(site), ['502', '72']);
      assert.doesNotMatch(server.log(), PHP_COMPLAINTS);
    });
  });
});

// Every file and folder under the records, with what shows that it was
// written (its bytes, its inode, its times).
function records(site) {
  const top = recordsFolder(site);
  const found = new Map();
  const walk = (folder) => {
    for (const entry of fs.readdirSync(folder, { withFileTypes: true })) {
      const file = path.join(folder, entry.name);
      const { ino, mtimeMs, ctimeMs } = fs.statSync(file);
      const name = path.relative(top, file);
      if (entry.isDirectory()) {
        found.set(`${name}/`, `${ino} ${mtimeMs} ${ctimeMs}`);
        walk(file);
      } else {
        found.set(name, `${ino} ${mtimeMs} ${ctimeMs} ${fs.readFileSync(file).toString('base64')}`);
      }
    }
  };
  if (fs.existsSync(top)) walk(top);
  return found;
}

// The files added, changed and removed between two looks at the records.
function changes(before, after) {
  const files = (map) => [...map.keys()].filter((name) => !name.endsWith('/'));
  return {
    added: files(after).filter((name) => !before.has(name)).sort(),
    changed: files(after).filter((name) => before.has(name) && before.get(name) !== after.get(name)),
    removed: files(before).filter((name) => !after.has(name)),
  };
}

describe('what each request writes', () => {
  const coupons = couponFiles(['SAVE5|Amount Off|5|12/31/2099']);
  const withCoupons = (body, options) => withShop(async (site, server) => {
    fs.writeFileSync(path.join(site, 'cat0', 'coupon.php'), coupons['coupon.php']);
    writeCouponList(site, coupons['coupon.txt']);
    await body(site, server);
  }, options);
  const check = async (server, code) => (await fetch(`${server.url}/cat0/coupon.php?value=${code}`)).text();

  test('looking an order or a visitor up writes nothing, on a site that keeps none yet as well', async () => {
    await withCoupons(async (site, server) => {
      const unknown = 'ab'.repeat(16);
      const FRESH = [
        ['the thank-you page of an unknown key', () => get(server, placedAt(unknown), cartKeyCookie({ order_key: unknown }))],
        ['a good coupon code', async () => assert.match(await check(server, 'SAVE5'), /^SAVE5,/)],
      ];
      for (const [what, look] of FRESH) {
        await look();
        assert.equal(fs.existsSync(path.join(site, 'order-records')), false, what);
        assert.equal(fs.existsSync(`${site}-shop-records`), false, what);
      }

      const form = orderForm();
      const key = keyOf(form);
      assert.equal((await post(server, form)).status, 303);
      assert.equal(await check(server, 'GUESS'), 'invalid');
      const LOOKS = [
        ['the thank-you page of the order, with its cart', async () => {
          const page = await get(server, placedAt(key), cartKeyCookie(form));
          assert.equal(page.status, 200);
          assert.notDeepEqual(page.cookies, []);
        }],
        ['the same page as a repeat', async () => assert.match((await get(server, placedAt(key, true))).text, /OrderPlacedAgain/)],
        ['the order posted again', async () => assert.equal((await post(server, form)).location, placedAt(key, true))],
        ['an unknown key in the same folder', async () => assert.equal((await get(server, placedAt(key.slice(0, 2) + '0'.repeat(30)))).status, 404)],
        ['a key that is no key', async () => assert.equal((await get(server, 'thanks.php?order=../../coupon')).status, 404)],
        ['a good coupon code', async () => assert.match(await check(server, 'SAVE5'), /^SAVE5,/)],
      ];
      for (const [what, look] of LOOKS) {
        const before = records(site);
        await look();
        assert.deepEqual(records(site), before, what);
      }
      assert.doesNotMatch(server.log(), PHP_COMPLAINTS);
    });
  });

  test('placing an order writes its own key\'s record and listing only; a refused one leaves nothing', async () => {
    await withShop(async (site, server) => {
      for (let n = 0; n < 3; n++) assert.equal((await post(server, orderForm())).status, 303);
      const day = new Date().toISOString().slice(0, 10).replaceAll('-', '');
      const newFolders = (added) => added.filter((name) => path.basename(name) === 'index.html');

      const form = orderForm();
      const key = keyOf(form);
      let before = records(site);
      assert.equal((await post(server, form)).status, 303);
      let seen = changes(before, records(site));
      // Besides its own, only the counters' record, which gave its numbers.
      assert.deepEqual(seen.changed, ['counters.php']);
      assert.deepEqual(seen.removed, []);
      const own = [path.join('orders', key.slice(0, 2), `${key}.php`), path.join('placed', day, `${key}.php`)];
      assert.deepEqual(seen.added.filter((name) => !newFolders(seen.added).includes(name)), own.sort());

      // The shop's figures no longer agree with the post: nothing is placed,
      // and the claim leaves no record behind.
      before = records(site);
      const changed = await post(server, orderForm({ total: '1.00' }));
      assert.match(changed.text, /Your cart changed/);
      seen = changes(before, records(site));
      assert.deepEqual([seen.changed, seen.removed], [[], []]);
      assert.deepEqual(seen.added, newFolders(seen.added));
      assert.doesNotMatch(server.log(), PHP_COMPLAINTS);
    });
  });

  // Records kept in the site's own folder: a host that keeps PHP to it.
  test('a record asked for by a server that reads no .htaccess prints nothing', async () => {
    await withCoupons(async (site, server) => {
      const form = orderForm();
      assert.equal((await post(server, form)).status, 303);
      assert.equal(await check(server, 'GUESS'), 'invalid');
      // With a counters' record that cannot be read, the order takes its
      // number from the clock's record.
      fs.writeFileSync(path.join(site, 'order-records', 'counters.php'), '<?php exit; ?>\nnot a record\n');
      assert.equal((await post(server, orderForm())).status, 303);
      const kept = [...records(site).keys()].filter((name) => name.endsWith('.php'));
      for (const folder of ['orders', 'placed', 'limits']) {
        assert.ok(kept.some((name) => name.startsWith(`${folder}/`)), folder);
      }
      assert.ok(kept.includes('clock.php'), kept.join(' '));
      for (const name of [...kept, '', 'orders/', 'limits/']) {
        const response = await fetch(`${server.url}/order-records/${name}`);
        assert.equal(await response.text(), '', name);
      }
      assert.doesNotMatch(server.log(), PHP_COMPLAINTS);
    }, { ini: (site) => [`open_basedir=${fs.realpathSync(site)}`] });
  });
});

test('a post whose script still runs holds its key, eleven minutes on as well; a script that died leaves its order to be checked', async () => {
  const work = temporaryFolder('held');
  const clock = serverClock(Date.now());
  const site = orderSite(SHOP);
  // The order's mail waits until the test lets it go: the script placing
  // the order is still running meanwhile.
  const release = path.join(work, 'release');
  const sendmail = path.join(work, 'sendmail.sh');
  fs.writeFileSync(sendmail, `#!/bin/sh\nwhile [ ! -e "${release}" ]; do sleep 0.05; done\ncat > /dev/null\n`, { mode: 0o755 });
  let server;
  try {
    server = await servePhp(site, { ini: [...STRICT, `sendmail_path=${sendmail}`],
      env: { ...clock.env, PHP_CLI_SERVER_WORKERS: '4' } });
    const form = orderForm();
    const first = post(server, form).catch((error) => error);
    let waiting = await get(server, placedAt(keyOf(form)));
    while (!/being placed/.test(waiting.text)) {
      await new Promise((resolve) => setTimeout(resolve, 50));
      waiting = await get(server, placedAt(keyOf(form)));
    }
    assert.equal(waiting.refresh, '2');
    assert.deepEqual(waiting.cookies, [], 'the cart stays until the order is placed');
    const sendAgain = async () => {
      const again = await post(server, form);
      assert.equal(again.location, placedAt(keyOf(form), true));
      assert.match((await get(server, again.location, cartKeyCookie(form))).text, /Your order is being placed/);
    };
    await sendAgain();
    clock.set(Date.now() + 11 * 60000);
    await sendAgain();
    // The server goes down with the order half-way, its mail going: the
    // order may have reached the merchant, so the same form sent to the
    // server started again places nothing, and the merchant is told once
    // to confirm it.
    await server.stop();
    assert.ok(await first instanceof Error);
    fs.writeFileSync(release, '');
    server = await servePhp(site, { ini: STRICT, env: clock.env });
    for (let attempt = 0; attempt < 2; attempt += 1) {
      const again = await post(server, form);
      assert.equal(again.location, placedAt(keyOf(form), true), again.text);
      assert.match((await get(server, again.location)).text, /Your payment is being checked; the shop will confirm your order\./);
    }
    assert.equal(server.mails().length, 1);
    assert.match(server.mails()[0], /Order to confirm/);
    assert.doesNotMatch(server.log(), PHP_COMPLAINTS);
  } finally {
    await server?.stop();
    clock.remove();
    removeFolder(site);
    removeFolder(work);
  }
});

// Orders listed as being charged whose scripts died an hour ago, behind
// records the server cannot open or read: the bad ones never take the
// places of the dead ones, whatever order the folder lists them in.
test('records that cannot be opened or read ahead of dead orders: every dead order told once, each bad record logged once', async () => {
  const hourAgo = new Date(Date.now() - 3600000);
  const randomKey = () => Array.from({ length: 32 }, () => '0123456789abcdef'[Math.floor(Math.random() * 16)]).join('');
  const BAD = [
    // The mode binds root only in a user namespace of its own.
    { what: 'a record nobody may open', text: (key) => `${HEAD}${JSON.stringify({ state: 'charging', key, since: 1 })}\n`, mode: 0o000 },
    { what: 'a record cut short', text: () => `${HEAD}{"state":"char`, mode: 0o600 },
    { what: 'a record written by someone else', text: () => '{"state":"charging"}', mode: 0o600 },
  ];
  const write = (site, key, text, mode) => {
    const file = recordFile(site, key);
    fs.mkdirSync(path.dirname(file), { recursive: true });
    fs.writeFileSync(file, text);
    fs.chmodSync(file, mode);
    const listed = path.join(recordsFolder(site), 'charging', `${key}.php`);
    fs.mkdirSync(path.dirname(listed), { recursive: true });
    fs.writeFileSync(listed, '');
    fs.utimesSync(listed, hourAgo, hourAgo);
  };
  await withShop(async (site, server) => {
    const bad = Array.from({ length: 10 }, (_, n) => ({ key: randomKey(), ...BAD[n % BAD.length] }));
    const dead = Array.from({ length: 20 }, randomKey);
    for (const record of bad) write(site, record.key, record.text(record.key), record.mode);
    for (const key of dead) {
      write(site, key, `${HEAD}${JSON.stringify({ state: 'charging', key, since: Math.floor(hourAgo / 1000),
        order: { total: '9.50', n: ['10'], d: ['Blue mug'], c: ['9.50'], q: ['1'] } })}\n`, 0o600);
    }
    const before = bad.map((record) => fs.readFileSync(recordFile(site, record.key)));
    const toldOf = () => server.mails().filter((mail) => /^Subject: Order to confirm/m.test(mail))
      .map((mail) => /Order key= ([0-9a-f]{32})/.exec(mail)[1]);
    // Each request tells two; none of them is taken up by a bad record.
    for (let n = 1; n <= 10; n += 1) {
      { const r = await get(server, placedAt(randomKey())); assert.equal(r.status, 404, r.text); }
      assert.equal(toldOf().length, 2 * n, `after ${n} requests`);
    }
    for (let n = 0; n < 10; n += 1) await get(server, placedAt(randomKey()));
    assert.deepEqual(toldOf().sort(), [...dead].sort(), 'every dead order told once');
    for (const key of dead) assert.equal(recordOf(site, key).state, 'charging', key);
    const log = server.log();
    for (const [n, record] of bad.entries()) {
      const lines = log.split('\n').filter((line) => line.includes(`the order ${record.key} is listed as being charged`));
      assert.equal(lines.length, 1, `${record.what}: ${log}`);
      assert.match(lines[0], /check the payment \(reference \d{20}\) and confirm the order/, record.what);
      assert.deepEqual(fs.readFileSync(recordFile(site, record.key)), before[n], `${record.what} is left as it was`);
    }
    assert.deepEqual(fs.readdirSync(path.join(recordsFolder(site), 'charging')).filter((name) => name.endsWith('.php')), []);
    assert.doesNotMatch(log, PHP_COMPLAINTS);
  }, { wrap: process.getuid?.() === 0 ? ['unshare', '-U'] : [] });
});

describe('the thank-you page', () => {
  test('a repeat within ten minutes is told calmly that the order was received once; a later one that it was placed before', async () => {
    const clock = serverClock(Date.now());
    try {
      await withShop(async (site, server) => {
        const form = orderForm();
        assert.equal((await post(server, form)).status, 303);
        const soon = await get(server, placedAt(keyOf(form), true));
        assert.match(soon.text, /<p class="OrderPlacedAgain">Your order was received once\.<\/p>/);
        assert.doesNotMatch(soon.text, /already placed/);
        clock.set(Date.now() + 11 * 60000);
        const later = await get(server, placedAt(keyOf(form), true));
        assert.match(later.text, /This order was already placed \(order number \d+\)\. It was not placed or charged again\./);
        assert.doesNotMatch((await get(server, placedAt(keyOf(form)))).text, /OrderPlacedAgain/);
      }, { env: clock.env });
    } finally {
      clock.remove();
    }
  });

  test('empties the cart only when the cart it is sent carries the order\'s key', async () => {
    await withShop(async (site, server) => {
      const form = orderForm();
      const key = keyOf(form);
      assert.equal((await post(server, form)).status, 303);
      const CASES = [
        { what: 'the cart of this order', cookie: `NewMxc2=a; NewMxc21=b; NewMxc2Key=${key}`, expired: ['NewMxc2', 'NewMxc2Key', 'NewMxc21'] },
        { what: 'a new cart after the order (an old thank-you page)', cookie: `NewMxc2=a; NewMxc2Key=${'0'.repeat(32)}`, expired: [] },
        { what: 'a cart without a key', cookie: 'NewMxc2=a; NewMxc21=b', expired: [] },
        { what: 'the key in capitals', cookie: `NewMxc2=a; NewMxc2Key=${key.toUpperCase()}`, expired: [] },
        { what: 'no cookie at all (someone else\'s link)', cookie: '', expired: [] },
      ];
      for (const { what, cookie, expired } of CASES) {
        const page = await get(server, placedAt(key), cookie);
        assert.equal(page.status, 200, what);
        assert.match(page.text, /Blue mug/, what);
        // An emptied cart leaves word of the order it was, for an order
        // form of it still open elsewhere.
        const placed = page.cookies.filter((set) => set.startsWith('NewMxc2Placed='));
        const sets = page.cookies.filter((set) => !placed.includes(set));
        assert.deepEqual(sets.map((set) => set.split('=')[0]), expired, what);
        for (const set of sets) assert.match(set, /^[^=]+=deleted; expires=[^;]+; Max-Age=0; path=\/$/, what);
        assert.deepEqual(placed, expired.length > 0 ? [`NewMxc2Placed=${key}; path=/`] : [], what);
      }
    });
  });

  test('takes the lines it placed out of a cart that grew from the order\'s own, and keeps the rest', async () => {
    await withShop(async (site, server) => {
      const form = orderForm();
      const key = keyOf(form);
      assert.equal((await post(server, form)).status, 303);
      const header = '5^~^^~^0^~^0^~^ground^~^';
      const placedLines = '10^~^Blue%20mug%20%3Cb%3Elarge%3C/b%3E^~^9.50^~^0^~^2^~^gift%20wrap^~^12^~^Red%20cup^~^4.00^~^0^~^1^~^0^~^';
      const added = '14^~^Tea%20%2B%20honey^~^3^~^0^~^3^~^0^~^';
      const other = 'f'.repeat(32);
      const CASES = [
        { what: 'a line added in another window while the order was placed', cart: placedLines + added,
          was: `${'e'.repeat(32)}.${key}`, kept: header + added },
        { what: 'the placed lines alone, grown from the order\'s own cart', cart: placedLines, was: key, kept: '' },
        { what: 'a new cart with the same lines, not grown from the order', cart: placedLines + added, was: other, kept: null },
        { what: 'a cart grown from it whose placed lines are gone', cart: added, was: key, kept: undefined },
      ];
      for (const { what, cart, was, kept } of CASES) {
        const page = await get(server, placedAt(key), `NewMxc2=${header}${cart}; NewMxc2Key=${other}; NewMxc2KeyWas=${was}`);
        assert.equal(page.status, 200, what);
        const sets = Object.fromEntries(page.cookies.map((set) => [set.split('=')[0], set.split(';')[0].slice(set.indexOf('=') + 1)]));
        if (kept === null) {
          assert.deepEqual(sets, {}, what);
        } else if (kept === undefined) {
          // Nothing to take out: the cart only no longer names the order.
          assert.deepEqual(sets, { NewMxc2KeyWas: 'deleted' }, what);
        } else if (kept === '') {
          assert.deepEqual(sets, { NewMxc2: 'deleted', NewMxc2Key: 'deleted', NewMxc2KeyWas: 'deleted' }, what);
        } else {
          // The rest under a new key, still naming the keys the cart sent
          // besides the order's (its own key, never sent, is no order).
          assert.match(sets.NewMxc2Key, /^[0-9a-f]{32}$/, what);
          assert.ok(![key, other].includes(sets.NewMxc2Key), what);
          assert.deepEqual({ ...sets, NewMxc2Key: 'new' },
            { NewMxc2: kept, NewMxc2Key: 'new', NewMxc2KeyWas: 'e'.repeat(32) }, what);
        }
      }
    }, { settings: { 'prefs.Comments': 'true' } });
  });

  test('leads on through the clear-cart page only from the cart it emptied', async () => {
    await withShop(async (site, server) => {
      const form = orderForm();
      const key = keyOf(form);
      assert.equal((await post(server, form)).status, 303);
      const CASES = [
        { what: 'the cart of this order', cookie: `NewMxc2=a; NewMxc2Key=${key}`, onward: 'clearcart.php' },
        { what: 'a new cart after the order (an old thank-you page)', cookie: `NewMxc2=a; NewMxc2Key=${'0'.repeat(32)}`,
          onward: 'index.html' },
        { what: 'no cookie at all (someone else\'s link)', cookie: '', onward: 'index.html' },
      ];
      for (const { what, cookie, onward } of CASES) {
        const page = await get(server, placedAt(key), cookie);
        assert.equal(page.status, 200, what);
        const refresh = page.text.match(/<meta http-equiv="refresh" content="4;URL=([^"]*)">/);
        assert.equal(refresh?.[1], onward, what);
        assert.deepEqual([...page.text.matchAll(/<a href="([^"]*)">Click here<\/a>/gi)].map((link) => link[1]), [onward], what);
      }
    }, { settings: { 'shoppingcart.FinalClearCart': 'true', 'shoppingcart.FinalClearCartURL': 'clearcart.php',
      'prefs.PHPrefresh': 'index.html' } });
  });
});

test('orders placed more than 30 days ago are forgotten a few at a time as new ones are placed', async () => {
  const now = Date.now();
  const clock = serverClock(now - 40 * 86400000);
  try {
    await withShop(async (site, server) => {
      const old = Array.from({ length: 10 }, () => orderForm());
      for (const form of old) assert.equal((await post(server, form)).status, 303);
      const day = new Date(now - 40 * 86400000).toISOString().slice(0, 10).replaceAll('-', '');
      const listed = path.join(recordsFolder(site), 'placed', day);
      assert.equal(fs.readdirSync(listed).filter((name) => name.endsWith('.php')).length, 10);
      clock.set(now);
      const kept = () => old.filter((form) => fs.existsSync(recordFile(site, keyOf(form)))).length;
      const fresh = [];
      for (const left of [2, 0, 0]) {
        fresh.push(orderForm());
        assert.equal((await post(server, fresh.at(-1))).status, 303);
        assert.equal(kept(), left);
      }
      assert.equal(fs.existsSync(listed), false, 'the emptied day goes with the next order');
      for (const form of fresh) assert.equal(recordOf(site, keyOf(form)).state, 'placed');
      assert.doesNotMatch(server.log(), PHP_COMPLAINTS);
    }, { env: clock.env });
  } finally {
    clock.remove();
  }
});

test('a day of old orders that holds something else does not stop the days after it from being forgotten', async () => {
  const now = Date.now();
  const dayOf = (ago) => new Date(now - ago * 86400000).toISOString().slice(0, 10).replaceAll('-', '');
  const clock = serverClock(now - 41 * 86400000);
  try {
    await withShop(async (site, server) => {
      const old = [];
      for (const [ago, count] of [[41, 1], [40, 2]]) {
        clock.set(now - ago * 86400000);
        for (let n = 0; n < count; n++) {
          old.push(orderForm());
          assert.equal((await post(server, old.at(-1))).status, 303);
        }
      }
      const stuck = path.join(recordsFolder(site), 'placed', dayOf(41));
      fs.writeFileSync(path.join(stuck, 'Thumbs.db'), 'left by a file manager');
      clock.set(now);
      for (let n = 0; n < 2; n++) assert.equal((await post(server, orderForm())).status, 303);
      assert.deepEqual(old.filter((form) => fs.existsSync(recordFile(site, keyOf(form)))), []);
      assert.equal((await post(server, orderForm())).status, 303);
      assert.equal(fs.existsSync(path.join(recordsFolder(site), 'placed', dayOf(40))), false);
      assert.deepEqual(fs.readdirSync(stuck), ['Thumbs.db']);
      assert.doesNotMatch(server.log(), PHP_COMPLAINTS);
    }, { env: clock.env });
  } finally {
    clock.remove();
  }
});
