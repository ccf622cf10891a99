// PayPal's Express Checkout when PayPal takes the payment call and never
// answers: the Pay gives up within the calls' time-out, and since PayPal
// may have taken the payment all the same, the order stays to be
// confirmed - the shopper reads that the payment is being checked, the
// merchant is told once, and the same review page pays nothing again.
// The pay call is made to give up after 2 s instead of its published 45.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { cartCookie } from './checkout-harness.mjs';
import { hangingGateway, pointAt, startGateway } from './gateways-harness.mjs';
import { parseMail } from './orders-harness.mjs';
import { HAT, HEADER, METHODS, form, servedShop } from './replay-harness.mjs';
import { EXPRESS_ANSWERS, answerWithin, notices, shopVisit, startExpress } from './charge-harness.mjs';

test('PayPal Express: a payment call PayPal never answers is checked, never paid again', async (t) => {
  const method = METHODS.find((row) => row.name.startsWith('PayPal Pro'));
  const gateway = await startGateway();
  gateway.answer(EXPRESS_ANSWERS);
  const hanging = await hangingGateway();
  const shop = await servedShop(method, gateway);
  const visit = shopVisit(shop);
  try {
    const { cookie, key } = await startExpress(visit, cartCookie(HEADER, [HAT]));
    pointAt(shop.site, 'cat0/constants.php', gateway.url, hanging.url);
    answerWithin(shop, 2);
    const sent = Date.now();
    const given = await visit('DoExpressCheckoutPayment.php', { method: 'POST', cookie, fields: { order_key: key } });
    // How long the shopper waited, for the record; not held to a limit.
    t.diagnostic(`given up after ${((Date.now() - sent) / 1000).toFixed(1)} s`);
    assert.equal(hanging.requests(), 1);
    assert.equal(given.status, 303, given.text);
    assert.equal(given.headers.get('location'), `DoExpressCheckoutPayment.php?order=${key}`);
    const shown = await visit(given.headers.get('location'), { cookie });
    assert.match(shown.text, /Your payment is being checked; the shop will confirm your order\./);
    assert.equal(notices(shop.server.mails()).length, 1);

    pointAt(shop.site, 'cat0/constants.php', hanging.url, gateway.url);
    const paid = await visit('DoExpressCheckoutPayment.php', { method: 'POST', cookie, fields: { order_key: key } });
    assert.equal(paid.status, 303, paid.text);
    assert.equal(paid.headers.get('location'), `DoExpressCheckoutPayment.php?order=${key}&again=1`);
    assert.match((await visit(paid.headers.get('location'), { cookie })).text, /Your payment is being checked/);
    const pays = gateway.received().map((request) => form(request.body))
      .filter((call) => call.METHOD === 'DoExpressCheckoutPayment');
    assert.equal(pays.length, 0, 'not paid again');
    assert.deepEqual(shop.server.mails().map(parseMail).map((mail) => mail.headers.to), [['merchant@example.com']],
      'told once');
  } finally {
    await shop.stop();
    await hanging.stop();
    await gateway.stop();
  }
});
