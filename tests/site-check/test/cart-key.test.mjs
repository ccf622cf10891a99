// The cart's order key in node against the fake browser: made with the
// cart's first write and kept in a cookie beside it, under the cart's name
// with "Key" added, its path and its lifetime; kept while the cart's lines
// stay, renewed when a line is added, changed or removed, gone when the
// cart is emptied; never read as a chunk of the cart; and what every
// rendering of the order form posts.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { after, describe, test } from 'node:test';
import vm from 'node:vm';
import { removeFolder } from '../lib/serve.mjs';
import { cartScript, CookieJar, makeForm, openPage } from './cart-harness.mjs';
import { cartCookie, orderFormSite, pageFile, pageScript, runCart } from './checkout-harness.mjs';

const KEY = /^[0-9a-f]{32}$/;
const SETTINGS = { 'shoppingcart.CookiePath': '/shop/' };
const quantities = Array.from({ length: 11 }, (_, i) => i);
const orderPage = cartScript('main', { page: '9.5|2', start: 10, productNumber: 4, settings: SETTINGS });
const cartPage = cartScript('cart', { settings: SETTINGS });
const orderForm = () => makeForm({
  Option4A: ['select', quantities], tOption4A: ['text', '0'],
  Option4B: ['select', quantities], tOption4B: ['text', '0'], total: ['text', '0'],
});

// A cart of two mugs (item 10) and one cup (item 11), as the order page
// stores it; returns the jar.
function twoLineCart() {
  const jar = new CookieJar('/shop/cat0/index.html');
  const { page, form } = openPage(jar, orderPage, orderForm());
  page.initValues();
  add(page, form, '4A', 10, 2);
  add(page, form, '4B', 11, 1);
  return jar;
}

// The add button passes the line's text escaped, as the published pages do.
function add(page, form, id, item, quantity) {
  form[`Option${id}`].selectedIndex = quantity;
  vm.runInContext(`setCookie('${item}','${escape(`Item ${item}: <b>&`)}',document.form.Option${id}[document.form.Option${id}.selectedIndex].value,'${item === 10 ? '9.5' : '2'}','0')`, page);
}

// What the shopper does next: on the order page (add) or on a cart page
// (the page's own variables, then WriteCookie as its buttons do).
const onOrderPage = (id, item, quantity) => (jar) => {
  const { page, form } = openPage(jar, orderPage, orderForm());
  page.initValues();
  add(page, form, id, item, quantity);
};
const onCartPage = (statements) => (jar) => {
  const { page } = openPage(jar, cartPage);
  vm.runInContext(`CookieAll = getallCookie(); var EachCookie = CookieAll.split("^~^");
    ShipTotal = EachCookie[0]; X1 = EachCookie[1]; X3 = EachCookie[3]; X4 = EachCookie[4];
    for (var i = 5, j = 0; i < EachCookie.length - 1; i += 5, j++) {
      Xname[j] = EachCookie[i]; sdesc[j] = EachCookie[i + 1]; cost[j] = EachCookie[i + 2];
      ship[j] = EachCookie[i + 3]; quant[j] = EachCookie[i + 4]; }
    ${statements} WriteCookie();`, page);
};

const CHANGES = [
  { what: 'the cart written again as it stands', step: onCartPage(''), renewed: false },
  { what: 'a shipping method chosen', step: onCartPage('X4 = "overnight";'), renewed: false },
  { what: 'a coupon accepted', step: onCartPage('X3 = "SAVE,1,5,12/31/2099";'), renewed: false },
  { what: 'a line added again with the quantity it has', step: onOrderPage('4A', 10, 2), renewed: false },
  { what: 'a line added', step: onOrderPage('4B', 12, 1), renewed: true },
  { what: 'a quantity changed on the order page', step: onOrderPage('4A', 10, 3), renewed: true },
  { what: 'a quantity changed on the cart page', step: onCartPage('quant[1] = "4";'), renewed: true },
  { what: 'a line removed', step: onCartPage('quant[0] = 0;'), renewed: true },
  { what: 'a line\'s description changed', step: onCartPage('sdesc[1] = "Item 11, blue";'), renewed: true },
];

describe('the cart keeps its key while its lines stay', () => {
  test('the first write makes the key, with the cart\'s path and lifetime', () => {
    const jar = new CookieJar('/shop/cat0/index.html');
    const { page, form } = openPage(jar, orderPage, orderForm());
    page.initValues();
    const from = Math.floor(Date.now() / 1000);
    add(page, form, '4A', 10, 2);
    const to = Math.floor(Date.now() / 1000);
    assert.deepEqual(jar.names(), ['NewMxc2', 'NewMxc2Key', 'NewMxc2KeyMade']);
    assert.match(jar.value('NewMxc2Key'), KEY);
    // When the key was made, in seconds written in base 36: a few bytes.
    const made = parseInt(jar.value('NewMxc2KeyMade'), 36);
    assert.ok(jar.value('NewMxc2KeyMade').length <= 6 && made >= from && made <= to, jar.value('NewMxc2KeyMade'));
    assert.equal(page.cartKeyMade(), jar.value('NewMxc2KeyMade'));
    const [chunk] = jar.writes.filter((w) => w.name === 'NewMxc2');
    for (const name of ['NewMxc2Key', 'NewMxc2KeyMade']) {
      const [key] = jar.writes.filter((w) => w.name === name);
      assert.deepEqual([key.path, key.expires.getTime()], [chunk.path, chunk.expires.getTime()], name);
    }
  });

  for (const change of CHANGES) {
    test(`${change.what}: the key is ${change.renewed ? 'renewed' : 'kept'}`, () => {
      const jar = twoLineCart();
      const before = jar.value('NewMxc2Key');
      const cart = jar.value('NewMxc2');
      change.step(jar);
      const now = jar.value('NewMxc2Key');
      assert.match(now, KEY);
      assert.equal(now !== before, change.renewed, `cart ${cart} became ${jar.value('NewMxc2')}`);
      // The key cookie is written with the cart every time, so both live as long.
      const last = (name) => jar.writes.filter((w) => w.name === name).at(-1);
      assert.equal(last('NewMxc2Key').expires.getTime(), last('NewMxc2').expires.getTime());
    });
  }

  test('a key the form sent stays through every change, a key never sent is not kept, and a cart left without lines keeps none', () => {
    const jar = twoLineCart();
    assert.equal(jar.value('NewMxc2KeyWas'), undefined, 'the key of the one-line cart was never sent');
    const sent = [jar.value('NewMxc2Key')];
    openPage(jar, cartPage).page.cartKeySent(sent[0], '/shop/cat0/order-status.php');
    const changes = [3, 4, 5, 6, 7, 8, 9, 10].map((quantity) => onOrderPage('4A', 10, quantity))
      .concat(['4', '5'].map((quantity) => onCartPage(`quant[1] = "${quantity}";`)));
    for (const [place, step] of changes.entries()) {
      const before = jar.value('NewMxc2Key');
      step(jar);
      assert.notEqual(jar.value('NewMxc2Key'), before, `change ${place + 1} renews the key`);
      assert.equal(jar.value('NewMxc2KeyWas'), sent.join('.'), `change ${place + 1}`);
      // The form sends the cart once more halfway.
      if (place === 4) {
        sent.push(jar.value('NewMxc2Key'));
        openPage(jar, cartPage).page.cartKeySent(sent[1], '/shop/cat0/order-status.php');
        openPage(jar, cartPage).page.cartKeySent(sent[1], '/shop/cat0/order-status.php');
      }
    }
    assert.equal(unescape(jar.value('NewMxc2KeyAsk')), '/shop/cat0/order-status.php');
    const [was] = jar.writes.filter((w) => w.name === 'NewMxc2KeyWas').slice(-1);
    assert.equal(was.path, '/shop/');
    onCartPage('quant[0] = 0; quant[1] = 0;')(jar);
    assert.match(jar.value('NewMxc2Key'), KEY);
    assert.deepEqual(jar.names(), ['NewMxc2', 'NewMxc2Key', 'NewMxc2KeyMade'], 'the emptied cart grew from nothing');
  });

  test('emptying the cart expires its key with every chunk', () => {
    const jar = twoLineCart();
    jar.set('session=1; path=/');
    openPage(jar, cartPage).page.ExpireCart();
    assert.deepEqual(jar.names(), ['session']);
  });

  test('the chunk reader never takes the key for a piece of the cart', () => {
    const jar = twoLineCart();
    const page = openPage(jar, cartPage).page;
    page.cartKeySent(jar.value('NewMxc2Key'), '');
    const cart = page.getallCookie();
    assert.match(cart, /\^~\^11\^~\^Item 11: <b>&\^~\^2\^~\^0\^~\^1\^~\^$/);
    jar.set('NewMxc2=; expires=Thu, 01 Jan 1970 00:00:00 GMT; path=/shop/');
    // Neither the key nor the keys the cart grew from are pieces of it.
    assert.deepEqual(jar.names(), ['NewMxc2Key', 'NewMxc2KeyMade', 'NewMxc2KeyWas']);
    assert.equal(page.getallCookie(), '');
  });
});

describe('the order form posts the cart\'s key', () => {
  const site = orderFormSite({ 'prefs.BevelPHPEmail': 'true', ...SETTINGS });
  after(() => removeFolder(site));
  const script = pageScript(fs.readFileSync(pageFile(site), 'utf8'));
  const cart = cartCookie(['0', '', '0', '0', '0'], [['10', 'Item 10', '9.5', '0', '2']]);
  const posted = (jar) => Object.fromEntries(runCart(script, undefined, 'NewMxc2', jar).fields).order_key;

  test('every rendering of the form, in any tab, posts the key the cart holds', () => {
    const jar = new CookieJar('/shop/cat0/checkout1.html');
    jar.set(`NewMxc2=${cart}; path=/shop/`);
    jar.set('NewMxc2Key=0123456789abcdef0123456789abcdef; path=/shop/');
    assert.deepEqual([posted(jar), posted(jar)], Array(2).fill('0123456789abcdef0123456789abcdef'));
    assert.deepEqual(jar.writes.map((w) => w.name), ['NewMxc2', 'NewMxc2Key'], 'the form writes nothing');
  });

  test('a cart stored without a key gets one, which the next rendering posts too', () => {
    const jar = new CookieJar('/shop/cat0/checkout1.html');
    jar.set(`NewMxc2=${cart}; path=/shop/`);
    const first = posted(jar);
    assert.match(first, KEY);
    assert.equal(jar.value('NewMxc2Key'), first);
    assert.equal(jar.writes.at(-1).path, '/shop/');
    assert.equal(posted(jar), first);
  });

  test('the form posts the keys the cart sent, and nothing else the cookie holds', () => {
    const wasPosted = (jar) => Object.fromEntries(runCart(script, undefined, 'NewMxc2', jar).fields).order_key_was;
    const [a, b] = ['a', 'b'].map((digit) => digit.repeat(32));
    for (const [cookie, expected] of [[`${a}.${b}`, `${a}.${b}`], [`${a}.../etc.${b.toUpperCase()}.${b}`, `${a}.${b}`], [null, '']]) {
      const jar = new CookieJar('/shop/cat0/checkout1.html');
      jar.set(`NewMxc2=${cart}; path=/shop/`);
      jar.set('NewMxc2Key=0123456789abcdef0123456789abcdef; path=/shop/');
      if (cookie !== null) jar.set(`NewMxc2KeyWas=${cookie}; path=/shop/`);
      assert.equal(wasPosted(jar), expected, String(cookie));
    }
  });

  test('a key cookie that is no key is replaced', () => {
    const jar = new CookieJar('/shop/cat0/checkout1.html');
    jar.set(`NewMxc2=${cart}; path=/shop/`);
    jar.set('NewMxc2Key=../../etc; path=/shop/');
    const key = posted(jar);
    assert.match(key, KEY);
    assert.equal(jar.value('NewMxc2Key'), key);
  });
});
