// A gateway that takes the order's connection and never answers: the order
// script gives up within its time-out, places nothing, charges nothing and
// asks the shopper to try again; the key is free, so the same form sent
// again once the gateway answers places the order once. Each file takes a
// couple of the card methods, run side by side, so the waits overlap.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { cartCookie } from './checkout-harness.mjs';
import { PHP_COMPLAINTS, parseMail } from './orders-harness.mjs';
import { hangingGateway, pointAt, startGateway } from './gateways-harness.mjs';
import { CARD, HAT, HEADER, METHODS, SHOPPER, counters, orderFields, servedShop } from './replay-harness.mjs';

async function post(shop, fields) {
  const response = await fetch(`${shop.server.url}/cat0/process.php`, {
    method: 'POST', redirect: 'manual',
    body: new URLSearchParams([...fields, ...Object.entries(SHOPPER), ...Object.entries(CARD)]),
  });
  return { status: response.status, location: response.headers.get('location') ?? '',
    cookie: (response.headers.get('set-cookie') ?? '').split(';')[0], text: await response.text() };
}

// Where the shop names its gateway, for turning it from the hanging one to
// the answering one.
const GATEWAY_FILES = { 'PayPal Pro, card paid directly': 'cat0/constants.php' };

export function hangingGatewayChecks(names) {
  describe('a gateway that never answers', { concurrency: names.length }, () => {
    for (const name of names) {
      const method = METHODS.find((row) => row.name === name);
      test(name, async () => {
        const hanging = await hangingGateway();
        // The gateway that answers is this test's own: the tests run side by side.
        const answering = await startGateway();
        const shop = await servedShop(method, hanging);
        try {
          const [, number] = counters(shop.site).map(Number);
          const fields = orderFields(shop.site, cartCookie(HEADER, [HAT]));
          const refused = await post(shop, fields);
          assert.ok(hanging.requests() >= 1, 'the gateway was asked');
          let page = refused.text;
          if (refused.location === 'APIError.php') {
            page = await (await fetch(`${shop.server.url}/cat0/APIError.php`, { headers: { cookie: refused.cookie } })).text();
          }
          assert.notEqual(refused.status, 303, refused.location);
          assert.match(page, /Your payment could not be confirmed: the payment service did not answer\. No order was placed\. Please try again/);
          assert.doesNotMatch(page, /Thank you for your order/);
          assert.deepEqual(shop.server.mails(), []);
          assert.equal(counters(shop.site)[1], String(number));

          // The same form once the gateway answers: its key was given back.
          answering.answer(method.approve);
          const asked = answering.received().length;
          pointAt(shop.site, GATEWAY_FILES[name] ?? 'cat0/process.php', hanging.url, answering.url);
          const placed = await post(shop, fields);
          assert.equal(placed.status, 303, placed.text);
          assert.equal(placed.location, `thanks.php?order=${Object.fromEntries(fields).order_key}`);
          assert.equal(answering.received().length - asked, 1, 'charged once');
          const mails = shop.server.mails().map(parseMail);
          assert.deepEqual(mails.map((mail) => mail.headers.to), [['ann@example.com'], ['merchant@example.com']]);
          assert.equal(counters(shop.site)[1], String(number + 1));
          assert.doesNotMatch(shop.server.log(), PHP_COMPLAINTS);
        } finally {
          await shop.stop();
          await hanging.stop();
          await answering.stop();
        }
      });
    }
  });
}
