// The ad-hoc add-to-cart snippets pasted into a page of the merchant's own,
// served by php -S, in headless Chromium: a click puts the item into the
// cart cookie as typed, the visitor's own cost included, and opens the cart
// view page beside the page (here a stand-in that reads the cart).
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { launchChromium, withPage } from '../lib/browser.mjs';
import { removeFolder, servePhp, temporaryFolder } from '../lib/serve.mjs';
import { NAMES, adhocSnippet } from './adhoc-harness.mjs';
import { cartScript } from './cart-harness.mjs';
import { orderFormSite } from './checkout-harness.mjs';
import { parseMail, priceBookText } from './orders-harness.mjs';

let site;
let server;
let browser;

const pages = [];

before(async () => {
  site = temporaryFolder('adhoc');
  const cart = cartScript('cart', { settings: { 'prefs.dollars': '$' } });
  fs.writeFileSync(path.join(site, 'viewcart.html'), `<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Cart</title><script type="text/javascript">
${cart}
</script></head><body><p>Cart</p></body></html>`);
  NAMES.forEach((name, index) => {
    for (const visitorCost of [false, true]) {
      const number = `N${index}${visitorCost ? 'v' : ''}`;
      const snippet = adhocSnippet('builtin', { name, number, cost: '7.5', shipping: '1.25', visitorCost });
      const file = `${number}.html`;
      fs.writeFileSync(path.join(site, file), `<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>My shop</title>${snippet.head}</head>
<body><p>My Product</p> ${snippet.body}
</body></html>`);
      pages.push({ file, name, number, visitorCost });
    }
  });
  server = await servePhp(site);
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  await server?.stop();
  if (site) removeFolder(site);
});

test('each snippet adds its item to the cart', async () => {
  for (const { file, name, number, visitorCost } of pages) {
    await withPage(browser, async (page) => {
      const alerts = [];
      page.on('dialog', async (dialog) => {
        alerts.push(dialog.message());
        await dialog.dismiss();
      });
      await page.goto(`${server.url}/${file}`);
      if (visitorCost) await page.fill(`form[name=addToCart${number}] input[name=costs]`, '9.95');
      await Promise.all([page.waitForURL(`${server.url}/viewcart.html`), page.click(`[id="#a${number}"]`)]);
      const cart = await page.evaluate(() => getallCookie());
      const line = cart.split('^~^').slice(5, 10);
      assert.deepEqual(line, [number, name, visitorCost ? '9.95' : '7.5', '1.25', '1'], `${file}: ${cart}`);
      assert.deepEqual(alerts, [], file);
    });
  }
});

// A signed button on the merchant's own page, in front of the shop's order
// form and order script: the shopper adds the item, orders it, and the
// order is taken and mailed at the price the merchant gave it.
test('an item of a signed button is ordered at its price', async () => {
  const key = '5e1f0c3a9b7d2e4f6a8c0e1d3b5f7a9c2e4d6f8a0b1c3e5d7f9a2b4c6d8e0f1a';
  const settings = { 'prefs.BevelPHPEmail': 'true', 'prefs.phpto': 'merchant@example.com',
    'prefs.phpfrom': 'shop@example.com', 'prefs.phpsubject': 'Order', 'shoppingcart.adhocSecret': key,
    'prefs.JSVerify': 'if (document.form77.BName.value == "") {alert("Please enter your Name");return false;}\r' };
  const shop = orderFormSite(settings);
  let shopServer;
  try {
    fs.writeFileSync(path.join(shop, 'price-book.php'), priceBookText(settings, []));
    fs.writeFileSync(path.join(shop, 'cat0', 'viewcart.html'), '<!DOCTYPE html><html><head><title>Cart</title></head><body></body></html>');
    fs.writeFileSync(path.join(shop, 'cat0', 'wcreated.jpg'), Buffer.from('R0lGODlhAQABAAAAACw=', 'base64'));
    const snippet = adhocSnippet('builtin', { name: 'Caf\u00e9 "gold" card', number: 'GC_1', cost: '25.00', shipping: '0',
      settings: { 'shoppingcart.adhocSecret': key } });
    fs.writeFileSync(path.join(shop, 'cat0', 'mine.html'), `<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>My page</title>${snippet.head}</head>
<body><p>Gift card</p> ${snippet.body}
</body></html>`);
    shopServer = await servePhp(shop, { ini: ['error_reporting=-1', 'display_errors=1'] });
    await withPage(browser, async (page) => {
      await page.goto(`${shopServer.url}/cat0/mine.html`);
      await Promise.all([page.waitForURL('**/viewcart.html'), page.click('[id="#aGC_1"]')]);
      await page.goto(`${shopServer.url}/cat0/checkout1.html`);
      assert.equal(await page.evaluate(() => document.form77.total.value), '25.00');
      // The line shows the item's number, not the signature it carries.
      assert.equal(await page.evaluate(() => document.querySelector('tr.COproductLine td').textContent), 'GC_1');
      for (const [name, value] of Object.entries({ BName: 'Ann Buyer', BEmail: 'ann@example.com' })) {
        await page.fill(`[name="${name}"]`, value);
      }
      await Promise.all([page.waitForURL(/\/thanks\.php\?order=/), page.click('[name="Submit Order"]')]);
      assert.doesNotMatch(await page.content(), /(Warning|Notice|Deprecated|Fatal error)\b|Your cart changed/);
    });
    const mails = shopServer.mails().map(parseMail);
    assert.equal(mails.length, 1);
    assert.match(mails[0].body, /Product GC_1 Caf\u00e9 "gold" card @ cost 25\.00 with 1 ordered/);
    assert.match(mails[0].body, /Total Cost:= 25\.00/);
  } finally {
    await shopServer?.stop();
    removeFolder(shop);
  }
});
