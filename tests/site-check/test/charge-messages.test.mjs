// What the shopper is told, and what any user of the server may see, when
// an order meets a gateway that fails, a second tab's coupon, or a page
// looked at days later; and that the card never stands in a program's
// arguments while the gateway holds its call.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { describe, test } from 'node:test';
import { cartCookie } from './checkout-harness.mjs';
import { serverClock } from '../lib/server-clock.mjs';
import { startGateway } from './gateways-harness.mjs';
import { CARD, HAT, HEADER, METHODS, ORDER_METHODS, counters, form, orderFields, servedShop } from './replay-harness.mjs';
import { EXPRESS_ANSWERS, charges, commandLines, keyRecord, postForm, serveAgain, shopVisit, shownPage, startExpress } from './charge-harness.mjs';
import { PHP_COMPLAINTS } from './orders-harness.mjs';
import { writeCouponList } from '../lib/shops.mjs';

const fieldsFor = (shop, header = HEADER) => orderFields(shop.site, cartCookie(header, [HAT]));

// Each card method, and Authorize.net and 2Checkout through the curl
// program, which reads the HTTP status from what the program writes.
const THROUGH_CURL = ['Authorize.net', '2Checkout'].map((name) => ({ method: METHODS.find((row) => row.name === name),
  elements: { [name === '2Checkout' ? 'check2Curl' : 'AuthorizeNetCurl']: 'true', CURLPath: '/usr/bin/curl' },
  name: `${name} through the curl program` }));
const FAILING = [...METHODS.map((method) => ({ method, elements: {}, name: method.name })), ...THROUGH_CURL];

describe('a gateway that fails is never called a decline', { concurrency: FAILING.length }, () => {
  for (const { method, elements, name } of FAILING) {
    test(name, async () => {
      const gateway = await startGateway();
      const shop = await servedShop(method, gateway, { elements });
      try {
        const fields = fieldsFor(shop);
        const before = counters(shop.site)[1];
        for (const status of [409, 500]) {
          gateway.answer(status === 409 ? method.approve : {});
          gateway.status(status);
          const answer = await postForm(shop.server, fields);
          const page = await shownPage(shop.server, answer);
          assert.match(page, /The payment could not be completed and the card was not charged/, `${status}: ${page}`);
          assert.doesNotMatch(page, /declined|unable to verify|Error<\/p>/i, String(status));
          assert.deepEqual(shop.server.mails(), []);
          assert.equal(counters(shop.site)[1], before);
        }
        // The key was given back: the same form is placed once the gateway works.
        gateway.status(0);
        gateway.answer(method.approve);
        const placed = await postForm(shop.server, fields);
        assert.equal(placed.status, 303, placed.text);
        assert.match(placed.location, /order=[0-9a-f]{32}$/);
        // Each try carried one reference, made from the key: the gateway's
        // own check for duplicates sees the retries. Another key has another.
        const references = charges(method, gateway).map(method.reference);
        assert.equal(references.length, 3);
        assert.match(references[0], /^[0-9]{9,20}$/);
        assert.deepEqual(new Set(references), new Set([references[0]]));
        gateway.answer(method.decline);
        await postForm(shop.server, fieldsFor(shop));
        assert.notEqual(method.reference(charges(method, gateway).at(-1)), references[0]);
      } finally {
        await shop.stop();
        await gateway.stop();
      }
    });
  }
});

// The curl functions a published shop's scripts call.
function curlCalls(site) {
  const called = new Set();
  for (const name of fs.readdirSync(path.join(site, 'cat0'))) {
    if (!/\.(php|class)$/.test(name)) continue;
    for (const [, call] of fs.readFileSync(path.join(site, 'cat0', name), 'utf8').matchAll(/\b(curl_[a-z_]+)\s*\(/g)) called.add(call);
  }
  return [...called];
}

// A host that turns single curl functions off (hardening guides list
// curl_exec), each function a method's scripts call taken away in turn: the
// shopper reads that the card was not charged, and the order's key is never
// claimed, so the same form is placed once the host has them all.
describe('a host without a curl function the gateway is reached with', { concurrency: METHODS.length }, () => {
  for (const method of METHODS) {
    test(method.name, async (t) => {
      const gateway = await startGateway();
      gateway.answer(method.approve);
      const shop = await servedShop(method, gateway);
      try {
        const called = curlCalls(shop.site);
        t.diagnostic(called.length > 0 ? `calls ${called.join(', ')}` : 'calls no curl function');
        if (called.length > 0) assert.ok(called.includes('curl_exec'), called.join(', '));
        const fields = fieldsFor(shop);
        const key = Object.fromEntries(fields).order_key;
        const before = counters(shop.site);
        for (const missing of called) {
          const server = await serveAgain(shop, method, { ini: [`disable_functions=${missing}`] });
          try {
            const answer = await postForm(server, fields);
            assert.equal(answer.status, 200, `${missing}: ${answer.text}`);
            assert.match(answer.text, new RegExp(`^The payment could not be completed and the card was not charged: this server's PHP lacks ${missing}, `
              + 'with which the payment gateway is reached\\. No order was placed\\.$'), missing);
            assert.doesNotMatch(answer.text, PHP_COMPLAINTS, missing);
            assert.equal(charges(method, gateway).length, 0, missing);
            assert.deepEqual(server.mails(), [], missing);
            assert.deepEqual(counters(shop.site), before, missing);
            assert.equal(keyRecord(shop.site, key), null, `${missing}: the key was not claimed`);
            // A shop with PayPal's Express Checkout pages: its start says so too.
            if (fs.existsSync(path.join(shop.site, 'cat0', 'ReviewOrder.php'))) {
              const started = await fetch(`${server.url}/cat0/ReviewOrder.php`, { method: 'POST', redirect: 'manual',
                body: new URLSearchParams({ paymentAmount: '505', paymentType: 'Sale', currencyCodeType: 'USD' }) });
              assert.match(await started.text(), new RegExp(`^The payment could not be completed and the card was not charged: this server's PHP lacks ${missing}, `), missing);
              assert.equal(gateway.received().length, 0, missing);
            }
            assert.doesNotMatch(server.log(), PHP_COMPLAINTS, missing);
          } finally {
            await server.stop();
          }
        }
        const placed = await postForm(shop.server, fields);
        assert.equal(placed.status, 303, placed.text);
        assert.equal(placed.location, `thanks.php?order=${key}`);
        assert.equal(charges(method, gateway).length, 1);
      } finally {
        await shop.stop();
        await gateway.stop();
      }
    });
  }
});

describe('no card digit in any program\'s arguments', { concurrency: METHODS.length + 1 }, () => {
  const cases = [...METHODS.map((method) => ({ method, elements: {} })),
    { method: METHODS.find((row) => row.name === 'Authorize.net'), elements: { AuthorizeNetCurl: 'true', CURLPath: '/usr/bin/curl' },
      name: 'Authorize.net through the curl program' }];
  for (const { method, elements, name } of cases) {
    test(name ?? method.name, async () => {
      const gateway = await startGateway();
      gateway.answer(method.approve);
      gateway.hold();
      const shop = await servedShop(method, gateway, { elements });
      try {
        const posted = postForm(shop.server, fieldsFor(shop));
        let looked = 0;
        while (charges(method, gateway).length === 0 || looked === 0) {
          for (const { args } of commandLines()) {
            const line = args.join(' ');
            assert.ok(!line.includes(CARD.CCnumber), line);
            assert.ok(!/x_card_code|CCpass|CVV2/i.test(line), line);
          }
          looked += 1;
          await new Promise((resolve) => setTimeout(resolve, 20));
        }
        // The stand-in holds the call now: every process is looked at again.
        for (const { args } of commandLines()) assert.ok(!args.join(' ').includes(CARD.CCnumber), args.join(' '));
        if (name) assert.ok(commandLines().some(({ args }) => path.basename(args[0]) === 'curl' && args.includes('@-')),
          'the curl program is running');
        gateway.release();
        assert.equal((await posted).status, 303);
        assert.equal(charges(method, gateway).length, 1);
      } finally {
        await shop.stop();
        await gateway.stop();
      }
    });
  }
});

test('a repeat post with another total names the order placed and its total', async () => {
  const method = ORDER_METHODS.find((row) => row.name === 'PHP e-mail');
  const shop = await servedShop(method, null, { elements: { CouponsEnabled: 'true' } });
  try {
    writeCouponList(shop.site, 'SAVE,1,10,12/31/2099\r\n');
    const fields = fieldsFor(shop);
    const key = Object.fromEntries(fields).order_key;
    const [, number] = counters(shop.site);
    assert.equal((await postForm(shop.server, fields)).status, 303);
    // The same cart, its key and all, with a coupon applied in another tab.
    const coupon = fieldsFor(shop, [HEADER[0], HEADER[1], HEADER[2], 'SAVE,1,10,12/31/2099', HEADER[4]])
      .map(([field, value]) => [field, field === 'order_key' ? key : value]);
    assert.equal(Object.fromEntries(coupon).total, '495.00');
    const again = await postForm(shop.server, coupon);
    assert.equal(again.status, 303, again.text);
    assert.equal(again.location, `thanks.php?order=${key}&again=495.00`);
    const page = await shownPage(shop.server, again);
    assert.match(page, new RegExp(`This cart was ordered before as order number ${Number(number) + 1}, for a total of 505\\.00\\. `
      + 'That order stands as it was placed; this order, for a total of 495\\.00, was not placed or charged\\.'));
    assert.doesNotMatch(page, /Your order was received once/);
    // The same total again is the calm note of a reload.
    const reload = await postForm(shop.server, fields);
    assert.match(await shownPage(shop.server, reload), /Your order was received once\./);
    assert.equal(shop.server.mails().length, 2);
  } finally {
    await shop.stop();
  }
});

test('the thank-you page shows the time the order was placed, and no redirect that does not come', async () => {
  const method = ORDER_METHODS.find((row) => row.name === 'PHP e-mail');
  const placedAt = Date.parse('2031-03-04T05:06:00Z');
  const clock = serverClock(placedAt);
  const shop = await servedShop(method, null, { env: clock.env });
  try {
    const answer = await postForm(shop.server, fieldsFor(shop));
    assert.equal(answer.status, 303, answer.text);
    clock.set(placedAt + 3 * 86400000 + 7 * 3600000);
    const page = await shownPage(shop.server, answer);
    assert.match(page, /Ordered on March 4, 2031, 5:06 am/);
    assert.match(page, /Thank you for your order!<br><BR>We will be contacting you to confirm\.<br><BR>If not then <a href="index.html">/);
    assert.doesNotMatch(page, /redirected/);
  } finally {
    await shop.stop();
    clock.remove();
  }
});

// PayPal's Express Checkout: a payment call that failed leaves the same
// PayPal token to be tried again from the review page, and the session is
// not held while PayPal is asked, so a second Pay from another tab is
// answered by the order's key at once instead of waiting its turn.
test('PayPal Express: a failed payment call is tried again with the same token', async () => {
  const method = METHODS.find((row) => row.name.startsWith('PayPal Pro'));
  const gateway = await startGateway();
  gateway.answer(EXPRESS_ANSWERS);
  const shop = await servedShop(method, gateway, { env: { PHP_CLI_SERVER_WORKERS: '2' } });
  const visit = shopVisit(shop);
  try {
    const { cookie, key, review } = await startExpress(visit, cartCookie(HEADER, [HAT]));
    const pays = () => gateway.received().map((request) => form(request.body))
      .filter((call) => call.METHOD === 'DoExpressCheckoutPayment');

    gateway.status(500);
    const failed = await visit('DoExpressCheckoutPayment.php', { method: 'POST', cookie, fields: { order_key: key } });
    assert.equal(failed.status, 302, failed.text);
    const error = await visit(failed.headers.get('location'), { cookie });
    assert.match(error.text, /The payment could not be completed and the card was not charged/);
    assert.deepEqual(shop.server.mails(), []);

    // The same token, from the same review page: paid once.
    gateway.status(0);
    assert.match((await visit(review, { cookie })).text, new RegExp(`value="${key}"`));
    gateway.hold();
    let paid = null;
    const paying = visit('DoExpressCheckoutPayment.php', { method: 'POST', cookie, fields: { order_key: key } })
      .then((answer) => { paid = answer; return answer; });
    let second;
    try {
      while (pays().length < 2) await new Promise((resolve) => setTimeout(resolve, 20));
      second = await visit('DoExpressCheckoutPayment.php', { method: 'POST', cookie, fields: { order_key: key } });
      assert.equal(paid, null, 'the second Pay was answered while PayPal still held the first');
    } finally {
      gateway.release();
    }
    assert.equal(second.status, 303, second.text);
    assert.equal(second.headers.get('location'), `DoExpressCheckoutPayment.php?order=${key}&again=1`);
    assert.equal((await paying).status, 303, paid.text);
    assert.equal(paid.headers.get('location'), `DoExpressCheckoutPayment.php?order=${key}`);
    const [first, retry] = pays();
    assert.equal(pays().length, 2);
    assert.equal(retry.TOKEN, 'EC-1');
    assert.match(first.INVNUM, /^[0-9]{20}$/);
    assert.equal(retry.INVNUM, first.INVNUM, 'the same reference: PayPal sees a retry');
    assert.deepEqual(shop.server.mails().map((mail) => /^To: (.*)$/m.exec(mail)?.[1]), ['merchant@example.com']);
    // The order's page reads its thanks as the shop's thank-you page does:
    // this shop sets no redirect, so none is promised.
    const thanks = await visit(paid.headers.get('location'), { cookie });
    assert.match(thanks.text, /Thank you for your order!/);
    assert.doesNotMatch(thanks.text, /In five seconds you will be redirected/);
  } finally {
    await shop.stop();
    await gateway.stop();
  }
});
