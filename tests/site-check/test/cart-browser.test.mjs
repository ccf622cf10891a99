// The cookie cart in headless Chromium: an order page and a product page
// built from the generated scripts, served by php -S.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { launchChromium, withPage } from '../lib/browser.mjs';
import { removeFolder, servePhp, temporaryFolder } from '../lib/serve.mjs';
import { cartScript } from './cart-harness.mjs';

const settings = { 'prefs.dollars': '$', 'prefs.JSProtect': 'true', 'prefs.JSRightClickMsg': 'Pictures are "ours"' };
const numbering = { start: 10, productNumber: 4 };
const select = (name) => `<select name="${name}">${Array.from({ length: 11 }, (_, i) => `<option value="${i}">${i}</option>`).join('')}</select>`;
const row = (id, item, description, cost) =>
  `<p>${select(`Option${id}`)} <input name="tOption${id}" type="text" value="0">
<input type="button" id="add${id}" value="Add" onClick="setCookie('${item}','${description}',document.form.Option${id}[document.form.Option${id}.selectedIndex].value,'${cost}','0');return false;"></p>`;
const rows = (ids) => ids.map(([id, item, description, cost]) => row(id, item, description, cost)).join('\n');

let site;
let server;
let browser;

before(async () => {
  site = temporaryFolder('cart');
  fs.mkdirSync(path.join(site, 'cat0', 'pages'), { recursive: true });
  const main = cartScript('main', { page: '9.5|2;;4', ...numbering, settings });
  fs.writeFileSync(path.join(site, 'cat0', 'index.html'), `<!DOCTYPE html>
<html><head><title>Mugs</title><script type="text/javascript">
${main}
</script></head>
<body onload="initValues();"><form name="form" action="">
${rows([['4A', 10, 'Blue mug', '9.5'], ['4B', 11, 'Blue mug, boxed', '2'], ['6A', 12, 'Red cup', '4']])}
<p><input name="total" type="text" value="0"></p>
</form></body></html>`);
  const product = cartScript('product', { page: '9.5|2;;4', ...numbering, index: 0, settings });
  const protect = cartScript('protect', { settings });
  fs.writeFileSync(path.join(site, 'cat0', 'pages', 'p001.html'), `<!DOCTYPE html>
<html><head><title>Blue mug</title>
${protect}${product}</head>
<body onload="initValues();"><form name="form" action="">
<img id="picture" width="40" height="40" alt="" src="data:image/gif;base64,R0lGODlhAQABAAAAACw=">
${rows([['4A', 10, 'Blue mug', '9.5'], ['4B', 11, 'Blue mug, boxed', '2']])}
<p><input name="total" type="text" value="0"> <input name="totalincart" value="0"></p>
</form></body></html>`);
  server = await servePhp(site);
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  await server?.stop();
  if (site) removeFolder(site);
});

const fields = (page, names) => page.evaluate((list) => list.map((n) => document.form[n].value), names);

test('what the shopper adds comes back after a reload and on the product page', async () => {
  await withPage(browser, async (page) => {
    await page.goto(`${server.url}/cat0/index.html`);
    await page.selectOption('select[name=Option4A]', '2');
    await page.click('#add4A');
    await page.selectOption('select[name=Option6A]', '1');
    await page.click('#add6A');
    assert.deepEqual(await fields(page, ['tOption4A', 'tOption6A', 'total']), ['$19.00', '$4.00', '$23.00']);

    await page.reload();
    assert.deepEqual(await fields(page, ['Option4A', 'Option4B', 'Option6A']), ['2', '0', '1']);
    assert.deepEqual(await fields(page, ['tOption4A', 'tOption4B', 'tOption6A', 'total']),
      ['$19.00', '$0.00', '$4.00', '$23.00']);

    // Another folder of the site reads the same cookie.
    await page.goto(`${server.url}/cat0/pages/p001.html`);
    assert.equal(await page.evaluate(() => getallCookie()),
      '0^~^^~^0^~^0^~^0^~^10^~^Blue mug^~^9.5^~^0^~^2^~^12^~^Red cup^~^4^~^0^~^1^~^');
    assert.deepEqual(await fields(page, ['Option4A', 'tOption4A', 'total', 'totalincart']), ['2', '$19.00', '$23.00', '3']);
    await page.selectOption('select[name=Option4A]', '5');
    await page.click('#add4A');
    assert.deepEqual(await fields(page, ['tOption4A', 'total']), ['$47.50', '$51.50']);

    await page.goto(`${server.url}/cat0/index.html`);
    assert.deepEqual(await fields(page, ['Option4A', 'total']), ['5', '$51.50']);
  });
});

test('the product page answers a right click on its picture with the message', async () => {
  await withPage(browser, async (page) => {
    const messages = [];
    page.on('dialog', async (dialog) => {
      messages.push(dialog.message());
      await dialog.dismiss();
    });
    await page.goto(`${server.url}/cat0/pages/p001.html`);
    await page.click('#picture');
    assert.deepEqual(messages, []);
    await page.click('#picture', { button: 'right' });
    assert.deepEqual(messages, ['Pictures are "ours"']);
  });
});
