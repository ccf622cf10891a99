// An order placed whose thank-you page never reached the shopper: the next
// page of the shop asks the shop what became of it, and the shop's answer
// may come while that page is still being read (a slow script or picture
// of its own). The page then shows itself again, and the page shown again
// says the order was placed, however the answer and the page's own load
// met. The whole table of methods and engines is in
// same-cart-lost-browser.test.mjs.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { closeBrowser, openBrowser, withSession } from '../lib/browser.mjs';
import { startGateway } from './gateways-harness.mjs';
import { ORDER_METHODS, servedShop } from './replay-harness.mjs';
import { ROSE, SHIPPING, add, flowerProject, linesOf, orderForm, page, submit } from './cart-state-harness.mjs';
import { noteShownAgain } from './same-cart-harness.mjs';

const tools = {};
before(async () => {
  tools.gateway = await startGateway();
  tools.browser = await openBrowser('chromium');
});
after(async () => {
  await closeBrowser(tools.browser);
  await tools.gateway?.stop();
});

test('the shop\'s answer came before the page that asked was read: the page shown again says the order was placed', async () => {
  const shop = await servedShop(ORDER_METHODS[0], tools.gateway, { elements: SHIPPING['a flat rate'], project: flowerProject,
    env: { PHP_CLI_SERVER_WORKERS: '4' }, ini: ['opcache.enable=0'] });
  try {
    await withSession(tools.browser, async (session) => {
      const tab = await session.tab();
      await tab.goto(page(shop, 'index.html'));
      await add(tab, ROSE, 2);
      await orderForm(tab, shop);
      // The thank-you page answers with nothing the browser can use.
      const thanks = path.join(shop.site, 'cat0', 'thanks.php');
      const thanksPage = fs.readFileSync(thanks);
      fs.writeFileSync(thanks, '<?php\n');
      try {
        await submit(tab);
      } finally {
        fs.writeFileSync(thanks, thanksPage);
      }
      assert.deepEqual(await linesOf(session), { [ROSE]: 2 }, 'the cart still holds what it sent');
      // The page's last script comes only once the shop's answer is in.
      let answered;
      const answer = new Promise((resolve) => { answered = resolve; });
      tab.page.on('requestfinished', (request) => {
        if (request.url().endsWith('/cat0/order-status.php')) answered();
      });
      await tab.page.route('**/cat0/includes/below.js', async (route) => {
        await answer;
        await route.continue();
      });
      const asked = tab.requests.length;
      await tab.goto(page(shop, 'index.html'));
      const note = await noteShownAgain(tab, page(shop, 'index.html'), asked);
      assert.match(note ?? '', /^Your order .+ was placed: its lines were taken out of your cart\.$/,
        'the page shown again names the order');
      assert.deepEqual(await linesOf(session), {});
    }, { requests: true });
  } finally {
    await shop.stop();
  }
});
