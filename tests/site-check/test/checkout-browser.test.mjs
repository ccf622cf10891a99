// The order form in headless Chromium over php -S: a cart filled through
// the real cart script, the order form's lines and totals, the required
// field check, the posted fields against the contract, and an order taken
// by the generated process.php and read back as mail.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { BILLING_FIELDS, SHIPPING_FIELDS, expectedFieldNames } from '../contracts/order-form-fields.mjs';
import { launchChromium, withPage } from '../lib/browser.mjs';
import { removeFolder, servePhp } from '../lib/serve.mjs';
import { cartScript } from './cart-harness.mjs';
import { orderFormSite } from './checkout-harness.mjs';
import { parseMail, priceBookText } from './orders-harness.mjs';

const SETTINGS = {
  'prefs.BevelPHPEmail': 'true',
  'prefs.ClientEmail': 'true',
  'prefs.phpto': 'merchant@example.com',
  'prefs.phpfrom': 'shop@example.com',
  'prefs.phpsubject': 'Order',
  'shoppingcart.BIText(14)': 'Checks & Money Orders',
  'prefs.JSVerify': 'if (document.form77.BName.value == "") {alert("Please enter your Name");return false;}\r' +
    'if (document.form77.BEmail.value == "") {alert("Please enter your email");return false;}\r',
};

const row = (id, item, description, cost) =>
  `<p><select name="Option${id}">${Array.from({ length: 5 }, (_, i) => `<option value="${i}">${i}</option>`).join('')}</select>
<input name="tOption${id}" type="text" value="0">
<input type="button" id="add${id}" value="Add" onClick="setCookie('${item}','${description}',document.form.Option${id}[document.form.Option${id}.selectedIndex].value,'${cost}','0');return false;"></p>`;

let site;
let server;
let browser;

before(async () => {
  site = orderFormSite(SETTINGS);
  const main = cartScript('main', { page: '9.5;4', start: 10, productNumber: 4, settings: {} });
  fs.writeFileSync(path.join(site, 'cat0', 'fill.html'), `<!DOCTYPE html>
<html><head><title>Mugs</title><script type="text/javascript">
${main}
</script></head>
<body onload="initValues();"><form name="form" action="">
${row('4A', 10, 'Blue mug', '9.5')}
${row('5A', 12, 'Red cup', '4')}
<p><input name="total" type="text" value="0"></p>
</form></body></html>`);
  // The run writes the logo; a stand-in keeps the page free of missing files.
  fs.writeFileSync(path.join(site, 'price-book.php'),
    priceBookText(SETTINGS, [['10', 'Blue mug', '9.5', '0'], ['12', 'Red cup', '4', '0']]));
  fs.writeFileSync(path.join(site, 'cat0', 'wcreated.jpg'), Buffer.from('R0lGODlhAQABAAAAACw=', 'base64'));
  fs.writeFileSync(path.join(site, 'capture.php'),
    '<?php file_put_contents(__DIR__ . "/captured.txt", file_get_contents("php://input")); echo "captured"; ?>');
  server = await servePhp(site, { ini: ['error_reporting=-1', 'display_errors=1'] });
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  await server?.stop();
  if (site) removeFolder(site);
});

async function fillCart(page) {
  await page.goto(`${server.url}/cat0/fill.html`);
  await page.selectOption('select[name=Option4A]', '2');
  await page.click('#add4A');
  await page.selectOption('select[name=Option5A]', '1');
  await page.click('#add5A');
  await page.goto(`${server.url}/cat0/checkout1.html`);
}

const BILLING = { BName: 'Ann Buyer', BCompany: 'Ann & Co', BStreet: '1 Main St', BCity: 'Springfield', BState: 'IL',
  BZip: '62701', BCountry: 'USA', BPhone: '555-0100', BFax: '555-0101', BEmail: 'ann@example.com' };

async function fillForm(page) {
  for (const [name, value] of Object.entries(BILLING)) await page.fill(`[name="${name}"]`, value);
  await page.click('[name="SameAsBill"]');
  await page.fill('[name="theComments"]', 'Ring "twice" <please>');
}

const cartCookies = async (page) => (await page.context().cookies()).filter((c) => c.name.startsWith('NewMxc2'));

test('the order form shows the cart, stops at an empty required field and posts the contract', async () => {
  await withPage(browser, async (page) => {
    await fillCart(page);
    const table = await page.locator('table.COMainTable').innerText();
    assert.match(table, /Blue mug/);
    assert.match(table, /Red cup/);
    assert.match(table, /\$19\.00/);
    assert.match(table, /\$4\.00/);
    assert.equal(await page.evaluate(() => document.form77.total.value), '23.00');

    const alerts = [];
    page.on('dialog', (dialog) => { alerts.push(dialog.message()); dialog.dismiss(); });
    await page.click('[name="Submit Order"]');
    assert.deepEqual(alerts, ['Please enter your Name']);
    assert.ok(page.url().endsWith('/cat0/checkout1.html'));
    assert.notEqual((await cartCookies(page)).length, 0, 'a stopped order keeps the cart');

    await fillForm(page);
    await page.selectOption('[name="Bill_Type"]', 'Checks & Money Orders');
    await page.evaluate(() => { document.form77.action = '/capture.php'; });
    await Promise.all([page.waitForURL('**/capture.php'), page.click('[name="Submit Order"]')]);
    assert.equal(await page.locator('body').innerText(), 'captured');
    // The cart stays until the shop's own order script has placed the order.
    assert.notEqual((await cartCookies(page)).length, 0, 'the sent order keeps the cart until it is placed');
  });
  const posted = [...new URLSearchParams(fs.readFileSync(path.join(site, 'captured.txt'), 'utf8'))];
  const form = { method: 'php', payPal: false, indship: false, comments: false, discount: false, tax: false, fee: false,
    shipping: false, payment: true, otherOnly: false, cvv: true, billing: BILLING_FIELDS, shippingFields: SHIPPING_FIELDS,
    sameAsBill: true, commentsBox: true, plainSubmit: true };
  assert.deepEqual(posted.map(([name]) => name), expectedFieldNames(form, [0, 1]));
  const value = Object.fromEntries(posted);
  assert.equal(value['n[0]'], '10');
  assert.equal(value['d[0]'], 'Blue mug');
  assert.equal(value['c[0]'], '9.5');
  assert.equal(value['q[0]'], '2');
  assert.equal(value['n[1]'], '12');
  assert.equal(value.orderedtotal, '2');
  assert.equal(value.total, '23.00');
  assert.equal(value.Bill_Type, 'Checks & Money Orders');
  assert.equal(value.BCompany, 'Ann & Co');
  assert.equal(value.Name, 'Ann Buyer');
  assert.equal(value.City, 'Springfield');
  assert.equal(value.theComments, 'Ring "twice" <please>');
});

test('an order sent to the generated process.php arrives by mail with its lines and total', async () => {
  await withPage(browser, async (page) => {
    await fillCart(page);
    await fillForm(page);
    await Promise.all([page.waitForURL(/\/thanks\.php\?order=/), page.click('[name="Submit Order"]')]);
    assert.doesNotMatch(await page.content(), /(Warning|Notice|Deprecated|Fatal error)\b/);
  });
  const mails = server.mails().map(parseMail);
  assert.equal(mails.length, 2);
  // The shopper's copy goes once the merchant's mail has gone.
  const [order, copy] = mails;
  assert.deepEqual(copy.headers.to, ['ann@example.com']);
  assert.deepEqual(order.headers.to, ['merchant@example.com']);
  for (const mail of mails) {
    // The prices as the shop's price book gives them.
    assert.match(mail.body, /Product 10 Blue mug @ cost 9\.50 with 2 ordered/);
    assert.match(mail.body, /Product 12 Red cup @ cost 4\.00 with 1 ordered/);
    assert.match(mail.body, /Total Cost:= 23\.00/);
  }
  assert.match(order.body, /Name= Ann Buyer/);
});
