// PayPal Pro's Express Checkout taken in headless Chromium through a shop
// published by the program: hats put in the cart on the order page, the
// Express button pressed on the shipping page, PayPal played by the test
// (it sends the shopper back to the return address, its amount forged),
// the payment confirmed. PayPal's API is a recording stand-in; what it is
// asked for is the shop's total of the cart the browser holds.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { launchChromium, withPage } from '../lib/browser.mjs';
import { bmp } from '../lib/shops.mjs';
import { PHP_COMPLAINTS } from './orders-harness.mjs';
import { startGateway } from './gateways-harness.mjs';
import { METHODS, form, nvp, servedShop } from './replay-harness.mjs';

const PAYPAL = METHODS.find((method) => method.name.startsWith('PayPal Pro'));
// PayPal's button picture, which the page loads from PayPal, in its size.
const BUTTON = bmp(145, 42, [255, 196, 57]);

let gateway;
let shop;
let browser;

before(async () => {
  gateway = await startGateway();
  gateway.answer({
    SetExpressCheckout: nvp({ ACK: 'Success', TOKEN: 'EC-7' }),
    GetExpressCheckoutDetails: nvp({ ACK: 'Success', SHIPTOSTREET: '1 Main St', SHIPTOCITY: 'Springfield' }),
    DoExpressCheckoutPayment: nvp({ ACK: 'Success', TRANSACTIONID: 'TX7', AMT: '155.00' }),
  });
  shop = await servedShop(PAYPAL, gateway);
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  await shop?.stop();
  await gateway?.stop();
});

const calls = () => gateway.received().map((request) => form(request.body));
const cells = (page) => page.evaluate(() =>
  [...document.querySelectorAll('td')].map((cell) => cell.textContent.replace(/\s+/g, ' ').trim()));

test('three hats through Express Checkout are paid at the shop\'s 155.00, whatever the return address says', async () => {
  await withPage(browser, async (page) => {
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

    await page.goto(`${shop.server.url}/cat0/index.html`);
    await page.selectOption('select[name=Option0A]', '3');
    await page.click('[id="#a7"]');
    await page.waitForFunction(() => document.cookie.includes('NewMxc2='));
    await page.goto(`${shop.server.url}/cat0/checkout.html`);
    await page.waitForLoadState('networkidle');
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
});
