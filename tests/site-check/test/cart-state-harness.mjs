// The cart as a shopper's browser keeps it, in Chromium, Firefox ESR and
// WebKitGTK with the back/forward cache on: two tabs, Back, an older cart
// page, an order form opened straight from an order page or left standing
// while another tab orders, a quantity the order page's list lacks, a reload
// after typing, a full cart. Each case is judged by the lines the cart
// cookie holds and by the orders the shop placed (the mails php -S
// captured, the charges the stand-in gateway took).
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { closeBrowser, openBrowser, withSession } from '../lib/browser.mjs';
import { WebKitUnavailable, openWebKit, withWebKitSession } from '../lib/webkit.mjs';
import { recordsFolder } from '../lib/serve.mjs';
import { bmp, couponFiles } from '../lib/shops.mjs';
import { PHP_COMPLAINTS, parseMail } from './orders-harness.mjs';
import { startGateway } from './gateways-harness.mjs';
import { postFromPage } from './shopper-harness.mjs';
import { answeredAll, orderWait } from './charge-harness.mjs';
import { CARD, ORDER_METHODS, SHOPPER, counters, servedShop } from './replay-harness.mjs';

// The order page's flowers, items 1 to 6 at 9.99 each; the second category
// holds 52 stems whose long names fill the cart after 48 lines, each text
// escaped once (two chunks of 24 lines of 152 characters).
export const ROSE = 1;
export const DAISY = 2;
export const TULIP = 3;
export const LILY = 4;
export const IRIS = 5;
export const ASTER = 6;
const FLOWERS = ['Rose', 'Daisy', 'Tulip', 'Lily', 'Iris', 'Aster'];
const STEMS = 52;
export const FIRST_STEM = 101;
export const FULL_CART = 48;
const stemName = (n) => `Stem${String(n).padStart(2, '0')}`.padEnd(112, 'x');

const product = (index, name) => `<Img${index}_Name>${name}</Img${index}_Name><Img${index}_SDesc>${name.slice(0, 8)} &amp; leaf</Img${index}_SDesc>`
  + `<Img${index}_Desc>${name.slice(0, 8)}, long</Img${index}_Desc><Img${index}_Options>1</Img${index}_Options>`
  + `<Img${index}_Path></Img${index}_Path><Img${index}_Rotation>0</Img${index}_Rotation>`;

export const flowerProject = (pictures, elements) => `<Roll0>0</Roll0> <Roll0_name>Flowers</Roll0_name> <Roll0_startnumber>1</Roll0_startnumber>
${FLOWERS.map((name, index) => product(index, name)).join('\n')}
<Roll1>1</Roll1> <Roll1_name>Stems</Roll1_name> <Roll1_startnumber>${FIRST_STEM}</Roll1_startnumber>
${Array.from({ length: STEMS }, (_, index) => product(index, stemName(index + 1))).join('\n')}
<outfield></outfield>
<EventName>Shop</EventName>
<Window_Title>Shop</Window_Title>
<spanPop>60</spanPop>
<CostField0>9.99</CostField0>
<PHP_To_Address>merchant@example.com</PHP_To_Address>
<PHP_From_Address>shop@example.com</PHP_From_Address>
<PHP_Subject>Order</PHP_Subject>
<SendClientEmail>true</SendClientEmail>
<ordernum>true</ordernum>
<noship>false</noship>
<groundbox>true</groundbox>
<twodaybox>true</twodaybox>
<CouponsEnabled>true</CouponsEnabled>
<CouponsText>Have a coupon?</CouponsText>
<CouponsButtontext>Apply</CouponsButtontext>
${Object.entries(elements).map(([name, value]) => `<${name}>${value}</${name}>`).join('\n')}
`;

// The three ways a shop prices shipping, each with Ground and Two Day Air.
export const SHIPPING = {
  'a flat rate': { oneship: 'true', S1Text: '5', S2Text: '12.50' },
  'tiers by count': { oneship: 'false', someship: 'true', M1Text: '3', M2Text: '1000', M11text: '4', M21text: '7',
    M12text: '9', M22text: '14' },
  'tiers by total': { oneship: 'false', someShip2: 'true', M1Text: '30', M2Text: '1000', M11text: '5', M21text: '8',
    M12text: '12.50', M22text: '15' },
};
export const COUPON = 'SAVE5';
const COUPONS = couponFiles.bind(null, [`${COUPON}|Amount Off|5|12/31/2099`]);

// A flower shop for `method` (an order method of the same-cart table) and
// a shipping mode, served by php -S taking several requests at once.
export function flowerShop(method, gateway, shipping) {
  return servedShop(method, gateway, { elements: SHIPPING[shipping], userFiles: COUPONS(), project: flowerProject,
    env: { PHP_CLI_SERVER_WORKERS: '4' } });
}

// The cart the browser holds: its header and its lines as { item: quantity },
// read from the cookies as the cart script reads them; key is its order key.
export async function cartOf(session) {
  const cookies = await session.cookies();
  let text = cookies.NewMxc2 === undefined ? '' : unescape(cookies.NewMxc2);
  for (let chunk = 1; cookies[`NewMxc2${chunk}`] !== undefined; chunk += 1) text += unescape(cookies[`NewMxc2${chunk}`]);
  const fields = unescape(text).split('^~^');
  const lines = {};
  for (let i = 5; i + 4 < fields.length; i += 5) lines[fields[i]] = Number(fields[i + 4]);
  return { coupon: fields[3] ?? '', method: fields[4] ?? '', lines, key: cookies.NewMxc2Key ?? null };
}

export const linesOf = async (session) => (await cartOf(session)).lines;

// The shopper's steps on the shop's pages, in one tab.
// `address` within the flowers' category unless it names a category.
export const page = (shop, address) => `${shop.server.url}/${/^cat\d/.test(address) ? address : `cat0/${address}`}`;

// On an order page (the category page or a product's own page): the
// quantity chosen in the item's list and Add to cart pressed.
const listOf = (tab, item) => tab.evaluate((id) => document.getElementById(id).parentNode.querySelector('select').name,
  `#a${item}`);
export async function choose(tab, item, quantity) {
  await tab.select(`select[name="${await listOf(tab, item)}"]`, String(quantity));
}
export async function add(tab, item, quantity) {
  await choose(tab, item, quantity);
  await tab.click(`[id="#a${item}"]`);
}

// The quantity the order page's list shows for an item.
export const listed = async (tab, item) => tab.evaluate((name) => document.form[name].value, await listOf(tab, item));

// On a cart page: the item's box, typed into, and its Change pressed; or
// its delete pressed. Both reload the page.
const boxOf = (tab, item) => tab.evaluate((argument) => {
  const change = document.querySelector(`input[onclick^="setCookie2('${argument}'"]`);
  return change.parentNode.querySelector('input[name^="t"]').name;
}, String(item));
export async function type(tab, item, text) {
  await tab.fill(`input[name="${await boxOf(tab, item)}"]`, text);
}
export async function change(tab, item, text) {
  await type(tab, item, text);
  await tab.navigating(() => tab.click(`input[onclick^="setCookie2('${item}'"]`));
}
export async function remove(tab, item) {
  await tab.navigating(() => tab.click(`input[onclick^="deleteItem('${item}'"]`));
}

// Each box of a cart page, as { item: the text it shows }.
export const boxes = (tab) => tab.evaluate(() => Object.fromEntries([...document.querySelectorAll('input[onclick^="setCookie2("]')]
  .map((button) => [/setCookie2\('([^']*)'/.exec(button.getAttribute('onclick'))[1],
    button.parentNode.querySelector('input[name^="t"]').value])));

// On the shipping page: a method chosen, or the coupon redeemed.
export async function ship(tab, method) {
  await tab.navigating(() => tab.select('select[name=Ship_cost]', method));
}
export async function redeem(tab, code) {
  await tab.fill('#t', code);
  await tab.navigating(() => tab.click('button[onclick*="checkIt"]'));
}

// The order form opened and filled in.
export async function orderForm(tab, shop) {
  await tab.goto(page(shop, 'checkout1.html'));
  await fillIn(tab);
}
// The shopper's fields of the order form typed in, `typed` as { name:
// text }; the names this form lacks are left out.
export async function fillIn(tab, typed = { ...SHOPPER, ...CARD }) {
  const fields = Object.entries(typed).filter(([name]) => name !== 'SameAsBill');
  const kinds = await tab.evaluate((names) => names.map((name) => document.form77[name]?.tagName ?? null),
    fields.map(([name]) => name));
  // The boxes between two lists are typed into at once, in their order.
  let boxes = [];
  for (const [index, [name, value]] of fields.entries()) {
    if (kinds[index] === 'SELECT') {
      await tab.fillAll(boxes);
      boxes = [];
      await tab.select(`[name="${name}"]`, value);
    } else if (kinds[index] !== null) {
      boxes.push([`[name="${name}"]`, value]);
    }
  }
  await tab.fillAll(boxes);
}

// What the order form's fields the shopper types into show, as
// { name: text }.
export const shopperFields = (tab) => tab.evaluate(() => Object.fromEntries([...document.form77.elements]
  .filter((field) => field.name && /^(text|textarea|select-one|email|tel)$/.test(field.type))
  .map((field) => [field.name, field.value])));

// The form's fields as the browser would post them.
export const formBody = (tab) => tab.evaluate(() => new URLSearchParams(new FormData(document.form77)).toString());

// Submit pressed on the order form, and the answer's page loaded: the
// order placed, or the same cart sent again (process.php answers either
// way with the way to the thank-you page).
export async function submit(tab) {
  await tab.navigating(() => tab.click('[name="Submit Order"]'));
}

// Submit pressed on a form whose cart has changed since it was shown:
// waits until the page says so, by an alert or on the page, or sends the
// form after all; returns the posts the tab made and whether it said so.
const CHANGED_ELSEWHERE = /changed in another window/i;
export async function submitStale(tab) {
  const alerts = tab.dialogs.length;
  const posts = tab.requests.length;
  await tab.click('[name="Submit Order"]');
  const onPage = async () => {
    try {
      return await tab.evaluate((pattern) => new RegExp(pattern, 'i').test(document.body?.textContent ?? ''),
        CHANGED_ELSEWHERE.source);
    } catch {
      return false; // a document on its way
    }
  };
  let shown = false;
  while (tab.dialogs.length === alerts && tab.requests.length === posts && !(shown = await onPage())) {
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  return {
    posts: tab.requests.slice(posts).filter((request) => request.method === 'POST').map((request) => request.url),
    said: shown || tab.dialogs.slice(alerts).some((text) => CHANGED_ELSEWHERE.test(text)),
  };
}

// The same fields sent again from a page of the shop, as a resend does.
export async function resend(tab, shop, body) {
  await tab.goto(page(shop, 'index.html'));
  await tab.navigating(() => tab.evaluate(postFromPage, [page(shop, 'process.php'), body]));
}

// What the shop has placed: its mails (to whom) and its order number.
export function placed(shop) {
  return { mails: shop.server.mails().length, number: Number(counters(shop.site)[1]) };
}
// The start of a case, as if in an hour of its own: the shop sends one
// visitor address at most five copies an hour, and every case comes from
// loopback.
export function startCase(shop) {
  fs.rmSync(path.join(recordsFolder(shop.site), 'limits'), { recursive: true, force: true });
  return placed(shop);
}
export function placedSince(shop, start) {
  const now = placed(shop);
  return { orders: now.number - start.number, mails: shop.server.mails().slice(start.mails).map(parseMail)
    .map((mail) => mail.headers.to.join(',')) };
}
// The shop's mail first, then the shopper's copy of an order placed.
export const ONE_ORDER = { orders: 1, mails: ['merchant@example.com', 'ann@example.com'] };
export const NO_ORDER = { orders: 0, mails: [] };

export const PHP_EMAIL = ORDER_METHODS[0];

// The engines of the table: the two of browser.mjs, and WebKitGTK where
// Debian's driver is installed and starts a browser.
export const WEBKIT = 'webkit';
const DRIVERS = {
  webkit: { open: openWebKit, session: withWebKitSession, close: (browser) => browser?.close() },
};
const driverOf = (engine) => DRIVERS[engine]
  ?? { open: (options) => openBrowser(engine, options), session: withSession, close: closeBrowser };

// For the tests of one file: a gateway stand-in, one browser of `engine`
// (`options` as openBrowser takes them), and a flower shop per order
// method and shipping mode, made when first asked for. tools.session(t,
// body, options) runs body in a fresh session, as withSession does, or
// skips the test `t`, saying why, where the engine cannot be driven here.
export function cartStateTools(engine, options = {}) {
  const tools = { engine, shops: new Map() };
  const driver = driverOf(engine);
  before(async () => {
    tools.gateway = await startGateway();
    try {
      tools.browser = await driver.open(options);
    } catch (error) {
      if (!(error instanceof WebKitUnavailable)) throw error;
      tools.unavailable = error.message;
      console.log(`${error.message}: its cases are skipped`);
    }
  });
  tools.session = async (t, body, sessionOptions) => {
    if (tools.unavailable === undefined) {
      try {
        await driver.session(tools.browser, body, sessionOptions);
        return true;
      } catch (error) {
        if (!(error instanceof WebKitUnavailable)) throw error;
        tools.unavailable = error.message;
        console.log(`${error.message}: its cases are skipped`);
      }
    }
    t.skip(tools.unavailable);
    return false;
  };
  after(async () => {
    await driver.close(tools.browser);
    for (const shop of tools.shops.values()) {
      assert.doesNotMatch(shop.server.log(), PHP_COMPLAINTS);
      await shop.stop();
    }
    await tools.gateway?.stop();
  });
  tools.shop = async (method, shipping) => {
    const name = `${method.name}, ${shipping}`;
    if (!tools.shops.has(name)) tools.shops.set(name, await flowerShop(method, tools.gateway, shipping));
    return tools.shops.get(name);
  };
  return tools;
}

// Registers the table's rows `rows` in `engine`, each in a fresh context
// on the shop its shipping mode names; `options` as openBrowser takes them.
export function cartStateRows(engine, rows, options = {}) {
  const tools = cartStateTools(engine, options);
  const browser = `${engine}${options.pageCache === false ? ' without its page cache' : ''}${
    options.cookies === false ? ' refusing cookies' : ''}`;
  for (const row of rows) {
    for (const shipping of row.shipping ?? ['a flat rate']) {
      test(`${browser}: ${row.what}${row.shipping ? `, ${shipping}` : ''}`, async (t) => {
        const shop = await tools.shop(PHP_EMAIL, shipping);
        const start = startCase(shop);
        if (!(await tools.session(t, (session) => row.run(session, shop, shipping), { requests: row.requests === true }))) return;
        assert.deepEqual(placedSince(shop, start), row.places ?? NO_ORDER);
      });
    }
  }
}

// The cases that must place one order with every order method: a cart
// sent from two order forms, the second tab having chosen a shipping
// method or redeemed a coupon; and an order form opened straight from an
// order page, then reloaded and its first rendering sent too, or opened in
// a second tab too, or reopened while the first post waits on the gateway
// (or, for the e-mail method, the mail server).
async function secondTabChoosing(session, shop, choose) {
  const one = await session.tab();
  await one.goto(page(shop, 'index.html'));
  await add(one, ROSE, 1);
  await one.goto(page(shop, 'checkout.html'));
  await one.goto(page(shop, 'index.html'));
  await add(one, TULIP, 1);
  await orderForm(one, shop);
  const two = await session.tab();
  await two.goto(page(shop, 'checkout.html'));
  await choose(two);
  await orderForm(two, shop);
  await submit(one);
  await submit(two);
}

async function straightFromOrderPage(session, shop) {
  const tab = await session.tab();
  await tab.goto(page(shop, 'index.html'));
  await add(tab, ROSE, 2);
  await add(tab, IRIS, 1);
  return tab;
}

// The gateway's button some order methods' pages show, as a picture of
// that size.
const GATEWAY_IMAGES = { 'https://www.paypal.com/': bmp(145, 42, [255, 196, 57]) };

const isOrderPost = (url, method) => url.endsWith('/cat0/process.php') && method === 'POST';

export const METHOD_WAYS = [
  { what: 'a second tab choosing shipping', run: (session, shop) => secondTabChoosing(session, shop,
    (two) => ship(two, 'twoday')) },
  { what: 'a second tab redeeming a coupon', run: (session, shop) => secondTabChoosing(session, shop,
    (two) => redeem(two, COUPON)) },
  { what: 'the form opened straight from an order page, reloaded, its first rendering sent too',
    run: async (session, shop) => {
      const tab = await straightFromOrderPage(session, shop);
      await orderForm(tab, shop);
      const first = await formBody(tab);
      await tab.reload();
      await orderForm(tab, shop);
      await submit(tab);
      await resend(tab, shop, first);
    } },
  { what: 'the form opened straight from an order page, and in a second tab', run: async (session, shop) => {
    const one = await straightFromOrderPage(session, shop);
    await orderForm(one, shop);
    const two = await session.tab();
    await orderForm(two, shop);
    await submit(one);
    await submit(two);
  } },
  { what: 'the form opened straight from an order page, reopened while the first post waits', requests: true,
    run: async (session, shop, wait) => {
      const one = await straightFromOrderPage(session, shop);
      await orderForm(one, shop);
      wait.hold();
      const first = submit(one);
      await wait.held();
      const two = await session.tab();
      await orderForm(two, shop);
      const out = two.request(isOrderPost);
      const second = submit(two);
      await out;
      wait.release();
      await Promise.all([first, second]);
    } },
];

// Registers the ways for the order method `index` of the same-cart table
// under the shipping modes `shippings`, in the engine `engine`.
export function methodChecks(index, shippings, engine) {
  const method = ORDER_METHODS[index];
  const tools = cartStateTools(engine);
  for (const shipping of shippings) {
    for (const way of METHOD_WAYS) {
      test(`${engine}, ${method.name}, ${shipping}: ${way.what} is one order`, async () => {
        tools.gateway.answer(method.approve);
        const shop = await tools.shop(method, shipping);
        const start = startCase(shop);
        const charges = tools.gateway.received().length;
        const wait = orderWait(method, tools.gateway, shop.server);
        try {
          await withSession(tools.browser, (session) => way.run(session, shop, wait),
            { images: GATEWAY_IMAGES, requests: way.requests === true });
        } finally {
          wait.release();
          await answeredAll(shop.server);
        }
        assert.deepEqual(placedSince(shop, start), ONE_ORDER);
        if (method.amount) assert.equal(tools.gateway.received().length - charges, 1, 'one charge');
      });
    }
  }
}
