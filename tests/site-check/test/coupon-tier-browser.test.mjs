// A coupon that moves the order into another shipping tier: the shipping
// page stores the coupon and loads itself again, then stores the new tier's
// cost and loads itself once more. The coupon's answer is still in its box
// after both loads, in every engine (Firefox runs the first new document's
// DOMContentLoaded before the second load replaces it).
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { ENGINES, closeBrowser, openBrowser, withSession } from '../lib/browser.mjs';
import { couponFiles } from '../lib/shops.mjs';
import { COUPON, ROSE, add, flowerProject, page, redeem } from './cart-state-harness.mjs';
import { startGateway } from './gateways-harness.mjs';
import { ORDER_METHODS, servedShop } from './replay-harness.mjs';

// Ground costs 8 above 35 and 5 up to it: four roses (39.96) less the
// coupon's 5 fall into the lower tier.
const TIERS = { oneship: 'false', someShip2: 'true', M1Text: '35', M2Text: '1000', M11text: '5', M21text: '8',
  M12text: '12.50', M22text: '15' };

let gateway;
let shop;
before(async () => {
  gateway = await startGateway();
  shop = await servedShop(ORDER_METHODS[0], gateway, {
    elements: TIERS, project: flowerProject, userFiles: couponFiles([`${COUPON}|Amount Off|5|12/31/2099`]) });
});
after(async () => {
  await shop?.stop();
  await gateway?.stop();
});

for (const engine of ENGINES) {
  test(`${engine}: the coupon's answer stays through the shipping page's two loads`, async () => {
    const browser = await openBrowser(engine);
    try {
      await withSession(browser, async (session) => {
        const tab = await session.tab();
        await tab.goto(page(shop, 'index.html'));
        await add(tab, ROSE, 4);
        await tab.goto(page(shop, 'checkout.html'));
        assert.equal(await tab.evaluate(() => document.form77.stotal.value), '8');
        await redeem(tab, COUPON);
        // The second load may still be under way: asked until the page
        // that stays shows the new tier.
        for (;;) {
          const shown = await tab.evaluate(() => document.readyState === 'complete' && !cartReloading
            && document.form77.stotal.value).catch(() => false);
          if (shown === '5') break;
          await new Promise((resolve) => setTimeout(resolve, 20));
        }
        assert.equal(await tab.evaluate(() => document.getElementById('adiv').textContent),
          'This coupon is good for $5 off the total order');
      });
    } finally {
      await closeBrowser(browser);
    }
  });
}
