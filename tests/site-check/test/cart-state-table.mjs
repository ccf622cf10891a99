// The table of cart cases every engine runs: what the shopper does, and
// the lines the cart must hold after it; `places` the orders it must have
// placed (none unless given), `shipping` the shipping modes it runs under
// (a flat rate unless given). Each row's run(session, shop) asserts.
import assert from 'node:assert/strict';
import {
  ASTER, COUPON, DAISY, FIRST_STEM, FULL_CART, IRIS, LILY, ONE_ORDER, ROSE, SHIPPING, TULIP, add, boxes, cartOf, choose,
  change, fillIn, formBody, linesOf, listed, orderForm, page, redeem, remove, resend, ship, shopperFields, submit,
  submitStale, type,
} from './cart-state-harness.mjs';
import { CARD, SHOPPER } from './replay-harness.mjs';

const FULL = 'Please checkout now, your cart is full';

// Two tabs, each on the category page as it was shown.
async function twoTabs(session, shop) {
  const one = await session.tab();
  const two = await session.tab();
  await one.goto(page(shop, 'index.html'));
  await two.goto(page(shop, 'index.html'));
  return [one, two];
}

// An older cart page in one tab while another tab adds a daisy; `act` is
// what the older page does then.
async function olderCartPage(session, shop, address, act) {
  const [older, other] = await twoTabs(session, shop);
  await add(older, ROSE, 2);
  await add(older, TULIP, 1);
  await older.goto(page(shop, address));
  await add(other, DAISY, 1);
  await act(older);
}

// Every box of the cart page shows the quantity the cart holds.
async function boxesShowCart(session, tab, what) {
  const held = Object.fromEntries(Object.entries(await linesOf(session)).map(([item, n]) => [item, String(n)]));
  assert.deepEqual(await boxes(tab), held, what);
}

// A row's order form in one tab after the shopper's adds; the cart the
// order is placed for is emptied by the thank-you page.
async function sendTwiceAfterReload(session, shop) {
  const tab = await session.tab();
  await tab.goto(page(shop, 'index.html'));
  await add(tab, ROSE, 2);
  await add(tab, IRIS, 1);
  // Straight to the order form, as a typed address or a bookmark goes.
  await orderForm(tab, shop);
  const first = await formBody(tab);
  await tab.reload();
  await orderForm(tab, shop);
  await submit(tab);
  assert.deepEqual(await linesOf(session), {}, 'the thank-you page empties the ordered cart');
  await resend(tab, shop, first);
  assert.deepEqual(await linesOf(session), {});
}

// Lines added one by one on the stems' page until the cart says it is
// full; returns how many it holds.
async function fillUp(tab, session, from) {
  let item = from;
  while (tab.dialogs.length === 0) {
    await add(tab, item, 1);
    item += 1;
  }
  assert.deepEqual(tab.dialogs, [FULL]);
  tab.dialogs.length = 0;
  return Object.keys(await linesOf(session)).length;
}

// Every field of the order form the shopper types into, each with a text
// of its own.
const TYPED = { ...SHOPPER, ...CARD, BCompany: 'Acme', BFax: '555-0199', Fax: '555-0198', theComments: 'By the door' };

// The order form typed in full in one tab; `again` changes the cart
// (in another tab, or on a cart page of the same tab) and shows the form
// once more. Each field then shows what was typed into it or what the
// page wrote; the fields it shows empty are typed again and the order is
// sent: no mail carries the card number outside its masked line.
async function typedFormAgain(session, shop, again) {
  const tab = await session.tab();
  await tab.goto(page(shop, 'index.html'));
  await add(tab, ROSE, 2);
  await add(tab, DAISY, 1);
  await add(tab, TULIP, 1);
  await tab.goto(page(shop, 'checkout1.html'));
  const written = await shopperFields(tab);
  await fillIn(tab, TYPED);
  const typed = await shopperFields(tab);
  assert.deepEqual(Object.keys(typed).sort(), Object.keys(TYPED).filter((name) => name !== 'SameAsBill').sort(),
    'every field the shopper types into is typed');
  await again(session, shop, tab);
  const shown = await shopperFields(tab);
  for (const [name, text] of Object.entries(shown)) {
    assert.ok(text === typed[name] || text === written[name], `${name} shows "${text}"`);
  }
  await fillIn(tab, Object.fromEntries(Object.entries(TYPED).filter(([name]) => shown[name] === written[name])));
  const mails = shop.server.mails().length;
  await submit(tab);
  for (const mail of shop.server.mails().slice(mails)) assert.ok(!mail.includes(CARD.CCnumber), 'the card number in clear');
}

// Waits until the tab settles on a loaded page that is the one at
// `address` or shows an order button, whichever document is on its way
// meanwhile; returns its address, its text and whether it shows the
// button.
async function settledOn(tab, address) {
  for (;;) {
    try {
      const shown = await tab.evaluate(() => ({
        address: location.href, complete: document.readyState === 'complete', text: document.body?.textContent ?? '',
        submit: [...document.querySelectorAll('[name="Submit Order"]')].some((button) => button.offsetParent !== null),
      }));
      if (shown.complete && (shown.address === address || shown.submit)) return shown;
    } catch {
      // the document went while asked
    }
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}

// A tab other than the form's changes the cart on `address`, then the
// form is reloaded.
const elsewhereThenReload = (address, change) => async (session, shop, tab) => {
  const other = await session.tab();
  await other.goto(page(shop, address));
  await change(other);
  await tab.reload();
};

// A row marked bothCaches is driven a second time in each engine without
// its page cache, where the page a shopper comes back to is loaded anew; a
// row's weight (1 unless it says more) is what it costs beside the others.
export const CART_STATE_ROWS = [
  { what: 'two tabs adding', run: async (session, shop) => {
    const [one, two] = await twoTabs(session, shop);
    await add(two, DAISY, 1);
    await add(one, ROSE, 2);
    assert.deepEqual(await linesOf(session), { [ROSE]: 2, [DAISY]: 1 });
  } },
  { what: 'Back after an add elsewhere', bothCaches: true, run: async (session, shop) => {
    const tab = await session.tab();
    await tab.goto(page(shop, 'index.html'));
    await add(tab, ROSE, 2);
    await tab.goto(page(shop, `pages/p00${DAISY}.html`));
    await add(tab, DAISY, 3);
    assert.equal(await tab.back(), session.pageCache, 'the category page comes back from the cache where it keeps pages');
    assert.equal(await listed(tab, DAISY), '3', 'the page shows the cart as it is now');
    await add(tab, TULIP, 1);
    assert.deepEqual(await linesOf(session), { [ROSE]: 2, [DAISY]: 3, [TULIP]: 1 });
  } },
  { what: 'Back after a delete', bothCaches: true, run: async (session, shop) => {
    const tab = await session.tab();
    await tab.goto(page(shop, 'index.html'));
    await add(tab, ROSE, 2);
    await add(tab, DAISY, 1);
    await tab.navigating(() => tab.click('input[value="View Cart"]'));
    await remove(tab, ROSE);
    // The cart page's reload adds no page to the history.
    assert.equal(await tab.back(), session.pageCache, 'the category page comes back from the cache where it keeps pages');
    assert.equal(await listed(tab, ROSE), '0');
    await add(tab, TULIP, 1);
    assert.deepEqual(await linesOf(session), { [DAISY]: 1, [TULIP]: 1 });
  } },
  { what: 'an older shipping page choosing a method', run: async (session, shop) => {
    await olderCartPage(session, shop, 'checkout.html', (older) => ship(older, 'twoday'));
    const cart = await cartOf(session);
    assert.deepEqual(cart.lines, { [ROSE]: 2, [TULIP]: 1, [DAISY]: 1 });
    assert.equal(cart.method, 'twoday');
  } },
  { what: 'an older shipping page redeeming a coupon', run: async (session, shop) => {
    await olderCartPage(session, shop, 'checkout.html', (older) => redeem(older, COUPON));
    const cart = await cartOf(session);
    assert.deepEqual(cart.lines, { [ROSE]: 2, [TULIP]: 1, [DAISY]: 1 });
    assert.match(cart.coupon, new RegExp(`^${COUPON},`));
  } },
  { what: 'an older cart page deleting a line', run: async (session, shop) => {
    await olderCartPage(session, shop, 'viewcart.html', (older) => remove(older, TULIP));
    assert.deepEqual(await linesOf(session), { [ROSE]: 2, [DAISY]: 1 });
  } },
  { what: 'a second tab choosing shipping, then both order forms sent', places: ONE_ORDER, weight: 2, run: async (session, shop) => {
    const one = await session.tab();
    await one.goto(page(shop, 'index.html'));
    await add(one, ROSE, 1);
    await one.goto(page(shop, 'checkout.html'));
    await one.goto(page(shop, 'index.html'));
    await add(one, TULIP, 1);
    await orderForm(one, shop);
    const { key } = await cartOf(session);
    const two = await session.tab();
    await two.goto(page(shop, 'checkout.html'));
    await ship(two, 'twoday');
    assert.equal((await cartOf(session)).key, key, 'a shipping choice keeps the order key');
    await orderForm(two, shop);
    await submit(one);
    await submit(two);
  } },
  { what: 'the order form opened straight from an order page, reloaded, then sent twice', places: ONE_ORDER,
    shipping: Object.keys(SHIPPING), run: sendTwiceAfterReload },
  { what: 'a stale order form sent after another tab ordered a changed cart', places: ONE_ORDER, requests: true,
    run: async (session, shop) => {
      const stale = await session.tab();
      await stale.goto(page(shop, 'index.html'));
      await add(stale, ROSE, 2);
      await add(stale, IRIS, 1);
      await orderForm(stale, shop);
      const other = await session.tab();
      await other.goto(page(shop, 'index.html'));
      await add(other, ASTER, 1);
      await orderForm(other, shop);
      await submit(other);
      assert.deepEqual(await submitStale(stale), { posts: [], said: true },
        'the stale form sends nothing and says the cart changed');
    } },
  { what: 'a quantity past the order page\'s list', run: async (session, shop) => {
    const tab = await session.tab();
    await tab.goto(page(shop, 'index.html'));
    await add(tab, ROSE, 1);
    await tab.goto(page(shop, 'viewcart.html'));
    await change(tab, ROSE, '12');
    await tab.goto(page(shop, 'index.html'));
    assert.equal(await listed(tab, ROSE), '12', 'the category page shows the quantity the cart holds');
    await add(tab, DAISY, 2);
    await add(tab, TULIP, 1);
    assert.deepEqual(await linesOf(session), { [ROSE]: 12, [DAISY]: 2, [TULIP]: 1 });
  } },
  { what: 'a reload after typing', run: async (session, shop) => {
    const tab = await session.tab();
    await tab.goto(page(shop, 'index.html'));
    await add(tab, ROSE, 3);
    await add(tab, DAISY, 1);
    await add(tab, TULIP, 1);
    // A quantity chosen but not added is not the cart's.
    await choose(tab, LILY, 4);
    await tab.reload();
    assert.equal(await listed(tab, LILY), '0', 'the category page after a reload');
    await tab.goto(page(shop, 'viewcart.html'));
    await change(tab, ROSE, '3.7');
    await boxesShowCart(session, tab, 'after Change');
    await type(tab, TULIP, '9');
    await remove(tab, ROSE);
    await boxesShowCart(session, tab, 'after a delete');
    await tab.goto(page(shop, 'checkout.html'));
    await type(tab, DAISY, '5');
    await ship(tab, 'twoday');
    await boxesShowCart(session, tab, 'after a shipping choice');
    await type(tab, DAISY, '6');
    await redeem(tab, COUPON);
    await boxesShowCart(session, tab, 'after a coupon');
    assert.deepEqual(await linesOf(session), { [DAISY]: 1, [TULIP]: 1 });
  } },
  { what: 'a full cart, whichever page wrote it last', run: async (session, shop) => {
    const tab = await session.tab();
    const stems = page(shop, 'cat1/index.html');
    await tab.goto(stems);
    assert.equal(await fillUp(tab, session, FIRST_STEM), FULL_CART, 'written by the order page');
    // The cart page writes the same lines again, then one goes.
    await tab.goto(page(shop, 'cat1/checkout.html'));
    await ship(tab, 'twoday');
    assert.equal(Object.keys(await linesOf(session)).length, FULL_CART, 'rewritten by the cart page');
    await tab.goto(page(shop, 'cat1/viewcart.html'));
    await remove(tab, FIRST_STEM);
    await tab.goto(stems);
    assert.equal(await fillUp(tab, session, FIRST_STEM + FULL_CART), FULL_CART, 'after the cart page');
  } },
  { what: 'a typed order form reloaded after another tab added a line', places: ONE_ORDER, bothCaches: true,
    run: (session, shop) => typedFormAgain(session, shop, elsewhereThenReload('index.html', (other) => add(other, LILY, 1))) },
  { what: 'a typed order form reloaded after another tab deleted a line', places: ONE_ORDER, bothCaches: true,
    run: (session, shop) => typedFormAgain(session, shop, elsewhereThenReload('viewcart.html', (other) => remove(other, ROSE))) },
  { what: 'a typed order form reloaded after another tab redeemed a coupon', places: ONE_ORDER, bothCaches: true,
    run: (session, shop) => typedFormAgain(session, shop, elsewhereThenReload('checkout.html', (other) => redeem(other, COUPON))) },
  { what: 'Back from the thank-you page', places: ONE_ORDER, bothCaches: true, run: async (session, shop) => {
    const tab = await session.tab();
    await tab.goto(page(shop, 'index.html'));
    await add(tab, ROSE, 2);
    await orderForm(tab, shop);
    await submit(tab);
    const thanks = await tab.url();
    assert.match(thanks, /\/thanks\.php\?order=/);
    await tab.back();
    // Whether the browser kept the form or loads it anew, Back shows the
    // cart the thank-you page emptied, and the next Back leads on into the
    // shop, never forward to the order's page.
    await tab.settled();
    const shown = await settledOn(tab, page(shop, 'checkout1.html'));
    assert.equal(shown.submit, false, 'no order form to send again');
    assert.equal(shown.address, page(shop, 'checkout1.html'), 'not sent on to the order\'s page');
    assert.match(shown.text, /Your cart is empty/);
    await tab.back();
    assert.equal((await settledOn(tab, page(shop, 'index.html'))).address, page(shop, 'index.html'));
    assert.deepEqual(await linesOf(session), {});
  } },
  { what: 'a typed order form shown by Back after a delete on the cart page', places: ONE_ORDER, bothCaches: true,
    run: (session, shop) => typedFormAgain(session, shop, async (_, __, tab) => {
      await tab.goto(page(shop, 'viewcart.html'));
      await remove(tab, DAISY);
      await tab.back();
    }) },
];

// The cases of a browser that keeps no cookies for the shop.
const NEEDS_COOKIES = 'This shop\'s cart needs cookies: please allow cookies for this site, then add the product again.';
export const COOKIES_REFUSED_ROWS = [
  { what: 'the first add says once that the cart needs cookies', run: async (session, shop) => {
    const tab = await session.tab();
    await tab.goto(page(shop, 'index.html'));
    await add(tab, ROSE, 2);
    await tab.waitFor(() => document.getElementById('CartNeedsCookies') !== null);
    await add(tab, DAISY, 1);
    assert.deepEqual(await tab.evaluate(() => [...document.querySelectorAll('.CartNeedsCookies')].map((note) => note.textContent)),
      [NEEDS_COOKIES]);
    await tab.goto(page(shop, 'viewcart.html'));
    assert.match(await tab.evaluate(() => document.body.textContent), /Your cart is empty/);
  } },
];
