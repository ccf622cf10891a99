// Orders taken in headless Chromium through a shop published by the
// program, for every order method that charges a card, each gateway a
// recording stand-in: hats put in the cart on the order page, the order
// form filled and sent, and the gateway asked for the shop's total. PayPal
// Pro's Express Checkout goes from the shipping page's button through
// PayPal, played by the test (it sends the shopper back to the return
// address, its amount forged), to the payment.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { pageSettled, withPage } from '../lib/browser.mjs';
import { bmp } from '../lib/shops.mjs';
import { PHP_COMPLAINTS } from './orders-harness.mjs';
import { addHats, fillForm, gatewayForTests } from './shopper-harness.mjs';
import { CARD, METHODS, SHOPPER, form, nvp, servedShop } from './replay-harness.mjs';

const PAYPAL = METHODS.find((method) => method.name.startsWith('PayPal Pro'));
// PayPal's button picture, which the page loads from PayPal, in its size.
const BUTTON = bmp(145, 42, [255, 196, 57]);

const tools = gatewayForTests();



// With PayPal offered beside it, the order form's main button sends the
// form by script, Payflow Link's too.
const PAYFLOW_LINK = METHODS.find((method) => method.name === 'Payflow Link');
const CARD_METHODS = [...METHODS,
  { ...PAYFLOW_LINK, name: 'Payflow Link, PayPal beside it', elements: { ...PAYFLOW_LINK.elements, PayPal2: 'true' } }];

for (const method of CARD_METHODS) {
  test(`${method.name}: an order form sent by the browser is charged the shop's 155.00`, async () => {
    tools.gateway.answer(method.approve);
    const before = tools.gateway.received().length;
    const shop = await servedShop(method, tools.gateway);
    try {
      await withPage(tools.browser, async (page) => {
        await page.route('https://www.paypal.com/**',
          (route) => route.fulfill({ status: 200, contentType: 'image/bmp', body: BUTTON }));
        await addHats(page, shop);
        await page.goto(`${shop.server.url}/cat0/checkout1.html`);
        await pageSettled(page);
        await fillForm(page, { ...SHOPPER, ...CARD });
        await Promise.all([page.waitForURL(/\/cat0\/thanks\.php\?order=/), page.click('[name="Submit Order"]')]);
        assert.doesNotMatch(await page.content(), PHP_COMPLAINTS);
      });
      const charged = tools.gateway.received().slice(before);
      assert.equal(charged.length, 1);
      assert.equal(method.amount(charged[0]), '155.00');
      assert.equal(shop.server.mails().length, 2, shop.server.log());
      assert.doesNotMatch(shop.server.log(), PHP_COMPLAINTS);
    } finally {
      await shop.stop();
    }
  });
}

const cells = (page) => page.evaluate(() =>
  [...document.querySelectorAll('td')].map((cell) => cell.textContent.replace(/\s+/g, ' ').trim()));

test('three hats through Express Checkout are paid at the shop\'s 155.00, whatever the return address says', async () => {
  tools.gateway.answer({
    SetExpressCheckout: nvp({ ACK: 'Success', TOKEN: 'EC-7' }),
    GetExpressCheckoutDetails: nvp({ ACK: 'Success', SHIPTOSTREET: '1 Main St', SHIPTOCITY: 'Springfield' }),
    DoExpressCheckoutPayment: nvp({ ACK: 'Success', TRANSACTIONID: 'TX7', AMT: '155.00' }),
  });
  const before = tools.gateway.received().length;
  const calls = () => tools.gateway.received().slice(before).map((request) => form(request.body));
  const shop = await servedShop(PAYPAL, tools.gateway);
  try {
    await withPage(tools.browser, async (page) => {
      // PayPal: its button picture, and its login page, which sends the
      // shopper back to the return address with a token, the amount in it
      // changed to 0.01. (The browser's address after a redirect is out of the
      // test's reach, so the start's redirect to PayPal is answered here.)
      await page.route('https://www.paypal.com/**',
        (route) => route.fulfill({ status: 200, contentType: 'image/bmp', body: BUTTON }));
      await page.route('**/cat0/ReviewOrder.php', async (route) => {
        const started = await route.fetch({ maxRedirects: 0 });
        assert.equal(started.headers().location, 'https://www.paypal.com/webscr&cmd=_express-checkout&token=EC-7');
        const { ReturnUrl } = calls().find((call) => call.METHOD === 'SetExpressCheckout');
        const back = `${ReturnUrl.replace(/paymentAmount=[^&]*/, 'paymentAmount=0.01')}&token=EC-7&PayerID=P7`;
        await route.fulfill({ status: 302, headers: { location: back } });
      });

      await addHats(page, shop);
      await page.goto(`${shop.server.url}/cat0/checkout.html`);
      await pageSettled(page);
      assert.ok((await cells(page)).includes('$155.00'), (await cells(page)).join(' | '));

      await Promise.all([page.waitForURL(/ReviewOrder\.php\?.*token=EC-7/), page.click('input[type=image][name=submit]')]);
      const [started] = calls();
      assert.deepEqual([started.METHOD, started.Amt, started.CURRENCYCODE], ['SetExpressCheckout', '155.00', 'USD']);
      assert.match(page.url(), /paymentAmount=0\.01/);
      const review = await cells(page);
      assert.ok(review.includes('USD 155.00'), review.join(' | '));

      await Promise.all([page.waitForURL(/DoExpressCheckoutPayment\.php/), page.click('input[type=submit][value=Pay]')]);
      const paid = calls().at(-1);
      assert.deepEqual([paid.METHOD, paid.AMT, paid.CURRENCYCODE, paid.TOKEN, paid.PAYERID],
        ['DoExpressCheckoutPayment', '155.00', 'USD', 'EC-7', 'P7']);
      assert.ok((await cells(page)).includes('TX7'));
      assert.equal(calls().length, 3);
    });
    assert.doesNotMatch(shop.server.log(), PHP_COMPLAINTS);
  } finally {
    await shop.stop();
  }
});
