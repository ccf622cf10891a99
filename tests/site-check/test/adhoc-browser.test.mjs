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
