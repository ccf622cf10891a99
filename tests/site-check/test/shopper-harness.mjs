// What the browser tests of a published shop share: the shop served by
// php -S (mail captured) and headless Chromium, held for the tests of one
// file and removed after them, and the steps a shopper takes on its pages.
import assert from 'node:assert/strict';
import { after, before } from 'node:test';
import {
  chooseOption, clickInChromium, fillBoxes, launchChromium, pageSettled, refuseBackWithoutItsCache, untilPage,
} from '../lib/browser.mjs';
import { removeFolder, servePhp } from '../lib/serve.mjs';
import { startGateway } from './gateways-harness.mjs';
import { PHP_COMPLAINTS } from './orders-harness.mjs';

export const BILLING = { BName: 'Ann Buyer', BStreet: '1 Main St', BCity: 'Springfield', BState: 'IL', BZip: '62701',
  BCountry: 'USA', BPhone: '555-0100', BEmail: 'ann@example.com' };

// `publish` gives { folder, site }: the work folder and the published site.
// The object returned holds them, the server (unless serve is false) and
// the browser while the file's tests run.
export function shopForTests(publish, { serve = true } = {}) {
  const shop = {};
  before(async () => {
    ({ folder: shop.work, site: shop.site } = publish());
    if (serve) shop.server = await servePhp(shop.site, { ini: ['error_reporting=-1'] });
    shop.browser = await launchChromium();
  });
  after(async () => {
    await shop.browser?.close();
    await shop.server?.stop();
    if (shop.site) removeFolder(shop.site);
    if (shop.work) removeFolder(shop.work);
  });
  return shop;
}

// Chromium and the recording stand-in for the card gateways, for tests
// that serve a shop of their own each.
export function gatewayForTests() {
  const held = {};
  before(async () => {
    held.gateway = await startGateway();
    held.browser = await launchChromium();
  });
  after(async () => {
    await held.browser?.close();
    await held.gateway?.stop();
  });
  return held;
}

// Run in the page: posts `fields` (a query string) to `action` as a form
// the page made itself, as the Back button's resend or a replay does.
export function postFromPage([action, fields]) {
  const sent = document.createElement('form');
  sent.method = 'post';
  sent.action = action;
  for (const [name, value] of new URLSearchParams(fields)) {
    const input = document.createElement('input');
    input.type = 'hidden';
    input.name = name;
    input.value = value;
    sent.appendChild(input);
  }
  document.body.appendChild(sent);
  sent.submit();
}

export async function openPage(page, url) {
  await page.goto(url);
  await pageSettled(page);
}

// Waits for a click or choice that reloads the page, and for the page's own
// checks after the load.
export async function reloading(page, action) {
  await Promise.all([page.waitForNavigation(), action()]);
  await pageSettled(page);
}

// The browser's Back to the page at `address` (a pattern of its URL). The
// back/forward cache may bring the page back without a load, which
// Playwright's own wait for Back would wait for in vain; a page that then
// loads itself anew to show a changed cart says so (cartReloading) until
// the new document replaces it.
export async function back(page, address) {
  refuseBackWithoutItsCache(page.context().browser());
  await page.goBack({ waitUntil: 'commit' });
  await untilPage(page, `(new RegExp(${JSON.stringify(address.source)}).test(location.href)
    && document.readyState === 'complete' && window.cartReloading !== true) || null`);
}

// Sets the quantity of cart item `item` on an order page and adds it.
export async function addToCart(page, item, quantity) {
  const list = await page.evaluate((id) => document.getElementById(id).closest('tr').querySelector('select').name, `#a${item}`);
  await chooseOption(page, `select[name="${list}"]`, String(quantity));
  await clickInChromium(page, `[id="#a${item}"]`);
}

// Three hats in the cart of a served shop, by the order page's button.
export async function addHats(page, shop) {
  await page.goto(`${shop.server.url}/cat0/index.html`);
  await chooseOption(page, 'select[name=Option0A]', '3');
  await clickInChromium(page, '[id="#a7"]');
  // Asked of the page: Playwright's own wait for a function builds its
  // selector engine in the document first.
  await untilPage(page, "document.cookie.includes('NewMxc2=') || null");
}

// Fills the order form's fields; a field the form lacks fails, unless
// skipMissing. The same-as-billing box is left as it is.
export async function fillForm(page, fields, { skipMissing = false } = {}) {
  const given = Object.entries(fields).filter(([name]) => name !== 'SameAsBill');
  const present = await page.evaluate((names) => names.map((name) => document.querySelector(`[name="${name}"]`) !== null),
    given.map(([name]) => name));
  // The boxes between two lists are typed into at once, in their order.
  let boxes = [];
  for (const [index, [name, value]] of given.entries()) {
    if (skipMissing && !present[index]) continue;
    if (name === 'Bill_Type') {
      await fillBoxes(page, boxes);
      boxes = [];
      await chooseOption(page, `[name="${name}"]`, value);
    } else {
      boxes.push([`[name="${name}"]`, value]);
    }
  }
  await fillBoxes(page, boxes);
}

// Places the order from the form, shipped to the billing address, and
// returns the total the form showed. A placed order answers with the way
// to its thank-you page; a refusal (the cart changed) stays on process.php.
export async function placeOrder(page) {
  await fillForm(page, BILLING);
  await clickInChromium(page, '[name="SameAsBill"]');
  const shown = await page.evaluate(() => document.form77.total.value);
  const [response] = await Promise.all([
    page.waitForResponse((r) => r.url().endsWith('/cat0/process.php')),
    clickInChromium(page, '[name="Submit Order"]'),
  ]);
  if (response.status() !== 303) assert.fail(`${response.status()}: ${await response.text()}`);
  await page.waitForURL(/\/cat0\/thanks\.php\?order=/);
  assert.doesNotMatch(await page.content(), PHP_COMPLAINTS);
  return shown;
}
