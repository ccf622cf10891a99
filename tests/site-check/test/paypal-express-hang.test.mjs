// PayPal's Express Checkout when PayPal takes the payment call and never
// answers: the Pay gives up within the calls' time-out, charges nothing
// and mails nothing, and the same review page pays once PayPal answers.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { cartCookie } from './checkout-harness.mjs';
import { hangingGateway, pointAt, startGateway } from './gateways-harness.mjs';
import { parseMail } from './orders-harness.mjs';
import { HAT, HEADER, METHODS, form, servedShop } from './replay-harness.mjs';
import { EXPRESS_ANSWERS, shopVisit, startExpress } from './charge-harness.mjs';

test('PayPal Express: a payment call PayPal never answers charges nothing, and the same review page pays once', async (t) => {
  const method = METHODS.find((row) => row.name.startsWith('PayPal Pro'));
  const gateway = await startGateway();
  gateway.answer(EXPRESS_ANSWERS);
  const hanging = await hangingGateway();
  const shop = await servedShop(method, gateway);
  const visit = shopVisit(shop);
  try {
    const { cookie, key, review } = await startExpress(visit, cartCookie(HEADER, [HAT]));
    pointAt(shop.site, 'cat0/constants.php', gateway.url, hanging.url);
    const sent = Date.now();
    const given = await visit('DoExpressCheckoutPayment.php', { method: 'POST', cookie, fields: { order_key: key } });
    // How long the shopper waited, for the record; not held to a limit.
    t.diagnostic(`given up after ${((Date.now() - sent) / 1000).toFixed(1)} s`);
    assert.equal(hanging.requests(), 1);
    assert.equal(given.status, 302, given.text);
    const error = await visit(given.headers.get('location'), { cookie });
    assert.match(error.text, /The payment could not be completed and the card was not charged/);
    assert.deepEqual(shop.server.mails(), []);

    pointAt(shop.site, 'cat0/constants.php', hanging.url, gateway.url);
    assert.match((await visit(review, { cookie })).text, new RegExp(`value="${key}"`));
    const paid = await visit('DoExpressCheckoutPayment.php', { method: 'POST', cookie, fields: { order_key: key } });
    assert.equal(paid.status, 303, paid.text);
    assert.equal(paid.headers.get('location'), `DoExpressCheckoutPayment.php?order=${key}`);
    const pays = gateway.received().map((request) => form(request.body))
      .filter((call) => call.METHOD === 'DoExpressCheckoutPayment');
    assert.equal(pays.length, 1, 'paid once');
    assert.equal(pays[0].TOKEN, 'EC-1');
    assert.deepEqual(shop.server.mails().map(parseMail).map((mail) => mail.headers.to), [['merchant@example.com']]);
  } finally {
    await shop.stop();
    await hanging.stop();
    await gateway.stop();
  }
});
