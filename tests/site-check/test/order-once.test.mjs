// An order as a transaction, posted under php -S: one order per order form
// however often and however fast it is sent, coupon codes in orders counted
// as coupon tries, a row the mail could not show refused, an order that
// costs nothing placed without a charge, and order numbers from the clock
// that never repeat.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { recordsFolder, removeFolder, servePhp } from '../lib/serve.mjs';
import { cartCookie, orderFormSite, pageFile, pageScript, runCart } from './checkout-harness.mjs';
import { startGateway } from './gateways-harness.mjs';
import { COUPONS, COUPON_LIST, SHOPPER, TEA, header } from './money-carts.mjs';
import { PHP_COMPLAINTS, PHP_EMAIL, orderForm, orderSite, parseMail, postOrder } from './orders-harness.mjs';
import { HAT, HEADER, ORDER_METHODS, counters, orderFields } from './replay-harness.mjs';
import { servedShop } from './replay-harness.mjs';
import { counterNumbers, writeCouponList } from '../lib/shops.mjs';

const STRICT = ['error_reporting=-1', 'display_errors=1'];
const MAIL = { ...PHP_EMAIL, 'prefs.phpto': 'merchant@example.com', 'prefs.phpfrom': 'shop@example.com' };

async function withServed(settings, options, body, serveOptions = {}) {
  const site = orderSite(settings, options);
  const server = await servePhp(site, { ini: STRICT, ...serveOptions });
  try {
    await body(server, site);
  } finally {
    await server.stop();
    removeFolder(site);
  }
}

const send = async (server, fields) => {
  const response = await fetch(`${server.url}/cat0/process.php`, { method: 'POST', body: new URLSearchParams(fields) });
  return { status: response.status, url: response.url, text: await response.text() };
};

// The page a post was led to, looked at again while it says the order is
// still being placed (as its Refresh header has the browser do).
async function settled(answer) {
  for (let look = 0; look < 50 && /being placed/.test(answer.text); look++) {
    await new Promise((resolve) => setTimeout(resolve, 100));
    const response = await fetch(answer.url);
    answer = { status: response.status, url: answer.url, text: await response.text() };
  }
  return answer;
}

describe('one order form places one order', () => {
  test('sent five times at once and twice more: one order, the others led to it', async () => {
    await withServed({ ...MAIL, 'prefs.ClientEmail': 'false', 'shoppingcart.ordernum': 'true' }, {}, async (server, site) => {
      const form = orderForm();
      const answers = await Promise.all(Array.from({ length: 5 }, async () => settled(await send(server, form))));
      answers.push(await send(server, form), await send(server, form));
      for (const answer of answers) {
        assert.equal(answer.status, 200, answer.text);
        assert.match(answer.url, /\/cat0\/thanks\.php\?order=[0-9a-f]{32}/);
        assert.doesNotMatch(answer.text, PHP_COMPLAINTS);
      }
      // Repeats so soon are the shopper's own: told calmly.
      assert.equal(answers.filter((answer) => /Your order was received once\./.test(answer.text)).length, 6);
      assert.equal(answers.filter((answer) => /already placed/.test(answer.text)).length, 0);
      assert.equal(server.mails().length, 1);
      assert.deepEqual(counterNumbers(site), ['11', '2']);
      assert.doesNotMatch(server.log(), PHP_COMPLAINTS);
    }, { env: { PHP_CLI_SERVER_WORKERS: '4' } });
  });

  const REFUSED = [
    { what: 'a form without its key', change: (form) => form.delete('order_key'), status: 400, text: /the order form was not complete/ },
    { what: 'a key that is not one the page makes', change: (form) => form.set('order_key', '../../x'), status: 400,
      text: /the order form was not complete/ },
    { what: 'a line under a row key that is not a number', change: (form) => { form.set('n[x]', '10'); form.set('q[x]', '1'); },
      status: 409, text: /Your cart changed/ },
  ];
  for (const refused of REFUSED) {
    test(`${refused.what} places nothing`, async () => {
      await withServed({ ...MAIL, 'shoppingcart.ordernum': 'true' }, {}, async (server, site) => {
        const form = orderForm();
        refused.change(form);
        const answer = await postOrder(server, form);
        assert.equal(answer.status, refused.status, answer.text);
        assert.match(answer.text, refused.text);
        assert.deepEqual(server.mails(), []);
        assert.equal(counterNumbers(site)[1], '1');
      });
    });
  }

  test('a thank-you page nobody placed is not shown', async () => {
    await withServed({ ...MAIL }, {}, async (server) => {
      for (const query of ['', '?order=0123456789abcdef0123456789abcdef', '?order[]=1', '?order=../../etc']) {
        const response = await fetch(`${server.url}/cat0/thanks.php${query}`);
        assert.equal(response.status, 404, query);
      }
      assert.doesNotMatch(server.log(), PHP_COMPLAINTS);
    });
  });
});

// Guesses are limited where they come from: the order's cart (its order
// key) and, far higher, its address. Every cart below shares one address.
test('coupon codes in orders are guesses of their cart: ten unknown ones stop that cart, never another\'s good code; an expired one is none; a flood from the address stops unknown ones only', async () => {
  const settings = { ...MAIL, 'prefs.ClientEmail': 'false', ...COUPONS };
  const formSite = orderFormSite({ ...PHP_EMAIL, ...COUPONS });
  let script;
  try {
    script = pageScript(fs.readFileSync(pageFile(formSite), 'utf8'));
  } finally {
    removeFolder(formSite);
  }
  // The form of a cart named by its key (a new cart's own where none is given).
  const fieldsFor = (coupon, key) => [...runCart(script, cartCookie(header('0', { coupon }), TEA)).fields, ...Object.entries(SHOPPER)]
    .map(([name, value]) => [name, name === 'order_key' && key ? key : value]);
  const cart = (n) => `ca${n.toString(16).padStart(30, '0')}`;
  const book = TEA.map(([item, description, cost, ship]) => [item, description, cost, ship]);
  await withServed(settings, { priceBook: book }, async (server, site) => {
    writeCouponList(site, COUPON_LIST);
    // A code the list holds is no guess, expired or not, as in the coupon
    // check: these orders go through at the full price and count nothing.
    const withExpired = () => [...fieldsFor('0').filter(([name]) => name !== 'coupon'), ['coupon', 'OLD']];
    for (let order = 0; order < 3; order++) assert.equal((await send(server, withExpired())).status, 200);
    assert.equal(server.mails().length, 3);
    const guesses = async (count, key) => {
      const statuses = [];
      for (let guess = 0; guess < count; guess++) {
        statuses.push((await send(server, fieldsFor(`GUESS${guess},1,10,12/31/2099`, key?.(guess)))).status);
      }
      return statuses;
    };
    assert.deepEqual(await guesses(12, () => cart(2)), [...Array(10).fill(409), 429, 429]);
    const stopped = await send(server, fieldsFor('SAVE,1,10,12/31/2099', cart(2)));
    assert.equal(stopped.status, 429, 'the guessing cart is stopped, its good code too');
    assert.match(stopped.text, /too many coupon tries from this address; try again in an hour/);
    assert.doesNotMatch(stopped.text, /incorrect|changed/);
    assert.equal(server.mails().length, 3);
    const other = await send(server, fieldsFor('SAVE,1,10,12/31/2099', cart(3)));
    assert.equal(other.status, 200, `another cart's good code is placed: ${other.text}`);
    assert.equal(server.mails().length, 4);
    // An order without a coupon is no coupon try.
    const plain = await send(server, fieldsFor('0', cart(2)));
    assert.equal(plain.status, 200, plain.text);
    assert.equal(server.mails().length, 5);
    // A flood of guesses, each from a cart of its own: the address's limit
    // of 500 an hour (ten of them counted above) stops every unknown code,
    // and still no good one.
    const flood = await guesses(491, (guess) => cart(100 + guess));
    assert.deepEqual(flood, [...Array(490).fill(409), 429], JSON.stringify(flood.map((s, i) => [i, s]).filter(([, s]) => s !== 409)));
    const during = await send(server, fieldsFor('SAVE,1,10,12/31/2099', cart(4)));
    assert.equal(during.status, 200, `a good code during the flood is placed: ${during.text}`);
    assert.equal(server.mails().length, 6);
    assert.doesNotMatch(server.log(), PHP_COMPLAINTS);
  });
});

describe('an order that costs nothing is placed without asking a gateway for 0.00, its mail adding up', () => {
  let gateway;
  before(async () => { gateway = await startGateway(); });
  after(async () => { await gateway?.stop(); });
  const coupons = { 'coupon.txt': 'ALL,1,1000,12/31/2099\r\n', 'coupon.php': '<?php echo "invalid";\n' };

  for (const method of ORDER_METHODS) {
    test(method.name, async () => {
      gateway.answer(method.approve);
      const shop = await servedShop(method, gateway, { elements: { CouponsEnabled: 'true' }, userFiles: coupons });
      try {
        const requests = gateway.received().length;
        const fields = orderFields(shop.site, cartCookie([...HEADER.slice(0, 3), 'ALL,1,1000,12/31/2099', 'ground'], [HAT]));
        assert.equal(Object.fromEntries(fields).total, '0.00');
        const answer = await send(shop.server, [...fields, ...Object.entries(SHOPPER),
          ['Bill_Type', 'Visa'], ['CCnumber', '4111111111111111'], ['CCdate', '12/2030']]);
        assert.equal(answer.status, 200, answer.text);
        assert.match(answer.url, /thanks\.php\?order=/);
        assert.equal(gateway.received().length, requests, 'no charge was asked for');
        const mails = shop.server.mails().map(parseMail);
        assert.equal(mails.length, 2);
        assert.match(mails[1].body, /^Total Cost:= 0\.00$/m);
        // The shipping was waived with the rest: the mail's money lines add
        // up to what was charged.
        assert.match(mails[1].body, /^Shipping Total= 0\.00$/m);
        assert.match(mails[1].body, /^Discount= 500\.00$/m);
        assert.doesNotMatch(shop.server.log(), PHP_COMPLAINTS);
      } finally {
        await shop.stop();
      }
    });
  }
});

test('order numbers taken from the clock never repeat: 20 runs of 50 orders at once', async () => {
  await withServed({ ...MAIL, 'prefs.ClientEmail': 'false', 'shoppingcart.ordernum': 'true' }, {}, async (server, site) => {
    // Counters that cannot be kept: the numbers come from the clock.
    fs.mkdirSync(path.join(recordsFolder(site), 'counters.php'), { recursive: true });
    const numbers = [];
    for (let run = 0; run < 20; run++) {
      const answers = await Promise.all(Array.from({ length: 50 }, () => postOrder(server, orderForm())));
      for (const answer of answers) {
        assert.equal(answer.status, 200, answer.text);
        numbers.push(/Order Number = (\d+)/.exec(answer.text)[1], /Transaction Number = (\d+)/.exec(answer.text)[1]);
      }
    }
    assert.equal(numbers.length, 2000);
    assert.equal(new Set(numbers).size, 2000);
    assert.equal(server.mails().length, 1000);
  }, { env: { PHP_CLI_SERVER_WORKERS: '8' } });
});
