// One cart sent twice from the order form in headless Chromium, the ways a
// shopper does it: the form reloaded and its first rendering sent again, a
// second tab, and the form reopened while the first post still waits on a
// slow gateway (or, for the e-mail method, a slow mail server). Each way,
// for each order method the shop takes, places one order and charges the
// card once. The order's thank-you page, opened again by the shopper with a
// new cart or by someone else, leaves that cart whole. The browser files split the table of order methods between
// them, one each, so that each stays short.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { bmp } from '../lib/shops.mjs';
import { PHP_COMPLAINTS, parseMail } from './orders-harness.mjs';
import { addHats, fillForm, gatewayForTests, postFromPage } from './shopper-harness.mjs';
import { orderWait } from './charge-harness.mjs';
import { CARD, ORDER_METHODS, SHOPPER, counters, servedShop } from './replay-harness.mjs';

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
    page.click('[name="Submit Order"]')]);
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

// Registers the checks for the order methods `pick` chooses from the table.
export function sameCartChecks(pick) {
  const tools = gatewayForTests();
  for (const method of ORDER_METHODS.filter((m, index) => pick(index))) {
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
