// A shop whose shipping is charged by a flat cost but offers no method
// (Ground, Two Day, Overnight and pick-up all unticked) takes orders without
// shipping: in Chromium over php -S the cart page shows no shipping table
// or choice, the shopper goes from it to the order form, which stays put
// instead of sending them back to choose, and the order is placed at the
// price of the goods alone.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { launchChromium, withPage } from '../lib/browser.mjs';
import { PHP_COMPLAINTS, parseMail } from './orders-harness.mjs';
import { addHats, fillForm, openPage } from './shopper-harness.mjs';
import { ORDER_METHODS, SHOPPER, servedShop } from './replay-harness.mjs';

let browser;
let shop;
before(async () => {
  // The replay shop ships by ground; here no method is offered.
  shop = await servedShop(ORDER_METHODS[0], {}, { elements: { groundbox: 'false' } });
  browser = await launchChromium();
});
after(async () => {
  await browser?.close();
  await shop?.stop();
});

test('the order form of a shop that offers no shipping method places the order without shipping', async () => {
  await withPage(browser, async (page) => {
    await addHats(page, shop);
    await openPage(page, `${shop.server.url}/cat0/checkout.html`);
    // Nothing to choose: no table of costs, no pull-down.
    assert.equal(await page.$('.COshipTable'), null);
    assert.equal(await page.$('select[name="Ship_cost"]'), null);
    await openPage(page, `${shop.server.url}/cat0/checkout1.html`);
    assert.match(page.url(), /\/cat0\/checkout1\.html$/);
    assert.equal(await page.evaluate(() => document.form77.total.value), '150.00');
    assert.equal(await page.$('[name="shiptotal"]'), null);
    await fillForm(page, SHOPPER);
    const [response] = await Promise.all([
      page.waitForResponse((r) => r.url().endsWith('/cat0/process.php')),
      page.click('[name="Submit Order"]')]);
    if (response.status() !== 303) assert.fail(`${response.status()}: ${await response.text()}`);
    await page.waitForURL(/\/cat0\/thanks\.php\?order=/);
  });
  const mails = shop.server.mails().map(parseMail);
  assert.deepEqual(mails.map((mail) => mail.headers.to), [['merchant@example.com'], ['ann@example.com']]);
  assert.match(mails[1].body, /^Product 7 .* with 3 ordered$/m);
  assert.match(mails[1].body, /^Shipping Total= 0\.00$/m);
  assert.match(mails[1].body, /^Total Cost:= 150\.00$/m);
  assert.doesNotMatch(shop.server.log(), PHP_COMPLAINTS);
});
