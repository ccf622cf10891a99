// The cart as a shopper's Chromium keeps it, with the back/forward cache on:
// every add, change and delete starts from the cookie as it is, whichever
// page or tab wrote it last; a page shown again from the cache shows the
// cart as it is before the shopper acts; a quantity the order page's list
// does not offer is shown and breaks nothing; and after a reload every
// quantity box shows what the cart holds. Each case is judged by the lines
// the cart cookie holds.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { launchChromium } from '../lib/browser.mjs';
import { removeFolder, servePhp } from '../lib/serve.mjs';
import { publishedShop } from '../lib/shops.mjs';
import { addToCart } from './shopper-harness.mjs';

const shop = {};
before(async () => {
  ({ folder: shop.work, site: shop.site } = publishedShop('order-flow.txt'));
  shop.server = await servePhp(shop.site);
  shop.browser = await launchChromium();
});
after(async () => {
  await shop.browser?.close();
  await shop.server?.stop();
  if (shop.site) removeFolder(shop.site);
  if (shop.work) removeFolder(shop.work);
});

const url = (page) => `${shop.server.url}/cat0/${page}`;

// A fresh shopper: a context whose tabs share one cart. Every tab records
// how each of its pages was shown, and a page error fails the case.
async function shopper(body) {
  const context = await shop.browser.newContext();
  const errors = [];
  await context.addInitScript(() => {
    window.shownFromCache = [];
    window.addEventListener('pageshow', (event) => window.shownFromCache.push(event.persisted));
  });
  context.on('page', (page) => {
    page.on('pageerror', (error) => errors.push(error.message));
    page.on('dialog', (dialog) => dialog.dismiss());
  });
  try {
    await body(() => context.newPage());
  } finally {
    await context.close();
  }
  assert.deepEqual(errors, [], 'no page throws');
}

async function open(page, name) {
  await page.goto(url(name));
  await page.waitForLoadState('load');
}

// The cart's lines as the cookie holds them: item and quantity.
const lines = (page) => page.evaluate(() => {
  const fields = getallCookie().split('^~^');
  const held = [];
  for (let i = 5; i < fields.length - 1; i += 5) held.push(`${fields[i]} x ${fields[i + 4]}`);
  return held.sort();
});

// Back to the page before, which the cache keeps whole: it fires no load.
async function back(page) {
  await page.goBack({ waitUntil: 'commit' });
  await page.waitForFunction(() => window.shownFromCache.at(-1) === true, null, { timeout: 10000 });
}

// The quantity the order page shows for an item.
const shown = (page, item) => page.locator(`[id="#a${item}"]`).locator('xpath=ancestor::tr[1]//select')
  .evaluate((list) => list.value);

async function deleteOnCartPage(page, item) {
  await Promise.all([page.waitForNavigation(), page.click(`[onclick*="deleteItem('${item}')"]`)]);
  await page.waitForLoadState('load');
}

const CASES = [
  { what: 'Back to the order page after adding on the product page', run: async (tab) => {
    const page = await tab();
    await open(page, 'index.html');
    await addToCart(page, 1, 2);
    await open(page, 'pages/p001.html');
    await addToCart(page, 2, 3);
    await back(page);
    assert.equal(await shown(page, 2), '3', 'the page shows the line added elsewhere');
    await addToCart(page, 1, 1);
    return page;
  }, cart: ['1 x 1', '2 x 3'] },
  { what: 'Back to the order page after deleting on the cart page', run: async (tab) => {
    const page = await tab();
    await open(page, 'index.html');
    await addToCart(page, 1, 2);
    await addToCart(page, 2, 1);
    await open(page, 'viewcart.html');
    await deleteOnCartPage(page, 1);
    await back(page);
    assert.equal(await shown(page, 1), '0', 'the deleted line is shown gone');
    await addToCart(page, 2, 4);
    return page;
  }, cart: ['2 x 4'] },
  { what: 'two tabs adding on the same order page', run: async (tab) => {
    const [a, b] = [await tab(), await tab()];
    await open(a, 'index.html');
    await open(b, 'index.html');
    await addToCart(b, 2, 1);
    await addToCart(a, 1, 2);
    return a;
  }, cart: ['1 x 2', '2 x 1'] },
  { what: 'an older cart page deleting after another tab added', run: async (tab) => {
    const [a, b] = [await tab(), await tab()];
    await open(a, 'index.html');
    await addToCart(a, 1, 2);
    await open(a, 'viewcart.html');
    await open(b, 'index.html');
    await addToCart(b, 2, 5);
    await deleteOnCartPage(a, 1);
    return a;
  }, cart: ['2 x 5'] },
  { what: 'an older cart page changing a quantity after another tab added', run: async (tab) => {
    const [a, b] = [await tab(), await tab()];
    await open(a, 'index.html');
    await addToCart(a, 1, 2);
    await open(a, 'viewcart.html');
    await open(b, 'index.html');
    await addToCart(b, 2, 5);
    await a.fill('input[name=t1]', '12');
    await Promise.all([a.waitForNavigation(), a.click('input[type=button][onclick*="setCookie2(\'1\'"]')]);
    await a.waitForLoadState('load');
    return a;
  }, cart: ['1 x 12', '2 x 5'] },
  { what: 'a quantity past the order page\'s list, then an add there', run: async (tab) => {
    const page = await tab();
    await open(page, 'index.html');
    await addToCart(page, 1, 2);
    await open(page, 'viewcart.html');
    await page.fill('input[name=t1]', '12');
    await Promise.all([page.waitForNavigation(), page.click('input[type=button][onclick*="setCookie2(\'1\'"]')]);
    await open(page, 'index.html');
    assert.equal(await shown(page, 1), '12', 'the list shows what the cart holds');
    assert.equal(await page.inputValue('input[name=tOption0A]'), '$30.00');
    await addToCart(page, 2, 1);
    return page;
  }, cart: ['1 x 12', '2 x 1'] },
  { what: 'a reload after choosing a quantity without adding it', run: async (tab) => {
    const page = await tab();
    await open(page, 'index.html');
    await addToCart(page, 1, 2);
    await page.locator('[id="#a2"]').locator('xpath=ancestor::tr[1]//select').selectOption('7');
    await page.reload();
    await page.waitForLoadState('load');
    assert.equal(await shown(page, 1), '2');
    assert.equal(await shown(page, 2), '0', 'a quantity never added is not shown');
    return page;
  }, cart: ['1 x 2'] },
];

for (const c of CASES) {
  test(c.what, () => shopper(async (tab) => {
    const page = await c.run(tab);
    assert.deepEqual(await lines(page), c.cart);
  }));
}
