// The card field as shoppers fill it: with the groups as the card shows
// them, dots, dashes, full-width digits, a blank left at its end. Every
// card gateway is sent the card's digits alone, and every copy of the
// order (the merchant's mail, the printed order, the ASP shop's mail)
// shows the card's real last four digits.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { removeFolder } from '../lib/serve.mjs';
import { PLACED, aspShop, formScript, mailLine, postAsp } from './asp-harness.mjs';
import { cartCookie, runCart } from './checkout-harness.mjs';
import { pairs } from './gateways-harness.mjs';
import { FLAT } from './money-carts.mjs';
import { parseMail, printerStandIn } from './orders-harness.mjs';
import { startGateway } from './gateways-harness.mjs';
import { CARD, HAT, HEADER, METHODS, ORDER_METHODS, SHOPPER, orderFields, servedShop } from './replay-harness.mjs';

const DIGITS = '4111111111111111';
const TYPED = ['4111 1111 1111 1111 ', '4111-1111-1111-1111', '4111.1111.1111.1111', '\t4111111111111111\r\n',
  '４１１１ １１１１ １１１１ １１１１', '4111\u00a01111\u00a01111\u00a01111'];

// Every value a gateway request carried, its body's and its query's.
const valuesOf = (request) => [...pairs(request.body ?? ''), ...pairs(request.query ?? '', { plusIsSpace: false })].map(([, value]) => value);

const PRINT = { name: 'PHP print', elements: { SelectedProcessType: 4 }, approve: {}, amount: null, prints: true };
// The gateways that are sent the card itself (2Checkout takes it on its
// own page).
const SENT = METHODS.filter(({ name }) => name !== '2Checkout');

for (const method of [ORDER_METHODS[0], ...METHODS, PRINT]) {
  describe(`${method.name}: the card field`, () => {
    let gateway;
    let printer;
    let shop;
    before(async () => {
      gateway = await startGateway();
      gateway.answer(method.approve);
      if (method.prints) printer = printerStandIn();
      shop = await servedShop(method, gateway, { ini: printer ? [printer.prepend] : [] });
    });
    after(async () => {
      await shop?.stop();
      await gateway?.stop();
      printer?.remove();
    });

    test('reaches the gateway as its digits and shows its last four', async () => {
      for (const [n, typed] of TYPED.entries()) {
        const mails = shop.server.mails().length;
        const charges = gateway.received().length;
        const body = new URLSearchParams([...orderFields(shop.site, cartCookie(HEADER, [HAT])),
          ...Object.entries({ ...SHOPPER, BEmail: `ann${n}@example.com`, ...CARD, CCnumber: typed })]);
        const answer = await fetch(`${shop.server.url}/cat0/process.php`, { method: 'POST', body, redirect: 'manual' });
        assert.equal(answer.status, 303, `${JSON.stringify(typed)}: ${await answer.text()}`);
        if (SENT.includes(method)) {
          const values = gateway.received().slice(charges).flatMap(valuesOf);
          assert.ok(values.includes(DIGITS), `${JSON.stringify(typed)}: ${JSON.stringify(values)}`);
          for (const value of values) assert.doesNotMatch(value, /4111[^0-9]+1111|[\uff10-\uff19]/, JSON.stringify(typed));
        }
        const merchant = printer ? printer.texts().at(-1)
          : shop.server.mails().slice(mails).map(parseMail).find((mail) => mail.headers.to.includes('merchant@example.com'))?.body;
        assert.match(merchant, /XXXXXXXXXXXX1111\r?\n/, JSON.stringify(typed));
      }
    });
  });
}

describe('ASP e-mail: the card field', () => {
  const settings = { ...FLAT, 'prefs.ClientEmail': 'true' };
  let shop;
  let form;
  before(() => {
    form = formScript(settings);
    shop = aspShop(settings, [HAT.slice(0, 4)]);
  });
  after(() => removeFolder(shop.site));

  test('shows its last four digits', () => {
    for (const [n, typed] of TYPED.entries()) {
      const { fields } = runCart(form, cartCookie(HEADER, [HAT]));
      const response = postAsp(shop, fields, { shopper: { ...SHOPPER, ...CARD, CCnumber: typed }, address: `198.51.100.${n}` });
      assert.equal(response.status, PLACED, response.text);
      const merchant = response.mails.find((mail) => mail.to === 'merchant@example.com');
      assert.equal(mailLine(merchant, 'Credit Card Number'), 'Credit Card Number      = XXXXXXXXXXXX1111', JSON.stringify(typed));
    }
  });
});
