// Discounts that take an order of half cents whole, at every order method
// under php -S: the order form shows 0.00, the server counts 0.00 and places
// the order without asking the gateway to charge anything, never -0.01 nor
// a half cent that ships. The hat costs 0.675 and the shop adds a fee of
// 1.50, so one hat comes to 2.175 (below its cents) and three to 3.525
// (above them).
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { cartCookie } from './checkout-harness.mjs';
import { startGateway } from './gateways-harness.mjs';
import { PHP_COMPLAINTS, parseMail } from './orders-harness.mjs';
import { CARD, ORDER_METHODS, SHOPPER, orderFields, servedShop } from './replay-harness.mjs';

const COUPONS = { 'coupon.txt': 'OFF5,1,5,12/31/2099\r\nFREE100,2,100,12/31/2099\r\n',
  'coupon.php': '<?php echo "invalid";\n' };
const SHOP = { CostField0: '0.675', ProcessFee: 'true', ProcessFeeAmt: '1.5', CouponsEnabled: 'true' };
// A hat at 0.675 is shown and counted as 0.68.
const CARTS = [
  { what: 'money off beyond one hat', coupon: 'OFF5,1,5,12/31/2099', quantity: '1', discount: '2.18' },
  { what: 'all off one hat', coupon: 'FREE100,2,100,12/31/2099', quantity: '1', discount: '2.18' },
  { what: 'all off three hats', coupon: 'FREE100,2,100,12/31/2099', quantity: '3', discount: '3.53' },
];

describe('an order all taken off is placed at 0.00 without a charge', () => {
  let gateway;
  before(async () => { gateway = await startGateway(); });
  after(async () => { await gateway?.stop(); });

  for (const method of ORDER_METHODS) {
    test(method.name, async () => {
      gateway.answer(method.approve);
      const shop = await servedShop(method, gateway, { elements: SHOP, userFiles: COUPONS });
      try {
        const requests = gateway.received().length;
        for (const cart of CARTS) {
          const cookie = cartCookie(['5', '', '0', cart.coupon, 'ground'], [['7', 'A warm hat', '0.675', '0', cart.quantity]]);
          const fields = orderFields(shop.site, cookie);
          assert.equal(Object.fromEntries(fields).total, '0.00', cart.what);
          const mailed = shop.server.mails().length;
          const response = await fetch(`${shop.server.url}/cat0/process.php`, {
            method: 'POST', body: new URLSearchParams([...fields, ...Object.entries(SHOPPER), ...Object.entries(CARD)]) });
          assert.equal(response.status, 200, `${cart.what}: ${await response.text()}`);
          assert.match(response.url, /thanks\.php\?order=/, cart.what);
          const merchant = shop.server.mails().slice(mailed).map(parseMail)
            .find((mail) => mail.headers.to.includes('merchant@example.com'));
          assert.ok(merchant, cart.what);
          assert.match(merchant.body, /^Total Cost:= 0\.00$/m, cart.what);
          assert.match(merchant.body, new RegExp(`^Discount= ${cart.discount.replace('.', '\\.')}$`, 'm'), cart.what);
        }
        assert.equal(gateway.received().length, requests, 'no charge was asked for');
        assert.doesNotMatch(shop.server.log(), PHP_COMPLAINTS);
      } finally {
        await shop.stop();
      }
    });
  }
});
