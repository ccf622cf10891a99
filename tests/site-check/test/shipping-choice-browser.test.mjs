// The shipping the shopper chose, kept to the order: in a published shop
// (shipping by subtotal, pick-up offered) a shopper chooses a method on the
// shipping page and opens the order form; then a line is added on a
// category page, which stores no cost for the method, and the order form is
// reached again: in a second tab, by reloading it, by going Back to it. In
// Chromium over php -S, each order is placed with the method the shopper
// chose, priced for the cart it carries; a cart is never booked as pick-up
// the shopper did not choose.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { pageSettled, withPage } from '../lib/browser.mjs';
import { publishedShop } from '../lib/shops.mjs';
import { parseMail } from './orders-harness.mjs';
import { addToCart, back, openPage, placeOrder, reloading, shopForTests } from './shopper-harness.mjs';

// Up to 12.00 of goods ships for 5.00 (Ground) or 12.50 (Two Day Air),
// above for 8.00 or 15.00; pick-up costs nothing.
const SHIPPING = `
<oneship>false</oneship>
<someShip2>true</someShip2>
<M1Text>12</M1Text>
<M2Text>1000</M2Text>
<M11text>5</M11text>
<M21text>8</M21text>
<M12text>12.50</M12text>
<M22text>15</M22text>
<Zeroshipbox>true</Zeroshipbox>
`;
const PICK_UP = 'No shipping, I will pick it up';

// The method chosen, its caption, and what the grown cart (four hats of
// 2.50 and a cap of 4.00) costs with it.
const METHODS = [
  { value: 'ground', label: 'Ground', grown: '22.00' },
  { value: 'twoday', label: 'Two Day Air', grown: '29.00' },
  { value: 'zeroship', label: PICK_UP, grown: '14.00' },
];


const shop = shopForTests(() => publishedShop('order-flow.txt', { settings: SHIPPING }));

const open = (page, address) => openPage(page, `${shop.server.url}/cat0/${address}`);

// Four hats, the method chosen on the shipping page (Ground chosen after
// another, as a shopper who changes their mind), then the order form.
async function chooseAndOpenOrderForm(page, method) {
  await open(page, 'index.html');
  await addToCart(page, 1, 4);
  await open(page, 'checkout.html');
  for (const value of method === 'ground' ? ['twoday', 'ground'] : [method]) {
    await reloading(page, () => page.selectOption('select[name=Ship_cost]', value));
  }
  await open(page, 'checkout1.html');
}

// The ways back to the order form after a cap was added on the category
// page; each returns the page the order is placed from.
const PATHS = {
  'a second tab': async (page) => {
    const other = await page.context().newPage();
    await open(other, 'index.html');
    await addToCart(other, 2, 1);
    await open(other, 'checkout1.html');
    return other;
  },
  'a reload': async (page) => {
    const other = await page.context().newPage();
    await open(other, 'index.html');
    await addToCart(other, 2, 1);
    await page.reload();
    await pageSettled(page);
    return page;
  },
  'Back': async (page) => {
    await open(page, 'index.html');
    await addToCart(page, 2, 1);
    await back(page, /\/cat0\/checkout1\.html$/);
    return page;
  },
};



// The merchant's mails since `before` mails had been sent (the shopper's
// copies stop at five an hour from one address).
function newOrders(before) {
  return shop.server.mails().slice(before).map(parseMail).filter((mail) => mail.headers.to.includes('merchant@example.com'));
}

describe('the order keeps the shipping the shopper chose', () => {
  for (const method of METHODS) {
    for (const [path, reach] of Object.entries(PATHS)) {
      test(`${method.label}, the order form reached again through ${path}`, async () => {
        const before = shop.server.mails().length;
        let shown;
        await withPage(shop.browser, async (page) => {
          await chooseAndOpenOrderForm(page, method.value);
          const orderPage = await reach(page);
          // Back may show the page as it was left, with the cart it showed
          // then; what is posted is what that page shows.
          if (path !== 'Back') {
            assert.equal(await orderPage.evaluate(() => document.form77.total.value), method.grown);
          }
          shown = await placeOrder(orderPage);
        });
        const mails = newOrders(before);
        assert.equal(mails.length, 1, shop.server.log());
        for (const mail of mails) {
          assert.ok(mail.body.includes(`= ${method.label}\n`), mail.body);
          if (method.value !== 'zeroship') assert.ok(!mail.body.includes(PICK_UP), mail.body);
          assert.match(mail.body, new RegExp(`Total Cost:= ${shown.replace('.', '\\.')}\\b`));
        }
      });
    }
  }

  // Straight from a category page (a bookmark, a second tab): the cart holds
  // no method yet, and the order form takes the first paid one, as the cart
  // pages would, not the pick-up its stored cost (999) stands for.
  test('a cart that never chose is shipped by the first paid method, shown on the order form', async () => {
    const before = shop.server.mails().length;
    await withPage(shop.browser, async (page) => {
      await open(page, 'index.html');
      await addToCart(page, 1, 4);
      await open(page, 'checkout1.html');
      assert.equal(await placeOrder(page), '15.00');
    });
    const mails = newOrders(before);
    assert.equal(mails.length, 1, shop.server.log());
    for (const mail of mails) assert.ok(mail.body.includes('= Ground\n'), mail.body);
  });
});
