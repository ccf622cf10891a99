// The ASP order script run as IIS would run it, by the small VBScript
// interpreter of lib/vbscript.mjs (no IIS here): carts counted by the order
// form's own script in node and posted to process.asp with the site's ASP
// price book must be mailed with the same total; forged carts are refused
// with nothing mailed; the shopper's copies stop at five an hour per visitor.
// An application is recycled, or the server restarts, between two posts of
// one form. (asp-servers.test.mjs runs the order table on servers without
// CDONTS.)
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { after, describe, test } from 'node:test';
import { publishProject, removeFolder, temporaryFolder } from '../lib/serve.mjs';
import { couponFiles, projectWithPictures } from '../lib/shops.mjs';
import { AspHost, scriptOf } from '../lib/vbscript.mjs';
import {
  PLACED, SERVERS, aspShop, assertCountedAlike, bookFor, formScript, mailLine, orderKey, postAsp, recordsIn, requestAsp, restart,
  sentHeaders,
} from './asp-harness.mjs';
import { cartCookie, pageFile, pageScript, runCart } from './checkout-harness.mjs';
import {
  CARTS, COUPONS, FEE, FLAT, SHOPPER, TAX_REGIONS, TIERED_RULE, header, line,
  changedOrder, FORGERY_BOOK, HONEST_ORDER, LAST_DAY_CLOCK, LAST_DAY_ORDER, NAMED_LINES, NAMES_BOOK, NAMES_EARLIER, TEA,
  namedLinesOrder,
} from './money-carts.mjs';

describe('the order form and the ASP script count each cart alike', () => {
  const server = SERVERS[0];
  for (const cart of CARTS) {
    test(cart.what, () => {
      const { fields } = runCart(formScript(cart.settings), cartCookie(cart.header, cart.lines));
      const shop = aspShop(cart.settings, bookFor(cart.lines), server);
      try {
        const response = postAsp(shop, fields);
        assertCountedAlike(cart, fields, response);
      } finally {
        removeFolder(shop.site);
      }
    });
  }
});

function random(seed) {
  let state = seed >>> 0;
  return () => {
    state = (state * 1664525 + 1013904223) >>> 0;
    return state / 2 ** 32;
  };
}

test('random carts are counted alike by the order form and the ASP script', () => {
  const settings = { ...FLAT, ...FEE, ...TAX_REGIONS, ...TIERED_RULE, ...COUPONS };
  const script = formScript(settings);
  const next = random(20261218);
  const pick = (list) => list[Math.floor(next() * list.length)];
  const items = Array.from({ length: 40 }, (_, k) =>
    [String(100 + k), `Item ${k}`, (Math.floor(next() * 20000) / 100).toFixed(pick([0, 1, 2])), '0']);
  const methods = [['5', 'ground'], ['12.5', 'twoday'], ['999', 'zeroship']];
  const coupons = ['0', 'SAVE,1,10,12/31/2099', 'TEN,2,10,12/31/2099'];
  const shop = aspShop(settings, items);
  try {
    for (let n = 0; n < 300; n += 1) {
      const [ship, method] = pick(methods);
      const lines = Array.from({ length: 1 + Math.floor(next() * 5) }, () => {
        const [item, description, cost] = pick(items);
        return line(item, description, cost, String(pick([1, 1, 2, 3, 7, 9999])));
      });
      const cookie = cartCookie(header(ship, { method, coupon: pick(coupons), region: pick(['NY', 'OH']) }), lines);
      const { fields } = runCart(script, cookie);
      const response = postAsp(shop, fields, { address: `198.51.100.${n % 250}` });
      assert.equal(response.status, PLACED, `cart ${n}: ${JSON.stringify(fields)}\n${response.text}`);
      const merchant = response.mails.find((mail) => mail.to === 'merchant@example.com');
      assert.equal(mailLine(merchant, 'Order Total'), `Order Total             = ${Object.fromEntries(fields).total}`,
        `cart ${n}: ${JSON.stringify(fields)}`);
    }
  } finally {
    removeFolder(shop.site);
  }
});

// The server's zone is the zone this process keeps while the script runs.
test('a coupon is taken until its day has ended in UTC-12, whatever zone the ASP server keeps', () => {
  const shop = aspShop(COUPONS, bookFor(TEA));
  const zone = process.env.TZ;
  try {
    for (const c of LAST_DAY_CLOCK) {
      process.env.TZ = c.zone;
      const response = postAsp(shop, LAST_DAY_ORDER, { now: () => new Date(c.at) });
      assert.equal(response.status, c.taken ? PLACED : '409 Conflict', `${c.zone} ${c.at}: ${response.text}`);
      assert.equal(response.mails.length > 0, c.taken);
    }
  } finally {
    if (zone === undefined) delete process.env.TZ;
    else process.env.TZ = zone;
    removeFolder(shop.site);
  }
});

// As in the PHP script: every unknown code an order names counts against
// its cart (its order key) and, far higher, its address; past ten the cart
// is told to wait, even with a good code, and another cart's good code at
// the same address is placed.
test('coupon codes in ASP orders are guesses of their cart: ten unknown ones stop that cart, never another\'s good code; an expired one is none', () => {
  const shop = aspShop(COUPONS, bookFor(TEA));
  const order = (coupon, discount) => [['n[0]', '1'], ['d[0]', 'Tea'], ['c[0]', '20'], ['q[0]', '3'], ['orderedtotal', '1'],
    ...(coupon ? [['coupon', coupon]] : []), ...(discount ? [['pdiscount', String(discount)]] : []),
    ['total', (60 - discount).toFixed(2)]];
  const cart = (n) => `ca${n.toString(16).padStart(30, '0')}`;
  try {
    const mails = [];
    const post = (fields, key) => {
      const response = postAsp(shop, fields, key ? { key } : {});
      mails.push(...response.mails);
      return response;
    };
    for (let n = 0; n < 3; n += 1) assert.equal(post(order('OLD', 0)).status, PLACED);
    const placedMails = mails.length;
    const statuses = Array.from({ length: 12 }, (_, guess) => post(order(`GUESS${guess}`, 10), cart(1)).status);
    assert.deepEqual(statuses, [...Array(10).fill('409 Conflict'), ...Array(2).fill('429 Too Many Requests')]);
    const stopped = post(order('SAVE', 10), cart(1));
    assert.equal(stopped.status, '429 Too Many Requests', 'the guessing cart is stopped, its good code too');
    assert.deepEqual(sentHeaders(stopped, 'Retry-After'), ['3600']);
    assert.match(stopped.text, /too many coupon tries from this address; try again in an hour/);
    assert.equal(mails.length, placedMails, 'no guess and no order past the limit is mailed');
    assert.equal(post(order('SAVE', 10), cart(2)).status, PLACED, 'another cart at the same address');
    assert.equal(post(order(null, 0), cart(1)).status, PLACED, 'an order without a coupon is no coupon try');
  } finally {
    removeFolder(shop.site);
  }
});

describe('forged ASP orders are refused and nothing is mailed', () => {
  const book = FORGERY_BOOK;
  const honest = HONEST_ORDER;
  const change = changedOrder;
  // The refusals of the server's count; the request guard's own (method,
  // size, quantities) answer before it.
  const FORGERIES = {
    'any price is charged': [{ 'c[0]': '50.00', total: '0.01' }, '409'],
    'a low cost': [{ 'c[0]': '0.01', total: '5.10' }, '409'],
    'a negative price': [{ 'c[0]': '-50.00', total: '-495.00' }, '409'],
    'a total a little more than a cent off': [{ total: '504.98' }, '409'],
    'a total that is no number': [{ total: 'NaN' }, '409'],
    'a total in an exponent': [{ total: '1e999' }, '409'],
    'an unknown item': [{ 'n[0]': '99' }, '409'],
    'an ad-hoc line, which ASP cannot check': [{ 'n[0]': '7|0.01|0|00ff' }, '409'],
    'a cost posted in the item number': [{ 'n[0]': '7 ' }, '409'],
    'a made-up coupon': [{ coupon: 'FREE', total: '0.00' }, '409'],
    'negative shipping': [{ shiptotal: '-500.00', total: '5.00' }, '409'],
    'no shipping method, at the pick-up price': [{ ship_type_name: undefined, shiptotal: '0.00', total: '500.00' },
      '409'],
    'no shipping method, at the first method\'s price': [{ ship_type_name: undefined }, '409'],
    'a method the shop does not offer': [{ ship_type_name: 'overnight', shiptotal: '0.00', total: '500.00' }, '409'],
    'half a pot': [{ 'q[0]': '0.5', total: '30.00' }, '400'],
    'a quantity in hex': [{ 'q[0]': '0x10' }, '400'],
    'no lines at all': [{ 'n[0]': undefined, 'q[0]': undefined, total: '0.00' }, '400'],
    'a huge coupon code': [{ coupon: '%41'.repeat(300000), total: '0.00' }, '409'],
  };
  const shop = aspShop({ ...FLAT, ...COUPONS }, book);
  test('an honest order still goes through', () => {
    const response = postAsp(shop, honest);
    assert.equal(response.status, PLACED, response.text);
    const merchant = response.mails.find((mail) => mail.to === 'merchant@example.com');
    assert.equal(mailLine(merchant, 'Order Total'), 'Order Total             = 505.00');
    assert.equal(mailLine(merchant, '7 '), '7 Tea pot @ cost 50.00 with 10 ordered');
  });
  for (const [what, [changes, status]] of Object.entries(FORGERIES)) {
    test(what, () => {
      const response = postAsp(shop, change(changes));
      assert.equal(response.status.slice(0, 3), status, response.text);
      assert.equal(response.mails.length, 0);
    });
  }
  // A line posted under another name or at another price is still this
  // shop's line (neither both: that is another shop's).
  test('the mail shows the book\'s line, not the posted description or cost', () => {
    for (const line of [{ 'd[0]': 'Gold bar <b>' }, { 'c[0]': '0.01' }]) {
      const response = postAsp(shop, change(line));
      assert.equal(response.status, PLACED, response.text);
      const merchant = response.mails.find((mail) => mail.to === 'merchant@example.com');
      assert.equal(mailLine(merchant, '7 '), '7 Tea pot @ cost 50.00 with 10 ordered');
    }
  });
  test('an honest total padded with a megabyte of spaces still counts', () => {
    const response = postAsp(shop, change({ total: `505.00${' '.repeat(1000000)}` }), { totalBytes: 1100000 });
    assert.equal(response.status, PLACED, response.text);
  });
  test('anything but a POST is refused', () => {
    const response = postAsp(shop, honest, { method: 'GET' });
    assert.equal(response.status, '405 Method Not Allowed');
    assert.equal(response.mails.length, 0);
  });
  after(() => removeFolder(shop.site));
});

// The lines of another shop's cart (two shops on one host sharing a cookie
// name) told apart from this shop's own lines as carts hold them, as the
// PHP shop tells them apart.
describe('lines of another shop are named as not sold in the ASP shop; the shop\'s own lines go on', () => {
  const shop = aspShop(FLAT, NAMES_BOOK, {}, NAMES_EARLIER);
  after(() => removeFolder(shop.site));
  for (const order of NAMED_LINES) {
    test(order.what, () => {
      const response = postAsp(shop, namedLinesOrder(order));
      if (order.placed) {
        assert.equal(response.status, PLACED, response.text);
        assert.equal(response.mails.length, 1);
        return;
      }
      assert.equal(response.status, '409 Conflict', response.text);
      assert.match(response.text, /Your cart changed/);
      assert.equal(response.mails.length, 0);
      const notSold = response.text.match(/<p class="OrderNotSoldHere">([^<]*)<\/p>/)?.[1];
      assert.equal(notSold, order.notSold && `These lines of your cart are not sold in this shop: ${order.notSold}.`);
    });
  }
});

describe('one ASP order form places one order', () => {
  const shop = aspShop({ ...FLAT, ...COUPONS }, FORGERY_BOOK);
  const merchantMails = (response) => response.mails.filter((mail) => mail.to === 'merchant@example.com').length;
  const thanks = (query, options = {}) => requestAsp(shop, 'thanks.asp', { query, ...options });
  after(() => removeFolder(shop.site));

  test('posted three times: one mail; every answer leads to the order\'s page, which empties the cart that carries its key', () => {
    const key = orderKey();
    const now = new Date();
    const answers = Array.from({ length: 3 }, () => postAsp(shop, HONEST_ORDER, { key, now: () => now }));
    assert.deepEqual(answers.map((answer) => answer.status), [PLACED, PLACED, PLACED]);
    assert.deepEqual(answers.map((answer) => sentHeaders(answer, 'Location')), [[`thanks.asp?order=${key}`],
      [`thanks.asp?order=${key}&again=1`], [`thanks.asp?order=${key}&again=1`]]);
    assert.deepEqual(answers.map(merchantMails), [1, 0, 0]);

    const page = thanks(`order=${key}`, { cookies: { NewMxc2: 'a', NewMxc2Key: key } });
    assert.equal(page.status, '200 OK', page.text);
    // The page as IIS sends it: its whole text, after its cookies.
    assert.match(page.text, /^<!DOCTYPE HTML[^]*<p align="center">Thank you for your order!<\/p>[^]*<\/html>\r?$/);
    assert.doesNotMatch(page.text, /OrderPlacedAgain|<%|%>/);
    // An emptied cart leaves word of the order it was, for an order form of
    // it still open elsewhere.
    const expired = sentHeaders(page, 'Set-Cookie');
    assert.equal(expired.pop(), `NewMxc2Placed=${key}; path=/`);
    assert.deepEqual(expired.map((cookie) => cookie.split('=')[0]),
      ['NewMxc2', 'NewMxc2Key', 'NewMxc2KeyWas', 'NewMxc2KeyAsk', ...Array.from({ length: 20 }, (_, n) => `NewMxc2${n + 1}`)]);
    for (const cookie of expired) assert.match(cookie, /^[^=]+=; expires=Thu, 01 Jan 1970 00:00:00 GMT; path=\/$/);
    // An old thank-you page, or someone else's link: the cart stays.
    for (const cookies of [{ NewMxc2: 'a', NewMxc2Key: orderKey() }, { NewMxc2: 'a' }, {}]) {
      const other = thanks(`order=${key}`, { cookies });
      assert.equal(other.status, '200 OK');
      assert.deepEqual(sentHeaders(other, 'Set-Cookie'), [], JSON.stringify(cookies));
    }
    // A repeat within ten minutes is most likely the shopper's own double
    // click; later it is told plainly.
    const again = (at) => thanks(`order=${key}&again=1`, { now: () => at }).text.match(/<p class="OrderPlacedAgain">[^<]*<\/p>/g);
    assert.deepEqual(again(new Date(now.getTime() + 10 * 60000)),
      ['<p class="OrderPlacedAgain">Your order was received once.</p>']);
    assert.deepEqual(again(new Date(now.getTime() + 11 * 60000)),
      ['<p class="OrderPlacedAgain">This order was already placed. It was not placed or charged again.</p>']);
  });

  test('a cart grown from an order it placed keeps its lines: the record of its order has none to take out', () => {
    const key = orderKey();
    assert.equal(postAsp(shop, HONEST_ORDER, { key }).status, PLACED);
    // The record as it was kept before it kept the lines it placed.
    const month = recordsIn(shop, '').find((folder) => folder.startsWith('placed-') && recordsIn(shop, folder).includes(`${key}.asp`));
    const record = path.join(shop.site, 'App_Data', 'order-records', month, `${key}.asp`);
    const text = fs.readFileSync(record, 'latin1');
    assert.match(text, /\r\nplaced [0-9]+ 7 10$/);
    fs.writeFileSync(record, text.replace(/ 7 10$/, ''), 'latin1');
    const cookies = { NewMxc2: cartCookie(header('5'), [line('7', 'Tea pot', '50.00', '10')]), NewMxc2Key: orderKey(), NewMxc2KeyWas: key };
    const page = thanks(`order=${key}`, { cookies });
    assert.equal(page.status, '200 OK', page.text);
    assert.deepEqual(sentHeaders(page, 'Set-Cookie'), []);
  });

  test('a refused order spends no key: the same form, mended, is placed', () => {
    const key = orderKey();
    const refused = postAsp(shop, changedOrder({ total: '0.01' }), { key });
    assert.equal(refused.status, '409 Conflict');
    assert.equal(thanks(`order=${key}`).status, '404 Not Found');
    const placed = postAsp(shop, HONEST_ORDER, { key });
    assert.equal(placed.status, PLACED);
    assert.equal(merchantMails(placed), 1);
  });

  for (const { what, key } of [
    { what: 'a form without its key', key: null },
    { what: 'a key that is not one the page makes', key: '../../x' },
    { what: 'a key in capitals', key: 'A'.repeat(32) },
  ]) {
    test(`${what} places nothing`, () => {
      const response = postAsp(shop, HONEST_ORDER, { key });
      assert.equal(response.status, '400 Bad Request');
      assert.match(response.text, /the order form was not complete/);
      assert.equal(response.mails.length, 0);
    });
  }

  test('the thank-you page shows no order it does not know and empties no cart for it', () => {
    for (const query of [`order=${orderKey()}`, 'order=../../x', '']) {
      const page = thanks(query);
      assert.equal(page.status, '404 Not Found', query);
      assert.equal(page.text, 'This order is not known here.');
      assert.deepEqual(sentHeaders(page, 'Set-Cookie'), []);
    }
  });

  test('an order still being placed is shown in a moment; a claim left by a script that stopped frees its key', () => {
    // A second post of a form whose first post is still mailing (a double
    // click): the first script holds its claim open. Then that script has
    // stopped without a word (the server ended it), leaving its claim.
    const key = orderKey();
    const claims = path.join(shop.site, 'App_Data', 'order-records', 'claims');
    fs.mkdirSync(claims, { recursive: true });
    const claim = path.join(claims, `${key}.asp`);
    fs.writeFileSync(claim, '');
    shop.held.add(claim);
    const second = postAsp(shop, HONEST_ORDER, { key });
    assert.deepEqual(sentHeaders(second, 'Location'), [`thanks.asp?order=${key}&again=1`]);
    assert.equal(second.mails.length, 0);
    const waiting = requestAsp(shop, 'thanks.asp', { query: `order=${key}` });
    assert.match(waiting.text, /Your order is being placed/);
    assert.deepEqual(sentHeaders(waiting, 'Refresh'), ['2']);
    assert.deepEqual(sentHeaders(waiting, 'Set-Cookie'), [], 'the cart stays until the order is placed');
    shop.held.delete(claim);
    assert.equal(requestAsp(shop, 'thanks.asp', { query: `order=${key}` }).status, '404 Not Found');
    const retried = postAsp(shop, HONEST_ORDER, { key });
    assert.deepEqual(sentHeaders(retried, 'Location'), [`thanks.asp?order=${key}`]);
    assert.equal(merchantMails(retried), 1);
    assert.ok(!fs.existsSync(claim), 'the claim goes once the order is placed');
  });

  test('the same form posted before and after a restart of the application or the server is placed once', () => {
    const key = orderKey();
    const first = postAsp(shop, HONEST_ORDER, { key });
    assert.equal(merchantMails(first), 1);
    restart(shop);
    const again = postAsp(shop, HONEST_ORDER, { key });
    assert.deepEqual(sentHeaders(again, 'Location'), [`thanks.asp?order=${key}&again=1`]);
    assert.equal(again.mails.length, 0);
    assert.equal(requestAsp(shop, 'thanks.asp', { query: `order=${key}` }).status, '200 OK');
  });

  test('a record that cannot be read refuses the order and is left as it was', () => {
    const key = orderKey();
    assert.equal(merchantMails(postAsp(shop, HONEST_ORDER, { key })), 1);
    const month = fs.readdirSync(path.join(shop.site, 'App_Data', 'order-records')).find((name) => name.startsWith('placed-'));
    const record = path.join(shop.site, 'App_Data', 'order-records', month, `${key}.asp`);
    fs.writeFileSync(record, 'garbled');
    const response = postAsp(shop, HONEST_ORDER, { key });
    assert.equal(response.status, '503 Service Unavailable', response.text);
    assert.equal(response.mails.length, 0);
    assert.equal(requestAsp(shop, 'thanks.asp', { query: `order=${key}` }).status, '503 Service Unavailable');
    assert.equal(fs.readFileSync(record, 'utf8'), 'garbled');
  });
});

test('the ASP thank-you page takes the lines it placed out of a cart that grew from the order\'s own, and keeps the rest', () => {
  const settings = { ...FLAT, 'prefs.Comments': 'true' };
  const mug = [...line('mug 10', 'Blue mug <b>large</b>', '9.50', '2'), 'gift wrap'];
  const cup = [...line('12', 'Red cup', '4.00', '1'), '0'];
  const tea = [...line('14', 'Tea + honey', '3', '3'), '0'];
  const shop = aspShop(settings, bookFor([mug, cup, tea]));
  try {
    const cart = (lines) => cartCookie(header('5'), lines);
    const { fields } = runCart(formScript(settings), cart([mug, cup]));
    const key = Object.fromEntries(fields).order_key;
    assert.equal(postAsp(shop, fields).status, PLACED);
    const other = 'f'.repeat(32);
    const gone = (name) => `${name}=; expires=Thu, 01 Jan 1970 00:00:00 GMT; path=/`;
    const CASES = [
      { what: 'a line added in another window while the order was placed', lines: [mug, cup, tea],
        was: `${'e'.repeat(32)}.${key}`, kept: [tea], sent: 'e'.repeat(32) },
      // Placed at 2 and raised to 3 meanwhile: the difference stays.
      { what: 'a placed line raised in another window', lines: [[...mug.slice(0, 4), '3', mug[5]], cup, tea], was: key,
        kept: [[...mug.slice(0, 4), '1', mug[5]], tea] },
      { what: 'a placed line lowered in another window', lines: [[...mug.slice(0, 4), '1', mug[5]], cup, tea], was: key,
        kept: [tea] },
      { what: 'the placed lines alone, grown from the order\'s own cart', lines: [mug, cup], was: key, kept: [] },
      { what: 'a new cart with the same lines, not grown from the order', lines: [mug, cup, tea], was: other, kept: null },
      { what: 'a cart grown from it whose placed lines are gone', lines: [tea], was: key, kept: null },
    ];
    for (const { what, lines, was, kept, sent } of CASES) {
      const page = requestAsp(shop, 'thanks.asp', { query: `order=${key}`,
        cookies: { NewMxc2: cart(lines), NewMxc2Key: other, NewMxc2KeyWas: was } });
      assert.equal(page.status, '200 OK', what);
      // The rest under a key the next page makes; nothing when nothing is left.
      // The cart keeps the other keys it sent while it keeps lines.
      const rest = kept === null ? [] : [kept.length > 0 ? `NewMxc2=${cart(kept)}; max-age=604800; path=/` : gone('NewMxc2'),
        gone('NewMxc2Key'), sent && kept.length > 0 ? `NewMxc2KeyWas=${sent}; max-age=604800; path=/` : gone('NewMxc2KeyWas')];
      assert.deepEqual(sentHeaders(page, 'Set-Cookie'), rest, what);
    }
  } finally {
    removeFolder(shop.site);
  }
});

test('an ASP post whose cart sent an order placed is mailed for none of the lines that order holds', () => {
  const mug = line('10', 'Blue mug', '9.50', '2');
  const cup = line('12', 'Red cup', '4.00', '1');
  const tea = line('14', 'Tea + honey', '3', '3');
  const shop = aspShop(FLAT, bookFor([mug, cup, tea]));
  try {
    const cart = (lines) => cartCookie(header('5'), lines);
    // The form of a cart, posting the keys it sent.
    const formOf = (lines, was) => {
      const { fields } = runCart(formScript(FLAT), cart(lines));
      return [...fields.filter(([name]) => name !== 'order_key_was'), ['order_key_was', was]];
    };
    const placed = formOf([mug, cup], '');
    const earlier = Object.fromEntries(placed).order_key;
    assert.equal(postAsp(shop, placed).status, PLACED);
    const listed = (text, list) => [...(text.split(`<ul class="${list}">`)[1] ?? '').split('</ul>')[0].matchAll(/<li>(.*?)<\/li>/g)]
      .map(([, shown]) => shown);
    const others = (count) => Array.from({ length: count }, orderKey);
    const CASES = [
      { what: 'a line added', lines: [mug, cup, tea], was: [earlier], held: ['Blue mug x 2', 'Red cup x 1'] },
      { what: 'a quantity raised', lines: [line('10', 'Blue mug', '9.50', '3'), cup], was: [earlier], held: ['Blue mug x 3', 'Red cup x 1'] },
      { what: 'a line deleted, after ten changes', lines: [mug], was: [...others(10), earlier], held: ['Blue mug x 2'] },
      { what: 'someone else naming its key', lines: [cup, tea], was: [earlier], held: ['Red cup x 1'], liar: true },
      { what: 'only lines the order does not hold', lines: [tea], was: [earlier], mailed: 1 },
      { what: 'a key no order holds', lines: [mug], was: [orderKey()], mailed: 1 },
      { what: 'the key after more keys than a cart keeps', lines: [mug], was: [...others(64), earlier], mailed: 1 },
    ];
    for (const { what, lines, was, held, liar, mailed = 0 } of CASES) {
      const cookies = { NewMxc2: cart(lines), NewMxc2Key: orderKey(), ...(liar ? {} : { NewMxc2KeyWas: was.join('.') }) };
      const answer = postAsp(shop, formOf(lines, was.join('.')), { cookies });
      assert.equal(answer.mails.filter((mail) => mail.to === 'merchant@example.com').length, mailed, what);
      if (mailed) {
        assert.equal(answer.status, PLACED, what);
        continue;
      }
      assert.equal(answer.status, '200 OK', `${what}: ${answer.text}`);
      assert.match(answer.text, /This order was not placed, and nothing was charged: these lines of your cart are in an order that was placed on [A-Z][a-z]+ [0-9]{1,2}, [0-9]{4}, [0-9]{1,2}:[0-9]{2} [ap]m:/, what);
      assert.deepEqual(listed(answer.text, 'OrderLinesHeld'), held, what);
      assert.deepEqual(sentHeaders(answer, 'Set-Cookie'), [], `${what}: the cart is left as it is`);
      // The shopper's word is asked for that order, and nothing of it is
      // shown beyond the post's own lines.
      assert.deepEqual(choicesOf(answer.text), { take: earlier, again: earlier }, what);
      assert.ok(!answer.text.includes('thanks.asp'), what);
    }
  } finally {
    removeFolder(shop.site);
  }
});

// The two ways on that a page of lines an earlier order holds offers, by
// name, and the order each names.
const choicesOf = (text) => Object.fromEntries([...text.matchAll(
  /<form method="post" action="order-status\.asp" class="OrderChoice"><input type="hidden" name="(take|again)" value="([0-9a-f]{32})"><button type="submit" name="choice" value="\1">/g)]
  .map(([, name, key]) => [name, key]));

// The day and time the shopper reads an ASP order by (its records keep no
// number), from the server's clock.
const when = (at) => `${at.toLocaleString('en-US', { month: 'long' })} ${at.getDate()}, ${at.getFullYear()}, `
  + `${at.getHours() % 12 || 12}:${String(at.getMinutes()).padStart(2, '0')} ${at.getHours() < 12 ? 'am' : 'pm'}`;

// The cookies a browser keeps after an answer's Set-Cookie headers.
function cookiesAfter(cookies, answer) {
  const now = { ...cookies };
  for (const set of sentHeaders(answer, 'Set-Cookie')) {
    const [pair] = set.split(';');
    const name = pair.slice(0, pair.indexOf('='));
    if (set.includes('expires=Thu, 01 Jan 1970')) delete now[name];
    else now[name] = pair.slice(pair.indexOf('=') + 1);
  }
  return now;
}

describe('lines of an earlier ASP order in a changed cart are mailed only at the shopper\'s word', () => {
  const mug = line('10', 'Blue mug', '9.50', '2');
  const cup = line('12', 'Red cup', '4.00', '1');
  const tea = line('14', 'Tea + honey', '3', '3');
  const cart = (lines) => cartCookie(header('5'), lines);
  const formOf = (lines, was) => {
    const { fields } = runCart(formScript(FLAT), cart(lines));
    return [...fields.filter(([name]) => name !== 'order_key_was'), ['order_key_was', was]];
  };
  // The orders mailed to the merchant, under the shop's subject.
  const merchantOrders = (answer) => answer.mails.filter((mail) => mail.to === 'merchant@example.com' && mail.subject === 'Order');
  const NOTICE = 'Ordered again: an earlier order may have reached you';
  // The earlier order as it was left: placed and mailed; kept though its
  // Send failed after the mail server may have taken it; or kept by the
  // next post of its form after its script stopped as it mailed (its claim
  // left holding the order).
  const UNSURE = { which: 'in an order whose mail may not have reached the shop, sent on ', word: /may still have reached the shop/, told: 1 };
  const EARLIER = [
    { what: 'placed', which: 'in an order that was placed on ', word: /you may order them again/, told: 0,
      leave: (shop, form, at) => postAsp(shop, form, { now: () => at }) },
    { what: 'kept though its mail may not have reached the shop', ...UNSURE,
      leave: (shop, form, at) => {
        shop.mailFailsAfter = true;
        const kept = postAsp(shop, form, { now: () => at });
        shop.mailFailsAfter = false;
        return kept;
      } },
    { what: 'kept after its script stopped as it mailed', ...UNSURE,
      leave: (shop, form, at) => {
        const key = Object.fromEntries(form).order_key;
        const claims = path.join(shop.site, 'App_Data', 'order-records', 'claims');
        fs.mkdirSync(claims, { recursive: true });
        const since = Math.floor((at.getTime() - new Date(2000, 0, 1).getTime()) / 1000);
        fs.writeFileSync(path.join(claims, `${key}.asp`),
          `<%Response.End%>\r\nmailing ${since} 10 2 12 1\r\n${escape('Blue mug @ cost 9.50 with 2 ordered\r\n')}`, 'latin1');
        const kept = postAsp(shop, form);
        assert.equal(kept.mails.filter((mail) => mail.subject.startsWith('Order to confirm')).length, 1);
        return kept;
      } },
  ];
  const CHOICES = [
    { choice: 'take', what: 'taken out, the rest mailed', mailed: ['Tea + honey'], notMailed: ['Blue mug', 'Red cup'] },
    { choice: 'again', what: 'ordered again, knowing', mailed: ['Blue mug', 'Red cup', 'Tea + honey'], notMailed: [] },
  ];
  for (const earlier of EARLIER) for (const { choice, what, mailed, notMailed } of CHOICES) {
    test(`an order ${earlier.what}, a line added in another window: ${what}`, () => {
      const shop = aspShop(FLAT, bookFor([mug, cup, tea]));
      try {
        // The choice leads back to the cart's page.
        fs.writeFileSync(path.join(shop.site, 'cat0', 'viewcart.html'), '');
        const at = new Date();
        const first = formOf([mug, cup], '');
        const key = Object.fromEntries(first).order_key;
        const placed = earlier.leave(shop, first, at);
        assert.equal(placed.status, PLACED, placed.text);
        // The cart changed in another window while that order waited, the
        // last of eleven keys it sent.
        const sent = [...Array.from({ length: 10 }, orderKey), key].join('.');
        const changed = formOf([mug, cup, tea], sent);
        const cookies = { NewMxc2: cart([mug, cup, tea]), NewMxc2Key: Object.fromEntries(changed).order_key, NewMxc2KeyWas: sent };
        for (let tries = 0; tries < 2; tries += 1) {
          const answer = postAsp(shop, changed, { cookies });
          assert.equal(answer.status, '200 OK', answer.text);
          assert.deepEqual(answer.mails, [], 'nothing mailed without the shopper\'s word');
          assert.ok(answer.text.includes(`these lines of your cart are ${earlier.which}${when(at)}:</p>`), answer.text);
          assert.match(answer.text, earlier.word);
          assert.deepEqual(choicesOf(answer.text), { take: key, again: key });
          assert.deepEqual(sentHeaders(answer, 'Set-Cookie'), []);
        }
        // A cart that does not name that order changes nothing by the choice.
        const stranger = { NewMxc2: cart([mug, cup, tea]), NewMxc2Key: orderKey() };
        const ignored = requestAsp(shop, 'order-status.asp', { method: 'POST', form: [['choice', choice], [choice, key]], cookies: stranger });
        assert.deepEqual([ignored.status, sentHeaders(ignored, 'Set-Cookie'), ignored.mails], ['303 See Other', [], []]);

        const chosen = requestAsp(shop, 'order-status.asp', { method: 'POST', form: [['choice', choice], [choice, key]], cookies });
        assert.equal(chosen.status, '303 See Other', chosen.text);
        assert.deepEqual(sentHeaders(chosen, 'Location'), ['viewcart.html']);
        const told = chosen.mails.filter((mail) => mail.subject === NOTICE);
        assert.equal(told.length, choice === 'again' ? earlier.told : 0);
        if (told.length) {
          assert.match(told[0].body, new RegExp(`Order key= ${key}\r\nPlaced= ${when(at)}\r\n`));
          assert.match(told[0].body, /Blue mug/, 'the earlier order\'s text goes with it');
        }
        assert.deepEqual(merchantOrders(chosen), []);
        const now = cookiesAfter(cookies, chosen);
        assert.ok(!(now.NewMxc2KeyWas ?? '').includes(key), 'the cart no longer names that order');
        assert.equal(now.NewMxc2, cart(choice === 'take' ? [tea] : [mug, cup, tea]));

        // The form of the cart as the choice left it is mailed once.
        const lines = choice === 'take' ? [tea] : [mug, cup, tea];
        const form = formOf(lines, now.NewMxc2KeyWas ?? '');
        const ordered = postAsp(shop, form, { cookies: { ...now, NewMxc2Key: Object.fromEntries(form).order_key } });
        assert.equal(ordered.status, PLACED, ordered.text);
        const mails = merchantOrders(ordered);
        assert.equal(mails.length, 1);
        for (const shown of mailed) assert.ok(mails[0].body.includes(shown), shown);
        for (const shown of notMailed) assert.ok(!mails[0].body.includes(shown), shown);
        assert.deepEqual(merchantOrders(postAsp(shop, form, { cookies: now })), [], 'sent again: led to that order');
      } finally {
        removeFolder(shop.site);
      }
    });
  }

  test('the cart that is the earlier order itself: taken out, it goes whole; ordered again, it loses only its key', () => {
    const shop = aspShop(FLAT, bookFor([mug, cup, tea]));
    try {
      const form = formOf([mug], '');
      const key = Object.fromEntries(form).order_key;
      assert.equal(postAsp(shop, form).status, PLACED);
      const cookies = { NewMxc2: cart([mug]), NewMxc2Key: key, NewMxc2KeyWas: key };
      const choose = (choice) => requestAsp(shop, 'order-status.asp', { method: 'POST', form: [['choice', choice], [choice, key]], cookies });
      assert.deepEqual(cookiesAfter(cookies, choose('take')), { NewMxc2Placed: key });
      assert.deepEqual(cookiesAfter(cookies, choose('again')), { NewMxc2: cart([mug]) });
      // No cart page beside the script: back to the shop's folder.
      assert.deepEqual(sentHeaders(choose('again'), 'Location'), ['./']);
    } finally {
      removeFolder(shop.site);
    }
  });
});

test('an ASP order whose thank-you page never loaded: the cart\'s next page, an hour or a day later, takes it out, and the product bought again is mailed once', () => {
  const mug = line('10', 'Blue mug', '9.50', '2');
  const cart = (lines) => cartCookie(header('5'), lines);
  const shop = aspShop(FLAT, bookFor([mug]));
  try {
    for (const later of [3600, 86400]) {
      const placedAt = new Date();
      const at = new Date(placedAt.getTime() + later * 1000);
      const form = runCart(formScript(FLAT), cart([mug])).fields;
      const key = Object.fromEntries(form).order_key;
      assert.equal(postAsp(shop, form, { now: () => placedAt }).status, PLACED);
      // The 303 never reached the browser: the cart is as it was sent.
      const cookies = { NewMxc2: cart([mug]), NewMxc2Key: key, NewMxc2KeyWas: key };
      const asked = requestAsp(shop, 'order-status.asp', { cookies, now: () => at });
      assert.deepEqual(JSON.parse(asked.text), { note: `Your order of ${when(placedAt)} was placed: its lines were taken out of your cart.` },
        String(later));
      assert.deepEqual(cookiesAfter(cookies, asked), { NewMxc2Placed: key }, String(later));
      const again = runCart(formScript(FLAT), cart([mug])).fields;
      const bought = postAsp(shop, again, { now: () => at,
        cookies: { NewMxc2: cart([mug]), NewMxc2Key: Object.fromEntries(again).order_key } });
      assert.equal(bought.status, PLACED, `${later}: ${bought.text}`);
      assert.equal(bought.mails.filter((mail) => mail.subject === 'Order').length, 1, String(later));
      assert.deepEqual(postAsp(shop, again, { now: () => at }).mails, [], `${later}: sent again`);
    }
  } finally {
    removeFolder(shop.site);
  }
});

test('the ASP shop says what became of the orders a cart sent: a placed order\'s lines leave the cart, and a key of no order is forgotten', () => {
  const mug = line('10', 'Blue mug', '9.50', '2');
  const cup = line('12', 'Red cup', '4.00', '1');
  const tea = line('14', 'Tea + honey', '3', '3');
  const shop = aspShop(FLAT, bookFor([mug, cup, tea]));
  try {
    const cart = (lines) => cartCookie(header('5'), lines);
    const { fields } = runCart(formScript(FLAT), cart([mug, cup]));
    const key = Object.fromEntries(fields).order_key;
    const placedAt = new Date();
    assert.equal(postAsp(shop, fields, { now: () => placedAt }).status, PLACED);
    const unknown = orderKey();
    const gone = (name) => `${name}=; expires=Thu, 01 Jan 1970 00:00:00 GMT; path=/`;
    const NOTE = `Your order of ${when(placedAt)} was placed: its lines were taken out of your cart.`;
    const CASES = [
      { what: 'the cart as its order was sent, its page never loaded', lines: [mug, cup], cartKey: key, was: key, note: NOTE,
        sets: ['NewMxc2', 'NewMxc2Key', 'NewMxc2KeyWas', 'NewMxc2KeyAsk', ...Array.from({ length: 20 }, (_, n) => `NewMxc2${n + 1}`)]
          .map(gone).concat([`NewMxc2Placed=${key}; path=/`]) },
      { what: 'the cart grown since, a quantity raised', lines: [line('10', 'Blue mug', '9.50', '3'), cup, tea], was: `${unknown}.${key}`,
        note: NOTE, sets: [`NewMxc2=${cart([line('10', 'Blue mug', '9.50', '1'), tea])}; max-age=604800; path=/`, gone('NewMxc2Key'),
          `NewMxc2KeyWas=${unknown}; max-age=604800; path=/`] },
      { what: 'a key no order holds', lines: [mug], was: unknown, note: '', sets: [gone('NewMxc2KeyWas'), gone('NewMxc2KeyAsk')] },
      { what: 'a placed order none of whose lines the cart holds', lines: [tea], was: `${key}.${unknown}`, note: '',
        sets: [gone('NewMxc2KeyWas'), gone('NewMxc2KeyAsk')] },
      { what: 'no key sent', lines: [mug], was: undefined, note: '', sets: [] },
    ];
    const recordFiles = () => {
      const where = path.join(shop.site, 'App_Data', 'order-records');
      return fs.readdirSync(where, { recursive: true }).sort()
        .map((name) => `${name} ${fs.statSync(path.join(where, name)).size} ${fs.statSync(path.join(where, name)).mtimeMs}`);
    };
    const records = recordFiles();
    for (const { what, lines, cartKey = orderKey(), was, note, sets } of CASES) {
      const answer = requestAsp(shop, 'order-status.asp', {
        cookies: { NewMxc2: cart(lines), NewMxc2Key: cartKey, ...(was === undefined ? {} : { NewMxc2KeyWas: was }) } });
      assert.equal(answer.status, '200 OK', what);
      assert.deepEqual(JSON.parse(answer.text), { note }, what);
      assert.deepEqual(sentHeaders(answer, 'Set-Cookie'), sets, what);
      assert.deepEqual(answer.mails, [], what);
    }
    assert.deepEqual(recordFiles(), records, 'the question writes nothing');
    // The same product bought again, from the cart the answer emptied, is
    // an order of its own, mailed once.
    const again = runCart(formScript(FLAT), cart([mug])).fields;
    const bought = postAsp(shop, again, { cookies: { NewMxc2: cart([mug]), NewMxc2Key: Object.fromEntries(again).order_key } });
    assert.equal(bought.status, PLACED);
    assert.equal(bought.mails.filter((mail) => mail.to === 'merchant@example.com').length, 1);
    assert.equal(postAsp(shop, again).status, PLACED, 'sent again: led to that order');
  } finally {
    removeFolder(shop.site);
  }
});

test('the ASP mail shows each line as plain text at the unit cost the shop priced', () => {
  // Descriptions as the order pages put them into the cart: the thumbnail
  // before a picture's name, whatever that name holds, and the merchant's
  // markup in a short description.
  const shop = aspShop(FLAT, [
    ['1', '<img src="../cat0/thumbnails/say "hi".jpg"><br>say "hi".jpg Penny', '2.50', '0'],
    ['2', '<img src="../cat0/thumbnails/a&b <c>.jpg"><br>a&b <c>.jpg Penny', '2.50', '0'],
    ['3', 'gift.jpg Bag <5kg Gift <b>card</b>', '0.335', '0'],
  ]);
  try {
    const response = postAsp(shop, [['n[0]', '1'], ['q[0]', '1'], ['n[1]', '2'], ['q[1]', '2'], ['n[2]', '3'],
      ['q[2]', '3'], ['orderedtotal', '3'], ['ship_type_name', 'ground'], ['shiptotal', '5.00'], ['total', '13.51']]);
    assert.equal(response.status, PLACED, response.text);
    const merchant = response.mails.find((mail) => mail.to === 'merchant@example.com');
    assert.equal(mailLine(merchant, '1 '), '1 say "hi".jpg Penny @ cost 2.50 with 1 ordered');
    assert.equal(mailLine(merchant, '2 '), '2 a&b .jpg Penny @ cost 2.50 with 2 ordered');
    assert.equal(mailLine(merchant, '3 '), '3 gift.jpg Bag <5kg Gift card @ cost 0.335 with 3 ordered');
  } finally {
    removeFolder(shop.site);
  }
});

test('a shop whose price book is missing takes no order', () => {
  const shop = aspShop(FLAT, [['7', 'Tea pot', '50.00', '0']]);
  try {
    fs.rmSync(path.join(shop.site, 'price-book.asp'));
    const response = postAsp(shop, [['n[0]', '7'], ['q[0]', '1'], ['orderedtotal', '1'], ['ship_type_name', 'ground'],
      ['shiptotal', '5.00'], ['total', '55.00']]);
    assert.equal(response.status, '503 Service Unavailable', response.text);
    assert.equal(response.mails.length, 0);
  } finally {
    removeFolder(shop.site);
  }
});

test('the shopper\'s copies stop at five an hour for one visitor address, the merchant\'s do not', () => {
  const shop = aspShop({ ...FLAT, 'prefs.ClientEmail': 'true' }, [['7', 'Tea pot', '50.00', '0']]);
  const order = [['n[0]', '7'], ['q[0]', '1'], ['orderedtotal', '1'], ['ship_type_name', 'ground'],
    ['shiptotal', '5.00'], ['total', '55.00']];
  try {
    const copies = (address) => postAsp(shop, order, { address }).mails
      .filter((mail) => mail.to === 'ann@example.com').length;
    const first = Array.from({ length: 7 }, () => copies('203.0.113.9'));
    assert.deepEqual(first, [1, 1, 1, 1, 1, 0, 0]);
    assert.equal(copies('203.0.113.10'), 1, 'another visitor has five of their own');
    const merchant = postAsp(shop, order, { address: '203.0.113.9' }).mails
      .filter((mail) => mail.to === 'merchant@example.com');
    assert.equal(merchant.length, 1);
    // A list is no address: no copy, and none of the five is taken.
    const listed = (email) => postAsp(shop, order, { address: '203.0.113.11', shopper: { ...SHOPPER, BEmail: email } })
      .mails.filter((mail) => mail.to !== 'merchant@example.com').map((mail) => mail.to);
    for (let n = 0; n < 6; n += 1) assert.deepEqual(listed('a@example.com;b@example.com'), []);
    assert.deepEqual(listed('ann@example.com'), ['ann@example.com']);
  } finally {
    removeFolder(shop.site);
  }
});

// The ASP book as the order script sees it, once the book has run: the
// dictionaries it filled, in the shape of the PHP book.
function aspBookData(site) {
  const host = new AspHost({ files: { read: () => null, exists: () => false }, scriptFolder: site, application: new Map(),
    request: { form: [], variables: {}, totalBytes: 0 } });
  host.run(`${scriptOf(fs.readFileSync(path.join(site, 'price-book.asp'), 'utf8'))}
Dim b, i, m, rb, rm
Set b = Server.CreateObject("Scripting.Dictionary")
Set i = Server.CreateObject("Scripting.Dictionary")
Set m = Server.CreateObject("Scripting.Dictionary")
price_book_fill b, i, m
`);
  const plain = (value) => {
    if (value && value.items) return value.items.map(plain);
    if (value && value.map instanceof Map) return Object.fromEntries([...value.map.values()].map(([k, v]) => [k, plain(v)]));
    return value ?? null;
  };
  const rulesOf = (b, m) => ({
    shipping: { mode: b.shippingMode, perItem: b.perItem, default: b.default,
      bounds: b.bounds,
      methods: Object.fromEntries(Object.entries(m).map(([k, [label, flat, tiers]]) => [k, { label, flat, tiers }])) },
    fee: b.fee,
    tax: { on: b.taxOn, rate: b.taxRate, regions: b.taxRegions },
    discount: { mode: b.discountMode, steps: b.discountSteps.map(([start, share, off]) => ({ start, share, off })) },
    coupons: { on: b.couponsOn, besideSite: b.couponsBesideSite, path: b.couponsPath },
  });
  const [b, i, m] = ['b', 'i', 'm'].map((name) => plain(host.globals.get(name)));
  // Each category's rule sets, by the names its order forms post.
  const categories = Object.fromEntries(Object.entries(b).filter(([key]) => key.startsWith('rules:'))
    .map(([key, names]) => [key.slice('rules:'.length), names]));
  const rules = {};
  for (const name of new Set(Object.values(categories).flat())) {
    host.run(`Set rb = Server.CreateObject("Scripting.Dictionary")
Set rm = Server.CreateObject("Scripting.Dictionary")
price_book_rules rb, rm, "${name}"
`);
    rules[name] = rulesOf(plain(host.globals.get('rb')), plain(host.globals.get('rm')));
  }
  return {
    items: Object.fromEntries(Object.entries(i).map(([k, [d, c, s]]) => [k, { d, c, s }])),
    ...rulesOf(b, m),
    rules,
    categories,
  };
}

function phpBookData(site) {
  const run = spawnSync('php', ['-r', 'echo json_encode(include $argv[1]);', path.join(site, 'price-book.php')],
    { encoding: 'utf8' });
  assert.equal(run.status, 0, run.stderr);
  const book = JSON.parse(run.stdout);
  delete book.adhocSecret;
  return book;
}

test('a published ASP shop holds one price book for both languages and takes its orders', () => {
  const folder = temporaryFolder('asp-shop');
  try {
    const project = projectWithPictures('order-flow.txt', folder);
    const text = fs.readFileSync(project, 'utf8').replace(/<SelectedProcessType>[^<]*/, '<SelectedProcessType>2');
    fs.writeFileSync(project, `${text}<ASP_To_Address>merchant@example.com</ASP_To_Address>` +
      '<ASP_From_Address>shop@example.com</ASP_From_Address><ASP_Subject>Order</ASP_Subject>' +
      '<salesbox>true</salesbox><SalesValue>8.25</SalesValue>');
    const site = publishProject(project, { userFiles: couponFiles(['TAKE15|Percent Off|15|12/31/2099']) });
    try {
      const book = aspBookData(site);
      assert.ok(Object.keys(book.items).length > 1, JSON.stringify(book.items));
      assert.deepEqual(book, phpBookData(site));

      // An order for two of the shop's lines as its own checkout page posts
      // it, with the coupon, mailed at the total the page showed.
      const lines = Object.entries(book.items).slice(0, 2)
        .map(([item, { d, c, s }], n) => line(item, d, String(c), String(n + 2), String(s)));
      const method = Object.keys(book.shipping.methods)[0] ?? '0';
      const cost = method === '0' ? '0' : String(book.shipping.methods[method].flat);
      const cookie = cartCookie(header(cost, { method, coupon: 'TAKE15,2,15,12/31/2099' }), lines);
      const { fields } = runCart(pageScript(fs.readFileSync(pageFile(site), 'utf8')), cookie);
      const shown = Object.fromEntries(fields).total;
      const shop = { site, application: new Map() };
      const response = postAsp(shop, fields);
      assert.equal(response.status, PLACED, `${JSON.stringify(fields)}\n${response.text}`);
      const merchant = response.mails.find((mail) => mail.to === 'merchant@example.com');
      assert.equal(mailLine(merchant, 'Order Total'), `Order Total             = ${shown}`);
      assert.equal(mailLine(merchant, 'Coupon= '), 'Coupon= TAKE15');
      // The line as the shopper saw it, without the thumbnail before it.
      assert.equal(mailLine(merchant, '1 '), '1 hat.jpg 4 x 6 @ cost 2.50 with 2 ordered');
    } finally {
      removeFolder(site);
    }
  } finally {
    removeFolder(folder);
  }
});
