// A card shop whose shopper is sent on through the clear-cart page: after
// an approved payment, both the thank-you page's own refresh and its link
// lead there from the cart the order emptied, and past it for any other
// visitor, for every card gateway of the table.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { cartCookie } from './checkout-harness.mjs';
import { PHP_COMPLAINTS } from './orders-harness.mjs';
import { startGateway } from './gateways-harness.mjs';
import { CARD, HAT, HEADER, METHODS, SHOPPER, orderFields, servedShop } from './replay-harness.mjs';

let gateway;
before(async () => { gateway = await startGateway(); });
after(async () => { await gateway?.stop(); });

const ONWARD = { FinalClearCart: 'true', FinalClearCartURL: 'clearcart.php', phprefresh: 'index.html' };

for (const method of METHODS) {
  test(`${method.name}: the thank-you page leads on through the clear-cart page only from the order's own cart`, async () => {
    gateway.answer(method.approve);
    const shop = await servedShop(method, gateway, { elements: ONWARD });
    try {
      const fields = orderFields(shop.site, cartCookie(HEADER, [HAT]));
      const key = Object.fromEntries(fields).order_key;
      const placed = await fetch(`${shop.server.url}/cat0/process.php`, {
        method: 'POST', redirect: 'manual',
        body: new URLSearchParams([...fields, ...Object.entries(SHOPPER), ...Object.entries(CARD)]) });
      assert.equal(placed.status, 303, await placed.text());
      const thanks = `${shop.server.url}/cat0/${placed.headers.get('location')}`;
      for (const { what, cookie, onward } of [
        { what: 'the cart of this order', cookie: `NewMxc2=a; NewMxc2Key=${key}`, onward: 'clearcart.php' },
        { what: 'another visitor', cookie: '', onward: 'index.html' },
      ]) {
        const page = await (await fetch(thanks, { headers: cookie ? { cookie } : {} })).text();
        assert.doesNotMatch(page, PHP_COMPLAINTS);
        const refreshes = [...page.matchAll(/<meta http-equiv="refresh" content="4;URL=([^"]*)">/g)].map((m) => m[1]);
        assert.deepEqual(refreshes, [onward], `${what}: the refresh`);
        const links = [...page.matchAll(/<a href="([^"]*)">Click here<\/a>/gi)].map((m) => m[1]);
        assert.deepEqual(links, [onward], `${what}: the link`);
      }
      assert.doesNotMatch(shop.server.log(), PHP_COMPLAINTS);
    } finally {
      await shop.stop();
    }
  });
}
