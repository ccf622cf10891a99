// The discount carts of the shared table in headless Chromium over php -S:
// the cart view page, the shipping-options page and the order form each
// show the total the server charges: 0.00 where a discount takes the whole
// order, and no more with a coupon worth less than the shop's rule.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { launchChromium, pageSettled, withPage } from '../lib/browser.mjs';
import { removeFolder, servePhp } from '../lib/serve.mjs';
import { cartCookie, orderFormSite } from './checkout-harness.mjs';
import { writeCartPages } from './cartpages-harness.mjs';
import { CARTS, MONEY_SHOP } from './money-carts.mjs';

const SHOP_CARTS = CARTS.filter((cart) => cart.settings === MONEY_SHOP);

let site;
let server;
let browser;
before(async () => {
  site = orderFormSite({ ...MONEY_SHOP, 'prefs.dollars': '$' });
  writeCartPages({ ...MONEY_SHOP, 'prefs.dollars': '$' }, { folder: site });
  server = await servePhp(site);
  browser = await launchChromium();
});
after(async () => {
  await browser?.close();
  await server?.stop();
  if (site) removeFolder(site);
});

// The total a page posts and the one its total row shows.
const totals = (page) => page.evaluate(() => ({ posted: document.form77.total.value,
  shown: document.querySelector('tr.COEmptyCartLine, tr.COTotalLine')?.textContent.replace(/\s+/g, ' ').trim() }));

test('every page shows the total the shop charges', async () => {
  assert.ok(SHOP_CARTS.length >= 4);
  await withPage(browser, async (page) => {
    for (const cart of SHOP_CARTS) {
      const url = `${server.url}/cat0/`;
      await page.context().clearCookies();
      await page.context().addCookies([{ name: 'NewMxc2', value: cartCookie(cart.header, cart.lines), url }]);
      for (const name of ['viewcart.html', 'checkout.html', 'checkout1.html']) {
        await page.goto(url + name);
        await pageSettled(page);
        const { posted, shown } = await totals(page);
        assert.equal(posted, cart.total, `${cart.what}, ${name}`);
        assert.ok(shown.endsWith(`$${cart.total}`), `${cart.what}, ${name}: ${shown}`);
      }
    }
  });
});
