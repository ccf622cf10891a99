// Money attacks replayed against a whole shop published by the program, for
// every order method that charges a card or talks to a gateway, each
// gateway replaced by a stand-in that records every request it receives:
// a forged price posted straight to the order script and a forged cart
// cookie run through the order form's own script are refused with nothing
// counted, charged or mailed, and an honest order of the same cart is
// charged exactly the shop's own total. PayPal Pro's Express Checkout is
// walked through its start, PayPal's return and the payment the same way.
import assert from 'node:assert/strict';
import { createHmac } from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import vm from 'node:vm';
import { after, before, describe, test } from 'node:test';
import { removeFolder, servePhp } from '../lib/serve.mjs';
import { CookieJar } from './cart-harness.mjs';
import { headScript, loadPage, readPage, writeCartPages } from './cartpages-harness.mjs';
import { cartCookie } from './checkout-harness.mjs';
import { PHP_COMPLAINTS, orderSite, parseMail } from './orders-harness.mjs';
import { pointAt, startGateway } from './gateways-harness.mjs';
import {
  HAT, HEADER, HONEST_TOTAL, METHODS, STRICT, counters, form, nvp, orderFields, postOrder, servedShop,
} from './replay-harness.mjs';
import { writeCouponList } from '../lib/shops.mjs';

function assertRefused(response, shop, gateway, before) {
  assert.equal(response.status, 409, response.text);
  assert.match(response.text, /<h1>Your cart changed<\/h1>/);
  assert.equal(gateway.received().length, before.requests, 'the gateway was asked nothing');
  assert.deepEqual(shop.server.mails(), []);
  assert.deepEqual(counters(shop.site), before.counters);
  assert.doesNotMatch(shop.server.log(), PHP_COMPLAINTS);
}

// What a shopper sends: a bare post naming its own price, and carts whose cookie lies
// about the price, sent through the order form's own script.
const FORGERIES = [
  { what: 'a posted price of 0.01 for the whole order', fields: () => [['n[0]', '7'], ['c[0]', '50.00'], ['q[0]', '10'],
    ['orderedtotal', '1'], ['total', '0.01']] },
  { what: 'a cart cookie that prices the hat at 0.01', cookie: cartCookie(HEADER, [['7', 'A warm hat', '0.01', '0', '10']]) },
  { what: 'a cart cookie with a negative price', cookie: cartCookie(HEADER, [['7', 'A warm hat', '-50', '0', '10']]) },
];

describe('every card gateway charges the shop\'s total, never a forged one', () => {
  let gateway;
  before(async () => { gateway = await startGateway(); });
  after(async () => { await gateway?.stop(); });

  for (const method of METHODS) {
    test(method.name, async (t) => {
      gateway.answer(method.approve);
      const shop = await servedShop(method, gateway);
      try {
        for (const forgery of FORGERIES) {
          const state = { requests: gateway.received().length, counters: counters(shop.site) };
          const fields = forgery.fields ? forgery.fields() : orderFields(shop.site, forgery.cookie);
          const response = await postOrder(shop.server, fields);
          await t.test(forgery.what, () => assertRefused(response, shop, gateway, state));
        }

        const fields = orderFields(shop.site, cartCookie(HEADER, [HAT]));
        assert.equal(Object.fromEntries(fields).total, HONEST_TOTAL);
        const requests = gateway.received().length;
        const [transaction, number] = counters(shop.site).map(Number);
        const response = await postOrder(shop.server, fields);
        assert.equal(response.status, 200, response.text);
        assert.doesNotMatch(response.text, PHP_COMPLAINTS);
        assert.doesNotMatch(shop.server.log(), PHP_COMPLAINTS);
        const charged = gateway.received().slice(requests);
        assert.equal(charged.length, 1);
        assert.equal(method.amount(charged[0]), HONEST_TOTAL);
        const mails = shop.server.mails().map(parseMail);
        assert.deepEqual(mails.map((mail) => mail.headers.to), [['merchant@example.com'], ['ann@example.com']]);
        assert.match(mails[1].body, /^Total Cost:= 505\.00$/m);
        assert.deepEqual(counters(shop.site), [String(transaction + 1), String(number + 1)]);
      } finally {
        await shop.stop();
      }
    });
  }
});

// The cart page's total as its own script counts it for a cart cookie: what
// the Express Checkout button posts as paymentAmount.
function cartPageTotal(site, cookie) {
  const page = fs.readFileSync(path.join(site, 'cat0', 'viewcart.html'), 'utf8');
  const [, script] = /<script language="JavaScript" type="text\/javascript">([\s\S]*?)<\/script>/.exec(page);
  const document = { cookie: `NewMxc2=${cookie}`, write: () => {}, form77: {} };
  const context = vm.createContext({ document, window: { location: { reload: () => {}, href: '' } },
    escape, unescape, Date, Math, String, crypto, alert: () => {} });
  vm.runInContext(script, context);
  vm.runInContext('GetFromCart();', context);
  return String(vm.runInContext('Total', context));
}

describe('PayPal Pro Express Checkout pays the shop\'s total', () => {
  const PAYPAL = METHODS.find((method) => method.name.startsWith('PayPal Pro'));
  const EXPRESS = {
    SetExpressCheckout: nvp({ ACK: 'Success', TOKEN: 'EC-1' }),
    GetExpressCheckoutDetails: nvp({ ACK: 'Success', SHIPTOSTREET: '1 Main St' }),
    DoExpressCheckoutPayment: nvp({ ACK: 'Success', TRANSACTIONID: 'TX9', AMT: '505.00' }),
  };
  let gateway;
  let shop;
  before(async () => {
    gateway = await startGateway();
    gateway.answer(EXPRESS);
    // The shopper is sent on through the clear-cart page.
    shop = await servedShop(PAYPAL, gateway, { elements: { FinalClearCart: 'true', FinalClearCartURL: 'clearcart.php',
      phprefresh: 'index.html' } });
  });
  after(async () => {
    await shop?.stop();
    await gateway?.stop();
  });

  const visit = async (page, { method = 'GET', fields, cookies = [] } = {}) => {
    const response = await fetch(`${shop.server.url}/cat0/${page}`, { method, redirect: 'manual',
      body: fields ? new URLSearchParams(fields) : undefined,
      headers: cookies.length ? { cookie: cookies.join('; ') } : {} });
    return { status: response.status, headers: response.headers, text: await response.text() };
  };
  // The start as the cart page's button posts it, the cart cookie sent along.
  const start = (cookie, overrides = {}) => visit('ReviewOrder.php', { method: 'POST', cookies: [`NewMxc2=${cookie}`],
    fields: { paymentAmount: cartPageTotal(shop.site, cookie), paymentType: 'Sale', currencyCodeType: 'USD',
      ...overrides } });
  const calls = () => gateway.received().map((request) => form(request.body));
  const session = (response) => response.headers.get('set-cookie')?.match(/PHPSESSID=[^;]+/)?.[0];

  test('an honest cart: started, returned to with a forged amount, paid at the shop\'s total', async () => {
    const honest = cartCookie(HEADER, [HAT]);
    assert.equal(cartPageTotal(shop.site, honest), '505');
    const before = gateway.received().length;
    const started = await start(honest, { currencyCodeType: 'JPY' });
    assert.equal(started.status, 302, started.text);
    assert.equal(started.headers.get('location'), 'https://www.paypal.com/webscr&cmd=_express-checkout&token=EC-1');
    const [set] = calls().slice(before);
    assert.equal(set.METHOD, 'SetExpressCheckout');
    assert.equal(set.Amt, HONEST_TOTAL);
    assert.equal(set.CURRENCYCODE, 'USD');
    const cookie = session(started);

    const back = await visit('ReviewOrder.php?currencyCodeType=JPY&paymentType=Sale&paymentAmount=0.01&token=EC-1&PayerID=P1',
      { cookies: [cookie] });
    assert.equal(back.status, 200, back.text);
    assert.match(back.text, /USD 505\.00<\/td>/);
    assert.doesNotMatch(back.text, /0\.01/);

    // Paying is a post of the review page's form, with the key it carries.
    const key = /name="order_key" value="([0-9a-f]{32})"/.exec(back.text)[1];
    const visitPay = await visit('DoExpressCheckoutPayment.php?paymentAmount=0.01', { cookies: [cookie] });
    assert.equal(visitPay.status, 404);
    assert.equal(gateway.received().length, before + 2);
    const paid = await visit('DoExpressCheckoutPayment.php?paymentAmount=0.01', { method: 'POST', cookies: [cookie],
      fields: { order_key: key } });
    assert.equal(paid.status, 303, paid.text);
    assert.equal(paid.headers.get('location'), `DoExpressCheckoutPayment.php?order=${key}`);
    const pay = calls().at(-1);
    assert.equal(pay.METHOD, 'DoExpressCheckoutPayment');
    assert.deepEqual([pay.AMT, pay.CURRENCYCODE, pay.TOKEN, pay.PAYERID], [HONEST_TOTAL, 'USD', 'EC-1', 'P1']);
    assert.equal(gateway.received().length, before + 3);
    // The page leads through the clear-cart page only from the order's own
    // cart: without it (an old page, someone else's link) the cart stays.
    const onward = (page) => [...page.text.matchAll(/<a href="([^"]*)">Click here<\/a>/gi)].map((link) => link[1]);
    const shown = await visit(`DoExpressCheckoutPayment.php?order=${key}`, { cookies: [cookie] });
    assert.equal(shown.status, 200, shown.text);
    assert.match(shown.text, /TX9/);
    assert.deepEqual(onward(shown), ['index.html']);
    const emptied = await visit(`DoExpressCheckoutPayment.php?order=${key}`, { cookies: [cookie, `NewMxc2Key=${key}`] });
    assert.deepEqual(onward(emptied), ['clearcart.php']);
    assert.ok(emptied.headers.getSetCookie().some((set) => set.startsWith('NewMxc2Key=deleted')), 'the cart is emptied');

    // Paid once: the form sent again asks PayPal nothing and leads to the order.
    const again = await visit('DoExpressCheckoutPayment.php', { method: 'POST', cookies: [cookie], fields: { order_key: key } });
    assert.equal(again.status, 303);
    assert.equal(again.headers.get('location'), `DoExpressCheckoutPayment.php?order=${key}&again=1`);
    assert.equal(gateway.received().length, before + 3);
    assert.doesNotMatch(shop.server.log(), PHP_COMPLAINTS);
  });

  test('forged starts ask PayPal for nothing', async () => {
    const honest = cartCookie(HEADER, [HAT]);
    for (const [what, cookie, overrides] of [
      ['a posted amount of 0.01', honest, { paymentAmount: '0.01' }],
      ['a cart cookie that prices the hat at 0.01', FORGERIES[1].cookie, {}],
      ['a cart cookie with a negative price', FORGERIES[2].cookie, {}],
      ['a cart cookie with an item the shop does not sell', cartCookie(HEADER, [['99', 'Gold', '1', '0', '1']]), {}],
      ['no cart at all', '', { paymentAmount: '505' }],
    ]) {
      const before = gateway.received().length;
      const response = await start(cookie, overrides);
      assert.equal(response.status, 409, `${what}: ${response.text}`);
      assert.match(response.text, /<h1>Your cart changed<\/h1>/, what);
      assert.equal(gateway.received().length, before, what);
    }
    const visitStart = await visit('ReviewOrder.php?paymentAmount=0.01&paymentType=Sale&currencyCodeType=USD');
    assert.equal(visitStart.status, 405);
    assert.doesNotMatch(shop.server.log(), PHP_COMPLAINTS);
  });

  test('a return or a payment this session did not start is refused before PayPal is asked', async () => {
    const started = await start(cartCookie(HEADER, [HAT]));
    assert.equal(started.status, 302);
    const before = gateway.received().length;
    const mailed = shop.server.mails().length;
    for (const [page, cookies, post] of [
      ['ReviewOrder.php?paymentAmount=0.01&token=EC-1&PayerID=P1', []],
      ['ReviewOrder.php?paymentAmount=0.01&token=EC-other&PayerID=P1', [session(started)]],
      ['DoExpressCheckoutPayment.php', [], { order_key: '0123456789abcdef0123456789abcdef' }],
      ['DoExpressCheckoutPayment.php', [session(started)], { order_key: '0123456789abcdef0123456789abcdef' }],
    ]) {
      const response = await visit(page, post ? { method: 'POST', fields: post, cookies } : { cookies });
      assert.equal(response.status, 409, `${page}: ${response.text}`);
      assert.equal(gateway.received().length, before, page);
    }
    assert.equal(shop.server.mails().length, mailed);
    assert.doesNotMatch(shop.server.log(), PHP_COMPLAINTS);
  });
});

// The money rules of the cart page, each with a cart: the start of Express
// Checkout must ask PayPal for what the cart page shows.
const FLAT = { 'prefs.NoShip': 'false', 'prefs.oneship': 'true', 'prefs.GroundBox': 'true', 'prefs.Ground': 'Post',
  'prefs.S1Text': '5', 'prefs.twodaybox': 'true', 'prefs.twoday': 'Express', 'prefs.S2Text': '12.5',
  'prefs.zeroshipbox': 'true', 'prefs.zeroshiptext': 'Pick-up' };
const BY_COUNT = { 'prefs.NoShip': 'false', 'prefs.SomeShip': 'true', 'prefs.GroundBox': 'true', 'prefs.M1Text': '3',
  'prefs.M2Text': '10', 'prefs.M3Text': '', 'prefs.M11Text': '4', 'prefs.M21Text': '7' };
const FEE = { 'shoppingcart.ProcessFee': 'true', 'shoppingcart.ProcessFeeAmt': '2.5' };
const TAX_REGIONS = { 'prefs.SalesBox': 'true', 'prefs.SalesValue': '8.25', 'shoppingcart.SalesExempt': '<select>',
  'shoppingcart.salesExemptList': 'if ((SaleTotal > 0 && X1=="NY")) {\r' };
const PERCENT_RULE = { 'shoppingcart.Discount': 'true', 'shoppingcart.DiscountType1': 'true',
  'shoppingcart.Discountstart': '50', 'shoppingcart.DiscountLevel': '10', 'shoppingcart.DiscountUnit': '0' };
const COUPONS = { 'shoppingcart.CouponsEnabled': 'true' };
const COUPON_LIST = 'SAVE,1,10,12/31/2099\r\nTEN,2,10,12/31/2099\r\n';
const head = (ship, { coupon = '0', method = 'ground', region = '' } = {}) => [ship, region, '0', coupon, method];
const TEA = [['1', 'Tea', '20', '0', '3']];

// An ad-hoc line's item number as the shop's ad-hoc maker signs it.
const ADHOC_SECRET = 'replay secret';
function adhocName(number, description, cost, ship) {
  const signature = createHmac('sha256', ADHOC_SECRET).update(`${number}\n${description}\n${cost}\n${ship}`)
    .digest('hex');
  return `${number}|${cost}|${ship}|${signature}`;
}

const EXPRESS_CARTS = [
  { what: 'flat, second method', settings: FLAT, header: head('12.5', { method: 'twoday' }), lines: TEA, total: '72.50' },
  { what: 'flat, pick-up', settings: FLAT, header: head('999', { method: 'zeroship' }), lines: TEA, total: '60.00' },
  { what: 'per-item shipping', settings: { 'prefs.indship': 'true' }, header: head('0'),
    lines: [['1', 'Tea', '20', '1.5', '3'], ['2', 'Pot', '7.25', '2', '1']], total: '73.75' },
  { what: 'count tier above its bound', settings: BY_COUNT, header: head('7'), lines: [['1', 'Tea', '20', '0', '4']],
    total: '87.00' },
  { what: 'processing fee', settings: FEE, header: head('0'), lines: TEA, total: '62.50' },
  { what: 'tax in a taxed region', settings: TAX_REGIONS, header: head('0', { region: 'NY' }), lines: TEA, total: '64.95' },
  { what: 'no tax elsewhere', settings: TAX_REGIONS, header: head('0', { region: 'OH' }), lines: TEA, total: '60.00' },
  { what: 'percentage rule', settings: PERCENT_RULE, header: head('0'), lines: TEA, total: '54.00' },
  { what: 'amount coupon', settings: COUPONS, header: head('0', { coupon: 'SAVE,1,10,12/31/2099' }), lines: TEA,
    total: '50.00' },
  { what: 'percent coupon', settings: COUPONS, header: head('0', { coupon: 'TEN,2,10,12/31/2099' }), lines: TEA,
    total: '54.00' },
  { what: 'everything together', settings: { ...FLAT, ...FEE, ...TAX_REGIONS, ...PERCENT_RULE, ...COUPONS },
    header: head('12.5', { method: 'twoday', region: 'NY', coupon: 'TEN,2,10,12/31/2099' }), lines: TEA,
    total: '73.39' },
  { what: 'comments on, descriptions with markup, signs and letters beyond ASCII',
    settings: { 'prefs.Comments': 'true' }, header: head('0'),
    lines: [['1', 'Th\u00e9 <b>"vert"</b> ^ ~ %41 + \u{1F375}', '20', '0', '3', 'no sugar; 50% off?']],
    total: '60.00' },
  { what: 'a line signed by the shop\'s ad-hoc maker', settings: {}, header: head('0'), adhoc: true,
    lines: [[adhocName('A1', 'Th\u00e9 <b>"vert"</b> ^ ~ + & 50% off \u{1F375}', '20', '0'),
      'Th\u00e9 <b>"vert"</b> ^ ~ + & 50% off \u{1F375}', '20', '0', '3']], total: '60.00' },
];

describe('Express Checkout asks PayPal for what the cart page shows', () => {
  let gateway;
  before(async () => {
    gateway = await startGateway();
    gateway.answer({ SetExpressCheckout: nvp({ ACK: 'Success', TOKEN: 'EC-2' }) });
  });
  after(async () => { await gateway?.stop(); });

  for (const cart of EXPRESS_CARTS) {
    test(cart.what, async () => {
      const settings = { 'shoppingcart.bevelPaypalPro': 'true', ...cart.settings };
      // The cart page, run over the cart until it settles, as the browser
      // shows it when the button is pressed.
      const pages = writeCartPages(settings);
      let view;
      try {
        view = headScript(readPage(pages, 'viewcart.html'));
      } finally {
        removeFolder(pages);
      }
      const jar = new CookieJar('/cat0/viewcart.html');
      jar.set(`NewMxc2=${cartCookie(cart.header, cart.lines)}; path=/`);
      let load;
      for (let n = 0; n < 3; n += 1) {
        load = loadPage(jar, view);
        load.run('GetFromCart();');
        if (load.reloads === 0) break;
      }
      const shown = load.run('round(Total)');
      assert.equal(shown, cart.total);
      const posted = [...load.written.join('').matchAll(/<input name="(\w+)"\s+type=hidden value="([^"]*)">/g)]
        .map(([, name, value]) => [name, value]);

      const site = orderSite(settings, { priceBook: cart.adhoc ? [] : cart.lines.map((line) => line.slice(0, 4)) });
      if (cart.adhoc) pointAt(site, 'price-book.php', "'adhocSecret' => ''", `'adhocSecret' => '${ADHOC_SECRET}'`);
      writeCouponList(site, COUPON_LIST);
      pointAt(site, 'cat0/constants.php', 'https://api-3t.paypal.com/nvp', gateway.url);
      const server = await servePhp(site, { ini: STRICT });
      try {
        const before = gateway.received().length;
        const response = await fetch(`${server.url}/cat0/ReviewOrder.php`, {
          method: 'POST', redirect: 'manual', headers: { cookie: jar.get() },
          body: new URLSearchParams([['paymentAmount', String(load.run('Total'))], ['paymentType', 'Sale'],
            ['currencyCodeType', 'USD'], ...posted]) });
        const text = await response.text();
        assert.equal(response.status, 302, text);
        const [started] = gateway.received().slice(before).map((request) => form(request.body));
        assert.equal(started.Amt, cart.total);
        assert.doesNotMatch(server.log(), PHP_COMPLAINTS);
      } finally {
        await server.stop();
        removeFolder(site);
      }
    });
  }
});
