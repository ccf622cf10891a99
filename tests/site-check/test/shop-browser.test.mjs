// A whole shop published by the program and served by php -S, taken through
// an order in headless Chromium: products from the order pages of two
// categories, the cart view with a changed quantity, the shipping choice and
// a coupon, the order form with its required-field check, and the order
// taken by the published process.php. The captured mails must carry what
// the pages showed, to the cent. The shop's third category is empty.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { pageSettled, withPage } from '../lib/browser.mjs';
import { checkSite, formatFailure } from '../lib/site-check.mjs';
import { couponFiles, publishedShop } from '../lib/shops.mjs';
import { PHP_COMPLAINTS, parseMail } from './orders-harness.mjs';
import { BILLING, addToCart, fillForm, reloading, shopForTests } from './shopper-harness.mjs';


const shop = shopForTests(() => publishedShop('order-flow.txt', {
  userFiles: couponFiles(['TAKE15|Percent Off|15|12/31/2099', 'OLD|Amount Off|5|01/01/2001']),
}));

const exists = (file) => fs.existsSync(path.join(shop.site, file));

test('every page of the shop is written, linked and passes the site check', () => {
  for (const file of ['index.html', 'coupon-list.php', 'cat0/index.html', 'cat0/albums.html', 'cat0/viewcart.html',
    'cat0/checkout.html', 'cat0/checkout1.html', 'cat0/process.php', 'cat0/coupon.php', 'cat1/index2.html',
    'cat1/viewcart.html', 'cat1/checkout.html', 'cat1/checkout1.html', 'cat1/process.php', 'cat1/coupon.php']) {
    assert.ok(exists(file), file);
  }
  assert.ok(!exists('coupon.txt'), 'no plain coupon list');
  // The empty category's thank-you page still links its order page.
  assert.deepEqual(checkSite(shop.site, { allowMissing: ['cat2/index.html'] }).map(formatFailure), []);
});

test('a category without products gets its cart and order form pages, and no link to pages it has not', () => {
  for (const file of ['cat2/viewcart.html', 'cat2/checkout.html', 'cat2/checkout1.html']) assert.ok(exists(file), file);
  for (const file of ['cat2/index.html', 'cat2/albums.html']) assert.ok(!exists(file), file);
  const index = fs.readFileSync(path.join(shop.site, 'index.html'), 'latin1');
  assert.match(index, /<br>Gloves <br><\/td>/);
  assert.doesNotMatch(index, /href="cat2\//);
  assert.match(index, /href="cat1\/index\.html"/);
});


const form77 = (page, names) => page.evaluate((list) => list.map((n) => document.form77[n]?.value), names);
const rows = (page, selector = 'tr') => page.evaluate((s) =>
  [...document.querySelectorAll(s)].map((r) => r.textContent.replace(/\s+/g, ' ').trim()), selector);
const money = (cents) => (cents / 100).toFixed(2);


test('an order across both categories arrives by mail as the pages showed it', async () => {
  // In cents: the hat's two options (items 1 and 2) from the first
  // category, a sock's second option (item 13) from the second page of the
  // second. (A text-only product's cart line names a thumbnail that is not
  // written, so it stays out of the browser's way here.)
  const lines = [
    { item: '1', name: /^1hat\.jpg /, shown: 'hat.jpg 4 x 6', cost: 250, added: 2, quantity: 4 },
    { item: '2', name: /^2hat\.jpg /, shown: 'hat.jpg 4 x 6 Black and White', cost: 400, added: 1, quantity: 1 },
    { item: '13', name: /^13sock7\.jpg /, shown: 'sock7.jpg 4 x 6 Black and White', cost: 400, added: 3, quantity: 3 },
  ];
  const subtotal = lines.reduce((sum, line) => sum + line.cost * line.quantity, 0);
  const shipping = 1250;
  const discount = Math.round(subtotal * 0.15);
  const total = subtotal - discount + shipping;

  await withPage(shop.browser, async (page) => {
    await page.goto(`${shop.server.url}/cat0/index.html`);
    await addToCart(page, 1, 2);
    await addToCart(page, 2, 1);
    await page.goto(`${shop.server.url}/cat1/index1.html`);
    await addToCart(page, 13, 3);

    // The cart view of the second category holds the lines of both.
    await page.goto(`${shop.server.url}/cat1/viewcart.html`);
    await pageSettled(page);
    const cart = await rows(page);
    for (const line of lines) assert.ok(cart.some((r) => line.name.test(r)), `${line.name} in ${cart.join('\n')}`);
    await page.fill('input[name=t1]', '4');
    await reloading(page, () => page.click('input[type=button][onclick*="setCookie2(\'1\'"]'));
    // Ground, the first paid method, until another is picked.
    assert.deepEqual(await form77(page, ['stotal', 'total']), ['5', money(subtotal + 500)]);

    await page.goto(`${shop.server.url}/cat1/checkout.html`);
    await pageSettled(page);
    await reloading(page, () => page.selectOption('select[name=Ship_cost]', 'twoday'));
    assert.deepEqual(await form77(page, ['stotal', 'total']), ['12.5', money(subtotal + shipping)]);

    await page.fill('#t', 'OLD');
    await page.click('button[onclick*="checkIt"]');
    await page.waitForFunction(() => document.getElementById('adiv').textContent.startsWith('This Coupon expired on'));
    await page.fill('#t', 'TAKE15');
    await reloading(page, () => page.click('button[onclick*="checkIt"]'));
    assert.ok((await rows(page)).includes(`- $${money(discount)}`), (await rows(page)).join('\n'));
    assert.equal((await form77(page, ['total']))[0], money(total));

    await page.goto(`${shop.server.url}/cat1/checkout1.html`);
    await pageSettled(page);
    const table = await rows(page, 'table.COMainTable tr');
    for (const line of lines) {
      const row = table.find((r) => line.name.test(r));
      assert.ok(row, `${line.name} in ${table.join('\n')}`);
      assert.ok(row.includes(`$${money(line.cost * line.quantity)}`), row);
    }
    assert.ok(table.includes(`- $${money(discount)}`), table.join('\n'));
    assert.equal((await form77(page, ['total']))[0], money(total));

    const alerts = [];
    page.on('dialog', (dialog) => { alerts.push(dialog.message()); dialog.dismiss(); });
    await page.click('[name="Submit Order"]');
    assert.deepEqual(alerts, ['Please enter your Name']);
    assert.ok(page.url().endsWith('/cat1/checkout1.html'));

    await fillForm(page, BILLING);
    await page.click('[name="SameAsBill"]');
    await Promise.all([page.waitForURL(/\/cat1\/thanks\.php\?order=/), page.click('[name="Submit Order"]')]);
    assert.doesNotMatch(await page.content(), PHP_COMPLAINTS);
  });

  const mails = shop.server.mails().map(parseMail);
  assert.equal(mails.length, 2, shop.server.log());
  // The shopper's copy goes once the merchant's mail has gone.
  const [order, copy] = mails;
  assert.deepEqual(copy.headers.to, ['ann@example.com']);
  assert.deepEqual(order.headers.to, ['merchant@example.com']);
  for (const mail of mails) {
    for (const line of lines) {
      // The description as the pages showed it, not as the page encoded it for the cart.
      const product = new RegExp(`^Product ${line.item} ${line.shown} @ cost ${line.cost / 100}\\S* with ${line.quantity} ordered`, 'm');
      assert.match(mail.body, product);
    }
    assert.match(mail.body, new RegExp(`Total Cost:= ${money(total)}\\b`));
  }
});
