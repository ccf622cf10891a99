// A gateway that takes the order's connection and never answers: the order
// script gives up within its time-out, places nothing, charges nothing and
// asks the shopper to try again; the key is free, so the same form sent
// again once the gateway answers places the order once. While the first
// post still waits, the server's clock is put eleven minutes on and the
// form sent again: the waiting script still holds its key, so the gateway
// is not asked a second time. The card methods are the program's own
// (merxly-driver order-methods), so a new gateway is tried too; each file
// takes every third of them, run side by side, so the waits overlap.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { describe, test } from 'node:test';
import { cartCookie } from './checkout-harness.mjs';
import { serverClock } from '../lib/server-clock.mjs';
import { PHP_COMPLAINTS, methodName, orderMethodRows, parseMail } from './orders-harness.mjs';
import { ANSWER_LIMIT, hangingGateway, pointAt, startGateway } from './gateways-harness.mjs';
import { CARD, HAT, HEADER, SHOPPER, counters, methodOf, orderFields, servedShop } from './replay-harness.mjs';

export const HANG_FILES = 3;

async function post(shop, fields, signal = undefined) {
  const response = await fetch(`${shop.server.url}/cat0/process.php`, {
    method: 'POST', redirect: 'manual', signal,
    body: new URLSearchParams([...fields, ...Object.entries(SHOPPER), ...Object.entries(CARD)]),
  });
  return { status: response.status, location: response.headers.get('location') ?? '',
    cookie: (response.headers.get('set-cookie') ?? '').split(';')[0], text: await response.text() };
}

// Where the shop names its gateway, for turning it from the hanging one to
// the answering one: Payflow Pro's is named by the stand-in for its
// extension.
const GATEWAY_FILES = { 'PayPal Pro, card paid directly': 'cat0/constants.php' };
const gatewayFile = (method, shop) => (method.extension ? [shop.work, 'pfpro.php']
  : [shop.site, GATEWAY_FILES[method.name] ?? 'cat0/process.php']);

// The checks of file `part` (1 to HANG_FILES): the card methods at the
// places of the program's table that fall to it.
export function hangingGatewayChecks(part) {
  if (part === 1) {
    test('every part of the hanging-gateway checks has its file', () => {
      for (let k = 1; k <= HANG_FILES; k += 1) {
        assert.ok(fs.existsSync(new URL(`./gateway-hang-${k}.test.mjs`, import.meta.url)), `gateway-hang-${k}.test.mjs`);
      }
    });
  }
  const rows = orderMethodRows().filter((row) => row.chargesCard)
    .filter((row, place) => place % HANG_FILES === part - 1);
  describe('a gateway that never answers', { concurrency: Math.max(rows.length, 1) }, () => {
    for (const row of rows) {
      const method = methodOf(row);
      test(method?.name ?? methodName(row), async (t) => {
        assert.ok(method, `${methodName(row)} has no row in the table of methods of replay-harness.mjs: give it one, `
          + 'with the stand-in\'s approval and how its gateway address is turned to the stand-in');
        const hanging = await hangingGateway();
        // The gateway that answers is this test's own: the tests run side by side.
        const answering = await startGateway();
        const clock = serverClock(Date.now());
        // A second request is served while the first one waits. The
        // gateway's address is rewritten while the server runs, under a
        // clock that each of its workers sees moved at another moment: no
        // worker may keep a cached copy of the script it read before.
        const shop = await servedShop(method, hanging, { env: { ...clock.env, PHP_CLI_SERVER_WORKERS: '2' },
          ini: ['opcache.enable=0'] });
        try {
          const [, number] = counters(shop.site).map(Number);
          const fields = orderFields(shop.site, cartCookie(HEADER, [HAT]));
          const key = Object.fromEntries(fields).order_key;
          const sent = Date.now();
          let answered = false;
          // A script that would wait for ever (a call without its time-outs)
          // is given up on at the limit, well before the test's own, and
          // named.
          const waiting = post(shop, fields, AbortSignal.timeout(ANSWER_LIMIT * 1000))
            .catch((error) => {
              if (error.name !== 'TimeoutError') throw error;
              return { gaveUp: true };
            })
            .finally(() => { answered = true; });
          while (hanging.requests() === 0 && !answered) await new Promise((resolve) => setTimeout(resolve, 50));
          assert.equal(hanging.requests(), 1, answered ? (await waiting).text : 'the gateway was asked');
          clock.set(Date.now() + 11 * 60000);
          const resent = await post(shop, fields);
          assert.equal(resent.status, 303, resent.text);
          assert.equal(resent.location, `thanks.php?order=${key}&again=1`);
          const shown = await fetch(`${shop.server.url}/cat0/${resent.location}`);
          assert.match(await shown.text(), /Your order is being placed/);
          const refused = await waiting;
          assert.ok(!refused.gaveUp, `${method.name}: the order script still waited for the gateway after `
            + `${ANSWER_LIMIT} s; every call to it takes withTimeouts() and uses both values `
            + '(see gateway-timeouts.test.mjs)');
          // How long the shopper waited, for the record; not held to a limit.
          t.diagnostic(`not approved after ${((Date.now() - sent) / 1000).toFixed(1)} s`);
          assert.equal(hanging.requests(), 1, 'the gateway was asked once');
          let page = refused.text;
          if (refused.location === 'APIError.php') {
            page = await (await fetch(`${shop.server.url}/cat0/APIError.php`, { headers: { cookie: refused.cookie } })).text();
          }
          assert.notEqual(refused.status, 303, refused.location);
          assert.match(page, /The payment could not be completed and the card was not charged: the payment service did not give its answer\. No order was placed\. Please try again/);
          assert.doesNotMatch(page, /Thank you for your order/);
          assert.deepEqual(shop.server.mails(), []);
          assert.equal(counters(shop.site)[1], String(number));

          // The same form once the gateway answers: its key was given back.
          answering.answer(method.approve);
          const asked = answering.received().length;
          pointAt(...gatewayFile(method, shop), hanging.url, answering.url);
          const placed = await post(shop, fields);
          assert.equal(placed.status, 303, placed.text);
          assert.equal(placed.location, `thanks.php?order=${key}`);
          assert.equal(answering.received().length - asked, 1, 'charged once');
          // Each program the server starts reads its clock from the moment
          // set, so the mails' names give no order here.
          const mails = shop.server.mails().map(parseMail);
          assert.deepEqual(mails.map((mail) => mail.headers.to).sort(), [['ann@example.com'], ['merchant@example.com']]);
          assert.equal(counters(shop.site)[1], String(number + 1));
          assert.doesNotMatch(shop.server.log(), PHP_COMPLAINTS);
        } finally {
          await shop.stop();
          clock.remove();
          await hanging.stop();
          await answering.stop();
        }
      });
    }
  });
}
