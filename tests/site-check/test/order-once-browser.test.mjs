// An order as a shopper places it in headless Chromium, for every way the
// shop takes orders (e-mail, and each card gateway played by a recording
// stand-in): a cart that lies about its price is refused and stays in the
// browser; the honest cart is placed, its thank-you page reloaded and the
// very same form sent twice more, and still one order is charged, counted
// and mailed, and the cart is gone, every chunk of it, while a cart started
// afterwards survives the order's page. PayPal Pro's Express
// Checkout is paid once however often its Pay button is sent.
import assert from 'node:assert/strict';
import path from 'node:path';
import { test } from 'node:test';
import { pageSettled, withPage } from '../lib/browser.mjs';
import { bmp } from '../lib/shops.mjs';
import { cartCookie, cartLinesOf } from './checkout-harness.mjs';
import { PHP_COMPLAINTS, parseMail } from './orders-harness.mjs';
import { addHats, fillForm, gatewayForTests, postFromPage } from './shopper-harness.mjs';
import { CARD, HEADER, METHODS, ORDER_METHODS, SHOPPER, counters, form, nvp, servedShop } from './replay-harness.mjs';

const BUTTON = bmp(145, 42, [255, 196, 57]);
// The hat as the shop's page puts it into the cart, priced at 0.01 by the
// shopper: a line this shop sells (a line of another name and price would
// be another shop's, named as not sold here).
function forgedCart(site) {
  const [item, description] = cartLinesOf(path.join(site, 'cat0'))[0];
  return cartCookie(HEADER, [[item, unescape(description), '0.01', '0', '10']]);
}

const tools = gatewayForTests();




const cartCookies = async (page) => (await page.context().cookies()).filter((cookie) => /^NewMxc2\d*$/.test(cookie.name));

// The same fields sent again from the page, as the Back button and a
// resend would.
const resend = (page, url, body) => page.evaluate(postFromPage, [url, body]);

for (const method of ORDER_METHODS) {
  test(`${method.name}: one order however often it is sent, the cart kept until it is placed`, async () => {
    tools.gateway.answer(method.approve);
    const shop = await servedShop(method, tools.gateway);
    const url = shop.server.url;
    const requests = tools.gateway.received().length;
    const [transaction, number] = counters(shop.site).map(Number);
    const forged = forgedCart(shop.site);
    try {
      // A cart whose cookie prices the hat at 0.01: refused, and kept. (The
      // refusal's 409 is what the browser reports here, so this page is not
      // held to a clean console.)
      const context = await tools.browser.newContext();
      try {
        const page = await context.newPage();
        await page.route('https://www.paypal.com/**',
          (route) => route.fulfill({ status: 200, contentType: 'image/bmp', body: BUTTON }));
        await context.addCookies([{ name: 'NewMxc2', value: forged, url }]);
        await page.goto(`${url}/cat0/checkout1.html`);
        await fillForm(page, { ...SHOPPER, ...CARD }, { skipMissing: true });
        const [refused] = await Promise.all([
          page.waitForResponse((response) => response.url().endsWith('/cat0/process.php')),
          page.click('[name="Submit Order"]')]);
        assert.equal(refused.status(), 409);
        const refusal = await refused.text();
        assert.match(refusal, /The shop counts this order at 505\.00; the order form sent 5\.10\./);
        assert.match(refusal, /Back to your cart/);
        await page.waitForLoadState();
        assert.deepEqual((await cartCookies(page)).map((cookie) => [cookie.name, cookie.value]), [['NewMxc2', forged]]);
        assert.equal(tools.gateway.received().length, requests);
        assert.deepEqual(shop.server.mails(), []);
      } finally {
        await context.close();
      }

      await withPage(tools.browser, async (page) => {
        await page.route('https://www.paypal.com/**',
          (route) => route.fulfill({ status: 200, contentType: 'image/bmp', body: BUTTON }));
        // The honest cart: three hats, 155.00.
        await addHats(page, shop);
        await page.goto(`${url}/cat0/checkout1.html`);
        await fillForm(page, { ...SHOPPER, ...CARD }, { skipMissing: true });
        // The thank-you page refreshes to the shop after a few seconds: what
        // it showed is read from its responses.
        const thanks = (again) => (response) => /\/cat0\/thanks\.php\?order=[0-9a-f]{32}(&again=1)?$/.test(response.url())
          && response.url().endsWith('&again=1') === again;
        const [sent, placed] = await Promise.all([
          page.waitForRequest((request) => request.url().endsWith('/cat0/process.php') && request.method() === 'POST'),
          page.waitForResponse(thanks(false)),
          page.click('[name="Submit Order"]')]);
        assert.match(await placed.text(), /Product 7 .* with 3 ordered/);
        await page.waitForLoadState();
        assert.deepEqual(await cartCookies(page), []);

        // A cart started after the order stays when the order's page is
        // fetched again.
        await page.context().addCookies([{ name: 'NewMxc21', value: 'more', url }, { name: 'NewMxc2', value: 'x', url }]);
        const reloaded = await page.goto(placed.url());
        assert.equal(reloaded.status(), 200);
        assert.match(await reloaded.text(), /Product 7 .* with 3 ordered/);
        assert.deepEqual((await cartCookies(page)).map((cookie) => cookie.name).sort(), ['NewMxc2', 'NewMxc21']);

        for (let again = 0; again < 2; again++) {
          const [shown] = await Promise.all([page.waitForResponse(thanks(true)),
            resend(page, `${url}/cat0/process.php`, sent.postData())]);
          assert.match(await shown.text(), /Your order was received once\./);
        }
      });
      const charged = tools.gateway.received().slice(requests);
      assert.equal(charged.length, method.amount ? 1 : 0);
      if (method.amount) assert.equal(method.amount(charged[0]), '155.00');
      const mails = shop.server.mails().map(parseMail);
      assert.deepEqual(mails.map((mail) => mail.headers.to), [['merchant@example.com'], ['ann@example.com']]);
      assert.match(mails[1].body, /^Total Cost:= 155\.00$/m);
      assert.deepEqual(counters(shop.site), [String(transaction + 1), String(number + 1)]);
      assert.doesNotMatch(shop.server.log(), PHP_COMPLAINTS);
    } finally {
      await shop.stop();
    }
  });
}

test('an empty cart on the order form says so, with no fee, no total and no form', async () => {
  const shop = await servedShop(ORDER_METHODS[0], tools.gateway, { elements: { ProcessFee: 'true', ProcessFeeAmt: '2', ProcessFeeText: 'Handling fee' } });
  try {
    await withPage(tools.browser, async (page) => {
      await page.goto(`${shop.server.url}/cat0/checkout1.html`);
      await pageSettled(page);
      assert.ok(await page.isVisible('text=Your cart is empty'));
      for (const hidden of ['[name="Submit Order"]', '[name="BName"]', 'text=Handling fee']) {
        assert.equal(await page.isVisible(hidden), false, hidden);
      }
      assert.equal(await page.$('[name="total"]'), null);
    });
  } finally {
    await shop.stop();
  }
});

test('Express Checkout: Pay sent three times pays, numbers and mails one order', async () => {
  const PAYPAL = METHODS.find((method) => method.name.startsWith('PayPal Pro'));
  tools.gateway.answer({
    SetExpressCheckout: nvp({ ACK: 'Success', TOKEN: 'EC-9' }),
    GetExpressCheckoutDetails: nvp({ ACK: 'Success', EMAIL: 'ann@example.com', FIRSTNAME: 'Ann', LASTNAME: 'Buyer',
      SHIPTONAME: 'Ann Buyer', SHIPTOSTREET: '1 Main St', SHIPTOCITY: 'Springfield' }),
    DoExpressCheckoutPayment: nvp({ ACK: 'Success', TRANSACTIONID: 'TX9', AMT: '155.00' }),
  });
  const requests = tools.gateway.received().length;
  const calls = () => tools.gateway.received().slice(requests).map((request) => form(request.body));
  const shop = await servedShop(PAYPAL, tools.gateway);
  const [transaction, number] = counters(shop.site).map(Number);
  try {
    await withPage(tools.browser, async (page) => {
      await page.route('https://www.paypal.com/**',
        (route) => route.fulfill({ status: 200, contentType: 'image/bmp', body: BUTTON }));
      await page.route('**/cat0/ReviewOrder.php', async (route) => {
        await route.fetch({ maxRedirects: 0 });
        const { ReturnUrl } = calls().find((call) => call.METHOD === 'SetExpressCheckout');
        await route.fulfill({ status: 302, headers: { location: `${ReturnUrl}&token=EC-9&PayerID=P9` } });
      });
      await addHats(page, shop);
      await page.goto(`${shop.server.url}/cat0/checkout.html`);
      await pageSettled(page);
      await Promise.all([page.waitForURL(/ReviewOrder\.php\?.*token=EC-9/), page.click('input[type=image][name=submit]')]);
      const paidPage = (again) => (response) =>
        /DoExpressCheckoutPayment\.php\?order=[0-9a-f]{32}(&again=1)?$/.test(response.url()) && response.url().endsWith('&again=1') === again;
      const [pay, paid] = await Promise.all([
        page.waitForRequest((request) => request.url().endsWith('/DoExpressCheckoutPayment.php') && request.method() === 'POST'),
        page.waitForResponse(paidPage(false)),
        page.click('input[type=submit][value=Pay]')]);
      assert.match(await paid.text(), /TX9/);
      await page.waitForLoadState();
      assert.deepEqual(await cartCookies(page), []);
      const reloaded = await page.goto(paid.url());
      assert.match(await reloaded.text(), /TX9/);
      for (let again = 0; again < 2; again++) {
        const [shown] = await Promise.all([page.waitForResponse(paidPage(true)),
          resend(page, `${shop.server.url}/cat0/DoExpressCheckoutPayment.php`, pay.postData())]);
        const text = await shown.text();
        assert.match(text, /Your order was received once\./);
        assert.match(text, /TX9/);
      }
    });
    assert.deepEqual(calls().map((call) => call.METHOD), ['SetExpressCheckout', 'GetExpressCheckoutDetails', 'DoExpressCheckoutPayment']);
    const mails = shop.server.mails().map(parseMail);
    assert.deepEqual(mails.map((mail) => mail.headers.to), [['merchant@example.com'], ['ann@example.com']]);
    const merchant = mails[1].body;
    assert.match(merchant, /^Order Number = \d+$/m);
    assert.match(merchant, /^Product 7 .* with 3 ordered$/m);
    assert.match(merchant, /^Total Cost:= 155\.00$/m);
    assert.match(merchant, /5\.00/);
    // Paid at PayPal: the order posted no card, so no empty card lines.
    assert.match(merchant, /^Billing Information\n\*+\nName= Ann Buyer$/m);
    assert.doesNotMatch(merchant, /^(Credit Card Number|Credit Card Expiration|Payment Method)/m);
    assert.deepEqual(counters(shop.site), [String(transaction + 1), String(number + 1)]);
    assert.doesNotMatch(shop.server.log(), PHP_COMPLAINTS);
  } finally {
    await shop.stop();
  }
});
