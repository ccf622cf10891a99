// Shops made from fixture projects and pictures drawn here, published by
// the program: the pages are written and linked as the category writer
// promises, every page passes the site check, and the cart works across the
// order page and the product page in headless Chromium over php -S.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { launchChromium, withPage } from '../lib/browser.mjs';
import { checkSite, formatFailure } from '../lib/site-check.mjs';
import { removeFolder, servePhp } from '../lib/serve.mjs';
import { publishedShop as published } from '../lib/shops.mjs';

// The cart pages and the order form page are written by their own writers.
const cartPages = ['cat*/viewcart.*', 'cat*/checkout.*'];

const read = (site, file) => fs.readFileSync(path.join(site, file), 'utf8');

test('25 products at 10 a page: three order pages linked by their ranges', () => {
  const { folder, site } = published('paging.txt');
  try {
    for (const file of ['cat0/index.html', 'cat0/index1.html', 'cat0/index2.html', 'cat0/albums.html',
      'cat0/pages/p001.html', 'cat0/pages/p0025.html']) {
      assert.ok(fs.existsSync(path.join(site, file)), file);
    }
    assert.ok(!fs.existsSync(path.join(site, 'cat0/index3.html')));
    assert.ok(read(site, 'cat0/index1.html').includes(
      'Products  <a href="index.html">1-10</a>&nbsp; 11-20  <a href="index2.html">21-25</a>&nbsp;'));
    const page = read(site, 'cat0/pages/p0013.html');
    assert.ok(page.includes('<title>Shop Picture 13 of 25</title>'));
    assert.ok(page.includes('href="../../MXPDefault.css"'));
    assert.deepEqual(checkSite(site, { allowMissing: cartPages }).map(formatFailure), []);
  } finally {
    removeFolder(site);
    removeFolder(folder);
  }
});

test('the second category\'s fields run on from the first\'s (framed pictures, image buttons)', () => {
  const { folder, site } = published('two-categories.txt');
  try {
    const names = (file) => [...read(site, file).matchAll(/name="tOption(\d+[A-Z])"/g)].map((m) => m[1]);
    assert.deepEqual(names('cat0/index.html'), ['0A', '1A', '1B', '2A', '3A', '3B']);
    assert.deepEqual(names('cat1/index.html'), ['4A', '5A', '5B', '6A', '7A', '7B']);
    assert.deepEqual(names('cat1/pages/p002.html'), ['5A', '5B']);
    assert.deepEqual(checkSite(site, { allowMissing: cartPages }).map(formatFailure), []);
  } finally {
    removeFolder(site);
    removeFolder(folder);
  }
});

let work;
let site;
let server;
let browser;

before(async () => {
  ({ folder: work, site } = published('shop.txt'));
  server = await servePhp(site);
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  await server?.stop();
  if (site) removeFolder(site);
  if (work) removeFolder(work);
});

test('every page of the two categories is written and passes the site check', () => {
  for (const file of ['cat0/index.html', 'cat0/albums.html', 'cat0/pages/p001.html', 'cat0/pages/p003.html',
    'cat0/pages/EmailMe.php', 'cat0/search.html', 'cat1/index.html', 'cat1/index1.html', 'cat1/index2.html',
    'cat1/pages/p0012.html', 'cat1/thumbnails/sock12.jpg', 'cat0/images/hat.jpg']) {
    assert.ok(fs.existsSync(path.join(site, file)), file);
  }
  assert.ok(!fs.existsSync(path.join(site, 'cat1/index3.html')));
  assert.deepEqual(checkSite(site, { allowMissing: cartPages }).map(formatFailure), []);
});

const fields = (page, names) => page.evaluate((list) => list.map((n) => document.form[n].value), names);
const add = (page, item) => page.click(`[id="#a${item}"]`);

test('the order page and the product page share one cart line per option', async () => {
  await withPage(browser, async (page) => {
    await page.goto(`${server.url}/cat0/index.html`);
    await page.selectOption('select[name=Option0A]', '2');
    await add(page, 1);
    assert.deepEqual(await fields(page, ['tOption0A', 'total']), ['$5.00', '$5.00']);

    await page.reload();
    assert.deepEqual(await fields(page, ['Option0A', 'tOption0A', 'total']), ['2', '$5.00', '$5.00']);

    await page.goto(`${server.url}/cat0/pages/p001.html`);
    assert.deepEqual(await fields(page, ['Option0A', 'tOption0A']), ['2', '$5.00']);
    await page.selectOption('select[name=Option0B]', '1');
    await add(page, 2);

    await page.goto(`${server.url}/cat0/index.html`);
    await page.reload();
    assert.deepEqual(await fields(page, ['Option0A', 'Option0B', 'tOption0B', 'total']),
      ['2', '1', '$4.00', '$9.00']);

    // Adding again with another quantity changes the line instead of adding one.
    await page.selectOption('select[name=Option0A]', '3');
    await add(page, 1);
    await page.reload();
    assert.deepEqual(await fields(page, ['Option0A', 'tOption0A', 'total']), ['3', '$7.50', '$11.50']);
    // The cart's lines (after five header fields, five fields a line) name
    // items 1 and 2 once each.
    const names = await page.evaluate(() => {
      const values = getallCookie().split('^~^').slice(5, -1);
      return values.filter((_, k) => k % 5 === 0);
    });
    assert.deepEqual(names, ['1', '2']);
  });
});
