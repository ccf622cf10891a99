// A shop of two categories made from pictures drawn here, published by the
// program: every page passes the site check, and the cart works across the
// order page and the product page in headless Chromium over php -S.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { launchChromium, withPage } from '../lib/browser.mjs';
import { checkSite, formatFailure } from '../lib/site-check.mjs';
import { publishProject, removeFolder, servePhp, temporaryFolder } from '../lib/serve.mjs';

// A 24-bit BMP of one colour: the smallest picture format the program reads
// that node can write without a library.
function bmp(width, height, [r, g, b]) {
  const row = Math.ceil((width * 3) / 4) * 4;
  const size = 54 + row * height;
  const data = Buffer.alloc(size);
  data.write('BM', 0, 'latin1');
  data.writeUInt32LE(size, 2);
  data.writeUInt32LE(54, 10);
  data.writeUInt32LE(40, 14);
  data.writeInt32LE(width, 18);
  data.writeInt32LE(height, 22);
  data.writeUInt16LE(1, 26);
  data.writeUInt16LE(24, 28);
  data.writeUInt32LE(row * height, 34);
  for (let y = 0; y < height; y += 1) {
    for (let x = 0; x < width; x += 1) {
      const at = 54 + y * row + x * 3;
      data[at] = b; data[at + 1] = g; data[at + 2] = r;
    }
  }
  return data;
}

const element = (name, value) => `<${name}>${value}</${name}>`;

// Category 0: a hat with two options, a cap without options, a scarf with
// no picture and one option. Category 1: twelve socks at five a page, every
// other one with an option.
function writeProject(folder) {
  const pictures = path.join(folder, 'pictures');
  fs.mkdirSync(pictures);
  const picture = (name, colour) => {
    const file = path.join(pictures, name);
    fs.writeFileSync(file, bmp(160, 120, colour));
    return file;
  };
  const categories = [
    { name: 'Hats', products: [
      { name: 'hat.bmp', sdesc: 'A warm hat', options: '11', path: picture('hat.bmp', [200, 40, 40]) },
      { name: 'cap.bmp', sdesc: 'A cap', options: '', path: picture('cap.bmp', [40, 200, 40]) },
      { name: 'Scarf', sdesc: 'A long scarf', options: '1', path: '' },
    ] },
    { name: 'Socks', products: Array.from({ length: 12 }, (_, i) => ({
      name: `sock${i + 1}.bmp`, sdesc: `Sock ${i + 1}`, options: i % 2 ? '' : '01',
      path: picture(`sock${i + 1}.bmp`, [40, 40, 20 * i]) })) },
  ];
  let text = '';
  categories.forEach((category, c) => {
    // Each category numbers its products from 0.
    let image = 0;
    text += element(`Roll${c}`, c) + ' ' + element(`Roll${c}_name`, category.name) + ' ' +
      element(`Roll${c}_startnumber`, 1) + ' ';
    for (const p of category.products) {
      text += element(`Img${image}_Name`, p.name) + element(`Img${image}_SDesc`, p.sdesc) +
        element(`Img${image}_Desc`, `${p.sdesc}, long`) + element(`Img${image}_Options`, p.options) +
        element(`Img${image}_Path`, p.path) + element(`Img${image}_Rotation`, 0) + ' ';
      image += 1;
    }
  });
  text += '\n' + [element('outfield', ''), element('EventName', 'Shop'), element('Window_Title', 'Shop'),
    element('searchbox', 'true'), element('spanPop', '5'), element('CostField0', '2.50'),
    element('CostField1', '4.00'), element('EAF', 'true')].join('\n') + '\n';
  const file = path.join(folder, 'shop.txt');
  fs.writeFileSync(file, text);
  return file;
}

let work;
let site;
let server;
let browser;

before(async () => {
  work = temporaryFolder('shop');
  site = publishProject(writeProject(work));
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
  // The cart pages and the order form page are written by their own writers.
  assert.deepEqual(checkSite(site, { allowMissing: ['cat*/viewcart.*', 'cat*/checkout.*'] })
    .map(formatFailure), []);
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
