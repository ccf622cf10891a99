// The orders a cart came from, posted straight to the order script under
// php -S as a changed cart, a replay and a lying shopper would post them:
// a post whose cart replaced the key of an order being placed or placed,
// and which holds lines of that order, is placed and charged for none of
// them, and is told which lines that order holds and what the cart holds
// now; a key put into someone else's post shows nothing of that order
// beyond the post's own lines and stops nobody else's order. The thank-you
// pages of the orders of one cart take their own lines out of it in
// whichever order they load, and the question the pages ask of the keys a
// cart sent takes out a placed order's lines, writing nothing.
import assert from 'node:assert/strict';
import { createHmac, randomBytes } from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { describe, test } from 'node:test';
import { recordsFolder, removeFolder, servePhp } from '../lib/serve.mjs';
import { counterNumbers } from '../lib/shops.mjs';
import { PHP_COMPLAINTS, PHP_EMAIL, orderSite, parseMail } from './orders-harness.mjs';
import { until } from './charge-harness.mjs';

const SECRET = 'a1'.repeat(32);
const sign = (number, description, cost, ship) => `${number}|${cost}|${ship}|${createHmac('sha256', SECRET)
  .update(`${number}\n${description}\n${cost}\n${ship}`).digest('hex')}`;
const GIFT = sign('GC_1', 'Gift card', '25.00', '0');
// What the shop sells: [item, description, cost], shipped for nothing.
const ITEMS = { 10: ['Blue mug', '9.50'], 12: ['Red cup', '4.00'], 14: ['Tea + honey', '3.00'], [GIFT]: ['Gift card', '25.00'] };
const BOOK = Object.entries(ITEMS).filter(([item]) => item !== GIFT).map(([item, [description, cost]]) => [item, description, cost, '0']);
const SHOP = {
  ...PHP_EMAIL, 'shoppingcart.ordernum': 'true', 'prefs.ClientEmail': 'false', 'prefs.NoShip': 'true',
  'prefs.phpto': 'merchant@example.com', 'prefs.phpfrom': 'shop@example.com', 'shoppingcart.adhocSecret': SECRET,
};

async function withShop(body) {
  const site = orderSite(SHOP, { priceBook: BOOK, money: {} });
  let server;
  try {
    server = await servePhp(site, { env: { PHP_CLI_SERVER_WORKERS: '4' }, ini: ['error_reporting=-1', 'display_errors=1'] });
    await body(site, server);
    assert.doesNotMatch(server.log(), PHP_COMPLAINTS);
  } finally {
    await server?.stop();
    removeFolder(site);
  }
}

const newKey = () => randomBytes(16).toString('hex');
const isKey = /^[0-9a-f]{32}$/;

// A cart as { item: quantity }: the order form's fields for it, and its
// cookies as the cart script writes them.
function formOf(lines, key, was) {
  const form = new URLSearchParams();
  let total = 0;
  Object.entries(lines).forEach(([item, quantity], row) => {
    const [description, cost] = ITEMS[item];
    form.append(`n[${row}]`, item);
    form.append(`d[${row}]`, description);
    form.append(`c[${row}]`, cost);
    form.append(`q[${row}]`, String(quantity));
    total += Number(cost) * quantity;
  });
  for (const [name, value] of [['orderedtotal', String(Object.keys(lines).length)], ['total', total.toFixed(2)],
    ['BName', 'Ann Buyer'], ['BEmail', 'ann@example.com'], ['order_key', key]]) form.append(name, value);
  if (was !== undefined) form.append('order_key_was', was);
  return form;
}
const HEADER = '0^~^^~^0^~^0^~^^~^';
const cartText = (lines) => HEADER + Object.entries(lines)
  .map(([item, quantity]) => `${escape(item)}^~^${escape(ITEMS[item][0])}^~^${ITEMS[item][1]}^~^0^~^${quantity}^~^`).join('');
const cookieOf = (cart) => Object.entries(cart).map(([name, value]) => `${name}=${value}`).join('; ');
// The cookies a browser holding `lines` under `key`, grown from `was`, sends.
const cartCookies = (lines, key, was = '') => ({ NewMxc2: cartText(lines), NewMxc2Key: key,
  ...(was === '' ? {} : { NewMxc2KeyWas: was }) });

async function post(server, form, cart = {}) {
  const response = await fetch(`${server.url}/cat0/process.php`, { method: 'POST', body: form, redirect: 'manual',
    headers: { Cookie: cookieOf(cart) } });
  return { status: response.status, location: response.headers.get('location') ?? '', text: await response.text(),
    sets: setCookies(response) };
}
// The shopper's word on an earlier order's lines, as the page's button
// sends it.
async function choose(server, choice, key, cart) {
  const response = await fetch(`${server.url}/cat0/order-status.php`, { method: 'POST', redirect: 'manual',
    body: new URLSearchParams({ [choice]: key, choice }), headers: { Cookie: cookieOf(cart) } });
  assert.equal(response.status, 303);
  return { location: response.headers.get('location'), sets: setCookies(response) };
}
// The choices a page offers, as { choice: the key it names }.
const choicesOf = (text) => Object.fromEntries([...text.matchAll(/<input type="hidden" name="(take|again)" value="([0-9a-f]{32})">/g)]
  .map(([, choice, key]) => [choice, key]));
async function thanks(server, key, cart) {
  const response = await fetch(`${server.url}/cat0/thanks.php?order=${key}`, { headers: { Cookie: cookieOf(cart) } });
  return { status: response.status, text: await response.text(), sets: setCookies(response) };
}
// The cookies an answer sets, as { name: value }, 'deleted' for one it
// removes.
const setCookies = (response) => Object.fromEntries(response.headers.getSetCookie()
  .map((set) => set.split(';')[0]).map((pair) => [pair.slice(0, pair.indexOf('=')), pair.slice(pair.indexOf('=') + 1)]));
// The browser's cookies once it took what an answer set.
function taken(cart, sets) {
  const now = { ...cart };
  for (const [name, value] of Object.entries(sets)) {
    if (value === 'deleted') delete now[name];
    else now[name] = value;
  }
  delete now.NewMxc2Placed;
  return now;
}
// The lines a cart's cookies hold, as { item: quantity }.
function linesOf(cart) {
  let text = '';
  for (let chunk = 0; cart[`NewMxc2${chunk || ''}`] !== undefined; chunk += 1) text += cart[`NewMxc2${chunk || ''}`];
  const fields = text.split('^~^');
  const lines = {};
  for (let i = 5; i + 4 < fields.length; i += 5) lines[unescape(fields[i])] = Number(fields[i + 4]);
  return lines;
}

// An order placed: its key.
async function place(server, lines, cart = undefined) {
  const key = newKey();
  const placed = await post(server, formOf(lines, key), cart ?? cartCookies(lines, key));
  assert.equal(placed.status, 303, placed.text);
  return key;
}

const PLACED = /This order was not placed, and nothing was charged: these lines of your cart are in an order that was placed as order (\d+):/;
const PLACING = /This order was not placed, and nothing was charged: these lines of your cart are in an order that is being placed:/;
const listed = (text, list) => [...(text.split(`<ul class="${list}">`)[1] ?? '').split('</ul>')[0].matchAll(/<li>(.*) x (.*)<\/li>/g)]
  .map(([, what, quantity]) => `${what} x ${quantity}`);

describe('a post whose cart grew from an order placed', () => {
  // Each case: the order placed first, the post that follows (its lines,
  // the keys its form says it replaced, and whether the browser's cart
  // grew from that order), and what it must come to.
  const CASES = [
    { what: 'a line added', placed: { 10: 2, 12: 1 }, then: { 10: 2, 12: 1, 14: 3 },
      held: ['Blue mug x 2', 'Red cup x 1'], cart: { 14: 3 } },
    { what: 'a quantity raised', placed: { 10: 2, 12: 1 }, then: { 10: 3, 12: 1 },
      held: ['Blue mug x 3', 'Red cup x 1'], cart: { 10: 1 } },
    { what: 'a line deleted', placed: { 10: 2, 12: 1 }, then: { 10: 2 }, held: ['Blue mug x 2'], cart: {} },
    { what: 'an ad-hoc line beside a line added', placed: { 10: 1, [GIFT]: 1 }, then: { [GIFT]: 1, 14: 1 },
      held: ['Gift card x 1'], cart: { 14: 1 } },
    { what: 'only lines the order does not hold', placed: { 10: 2 }, then: { 12: 1 }, orders: 1 },
    { what: 'the post\'s own key among those replaced', placed: { 10: 2 }, then: { 10: 2 }, own: true, orders: 1 },
    { what: 'a key replaced that no order holds', placed: { 10: 2 }, then: { 10: 2 }, unknown: true, orders: 1 },
    { what: 'the order\'s key after ten others', placed: { 10: 2 }, then: { 10: 2 }, buried: 10, held: ['Blue mug x 2'],
      cart: {} },
    // A list longer than any cart keeps costs no more than a cart's.
    { what: 'the order\'s key after as many others as a cart keeps', placed: { 10: 2 }, then: { 10: 2 }, buried: 64, orders: 1 },
  ];
  for (const c of CASES) {
    test(`${c.what}: ${c.orders ? 'placed as an order of its own' : 'nothing placed or charged, and told which order holds them'}`, async () => {
      await withShop(async (site, server) => {
        const earlier = await place(server, c.placed);
        const mails = server.mails().length;
        const key = newKey();
        let was = c.unknown ? newKey() : earlier;
        if (c.own) was = key;
        if (c.buried) was = [...Array.from({ length: c.buried }, newKey), earlier].join('.');
        const cart = cartCookies(c.then, key, was);
        const answer = await post(server, formOf(c.then, key, was), cart);
        if (c.orders) {
          assert.equal(answer.status, 303, answer.text);
          assert.equal(server.mails().length, mails + 1);
          return;
        }
        assert.equal(answer.status, 200, answer.text);
        const [, number] = PLACED.exec(answer.text) ?? [];
        assert.equal(number, counterNumbers(site)[1]);
        assert.deepEqual(listed(answer.text, 'OrderLinesHeld'), c.held);
        assert.equal(server.mails().length, mails, 'nothing placed');
        // Nothing leaves the cart without the shopper's word; the page shows
        // the cart as it was sent and offers the two ways on.
        assert.deepEqual(answer.sets, {});
        assert.deepEqual(listed(answer.text, 'CartNow'),
          Object.entries(c.then).map(([item, quantity]) => `${ITEMS[item][0]} x ${quantity}`));
        assert.deepEqual(choicesOf(answer.text), { take: earlier, again: earlier });
        // Taken out: the rest stays, and the cart no longer names the order.
        const chosen = await choose(server, 'take', earlier, cart);
        const now = taken(cart, chosen.sets);
        assert.deepEqual(linesOf(now), c.cart);
        assert.ok(!(now.NewMxc2KeyWas ?? '').includes(earlier));
        if (Object.keys(c.cart).length > 0) {
          assert.match(now.NewMxc2Key, isKey);
          assert.notEqual(now.NewMxc2Key, key);
          // The rest is an order of its own.
          const rest = await post(server, formOf(c.cart, now.NewMxc2Key, now.NewMxc2KeyWas), now);
          assert.equal(rest.status, 303, rest.text);
        } else {
          assert.deepEqual(now, {});
        }
        // The post sent again, as Back or a resend does: told again.
        assert.match((await post(server, formOf(c.then, key, was), cart)).text, PLACED);
        assert.equal(server.mails().length, mails + (Object.keys(c.cart).length > 0 ? 1 : 0));
        // Ordered again, knowingly, from the cart as it was sent: all of it
        // is placed, with no notice for an order that was placed.
        const again = taken(cart, (await choose(server, 'again', earlier, cart)).sets);
        assert.ok(!(again.NewMxc2KeyWas ?? '').includes(earlier));
        const before = server.mails().length;
        const whole = await post(server, formOf(c.then, again.NewMxc2Key, again.NewMxc2KeyWas ?? ''), again);
        assert.equal(whole.status, 303, whole.text);
        assert.equal(server.mails().length, before + 1);
      });
    });
  }

  test('a key of someone else\'s order put into a post shows nothing of it but the post\'s own lines', async () => {
    await withShop(async (site, server) => {
      const theirs = await place(server, { 10: 2, 12: 1 });
      const mails = server.mails().length;
      const FORGED = [
        { what: 'a line of theirs', lines: { 10: 1 }, held: ['Blue mug x 1'], status: 200 },
        { what: 'a line of theirs beside another', lines: { 14: 1, 12: 5 }, held: ['Red cup x 5'], status: 200 },
        { what: 'none of their lines', lines: { 14: 1 }, status: 303 },
      ];
      for (const { what, lines, held, status } of FORGED) {
        const key = newKey();
        // The liar's own cart does not grow from that order.
        const cart = cartCookies(lines, key);
        const answer = await post(server, formOf(lines, key, theirs), cart);
        assert.equal(answer.status, status, what);
        if (status !== 200) continue;
        assert.deepEqual(listed(answer.text, 'OrderLinesHeld'), held, what);
        assert.doesNotMatch(answer.text, /Red cup x 1|Blue mug x 2/, what);
        assert.deepEqual(answer.sets, {}, `${what}: the liar's cart is left as it is`);
      }
      assert.equal(server.mails().length, mails + 1);
      // Their order and their page stand as they were.
      const page = await thanks(server, theirs, cartCookies({ 10: 2, 12: 1 }, theirs));
      assert.equal(page.status, 200);
      assert.match(page.text, /Blue mug/);
      assert.deepEqual(Object.keys(page.sets).sort(), ['NewMxc2', 'NewMxc2Key', 'NewMxc2Placed']);
    });
  });
});

describe('a post whose cart grew from an order being placed', () => {
  test('is told so and places nothing, leaves the cart to that order\'s page, and stops nobody else\'s order', async () => {
    await withShop(async (site, server) => {
      const lines = { 10: 2, 12: 1 };
      const earlier = newKey();
      server.holdMail();
      const first = post(server, formOf(lines, earlier), cartCookies(lines, earlier));
      await until(() => server.mailsHeld() > 0, 'the first order waiting on its mail');
      const ASKED = [
        { what: 'the cart, a line added', lines: { 10: 2, 12: 1, 14: 3 }, was: earlier, held: ['Blue mug x 2', 'Red cup x 1'] },
        { what: 'the cart, a quantity changed', lines: { 10: 1, 12: 1 }, was: earlier, held: ['Blue mug x 1', 'Red cup x 1'] },
        { what: 'someone else naming its key', lines: { 12: 1 }, was: earlier, held: ['Red cup x 1'], liar: true },
      ];
      for (const { what, lines: asked, was, held, liar } of ASKED) {
        const key = newKey();
        const answer = await post(server, formOf(asked, key, was), cartCookies(asked, key, liar ? '' : was));
        assert.equal(answer.status, 200, `${what}: ${answer.text}`);
        assert.match(answer.text, PLACING, what);
        assert.deepEqual(listed(answer.text, 'OrderLinesHeld'), held, what);
        assert.deepEqual(listed(answer.text, 'CartNow'),
          Object.entries(asked).map(([item, quantity]) => `${ITEMS[item][0]} x ${quantity}`), what);
        assert.deepEqual(answer.sets, {}, `${what}: the cart waits for that order's page`);
      }
      server.releaseMail();
      const placed = await first;
      assert.equal(placed.status, 303, placed.text);
      assert.equal(server.mails().length, 1);
      // Its page, loaded from the cart changed meanwhile, takes its lines.
      const cart = cartCookies({ 10: 2, 12: 1, 14: 3 }, newKey(), earlier);
      const page = await thanks(server, earlier, cart);
      assert.equal(page.status, 200);
      assert.deepEqual(linesOf(taken(cart, page.sets)), { 14: 3 });
    });
  });

});

describe('lines of an order whose payment is being checked', () => {
  // An order left "charging" (its script died, or its gateway never
  // answered): nobody knows whether the card was charged.
  function charging(site, lines) {
    const earlier = newKey();
    const folder = path.join(recordsFolder(site), 'orders', earlier.slice(0, 2));
    fs.mkdirSync(folder, { recursive: true });
    const rows = Object.entries(lines);
    fs.writeFileSync(path.join(folder, `${earlier}.php`), `<?php exit; ?>\n${JSON.stringify({ state: 'charging', key: earlier,
      since: Math.floor(Date.now() / 1000), told: Math.floor(Date.now() / 1000),
      order: { n: rows.map(([item]) => item), q: rows.map(([, q]) => String(q)), total: '19.00',
        lines: rows.map(([item, q]) => [item, String(q)]) } })}\n`);
    return earlier;
  }
  const CHECKED = /This order was not placed, and nothing was charged: these lines of your cart are in an order whose payment is being checked, sent on /;
  const NOTICE = 'Ordered again: an earlier payment may still go through';
  const notices = (server) => server.mails().map(parseMail).filter((mail) => mail.headers.subject?.[0] === NOTICE);

  // Each of the shopper's choices from a changed cart, and from the being-checked page of the cart's own order.
  const CHOICES = [
    { what: 'taken out, the rest ordered', choice: 'take', then: { 14: 1 }, notices: 0 },
    { what: 'ordered again, knowing', choice: 'again', then: { 10: 2, 14: 1 }, notices: 1 },
  ];
  for (const { what, choice, then, notices: told } of CHOICES) {
    test(`a changed cart: nothing charged without the shopper's word; ${what}`, async () => {
      await withShop(async (site, server) => {
        const earlier = charging(site, { 10: 2 });
        // The choice leads back to the cart's page.
        fs.writeFileSync(path.join(site, 'cat0', 'viewcart.html'), '');
        const key = newKey();
        const cart = cartCookies({ 10: 2, 14: 1 }, key, earlier);
        for (let tries = 0; tries < 2; tries += 1) {
          const answer = await post(server, formOf({ 10: 2, 14: 1 }, key, earlier), cart);
          assert.equal(answer.status, 200, answer.text);
          assert.match(answer.text, CHECKED);
          assert.match(answer.text, /may still go through/);
          assert.deepEqual(listed(answer.text, 'OrderLinesHeld'), ['Blue mug x 2']);
          assert.deepEqual(choicesOf(answer.text), { take: earlier, again: earlier });
          assert.deepEqual(answer.sets, {});
        }
        assert.equal(server.mails().length, 0);
        const chosen = await choose(server, choice, earlier, cart);
        assert.equal(chosen.location, 'viewcart.html');
        const now = taken(cart, chosen.sets);
        assert.deepEqual(linesOf(now), then);
        assert.ok(!(now.NewMxc2KeyWas ?? '').includes(earlier), 'the cart no longer names that order');
        const placed = await post(server, formOf(then, now.NewMxc2Key, now.NewMxc2KeyWas ?? ''), now);
        assert.equal(placed.status, 303, placed.text);
        await until(() => notices(server).length === told, 'the merchant told');
        const orders = server.mails().map(parseMail).filter((mail) => mail.headers.subject?.[0] !== NOTICE);
        assert.equal(orders.length, 1);
        if (told) assert.match(notices(server)[0].body, new RegExp(`Order key= ${earlier}`));
      });
    });
  }

  test('the page of the cart\'s own order, its payment being checked, lets the cart order again', async () => {
    await withShop(async (site, server) => {
      const key = charging(site, { 10: 2 });
      const cart = cartCookies({ 10: 2 }, key, key);
      // The same cart sent again, with another card: still nothing charged.
      const again = await post(server, formOf({ 10: 2 }, key, key), cart);
      assert.equal(again.status, 303);
      const page = await thanks(server, key, cart);
      assert.match(page.text, /Your payment is being checked/);
      assert.deepEqual(choicesOf(page.text), { take: key, again: key });
      assert.deepEqual(page.sets, {});
      // Someone else sent the link sees no choice to make.
      assert.deepEqual(choicesOf((await thanks(server, key, cartCookies({ 12: 1 }, newKey()))).text), {});
      const now = taken(cart, (await choose(server, 'again', key, cart)).sets);
      assert.match(now.NewMxc2Key, isKey);
      assert.notEqual(now.NewMxc2Key, key);
      assert.deepEqual(linesOf(now), { 10: 2 });
      const placed = await post(server, formOf({ 10: 2 }, now.NewMxc2Key, now.NewMxc2KeyWas ?? ''), now);
      assert.equal(placed.status, 303, placed.text);
      await until(() => notices(server).length === 1, 'the merchant told');
      // Taken out instead, the cart is that order and goes whole.
      const other = charging(site, { 12: 1 });
      const emptied = taken(cartCookies({ 12: 1 }, other, other), (await choose(server, 'take', other, cartCookies({ 12: 1 }, other, other))).sets);
      assert.deepEqual(emptied, {});
      // A key the asker's cart does not name changes nothing.
      assert.deepEqual((await choose(server, 'take', other, cartCookies({ 12: 1 }, newKey()))).sets, {});
    });
  });
});

describe('the thank-you pages of the orders of one cart', () => {
  // Order A took item 10 while the cart changed in another window; the
  // cart then lost that line and took item 12, which order B placed; then
  // item 10 came in again and item 14 beside it. Whichever page loads
  // first, each takes its own order's lines out, and the cart is left
  // with what neither placed, under a key neither order has.
  for (const first of ['A', 'B']) {
    test(`take their own lines out, order ${first}'s page first`, async () => {
      await withShop(async (site, server) => {
        const a = newKey();
        const b = newKey();
        const c = newKey();
        assert.equal((await post(server, formOf({ 10: 2 }, a), cartCookies({ 10: 2 }, a))).status, 303);
        assert.equal((await post(server, formOf({ 12: 1 }, b, a), cartCookies({ 12: 1 }, b, a))).status, 303);
        let cart = cartCookies({ 12: 1, 10: 2, 14: 1 }, c, `${a}.${b}`);
        for (const key of first === 'A' ? [a, b] : [b, a]) {
          const page = await thanks(server, key, cart);
          assert.equal(page.status, 200);
          cart = taken(cart, page.sets);
          assert.ok(!(cart.NewMxc2KeyWas ?? '').includes(key), 'the cart no longer names the order');
        }
        assert.deepEqual(linesOf(cart), { 14: 1 });
        assert.ok(![a, b].includes(cart.NewMxc2Key));
        // Both pages again: the cart is no longer theirs.
        for (const key of [a, b]) assert.deepEqual((await thanks(server, key, cart)).sets, {});
        // Item 10 bought again is an order of its own.
        cart = { ...cart, NewMxc2: cartText({ 14: 1, 10: 2 }) };
        const again = await post(server, formOf({ 14: 1, 10: 2 }, newKey(), cart.NewMxc2KeyWas ?? ''), cart);
        assert.equal(again.status, 303, again.text);
        assert.equal(server.mails().length, 3);
      });
    });
  }
});

describe('the pages ask what became of the orders their cart sent', () => {
  async function ask(server, cart, query = '') {
    const response = await fetch(`${server.url}/cat0/order-status.php${query}`, { headers: { Cookie: cookieOf(cart) } });
    assert.equal(response.status, 200);
    assert.match(response.headers.get('cache-control') ?? '', /no-store/);
    return { answer: await response.json(), sets: setCookies(response) };
  }
  // Every file of the records, with its size and time: the question writes none.
  const recordsOf = (site) => {
    const folder = path.join(recordsFolder(site));
    return fs.existsSync(folder) ? fs.readdirSync(folder, { recursive: true }).sort().map((name) => {
      const stat = fs.statSync(path.join(folder, name));
      return `${name} ${stat.size} ${stat.mtimeMs}`;
    }) : [];
  };
  const PLACED_NOTE = /^Your order (\d+) was placed: its lines were taken out of your cart\.$/;

  test('a placed order\'s lines leave the cart, a key no order holds is forgotten, one being placed stays, and nothing is written', async () => {
    await withShop(async (site, server) => {
      const lost = await place(server, { 10: 2, 12: 1 });
      const [, number] = counterNumbers(site);
      const unknown = newKey();
      const waiting = newKey();
      server.holdMail();
      const pending = post(server, formOf({ 14: 1 }, waiting), cartCookies({ 14: 1 }, waiting));
      // Awaited at the end; a failure before must not be hidden by its end.
      pending.catch(() => {});
      await until(() => server.mailsHeld() > 0, 'an order waiting on its mail');
      // Each cart: its cookies, then the lines and the keys sent it keeps,
      // and whether the answer names the placed order.
      const CARTS = [
        { what: 'the cart as its order was sent, its page never loaded', cart: cartCookies({ 10: 2, 12: 1 }, lost, lost),
          lines: {}, was: undefined, note: true },
        { what: 'the cart grown since, a quantity raised', cart: cartCookies({ 10: 3, 12: 1, 14: 1 }, newKey(), `${unknown}.${lost}`),
          lines: { 10: 1, 14: 1 }, was: undefined, note: true },
        { what: 'beside an order being placed', cart: cartCookies({ 10: 2, 14: 1 }, newKey(), `${waiting}.${lost}.${unknown}`),
          lines: { 14: 1 }, was: waiting, note: true },
        { what: 'a key no order holds', cart: cartCookies({ 10: 2 }, newKey(), unknown), lines: { 10: 2 }, was: undefined },
        { what: 'only an order being placed', cart: cartCookies({ 14: 1 }, waiting, waiting), lines: { 14: 1 }, was: waiting },
      ];
      const records = recordsOf(site);
      for (const { what, cart, lines, was, note } of CARTS) {
        const { answer, sets } = await ask(server, cart);
        const now = taken(cart, sets);
        assert.deepEqual(linesOf(now), lines, what);
        assert.equal(now.NewMxc2KeyWas, was, what);
        if (note) assert.equal(PLACED_NOTE.exec(answer.note)?.[1], number, what);
        else assert.equal(answer.note, '', what);
        if (Object.keys(lines).length > 0 && note) assert.notEqual(now.NewMxc2Key, cart.NewMxc2Key, `${what}: a changed cart's key`);
        // Asked again, the cart as the answer left it: nothing more to say.
        assert.equal((await ask(server, now)).answer.note, '', what);
      }
      assert.deepEqual(recordsOf(site), records, 'the question writes nothing');
      server.releaseMail();
      assert.equal((await pending).status, 303);
    });
  });

  test('it answers only for the keys the asker\'s own cookies name', async () => {
    await withShop(async (site, server) => {
      const theirs = await place(server, { 10: 2 });
      const mine = cartCookies({ 10: 2 }, newKey(), newKey());
      for (const query of [`?order=${theirs}`, `?key=${theirs}&was=${theirs}`]) {
        const { answer, sets } = await ask(server, mine, query);
        assert.equal(answer.note, '', query);
        assert.equal(Object.keys(sets).filter((name) => name !== 'NewMxc2KeyWas' && name !== 'NewMxc2KeyAsk').length, 0, query);
      }
      // A browser without the cart's cookies is told nothing.
      const { answer } = await ask(server, {});
      assert.deepEqual(answer, { note: '', waiting: 0 });
    });
  });
});
