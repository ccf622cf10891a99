// An order form left open in one tab while the cart changes in another, in
// Chromium with the back/forward cache on: a form whose cart changed sends
// nothing and shows the cart as it is; a form whose very cart was ordered
// in the other tab is still sent, and told the order was placed; and the
// thank-you page of an order whose cart grew while it was being placed
// takes out the lines it placed and keeps the rest. Judged by the posts
// sent, the mails and the lines the cart cookie holds.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { launchChromium } from '../lib/browser.mjs';
import { removeFolder, servePhp } from '../lib/serve.mjs';
import { publishedShop } from '../lib/shops.mjs';
import { PHP_COMPLAINTS } from './orders-harness.mjs';
import { BILLING, addToCart, fillForm } from './shopper-harness.mjs';

const shop = {};
before(async () => {
  ({ folder: shop.work, site: shop.site } = publishedShop('order-flow.txt'));
  shop.server = await servePhp(shop.site, { env: { PHP_CLI_SERVER_WORKERS: '3' } });
  shop.browser = await launchChromium();
});
after(async () => {
  await shop.browser?.close();
  await shop.server?.stop();
  if (shop.site) removeFolder(shop.site);
  if (shop.work) removeFolder(shop.work);
});

const url = (name) => `${shop.server.url}/cat0/${name}`;
const isOrderPost = (r) => r.url().endsWith('/cat0/process.php') && r.method() === 'POST';

// The cart's lines, item and quantity, as the browser holds its chunks.
async function lines(page) {
  const chunks = new Map((await page.context().cookies()).map((c) => [c.name, c.value]));
  let text = '';
  for (let c = 0; chunks.has(`NewMxc2${c === 0 ? '' : c}`); c += 1) text += chunks.get(`NewMxc2${c === 0 ? '' : c}`);
  const fields = text.split('^~^').map((field) => unescape(field));
  const held = [];
  for (let i = 5; i < fields.length - 1; i += 5) held.push(`${fields[i]} x ${fields[i + 4]}`);
  return held.sort();
}

// A shopper whose tabs share one cart; each tab records its posts to the
// order script and the messages it showed.
async function shopper(body) {
  const context = await shop.browser.newContext();
  const errors = [];
  const tab = async () => {
    const page = await context.newPage();
    page.posts = [];
    page.said = [];
    page.on('request', (r) => { if (isOrderPost(r)) page.posts.push(r.postData()); });
    page.on('dialog', (dialog) => { page.said.push(dialog.message()); dialog.dismiss(); });
    page.on('pageerror', (error) => errors.push(error.message));
    return page;
  };
  try {
    await body(tab);
  } finally {
    await context.close();
  }
  assert.deepEqual(errors, []);
}

async function orderForm(page) {
  await page.goto(url('checkout1.html'));
  await fillForm(page, BILLING);
  await page.click('[name="SameAsBill"]');
}

// Sends the form and waits for the thank-you page.
async function place(page) {
  await Promise.all([page.waitForURL(/\/cat0\/thanks\.php\?order=/), page.click('[name="Submit Order"]')]);
  await page.waitForLoadState('load');
  assert.doesNotMatch(await page.content(), PHP_COMPLAINTS);
}

async function addOn(page, item, quantity) {
  await page.goto(url('index.html'));
  await addToCart(page, item, quantity);
}

test('a form whose cart changed in another tab, which ordered it, sends nothing', () => shopper(async (tab) => {
  const mails = shop.server.mails().length;
  const [a, b] = [await tab(), await tab()];
  await addOn(a, 1, 2);
  await orderForm(a);
  await addOn(b, 2, 1);
  await orderForm(b);
  await place(b);
  await Promise.all([a.waitForNavigation(), a.click('[name="Submit Order"]')]);
  await a.waitForLoadState('load');
  assert.deepEqual(a.posts, [], 'nothing is sent');
  assert.match(a.said.join(), /changed in another window/);
  assert.match(await a.textContent('body'), /Your cart is empty/, 'the form shows the cart as it is');
  assert.equal(shop.server.mails().length, mails + 2, 'one order');
}));

test('a form whose own cart was ordered in another tab is sent and told so', () => shopper(async (tab) => {
  const mails = shop.server.mails().length;
  const [a, b] = [await tab(), await tab()];
  await addOn(a, 1, 2);
  await orderForm(a);
  await orderForm(b);
  await place(b);
  assert.deepEqual(await lines(b), [], 'the thank-you page emptied the cart');
  await place(a);
  assert.equal(a.posts.length, 1);
  assert.match(a.url(), /&again=1$/);
  assert.equal(shop.server.mails().length, mails + 2, 'one order');
}));

test('an order whose cart grew while it was placed leaves the new lines in the cart', () => shopper(async (tab) => {
  const [a, b] = [await tab(), await tab()];
  await addOn(a, 1, 2);
  await orderForm(a);
  // The mail server holds the order's mail while tab B adds.
  shop.server.holdMail();
  try {
    const posted = a.waitForRequest(isOrderPost);
    const placed = place(a);
    await posted;
    await addOn(b, 2, 3);
    assert.deepEqual(await lines(b), ['1 x 2', '2 x 3']);
    shop.server.releaseMail();
    await placed;
  } finally {
    shop.server.releaseMail();
  }
  assert.deepEqual(await lines(a), ['2 x 3'], 'the placed line left, the added one stayed');
  await b.goto(url('viewcart.html'));
  assert.match(await b.textContent('body'), /hat\.jpg 4 x 6 Black and White/);
}));
