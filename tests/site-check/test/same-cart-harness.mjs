// One cart sent twice from the order form in headless Chromium, the ways a
// shopper does it: the form reloaded and its first rendering sent again, a
// second tab, and the form reopened while the first post still waits on a
// slow gateway (or, for the e-mail method, a slow mail server). Each way,
// for each order method the shop takes, places one order and charges the
// card once. The order's thank-you page, opened again by the shopper with a
// new cart or by someone else, leaves that cart whole. The browser files split the table of order methods between
// them, one each, so that each stays short. Below, the cart changed in
// another tab while its order waits, in Chromium and Firefox.
import assert from 'node:assert/strict';
import { createHmac } from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { ENGINES, clickInChromium, closeBrowser, openBrowser, withSession } from '../lib/browser.mjs';
import { recordsFolder } from '../lib/serve.mjs';
import { bmp } from '../lib/shops.mjs';
import { PHP_COMPLAINTS, parseMail } from './orders-harness.mjs';
import { addHats, fillForm, gatewayForTests, postFromPage } from './shopper-harness.mjs';
import { answeredAll, orderWait, until } from './charge-harness.mjs';
import { startGateway } from './gateways-harness.mjs';
import { CARD, ORDER_METHODS, SHOPPER, counters, servedShop } from './replay-harness.mjs';
import {
  DAISY, IRIS, LILY, ONE_ORDER, ROSE, SHIPPING, TULIP, add, cartOf, change, flowerProject, linesOf, orderForm as fillOrderForm,
  page, placedSince, remove, startCase, submit,
} from './cart-state-harness.mjs';

const BUTTON = bmp(145, 42, [255, 196, 57]);

async function orderForm(page, url) {
  await page.goto(`${url}/cat0/checkout1.html`);
  await fillForm(page, { ...SHOPPER, ...CARD }, { skipMissing: true });
}

// The form's fields as the browser would post them.
const formBody = (page) => page.evaluate(() => new URLSearchParams(new FormData(document.form77)).toString());

// Sends the form and waits for the order script's answer; returns the
// posted body and the answer's status and place.
async function send(page) {
  const [request, response] = await Promise.all([
    page.waitForRequest(isOrderPost),
    page.waitForResponse((r) => r.url().endsWith('/cat0/process.php')),
    clickInChromium(page, '[name="Submit Order"]')]);
  return { body: request.postData(), status: response.status(), location: response.headers().location ?? '' };
}

const isOrderPost = (r) => r.url().endsWith('/cat0/process.php') && r.method() === 'POST';

// The same fields sent again from a page of the shop, as the Back button
// and a resend would.
async function resend(page, url, body) {
  await page.goto(`${url}/cat0/index.html`);
  const [response] = await Promise.all([
    page.waitForResponse((r) => r.url().endsWith('/cat0/process.php')),
    page.evaluate(postFromPage, [`${url}/cat0/process.php`, body])]);
  return { body, status: response.status(), location: response.headers().location ?? '' };
}

const keyOf = (body) => new URLSearchParams(body).get('order_key');

// Each way returns its two posts, the one placed first.
const SAME_CART_WAYS = [
  { what: 'the order form reloaded, and its first rendering sent too', run: async (context, url) => {
    const page = await context.newPage();
    await orderForm(page, url);
    const first = await formBody(page);
    await page.reload();
    await fillForm(page, { ...SHOPPER, ...CARD }, { skipMissing: true });
    const placed = await send(page);
    return [placed, await resend(page, url, first)];
  } },
  { what: 'a second tab', run: async (context, url) => {
    const [one, two] = [await context.newPage(), await context.newPage()];
    await orderForm(one, url);
    await orderForm(two, url);
    const placed = await send(one);
    return [placed, await send(two)];
  } },
  { what: 'the order form reopened while the first post waits', run: async (context, url, wait) => {
    const [one, two] = [await context.newPage(), await context.newPage()];
    await orderForm(one, url);
    // The first post waits on the gateway or the mail while the second tab
    // opens the form and sends it.
    wait.hold();
    const placed = send(one);
    await wait.held();
    await orderForm(two, url);
    const out = two.waitForRequest(isOrderPost);
    const again = send(two);
    await out;
    wait.release();
    return [await placed, await again];
  } },
];

// The cart's cookies as the browser holds them: its chunks and its key.
const cartCookies = async (context) => (await context.cookies())
  .filter((cookie) => /^NewMxc2(\d*|Key)$/.test(cookie.name))
  .map((cookie) => `${cookie.name}=${cookie.value}`).sort();

// A thank-you page opened again, by the shopper with a new cart or by
// another visitor with a cart of their own, leaves that cart as it is.
async function thanksPageAgain(tools, shop) {
  const url = shop.server.url;
  const shopper = await tools.browser.newContext();
  const visitor = await tools.browser.newContext();
  try {
    for (const context of [shopper, visitor]) {
      await context.route('https://www.paypal.com/**',
        (route) => route.fulfill({ status: 200, contentType: 'image/bmp', body: BUTTON }));
    }
    const page = await shopper.newPage();
    await addHats(page, shop);
    await orderForm(page, url);
    const placed = await send(page);
    assert.equal(placed.status, 303);
    await page.waitForURL(`${url}/cat0/${placed.location}`);
    await page.waitForLoadState();
    assert.deepEqual(await cartCookies(shopper), [], 'the order\'s own cart is emptied');
    const visits = [{ who: 'the shopper, back on the old page with a new cart', context: shopper },
      { who: 'another visitor, sent the link', context: visitor }];
    for (const { who, context } of visits) {
      const tab = await context.newPage();
      await addHats(tab, shop);
      const cart = await cartCookies(context);
      assert.ok(cart.some((cookie) => cookie.startsWith('NewMxc2Key=')), who);
      const shown = await tab.goto(`${url}/cat0/${placed.location}`);
      assert.equal(shown.status(), 200, who);
      await tab.waitForLoadState();
      assert.deepEqual(await cartCookies(context), cart, who);
    }
  } finally {
    await shopper.close();
    await visitor.close();
  }
}

// Every order method of the table; CMake runs same-cart-browser.test.mjs as
// shards of it (see ../lib/shards.mjs).
export const SAME_CART_CASES = ORDER_METHODS.map((method) => ({ method, name: method.name }));

// Registers the checks for the order methods of `cases`.
export function sameCartChecks(cases) {
  const tools = gatewayForTests();
  for (const { method } of cases) {
    test(`${method.name}: one cart sent twice is one order and one charge`, async (t) => {
      tools.gateway.answer(method.approve);
      // Several requests at once, as a web server takes them.
      const shop = await servedShop(method, tools.gateway, { env: { PHP_CLI_SERVER_WORKERS: '4' } });
      try {
        for (const way of SAME_CART_WAYS) {
          await t.test(way.what, async () => {
            const charges = tools.gateway.received().length;
            const mails = shop.server.mails().length;
            const [, number] = counters(shop.site).map(Number);
            const wait = orderWait(method, tools.gateway, shop.server);
            const context = await tools.browser.newContext();
            let posts;
            try {
              await context.route('https://www.paypal.com/**',
                (route) => route.fulfill({ status: 200, contentType: 'image/bmp', body: BUTTON }));
              const page = await context.newPage();
              await addHats(page, shop);
              posts = await way.run(context, shop.server.url, wait);
            } finally {
              wait.release();
              await context.close();
            }
            const [placed, again] = posts;
            assert.match(keyOf(placed.body), /^[0-9a-f]{32}$/);
            assert.equal(keyOf(again.body), keyOf(placed.body), 'both renderings post the cart\'s key');
            assert.deepEqual([placed.status, again.status], [303, 303]);
            assert.equal(placed.location, `thanks.php?order=${keyOf(placed.body)}`);
            assert.equal(again.location, `thanks.php?order=${keyOf(placed.body)}&again=1`);
            if (method.amount) {
              const charged = tools.gateway.received().slice(charges);
              assert.equal(charged.length, 1, 'one charge');
              assert.equal(method.amount(charged[0]), '155.00');
            }
            const sent = shop.server.mails().slice(mails).map(parseMail);
            assert.deepEqual(sent.map((mail) => mail.headers.to), [['merchant@example.com'], ['ann@example.com']]);
            assert.equal(counters(shop.site)[1], String(number + 1));
          });
        }
        await t.test('an old thank-you page and someone else\'s link leave a new cart whole',
          () => thanksPageAgain(tools, shop));
        assert.doesNotMatch(shop.server.log(), PHP_COMPLAINTS);
      } finally {
        await shop.stop();
      }
    });
  }
}

// The cart changed in another tab while its order waits on the gateway (or,
// for the e-mail method, the mail server), and the changed cart sent from a
// fresh order form there: a line added, a quantity raised, the same product
// with its other option, a line deleted, or a line added beside a signed
// ad-hoc line. Only the first order is placed and charged; the second post
// is told that those lines are in an order being placed; and once both
// answers are shown the cart holds only what the first order did not
// place, which the shopper then orders as an order of its own.
// The flower shop of the cart-state table, its last flower (Aster) sold in
// two colours, items 6 and 7.
const RED_ASTER = 6;
const WHITE_ASTER = 7;
const twoColours = (pictures, elements) => flowerProject(pictures, elements)
  .replace('<Img5_Options>1</Img5_Options>', '<Img5_Options>11</Img5_Options>')
  .replace('<CostField0>9.99</CostField0>',
    '<OptionField0>Red</OptionField0><CostField0>9.99</CostField0><OptionField1>White</OptionField1><CostField1>12.50</CostField1>');

// A gift card of the merchant's own page, signed with the site's secret as
// the ad-hoc window signs it, put into the cart as its button puts it.
const GIFT = { number: 'GC_1', description: 'Gift card', cost: '25.00', ship: '0' };
function giftLine(shop) {
  const book = fs.readFileSync(path.join(shop.site, 'price-book.php'), 'utf8');
  const secret = /'adhocSecret' => '([0-9a-f]+)'/.exec(book)[1];
  const signature = createHmac('sha256', secret)
    .update(`${GIFT.number}\n${GIFT.description}\n${GIFT.cost}\n${GIFT.ship}`).digest('hex');
  return `${GIFT.number}|${GIFT.cost}|${GIFT.ship}|${signature}`;
}
const addGift = (tab, shop) => tab.evaluate(([name, { description, cost, ship }]) => {
  setCookie(name, escape(description), 1, cost, ship);
}, [giftLine(shop), GIFT]);

// Each change: what the second tab does to the cart the first order is
// placed from, and the lines the cart holds once both answers came.

// The lines a merchant's mail names, as { item: quantity }.
const mailedLines = (raw) => Object.fromEntries([...parseMail(raw).body.matchAll(/^Product (\S+) .* with (\d+) ordered/gm)]
  .map(([, item, quantity]) => [item, Number(quantity)]));
const CHANGES = [
  { what: 'a line added', change: (tab) => add(tab, DAISY, 1), left: { [DAISY]: 1 } },
  { what: 'a quantity raised', change: async (tab, shop) => {
    await tab.goto(page(shop, 'viewcart.html'));
    await change(tab, ROSE, '3');
  }, left: { [ROSE]: 1 } },
  { what: 'the same product with its other option', change: (tab) => add(tab, WHITE_ASTER, 1),
    left: { [WHITE_ASTER]: 1 } },
  { what: 'a line deleted', change: async (tab, shop) => {
    await tab.goto(page(shop, 'viewcart.html'));
    await remove(tab, RED_ASTER);
  }, left: {} },
  { what: 'a line added beside an ad-hoc line', gift: true, change: (tab) => add(tab, DAISY, 1),
    left: { [DAISY]: 1 } },
  // More changes than a cart could once keep the keys of: four lines added,
  // one of them raised five times, and the first order's own line raised.
  { what: 'ten changes', change: async (tab, shop) => {
    for (const item of [DAISY, TULIP, LILY, IRIS]) await add(tab, item, 1);
    await tab.goto(page(shop, 'viewcart.html'));
    for (const quantity of ['2', '3', '4', '5', '6']) await change(tab, DAISY, quantity);
    await change(tab, ROSE, '3');
  }, left: { [ROSE]: 1, [DAISY]: 6, [TULIP]: 1, [LILY]: 1, [IRIS]: 1 } },
];

// Waits for the answer to a post sent while an order waits; fails at once
// when the post went on to the gateway (or the mail) as an order of its own
// beside the one waiting (`waiting` counts those that got there).
async function notChargedAgain(sent, waiting) {
  let outcome = null;
  sent.then(() => { outcome = { done: true }; }, (error) => { outcome = { error }; });
  while (outcome === null) {
    if (waiting() > 1) throw new Error('the changed cart was sent on to be charged as an order of its own');
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  if (outcome.error) throw outcome.error;
}

// The same-cart table's order methods that `pick` chooses, under a
// shipping mode of the cart-state table, in each of `engines`, for the
// changes from `from` up to `to`.
export const CHANGED_CARTS = CHANGES.length;
export function changedCartChecks(engines, shipping, pick, [from, to] = [0, CHANGES.length]) {
  const tools = { browsers: {} };
  const shops = new Map();
  before(async () => {
    tools.gateway = await startGateway();
    for (const engine of engines) tools.browsers[engine] = await openBrowser(engine);
  });
  after(async () => {
    for (const browser of Object.values(tools.browsers)) await closeBrowser(browser);
    for (const shop of shops.values()) {
      assert.doesNotMatch(shop.server.log(), PHP_COMPLAINTS);
      await shop.stop();
    }
    await tools.gateway?.stop();
  });
  for (const method of ORDER_METHODS.filter((m, index) => pick(index))) {
    for (const [engine, { what, change: act, left, gift }] of engines.flatMap((e) => CHANGES.slice(from, to).map((c) => [e, c]))) {
      test(`${engine}, ${method.name}, ${shipping}: ${what} in another tab while the order waits`, async () => {
        tools.gateway.answer(method.approve);
        if (!shops.has(method.name)) {
          shops.set(method.name, await servedShop(method, tools.gateway, { elements: { ...SHIPPING[shipping], adhocSecret: 'c3'.repeat(32) },
            project: twoColours, env: { PHP_CLI_SERVER_WORKERS: '4' } }));
        }
        const shop = shops.get(method.name);
        const start = startCase(shop);
        const charges = tools.gateway.received().length;
        const wait = orderWait(method, tools.gateway, shop.server);
        try {
          await withSession(tools.browsers[engine], async (session) => {
            const one = await session.tab();
            await one.goto(page(shop, 'index.html'));
            await add(one, ROSE, 2);
            await add(one, RED_ASTER, 1);
            if (gift) await addGift(one, shop);
            const ordered = await linesOf(session);
            await fillOrderForm(one, shop);
            wait.hold();
            const first = submit(one);
            // Awaited once the second tab is done; a failure there closes the
            // session, and the first tab's end must not hide what failed.
            first.catch(() => {});
            await wait.held();
            const two = await session.tab();
            await two.goto(page(shop, 'index.html'));
            await act(two, shop);
            await fillOrderForm(two, shop);
            await notChargedAgain(submit(two), () => (method.amount ? tools.gateway.received().length - charges
              : shop.server.mailsHeld()));
            const told = await two.evaluate(() => document.body.textContent);
            assert.match(told, /This order was not placed, and nothing was charged: these lines of your cart are in an order that is being placed/);
            wait.release();
            await first;
            assert.match(await one.evaluate(() => document.body.textContent), /Thank you/i);
            assert.deepEqual(await linesOf(session), left, `what ${JSON.stringify(ordered)} did not place`);
            assert.deepEqual(placedSince(shop, start), ONE_ORDER);
            if (method.amount) assert.equal(tools.gateway.received().length - charges, 1, 'one charge');
            // What is left is an order of its own.
            if (Object.keys(left).length > 0) {
              const mails = shop.server.mails().length;
              await fillOrderForm(two, shop);
              await submit(two);
              assert.deepEqual(await linesOf(session), {});
              assert.equal(placedSince(shop, start).orders, 2);
              assert.deepEqual(mailedLines(shop.server.mails()[mails]), left, 'the order of the rest');
              if (method.amount) assert.equal(tools.gateway.received().length - charges, 2, 'a charge for the rest');
            }
          }, { images: { 'https://www.paypal.com/': BUTTON } });
        } finally {
          wait.release();
          await answeredAll(shop.server);
        }
      });
    }
  }
}

// The order placed and mailed (and charged), but its thank-you page never
// reached the shopper (the tab closed during the redirect, the request
// failed): the cart still holds the order's lines and its key. An hour
// later, and again a day later, the shopper comes back to the shop: the
// first page asks the shop what became of the order, says it was placed
// and takes its lines out of the cart; the same product bought again is
// then ordered, once. The table is every order method under every
// shipping mode in both engines (browser-matrices.mjs shares them out).
export const LOST_THANKS_ROWS = ENGINES.flatMap((engine) => ORDER_METHODS.flatMap((method) => Object.keys(SHIPPING)
  .map((shipping) => ({ method, shipping, engine, name: `${engine}, ${method.name}, ${shipping}` }))));
const LATER = [{ what: 'an hour later', seconds: 3600 }, { what: 'a day later', seconds: 24 * 3600 }];

// The placed record of `key` set back `seconds`, as if placed that long ago.
function placedAgo(shop, key, seconds) {
  const file = path.join(recordsFolder(shop.site), 'orders', key.slice(0, 2), `${key}.php`);
  const text = fs.readFileSync(file, 'utf8');
  const head = text.slice(0, text.indexOf('\n') + 1);
  const record = JSON.parse(text.slice(head.length));
  assert.equal(record.state, 'placed');
  record.at -= seconds;
  fs.writeFileSync(file, `${head}${JSON.stringify(record)}\n`);
}

// The page at `address`, whose first load since the tab's request `since`
// asked the shop what became of an order that was placed, loads itself
// again to show the cart the answer changed: waits for that load and gives
// the note at the top of the page shown again (null without one).
export async function noteShownAgain(tab, address, since) {
  const loads = () => tab.requests.slice(since).filter(({ url, method }) => url === address && method === 'GET').length;
  await until(() => loads() >= 2, `${address} loaded again to show the cart the shop's answer changed`);
  await tab.settled();
  return tab.evaluate(() => document.getElementById('CartOrderSettled')?.textContent ?? null);
}

// The rows `rows` of LOST_THANKS_ROWS, each { method, shipping, engine }.
export function lostThanksChecks(rows) {
  const tools = { browsers: {} };
  const shops = [];
  before(async () => {
    tools.gateway = await startGateway();
    for (const engine of new Set(rows.map((row) => row.engine))) tools.browsers[engine] = await openBrowser(engine);
  });
  after(async () => {
    for (const browser of Object.values(tools.browsers)) await closeBrowser(browser);
    for (const shop of shops) {
      assert.doesNotMatch(shop.server.log(), PHP_COMPLAINTS);
      await shop.stop();
    }
    await tools.gateway?.stop();
  });
  for (const { method, shipping, engine } of rows) {
    test(`${engine}, ${method.name}, ${shipping}: the thank-you page never loaded, then the same product bought again an hour and a day later`, async () => {
      tools.gateway.answer(method.approve);
      // The thank-you page is changed while the server runs: no worker may
      // keep a compiled copy of the one it read before.
      const shop = await servedShop(method, tools.gateway, { elements: SHIPPING[shipping], project: twoColours,
        env: { PHP_CLI_SERVER_WORKERS: '4' }, ini: ['opcache.enable=0'] });
      shops.push(shop);
      const thanks = path.join(shop.site, 'cat0', 'thanks.php');
      const thanksPage = fs.readFileSync(thanks);
      const start = startCase(shop);
      const charges = tools.gateway.received().length;
      await withSession(tools.browsers[engine], async (session) => {
        const tab = await session.tab();
        let orders = 0;
        for (const later of LATER) {
          await tab.goto(page(shop, 'index.html'));
          await add(tab, ROSE, 2);
          await add(tab, RED_ASTER, 1);
          const sent = await linesOf(session);
          await fillOrderForm(tab, shop);
          // The thank-you page answers with nothing the shopper's browser
          // can use, as a closed tab or a failed request gets.
          fs.writeFileSync(thanks, '<?php\n');
          try {
            await submit(tab);
          } finally {
            fs.writeFileSync(thanks, thanksPage);
          }
          orders += 1;
          assert.equal(placedSince(shop, start).orders, orders, later.what);
          const { key } = await cartOf(session);
          assert.deepEqual(await linesOf(session), sent, 'the cart still holds what it sent');
          placedAgo(shop, key, later.seconds);
          // The page asks, then shows the cart as the answer left it.
          const asked = tab.requests.length;
          const answered = tab.page.waitForResponse((response) => response.url().endsWith('/cat0/order-status.php'));
          answered.catch(() => {});
          await tab.goto(page(shop, 'index.html'));
          assert.ok(tab.requests.slice(asked).some(({ url }) => url.endsWith('/cat0/order-status.php')),
            `${later.what}: the page asks the shop what became of the order`);
          await answered;
          // Its answer names the order, and the page shows itself again.
          const note = await noteShownAgain(tab, page(shop, 'index.html'), asked);
          assert.match(note ?? '', /^Your order .+ was placed: its lines were taken out of your cart\.$/,
            `${later.what}: the page shown again names the order`);
          assert.deepEqual(await linesOf(session), {}, later.what);
          // The same product bought again is an order of its own.
          await add(tab, ROSE, 2);
          const mails = shop.server.mails().length;
          await fillOrderForm(tab, shop);
          await submit(tab);
          orders += 1;
          assert.match(await tab.evaluate(() => document.body.textContent), /Thank you/i, later.what);
          assert.equal(placedSince(shop, start).orders, orders, later.what);
          assert.deepEqual(mailedLines(shop.server.mails()[mails]), { [ROSE]: 2 }, later.what);
          assert.deepEqual(await linesOf(session), {}, later.what);
          if (method.amount) assert.equal(tools.gateway.received().length - charges, orders, `${later.what}: one charge an order`);
        }
      }, { images: { 'https://www.paypal.com/': BUTTON }, requests: true });
      await answeredAll(shop.server);
    });
  }
}
