// The server's count of an order against the browser's: one table of carts
// run through the order form's script in node and posted to process.php
// under php -S with the site's price book, plus many random carts; and the
// money attacks replayed against it, each refused with nothing mailed.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { removeFolder, servePhp, temporaryFolder } from '../lib/serve.mjs';
import { cartCookie, formScriptFor, pageScript, runCart } from './checkout-harness.mjs';
import { CookieJar } from './cart-harness.mjs';
import { headScript, loadPage, readPage, writeCartPages } from './cartpages-harness.mjs';
import { PHP_COMPLAINTS, PHP_EMAIL, orderForm, orderSite, parseMail, postOrder } from './orders-harness.mjs';
import { addedLine, adhocSnippet } from './adhoc-harness.mjs';
import {
  BY_SUBTOTAL, COUPONS, COUPON_LIST, FEE, FLAT, SHOPPER, TAX_REGIONS, TIERED_RULE, header, line, CARTS as MONEY_CARTS,
  changedOrder, FORGERY_BOOK, HONEST_ORDER, LAST_DAY_CLOCK, LAST_DAY_ORDER, NAMED_LINES, NAMES_BOOK, NAMES_EARLIER, TEA,
  namedLinesOrder,
} from './money-carts.mjs';
import { publishShop, shopProject } from './replay-harness.mjs';
import { serverClock } from '../lib/server-clock.mjs';
import { counterNumbers, writeCouponList } from '../lib/shops.mjs';

// The shared table, and carts first shown by the cart page, which settles
// the shipping the order form then posts.
const CARTS = [
  ...MONEY_CARTS,
  { what: 'a coupon that moves the cart into another tier keeps the method', cartPage: true,
    settings: { ...BY_SUBTOTAL, 'prefs.twodaybox': 'true', 'prefs.twoday': 'Express', 'prefs.M12Text': '15',
      'prefs.M22Text': '12', ...COUPONS },
    header: header('12', { method: 'twoday', coupon: 'SAVE,1,10,12/31/2099' }), lines: [line('1', 'Vase', '55', '1')],
    total: '60.00' },
  { what: 'a subtotal above the last bound', cartPage: true, settings: { ...BY_SUBTOTAL, 'prefs.M4Text': '' },
    header: header('8'), lines: [line('1', 'Vase', '1500', '1')], total: '1510.00' },
  { what: 'a fresh cart with pick-up offered', cartPage: true,
    settings: { ...BY_SUBTOTAL, 'prefs.zeroshipbox': 'true', 'prefs.zeroshiptext': 'Pick-up' },
    header: header('999', { method: '0' }), lines: [line('1', 'Vase', '60', '1')], total: '68.00' },
];

// The price book's lines for a cart: each item at the cost and shipping
// the cart holds.
const bookFor = (lines) => lines.map(([item, description, cost, ship]) => [item, description, cost, ship]);

// `env` goes to the server (PHP_CLI_SERVER_WORKERS for posts at once).
async function withShop(settings, book, body, { env = {} } = {}) {
  const site = orderSite({ ...PHP_EMAIL, 'prefs.phpto': 'merchant@example.com', 'prefs.phpfrom': 'shop@example.com',
    'prefs.ClientEmail': 'false', ...settings }, { priceBook: book });
  writeCouponList(site, COUPON_LIST);
  const server = await servePhp(site, { env, ini: ['error_reporting=-1', 'display_errors=1'] });
  try {
    await body(server, site);
  } finally {
    await server.stop();
    removeFolder(site);
  }
}

// The order form's script for the settings (written once for each set of
// settings: half the carts are counted with the settings of another).
const formScript = (settings) => formScriptFor({ ...PHP_EMAIL, ...settings });

async function post(server, fields) {
  const response = await fetch(`${server.url}/cat0/process.php`, {
    method: 'POST', body: new URLSearchParams([...fields, ...Object.entries(SHOPPER)]) });
  return { status: response.status, text: await response.text() };
}

const totalLine = (mail) => parseMail(mail).body.split('\n').find((text) => /^Total[^=]*= /.test(text));

// The cart cookie as the cart page leaves it once it has shown the cart.
function settledCookie(settings, cookie) {
  const site = writeCartPages(settings);
  let view;
  try {
    view = headScript(readPage(site, 'viewcart.html'));
  } finally {
    removeFolder(site);
  }
  const jar = new CookieJar('/cat0/viewcart.html');
  jar.set(`NewMxc2=${cookie}; path=/`);
  for (let n = 0; n < 3; n += 1) {
    const load = loadPage(jar, view);
    load.run('GetFromCart();');
    if (load.reloads === 0) break;
  }
  return jar.value('NewMxc2');
}

describe('the order form and the server count each cart alike', () => {
  for (const cart of CARTS) {
    test(cart.what, async () => {
      const cookie = cartCookie(cart.header, cart.lines);
      const { fields } = runCart(formScript(cart.settings), cart.cartPage ? settledCookie(cart.settings, cookie) : cookie);
      const shown = Object.fromEntries(fields).total;
      await withShop(cart.settings, bookFor(cart.lines), async (server) => {
        const response = await post(server, fields);
        assert.doesNotMatch(response.text, PHP_COMPLAINTS);
        if (cart.total === null) {
          assert.equal(response.status, 409, response.text);
          assert.match(response.text, /Your cart changed/);
          assert.equal(server.mails().length, 0);
          return;
        }
        assert.equal(shown, cart.total);
        assert.equal(response.status, 200, response.text);
        const mails = server.mails();
        assert.equal(mails.length, 1);
        assert.match(totalLine(mails[0]), new RegExp(`= ${cart.total.replace('.', '\\.')}$`));
        const body = parseMail(mails[0]).body.split('\n');
        if (cart.discount) assert.ok(body.includes(`Discount= ${cart.discount}`), mails[0]);
        if (cart.coupon !== undefined) {
          assert.equal(body.find((text) => text.startsWith('Coupon= ')), cart.coupon === null ? undefined : `Coupon= ${cart.coupon}`);
        }
      });
    });
  }
});

// A small seeded generator, so a failing cart can be made again.
function random(seed) {
  let state = seed >>> 0;
  return () => {
    state = (state * 1664525 + 1013904223) >>> 0;
    return state / 2 ** 32;
  };
}

test('a thousand random carts are counted alike', async () => {
  const settings = { ...FLAT, ...FEE, ...TAX_REGIONS, ...TIERED_RULE, ...COUPONS };
  const script = formScript(settings);
  const next = random(20261217);
  const pick = (list) => list[Math.floor(next() * list.length)];
  const items = Array.from({ length: 40 }, (_, k) =>
    [String(100 + k), `Item ${k}`, (Math.floor(next() * 20000) / 100).toFixed(pick([0, 1, 2])), '0']);
  const methods = [['5', 'ground'], ['12.5', 'twoday'], ['999', 'zeroship']];
  const coupons = ['0', 'SAVE,1,10,12/31/2099', 'TEN,2,10,12/31/2099'];
  const carts = Array.from({ length: 1000 }, () => {
    const [ship, method] = pick(methods);
    const lines = Array.from({ length: 1 + Math.floor(next() * 5) }, () => {
      const [item, description, cost] = pick(items);
      return line(item, description, cost, String(pick([1, 1, 2, 3, 7, 9999]) ));
    });
    return runCart(script, cartCookie(header(ship, { method, coupon: pick(coupons), region: pick(['NY', 'OH']) }), lines))
      .fields;
  });
  // The carts are orders of different shoppers, so they are posted as
  // those come: several at once, each server worker busy.
  const WORKERS = 4;
  await withShop(settings, items, async (server) => {
    let taken = 0;
    await Promise.all(Array.from({ length: WORKERS }, async () => {
      for (let n = taken++; n < carts.length; n = taken++) {
        const response = await post(server, carts[n]);
        assert.equal(response.status, 200, `cart ${n}: ${JSON.stringify(carts[n])}\n${response.text}`);
      }
    }));
    assert.equal(server.mails().length, 1000);
  }, { env: { PHP_CLI_SERVER_WORKERS: String(WORKERS) } });
});

test('a coupon is taken until its day has ended in UTC-12, whatever zone the server keeps', async () => {
  const site = orderSite({ ...PHP_EMAIL, 'prefs.phpto': 'merchant@example.com', 'prefs.phpfrom': 'shop@example.com',
    'prefs.ClientEmail': 'false', ...COUPONS }, { priceBook: bookFor(TEA) });
  writeCouponList(site, COUPON_LIST);
  try {
    for (const c of LAST_DAY_CLOCK) {
      const clock = serverClock(c.at);
      // The clock's file is read in UTC; PHP keeps the zone of its own setting.
      const server = await servePhp(site, { env: clock.env, ini: [`date.timezone=${c.zone}`] });
      try {
        // Each order form carries a key of its own.
        const response = await post(server, [...LAST_DAY_ORDER, ['order_key', crypto.randomBytes(16).toString('hex')]]);
        assert.equal(response.status, c.taken ? 200 : 409, `${c.zone} ${c.at}: ${response.text}`);
        assert.doesNotMatch(response.text + server.log(), PHP_COMPLAINTS);
        assert.equal(server.mails().length, c.taken ? 1 : 0);
      } finally {
        await server.stop();
        clock.remove();
      }
    }
  } finally {
    removeFolder(site);
  }
});

describe('forged orders are refused and nothing is mailed', () => {
  const book = FORGERY_BOOK;
  const honest = HONEST_ORDER;
  const change = changedOrder;
  const FORGERIES = {
    'any price is charged': { 'c[0]': '50.00', total: '0.01' },
    'a low cost': { 'c[0]': '0.01', total: '5.10' },
    'a negative price': { 'c[0]': '-50.00', total: '-495.00' },
    'half a pot': { 'q[0]': '0.5', total: '30.00' },
    'a tiny quantity': { 'q[0]': '1e-9', total: '5.00' },
    'a hexadecimal quantity': { 'q[0]': '0x10', total: '805.00' },
    'a huge quantity': { 'q[0]': '1e21', total: '5e22' },
    'too many': { 'q[0]': '10000', total: '500005.00' },
    'negative shipping': { shiptotal: '-5.00', total: '495.00' },
    'a made-up coupon': { coupon: 'FREE', pdiscount: '500', total: '5.00' },
    'an expired coupon': { coupon: 'OLD', pdiscount: '5', total: '500.00' },
    'no shipping method, at the pick-up price': { ship_type_name: undefined, shiptotal: '0.00', total: '500.00' },
    'no shipping method, at the first method\'s price': { ship_type_name: undefined },
    'a method the shop does not offer': { ship_type_name: 'overnight', shiptotal: '0.00', total: '500.00' },
    'cost not a number': { 'c[0]': 'NaN', total: 'NaN' },
    'an item the shop does not sell': { 'n[0]': '99', total: '505.00' },
    'an unsigned ad-hoc line': { 'n[0]': '7|0.01|0|deadbeef', total: '5.10' },
  };
  test('each forgery', async () => {
    await withShop(FLAT, book, async (server) => {
      for (const [what, changes] of Object.entries(FORGERIES)) {
        const response = await post(server, change(changes));
        // A quantity that is no whole number is refused before the price
        // check (400); every other forgery reaches it and gets the
        // cart-changed page (409).
        assert.ok([400, 409].includes(response.status), `${what}: ${response.status} ${response.text}`);
        if (response.status === 409) assert.match(response.text, /Your cart changed/, what);
        assert.doesNotMatch(response.text, PHP_COMPLAINTS, what);
        assert.equal(server.mails().length, 0, what);
      }
      assert.doesNotMatch(server.log(), PHP_COMPLAINTS);
    });
  });

  // The refusal says what the shopper can act on: lines of another shop's
  // cart (two shops on one host sharing a cookie name) are named as not
  // sold here before any total is compared; a line this shop sells at
  // another price gets the total the shop counts.
  test('the refusal names the lines the shop does not sell, or what it counts', async () => {
    const REFUSALS = [
      { what: 'a line of another shop', changes: { 'n[1]': '99', 'd[1]': 'Vase of the other shop', 'c[1]': '3.50', 'q[1]': '2',
        orderedtotal: '2', total: '512.00' }, says: /not sold in this shop: Vase of the other shop\./ },
      { what: 'an unknown line alone', changes: { 'n[0]': '99', 'd[0]': 'Vase of the other shop', total: '505.00' },
        says: /not sold in this shop: Vase of the other shop\./ },
      { what: 'a line of this shop at another price', changes: { 'c[0]': '40.00', total: '405.00' },
        says: /The shop counts this order at 505\.00; the order form sent 405\.00\./ },
    ];
    await withShop(FLAT, book, async (server) => {
      for (const { what, changes, says } of REFUSALS) {
        const response = await post(server, change(changes));
        assert.equal(response.status, 409, what);
        assert.match(response.text, says, what);
        assert.equal(/OrderNotSoldHere/.test(response.text), !/counts/.test(says.source), what);
      }
      assert.equal(server.mails().length, 0);
    });
  });

  // A line posted under another name or at another price is still this
  // shop's line (neither both: that is another shop's, named above).
  test('the honest order passes and the mail names what the server counted', async () => {
    await withShop({ ...FLAT, ...COUPONS }, book, async (server) => {
      for (const line of [{ 'c[0]': '1.00' }, { 'd[0]': 'Gold ring' }]) {
        const mails = server.mails().length;
        const response = await post(server, change({ ...line, coupon: 'SAVE', total: '495.00' }));
        assert.equal(response.status, 200, response.text);
        const [mail] = server.mails().slice(mails).map(parseMail);
        assert.match(mail.body, /Tea pot.*50\.00.*10/);
        assert.doesNotMatch(mail.body, /Gold ring/);
        assert.match(mail.body, /= Post\n/);
        assert.match(mail.body, /\nDiscount= 10\.00\nCoupon= SAVE\n/);
        assert.match(mail.body, /= 495\.00\n/);
      }
    });
  });
});

// The lines of another shop's cart (two shops on one host sharing a cookie
// name) told apart from this shop's own lines as carts hold them.
describe('lines of another shop are named as not sold here; the shop\'s own lines go on', () => {
  let site;
  let server;
  before(async () => {
    site = orderSite({ ...PHP_EMAIL, 'prefs.phpto': 'merchant@example.com', 'prefs.ClientEmail': 'false', ...FLAT },
      { priceBook: NAMES_BOOK, earlier: NAMES_EARLIER });
    server = await servePhp(site, { ini: ['error_reporting=-1', 'display_errors=1'] });
  });
  after(async () => {
    await server?.stop();
    removeFolder(site);
  });
  for (const order of NAMED_LINES) {
    test(order.what, async () => {
      const mails = server.mails().length;
      const response = await post(server, namedLinesOrder(order));
      assert.doesNotMatch(response.text + server.log(), PHP_COMPLAINTS);
      if (order.placed) {
        assert.equal(response.status, 200, response.text);
        assert.equal(server.mails().length - mails, 1);
        return;
      }
      assert.equal(response.status, 409, response.text);
      assert.equal(server.mails().length - mails, 0);
      const notSold = response.text.match(/<p class="OrderNotSoldHere">([^<]*)<\/p>/)?.[1];
      const counted = response.text.match(/<p class="OrderCounted">([^<]*)<\/p>/)?.[1];
      if (order.notSold) {
        assert.equal(notSold, `These lines of your cart are not sold in this shop: ${order.notSold}.`);
        assert.equal(counted, undefined);
      } else {
        assert.equal(counted, `The shop counts this order at ${order.counted}; the order form sent ${order.total}.`);
        assert.equal(notSold, undefined);
      }
    });
  }
});

// Two shops published on one host, in /a/ and /b/, with the factory cookie
// name: the browser sends the cart shop A's page filled to shop B's order
// form, which shows and posts A's line under an item number B sells another
// product under. B names that line as not sold there instead of a total
// the shopper never saw; A places the same cart.
test('two shops on one host: the other shop\'s line is named as not sold here', async () => {
  const roses = (pictures, elements) => shopProject(pictures, elements)
    .replace('<Img0_Name>hat.bmp</Img0_Name>', '<Img0_Name>rose.bmp</Img0_Name>')
    .replace('<CostField0>50.00</CostField0>', '<CostField0>3.50</CostField0>');
  const shops = { a: publishShop({ SelectedProcessType: 3 }, {}, roses), b: publishShop({ SelectedProcessType: 3 }) };
  const host = temporaryFolder('host');
  let server;
  try {
    for (const [folder, { site }] of Object.entries(shops)) fs.cpSync(site, path.join(host, folder), { recursive: true });
    // Shop A's line as its pages put it into the cart: its price book's.
    const book = spawnSync('php', ['-r', 'echo json_encode((include $argv[1])["items"]);', path.join(host, 'a', 'price-book.php')],
      { encoding: 'utf8' });
    const rose = JSON.parse(book.stdout)['7'];
    assert.match(rose.d, /rose/);
    const cookie = cartCookie(header('5'), [line('7', rose.d, '3.50', '2')]);
    server = await servePhp(host, { ini: ['error_reporting=-1', 'display_errors=1'] });
    const answers = {};
    for (const folder of ['b', 'a']) {
      const form = pageScript(fs.readFileSync(path.join(host, folder, 'cat0', 'checkout1.html'), 'utf8'));
      const { fields } = runCart(form, cookie);
      assert.equal(Object.fromEntries(fields).total, '12.00', folder);
      const response = await fetch(`${server.url}/${folder}/cat0/process.php`, {
        method: 'POST', body: new URLSearchParams([...fields, ...Object.entries(SHOPPER)]) });
      answers[folder] = { status: response.status, text: await response.text(), mails: server.mails().length };
    }
    assert.equal(answers.b.status, 409, answers.b.text);
    const named = answers.b.text.match(/<p class="OrderNotSoldHere">([^<]*)<\/p>/)?.[1];
    assert.equal(named, `These lines of your cart are not sold in this shop: ${rose.d.replace(/<[^>]*>/g, '')}.`);
    assert.doesNotMatch(answers.b.text, /counts this order/);
    assert.equal(answers.b.mails, 0);
    assert.equal(answers.a.status, 200, answers.a.text);
    assert.ok(answers.a.mails > 0, 'shop A mails its order');
    assert.doesNotMatch(server.log(), PHP_COMPLAINTS);
  } finally {
    await server?.stop();
    removeFolder(host);
    for (const { work, site } of Object.values(shops)) {
      removeFolder(work);
      removeFolder(site);
    }
  }
});

// Buttons the merchant pastes into pages of their own: the line carries its
// price signed with the site's key, the cart carries it to the order form,
// and the server takes that price only when the signature is the site's.
describe('ad-hoc lines', () => {
  const KEY = '3f9a1c0d5e7b2a4c6e8f0a1b3c5d7e9f1a2b3c4d5e6f708192a3b4c5d6e7f809';
  const OTHER_KEY = 'b'.repeat(64);
  const settings = { ...FLAT, 'shoppingcart.adhocSecret': KEY };
  const item = { name: 'Caf\u00e9 "gold" card & co', number: 'GC_1', cost: '25.00', shipping: '1.5' };
  const signedFor = (key) => addedLine(adhocSnippet('builtin', { ...item, settings: { 'shoppingcart.adhocSecret': key } }));

  // The order form's fields for a cart holding the button's line twice,
  // sent by Post.
  function orderFields(added) {
    const [number, name, , cost, ship] = added;
    const { fields } = runCart(formScript(settings), cartCookie(header('5'), [line(number, name, cost, '2', ship)]));
    return fields;
  }

  test('a signed line is taken at its price and mailed under its own number', async () => {
    const added = signedFor(KEY);
    assert.match(added[0], /^GC_1\|25\.00\|1\.5\|[0-9a-f]{64}$/);
    const fields = orderFields(added);
    assert.equal(Object.fromEntries(fields).total, '55.00');
    await withShop(settings, [], async (server) => {
      const response = await post(server, fields);
      assert.equal(response.status, 200, response.text);
      assert.doesNotMatch(response.text + server.log(), PHP_COMPLAINTS);
      const [mail] = server.mails().map(parseMail);
      assert.match(mail.body, /GC_1 Caf\u00e9 "gold" card & co @ cost 25\.00 with 2 ordered/);
      assert.doesNotMatch(mail.body, /\|/);
      assert.match(totalLine(server.mails()[0]), /= 55\.00$/);
    });
  });

  test('an unsigned, changed or foreign line is refused and nothing is mailed', async () => {
    const signed = signedFor(KEY);
    const [, , , signature] = signed[0].split('|');
    const honest = orderFields(signed);
    const change = (changes) => honest.map(([name, value]) => [name, name in changes ? changes[name] : value]);
    const FORGERIES = {
      'no signature': { 'n[0]': 'GC_1' },
      'a made-up signature': { 'n[0]': `GC_1|25.00|1.5|${'0'.repeat(64)}` },
      'a lower cost': { 'n[0]': `GC_1|0.25|1.5|${signature}`, 'c[0]': '0.25', total: '5.50' },
      'another number': { 'n[0]': `GC_2|25.00|1.5|${signature}` },
      'another description': { 'd[0]': 'Caf\u00e9 "platinum" card & co' },
      'other shipping': { 'n[0]': `GC_1|25.00|0|${signature}` },
      'a signature made with another site\'s key': { 'n[0]': signedFor(OTHER_KEY)[0] },
      'a signature with more digits': { 'n[0]': `GC_1|25.00|1.5|${signature}00` },
    };
    await withShop(settings, [], async (server) => {
      for (const [what, changes] of Object.entries(FORGERIES)) {
        const response = await post(server, change(changes));
        assert.equal(response.status, 409, `${what}: ${response.text}`);
        assert.match(response.text, /Your cart changed/, what);
        assert.equal(server.mails().length, 0, what);
      }
      assert.doesNotMatch(server.log(), PHP_COMPLAINTS);
    });
    // A shop without a key takes no ad-hoc line, signed or not.
    await withShop(FLAT, [], async (server) => {
      const response = await post(server, honest);
      assert.equal(response.status, 409, response.text);
      assert.equal(server.mails().length, 0);
    });
  });
});

test('a site whose price book is missing takes no order', async () => {
  const site = orderSite({ ...PHP_EMAIL, 'prefs.phpto': 'merchant@example.com', 'shoppingcart.ordernum': 'true' },
    { priceBook: null });
  const server = await servePhp(site, { ini: ['error_reporting=-1', 'display_errors=1'] });
  try {
    assert.equal(fs.existsSync(path.join(site, 'price-book.php')), false);
    const counters = counterNumbers(site);
    const response = await postOrder(server, orderForm());
    assert.equal(response.status, 500);
    assert.match(response.text, /This shop cannot take orders: its price list is missing/);
    assert.doesNotMatch(response.text + server.log(), PHP_COMPLAINTS);
    assert.equal(server.mails().length, 0);
    assert.deepEqual(counterNumbers(site), counters);
  } finally {
    await server.stop();
    removeFolder(site);
  }
});

test('a coupon list saved elsewhere, with a byte-order mark or LF line ends, gives each of its codes', async () => {
  const LISTS = {
    'a byte-order mark': '\uFEFFSAVE,1,10,12/31/2099\r\nTEN,2,10,12/31/2099\r\n',
    'LF line ends': 'SAVE,1,10,12/31/2099\nTEN,2,10,12/31/2099\n',
  };
  // Ten tea pots and shipping: 505.00; ten off, or ten per cent off.
  const orders = [['SAVE', '495.00'], ['TEN', '455.00']];
  await withShop({ ...FLAT, ...COUPONS }, FORGERY_BOOK, async (server, site) => {
    for (const [what, list] of Object.entries(LISTS)) {
      writeCouponList(site, list);
      for (const [coupon, total] of orders) {
        const response = await post(server, changedOrder({ coupon, total }));
        assert.equal(response.status, 200, `${what}, ${coupon}: ${response.text}`);
        assert.equal(totalLine(server.mails().at(-1)).split('= ')[1], total, `${what}, ${coupon}`);
      }
    }
  });
});
