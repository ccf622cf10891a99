// The cart pages' scripts in node against a fake browser: totals to the
// cent over a table of carts, the shipping checks and how often they reload,
// and the cart-changing functions; and every page passes the site check over
// a table of settings.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { checkSite, formatFailure } from '../lib/site-check.mjs';
import { removeFolder } from '../lib/serve.mjs';
import { CookieJar } from './cart-harness.mjs';
import { cartCookie, headScript, hidden, loadPage, readPage, writeCartPages } from './cartpages-harness.mjs';

const NAME = 'NewMxc2';

// The scripts of the cart pages written for each set of settings, written
// once: half the cases ask again for the settings of another.
const written = new Map();
function pages(settings, options) {
  const key = JSON.stringify([Object.entries(settings).map(([name, value]) => `${name}=${value}`), options]);
  if (!written.has(key)) {
    const site = writeCartPages(settings, options);
    try {
      written.set(key, { view: headScript(readPage(site, 'viewcart.html')), checkout: headScript(readPage(site, 'checkout.html')) });
    } finally {
      removeFolder(site);
    }
  }
  return { ...written.get(key) };
}

function jarWith(header, lines) {
  const jar = new CookieJar('/cat0/viewcart.html');
  jar.set(`${NAME}=${cartCookie(header, lines)}; path=/`);
  return jar;
}

// A jar that shows a fixed cookie and keeps nothing written to it, as a
// browser that blocks the site's cookies.
class BlockedJar extends CookieJar {
  constructor(value) { super('/cat0/viewcart.html'); this.fixed = value; }
  set() {}
  get() { return this.fixed; }
}

// Loads the page until it stops reloading, at most `limit` times; returns
// the last load and how many loads reloaded.
function settle(jar, script, limit = 3, options = {}) {
  let reloading = 0;
  for (let n = 0; n < limit; n++) {
    const load = loadPage(jar, script, options);
    load.run('GetFromCart();');
    if (load.reloads === 0) return { load, reloading };
    reloading += 1;
  }
  throw new Error(`still reloading after ${limit} loads`);
}

const header = (ship) => [ship, '', '0', '0', '0'];
const line = (item, cost, quantity, ship = '0') => [item, `Item ${item}`, cost, ship, quantity];

const tiersByCount = {
  'prefs.SomeShip': 'true', 'prefs.GroundBox': 'true', 'prefs.twodaybox': 'true',
  'prefs.M1Text': '5', 'prefs.M2Text': '10', 'prefs.M3Text': '20', 'prefs.M4Text': '30',
  'prefs.M11Text': '4', 'prefs.M21Text': '7', 'prefs.M31Text': '9', 'prefs.M41Text': '12',
  'prefs.M12Text': '8', 'prefs.M22Text': '14', 'prefs.M32Text': '18', 'prefs.M42Text': '24',
};
const tiersBySubtotal = {
  'shoppingcart.SomeShip2': 'true', 'prefs.GroundBox': 'true',
  'prefs.M1Text': '50', 'prefs.M2Text': '100', 'prefs.M11Text': '5', 'prefs.M21Text': '3.5',
};

describe('GetFromCart totals', () => {
  const cases = [
    { name: 'count at bound 1 keeps tier 1', settings: tiersByCount, cart: [header(4), line(10, '2', 5)], ship: '4', total: '14.00', reloading: 0 },
    { name: 'count at bound 1 + 1 moves to tier 2', settings: tiersByCount, cart: [header(4), line(10, '2', 6)], ship: '7', total: '19.00', reloading: 1 },
    { name: 'second day kept in its tier', settings: tiersByCount, cart: [header(14), line(10, '2', 4), line(11, '1.25', 6)], ship: '14', total: '29.50', reloading: 0 },
    { name: 'count above bound 3 is tier 4', settings: tiersByCount, cart: [header(9), line(10, '1', 21)], ship: '12', total: '33.00', reloading: 1 },
    { name: 'subtotal at bound 1', settings: tiersBySubtotal, cart: [header(3.5), line(10, '25', 2)], ship: '5', total: '55.00', reloading: 1 },
    { name: 'subtotal just above bound 1', settings: tiersBySubtotal, cart: [header(5), line(10, '25.01', 2)], ship: '3.5', total: '53.52', reloading: 1 },
    { name: 'shipping per item', settings: { 'prefs.indship': 'true', 'prefs.NoShip': 'true' }, cart: [header(0), line(10, '3', 2, '1.5'), line(11, '0.99', 4, '0.25')], ship: '4', total: '13.96', reloading: 0 },
    { name: 'fee and tax on the fee', settings: { 'shoppingcart.ProcessFee': 'true', 'shoppingcart.ProcessFeeAmt': '2.00', 'prefs.SalesBox': 'true', 'prefs.SalesValue': '10' }, cart: [header(0), line(10, '50', 2)], ship: undefined, total: '112.20', tax: '10.20', reloading: 0 },
    { name: 'flat ground with pick-up offered', settings: { 'prefs.oneship': 'true', 'prefs.GroundBox': 'true', 'prefs.zeroshipbox': 'true', 'prefs.S1Text': '6.95' }, cart: [header(6.95), line(10, '10', 1)], ship: '6.95', total: '16.95', reloading: 0 },
    { name: 'pick-up shows no charge', settings: { 'prefs.oneship': 'true', 'prefs.GroundBox': 'true', 'prefs.zeroshipbox': 'true', 'prefs.S1Text': '6.95' }, cart: [['999', '', '0', '0', 'zeroship'], line(10, '10', 1)], ship: '0', total: '10.00', reloading: 0 },
    { name: 'empty money settings read as 0', settings: { 'prefs.oneship': 'true', 'prefs.GroundBox': 'true', 'prefs.S1Text': '', 'shoppingcart.ProcessFee': 'true', 'shoppingcart.ProcessFeeAmt': '' }, cart: [header(0), line(10, '1.10', 3)], ship: undefined, total: '3.30', reloading: 0 },
  ];
  for (const c of cases) {
    test(c.name, () => {
      const { view } = pages(c.settings);
      const jar = jarWith(...[c.cart[0], c.cart.slice(1)]);
      const { load, reloading } = settle(jar, view);
      assert.equal(reloading, c.reloading);
      assert.equal(hidden(load.written, 'stotal'), c.ship);
      assert.equal(hidden(load.written, 'total'), c.total);
      if (c.tax) assert.equal(Number(hidden(load.written, 'saletotal')).toFixed(2), c.tax);
      assert.equal(String(load.page.round(load.page.Total)), c.total);
    });
  }
});

describe('shipping checks never reload without end', () => {
  test('a browser that keeps no cookie loads once', () => {
    const { view, checkout } = pages(tiersByCount);
    for (const script of [view, checkout]) {
      const jar = new BlockedJar(`${NAME}=${cartCookie(header(4), [line(10, '2', 6)])}`);
      const load = loadPage(jar, script, { shipValues: ['ground', 'twoday'] });
      load.run('GetFromCart(); SetShip();');
      assert.equal(load.reloads, 0);
    }
  });

  test('a count above the last tier takes its cost and stays', () => {
    const { view } = pages({ ...tiersByCount, 'prefs.M3Text': '8' });
    const jar = jarWith(header(4), [line(10, '1', 11)]);
    const { load, reloading } = settle(jar, view);
    assert.ok(reloading <= 1);
    assert.equal(load.page.ShipTotal, 7);
  });

  test('SetShip selects the stored method, or stores the default once', () => {
    const { checkout } = pages(tiersByCount);
    const stored = loadPage(jarWith(header(14), [line(10, '1', 7)]), checkout, { shipValues: ['ground', 'twoday'] });
    stored.run('GetFromCart(); SetShip();');
    assert.equal(stored.reloads, 0);
    assert.equal(stored.form77.Ship_cost.selectedIndex, 1);

    const jar = jarWith(header(3), [line(10, '1', 3)]);
    const first = loadPage(jar, checkout, { shipValues: ['ground', 'twoday'] });
    first.run('GetFromCart(); SetShip();');
    assert.ok(first.reloads >= 1);
    const second = loadPage(jar, checkout, { shipValues: ['ground', 'twoday'] });
    second.run('GetFromCart(); SetShip();');
    assert.equal(second.reloads, 0);
    assert.equal(second.form77.Ship_cost.selectedIndex, 0);
    assert.equal(second.page.ShipTotal, 4);
  });

  test('AddShip keeps an accepted coupon and stores the method in X4', () => {
    const { checkout } = pages({ ...tiersByCount, 'shoppingcart.CouponsEnabled': 'true' });
    const jar = jarWith(['4', '', '0', 'SAVE5,1,5,12/31/2099', '0'], [line(10, '1', 2)]);
    const load = loadPage(jar, checkout, { shipValues: ['ground', 'twoday'] });
    load.run('GetFromCart(); SetShip(); document.form77.Ship_cost.selectedIndex = 1; AddShip(1);');
    assert.equal(load.reloads, 1);
    const fields = unescape(jar.value(NAME)).split('^~^');
    assert.deepEqual(fields.slice(0, 5), ['8', '', '0', 'SAVE5,1,5,12/31/2099', 'twoday']);
  });
});

describe('the shipping choice', () => {
  const withPickUp = { ...tiersBySubtotal, 'prefs.zeroshipbox': 'true', 'prefs.twodaybox': 'true',
    'prefs.M12Text': '9', 'prefs.M22Text': '7' };
  const stored = (jar) => unescape(jar.value(NAME)).split('^~^');
  // Each cart as its cookie stands when the cart page first shows it; the
  // method and cost the page settles on, as it stores them.
  const cases = [
    { name: 'a fresh cart takes the first paid method of its tier, not pick-up', settings: withPickUp,
      cart: [['999', '', '0', '0', '0'], line(10, '25.01', 2)], method: 'ground', ship: '3.5' },
    { name: 'a fresh cart whose ground tier costs nothing keeps ground', settings: { ...tiersByCount, 'prefs.M11Text': '0', 'prefs.zeroshipbox': 'true' },
      cart: [['0', '', '0', '0', '0'], line(10, '2', 3)], method: 'ground', ship: undefined },
    { name: 'a chosen pick-up stays', settings: withPickUp,
      cart: [['999', '', '0', '0', 'zeroship'], line(10, '25.01', 2)], method: 'zeroship', ship: '0' },
    { name: 'a coupon that moves the cart into another tier keeps the chosen method', settings: { ...withPickUp, 'shoppingcart.CouponsEnabled': 'true' },
      cart: [['7', '', '0', 'SAVE20,1,20,12/31/2099', 'twoday'], line(10, '30', 2)], method: 'twoday', ship: '9' },
    { name: 'a subtotal above the last bound costs the last tier', settings: { ...tiersBySubtotal, 'prefs.M4Text': '' },
      cart: [['5', '', '0', '0', 'ground'], line(10, '50', 3)], method: 'ground', ship: '3.5' },
    { name: 'a count above the last rising bound costs the last tier', settings: { ...tiersByCount, 'prefs.M3Text': '8' },
      cart: [['4', '', '0', '0', 'ground'], line(10, '1', 11)], method: 'ground', ship: '7' },
  ];
  for (const c of cases) {
    test(c.name, () => {
      const { view } = pages(c.settings);
      const jar = jarWith(c.cart[0], c.cart.slice(1));
      const { load } = settle(jar, view);
      assert.equal(stored(jar)[4], c.method);
      assert.equal(hidden(load.written, 'stotal'), c.ship);
    });
  }
});

// A mode chosen with every method unticked: the shop takes its orders
// without shipping, so the shipping-options page shows no table of costs
// and no choice, and its script, which finds no select to read, still
// counts the cart at the price of its goods.
describe('a shipping mode that offers no method', () => {
  const noMethod = { 'prefs.GroundBox': 'false', 'prefs.twodaybox': 'false', 'prefs.overnightBox': 'false',
    'prefs.zeroshipbox': 'false' };
  const modes = {
    flat: { 'prefs.oneship': 'true', 'prefs.S1Text': '5' },
    count: { ...tiersByCount, 'prefs.GroundBox': 'false', 'prefs.twodaybox': 'false' },
    subtotal: tiersBySubtotal,
  };
  for (const [mode, shipping] of Object.entries(modes)) {
    test(`${mode} shipping`, () => {
      const site = writeCartPages({ ...shipping, ...noMethod });
      try {
        for (const name of ['checkout.html', 'viewcart.html']) {
          const page = readPage(site, name);
          assert.doesNotMatch(page, /COshipTable|<select name = "Ship_cost"/, name);
          const load = loadPage(jarWith(header(0), [line(10, '20', 2)]), headScript(page));
          delete load.form77.Ship_cost;
          load.run('GetFromCart(); SetShip();');
          assert.equal(load.reloads, 0, name);
          assert.equal(hidden(load.written, 'total'), '40.00', name);
        }
      } finally {
        removeFolder(site);
      }
    });
  }
});

describe('changing the cart', () => {
  const settings = { ...tiersByCount, 'prefs.zeroshipbox': 'true' };

  test('a quantity change moves to the default paid method of the new tier', () => {
    const { view } = pages(settings);
    const jar = jarWith(header(999), [line(10, '2', 3), line(11, '1', 1)]);
    const load = loadPage(jar, view);
    load.run('GetFromCart();');
    load.run("setCookie2('10', '8');");
    assert.ok(load.reloads >= 1);
    const fields = unescape(jar.value(NAME)).split('^~^');
    assert.equal(fields[0], '7');
    assert.equal(fields[5 + 4], '8');
    assert.equal(load.page.SubTotals, 17);
    const after = settle(jar, view);
    assert.equal(after.reloading, 0);
    assert.equal(hidden(after.load.written, 'total'), '24.00');
  });

  test('delete leaves the line at quantity 0 and the table without it', () => {
    const { view } = pages({});
    const jar = jarWith(header(0), [line(10, '2', 3), line(11, '1', 1)]);
    const load = loadPage(jar, view);
    load.run("GetFromCart(); deleteItem('10');");
    assert.equal(load.reloads, 1);
    const next = loadPage(jar, view);
    next.run('GetFromCart();');
    const html = next.written.join('');
    assert.doesNotMatch(html, /Item 10/);
    assert.match(html, /Item 11/);
    assert.equal(hidden(next.written, 'total'), '1.00');
    next.run("deleteItem('11');");
    const empty = loadPage(jar, view);
    empty.run('GetFromCart();');
    const emptyHtml = empty.written.join('');
    assert.ok(emptyHtml.indexOf('Your cart is empty') >= 0);
    assert.ok(emptyHtml.indexOf('Your cart is empty') < emptyHtml.indexOf('COEmptyCartLine'));
  });

  test('emptying the cart expires the cookie and every chunk under the cart path', () => {
    const { view } = pages({ 'shoppingcart.CookiePath': '/cat0/' });
    const jar = new CookieJar('/cat0/viewcart.html');
    jar.set(`${NAME}=${cartCookie(header(0), [line(10, '2', 3)])}; path=/cat0/`);
    jar.set(`${NAME}1=${cartCookie([], [line(11, '1', 1)])}; path=/cat0/`);
    const load = loadPage(jar, view);
    load.run('GetFromCart(); EmptyCart();');
    assert.deepEqual(jar.names(), []);
    assert.equal(load.reloads, 1);
  });

  test('what the cookie holds is shown as text; the thumbnail stays a picture', () => {
    const { view } = pages({ 'prefs.Comments': 'true', 'shoppingcart.CartProductID': 'true', 'shoppingcart.FinalCheckoutPost': 'true' });
    const hostile = ['1"><b>x', '<img src=x onerror=alert(1)>', '2', '0', '1', '</td><script>alert(2)</script>'];
    const thumb = ['7', '<img src="../cat0/thumbnails/mug.jpg"><br>Mug', '3', '0', '1', 'ok'];
    const jar = jarWith(header(0), [hostile, thumb]);
    const load = loadPage(jar, view);
    load.run('GetFromCart();');
    const html = load.written.join('');
    assert.doesNotMatch(html, /<img src=x/);
    assert.doesNotMatch(html, /<script>/);
    assert.doesNotMatch(html, /<b>/);
    assert.match(html, /&lt;img src=x onerror=alert\(1\)&gt;/);
    assert.match(html, /<img src="\.\.\/cat0\/thumbnails\/mug.jpg"><br>Mug/);
    assert.match(html, /deleteItem\('1\\u0022\\u003e\\u003cb\\u003ex'\)/);
    assert.equal(hidden(load.written, 'n[0]'), '1&quot;&gt;&lt;b&gt;x');
    assert.equal(hidden(load.written, 'orderedtotal'), '2');
  });

  test('a page address gives a page number only', () => {
    const { view } = pages({});
    const cases = [['?index=2', '2', ''], ['?index=0&album=3', '', '3'], ['', '', ''], ['?index=2%22onclick', '', ''], ['?album=1x', '', '']];
    for (const [query, index, album] of cases) {
      const load = loadPage(new CookieJar(), view, { href: `http://shop.test/cat0/viewcart.html${query}` });
      assert.deepEqual([load.page.returnIndex, load.page.returnAlbum], [index, album], query);
    }
  });
});

describe('the coupon check', () => {
  const cases = [
    { answer: 'SAVE5,1,5,12/31/2099', message: 'This coupon is good for £5 off the total order', stored: true },
    { answer: 'TEN,2,10,12/31/2099', message: 'This coupon is good for 10% off the total order', stored: true },
    { answer: 'OLD,1,5,1/1/2001', message: /^This Coupon expired on /, stored: false },
    { answer: 'invalid', message: 'This value is incorrect', stored: false },
    { answer: 'X,2,<b>9</b>,12/31/2099', message: 'This coupon is good for <b>9</b>% off the total order', stored: true },
    { answer: 'busy', message: 'too many coupon tries from this address; try again in an hour', stored: false },
    // Anything else came from no coupon check: the script's own text served
    // from the disk, an error page, or nothing when the request failed.
    ...['<?php\n$coupons = file(\'coupon.txt\');\nforeach ($coupons as $line) {', '<html><body>Not Found</body></html>', '']
      .map((answer) => ({ answer, message: 'The coupon check could not be reached; please try again later', stored: false })),
  ];
  // The check limits guesses by the cart that makes them.
  test('asks with the cart\'s order key, and without one for a cart that has none', () => {
    const { view } = pages({ 'shoppingcart.CouponsEnabled': 'true' });
    const key = '0123456789abcdef0123456789abcdef';
    for (const [what, keyCookie, sent] of [['a cart with its key', `${NAME}Key=${key}; path=/`, key], ['a cart without a key', null, '']]) {
      const jar = jarWith(header(0), [line(10, '2', 1)]);
      if (keyCookie) jar.set(keyCookie);
      const load = loadPage(jar, view);
      const opened = [];
      load.page.XMLHttpRequest = function () {
        this.open = (method, url) => opened.push([method, url]);
        this.send = () => {};
      };
      load.page.checkIt('SAVE 5&x');
      assert.deepEqual(opened, [['GET', `coupon.php?value=SAVE%205%26x&cart=${sent}`]], what);
    }
  });

  for (const c of cases) {
    test(`answer ${c.answer}`, () => {
      const { view } = pages({ 'shoppingcart.CouponsEnabled': 'true', 'prefs.dollars': '£' });
      const jar = jarWith(header(0), [line(10, '2', 1)]);
      const load = loadPage(jar, view);
      load.run('GetFromCart();');
      load.page.showIt(c.answer);
      if (c.message instanceof RegExp) assert.match(load.elements.adiv.textContent, c.message);
      else assert.equal(load.elements.adiv.textContent, c.message);
      assert.equal(load.reloads, c.stored ? 1 : 0);
      assert.equal(unescape(jar.value(NAME)).split('^~^')[3], c.stored ? c.answer : '0');
    });
  }
});

describe('every page passes the site check', () => {
  const modes = {
    flat: { 'prefs.oneship': 'true', 'prefs.GroundBox': 'true', 'prefs.overnightBox': 'true', 'prefs.S1Text': '5', 'prefs.S3Text': '' },
    count: tiersByCount,
    subtotal: { ...tiersBySubtotal, 'prefs.M3Text': 'x', 'prefs.M31Text': '' },
    perItem: { 'prefs.indship': 'true', 'prefs.NoShip': 'true' },
  };
  const regions =
    '<select name="state_picked" onChange="setStateCookie(state_picked.value);"><option value="CA">CA</option></select>';
  for (const [mode, shipping] of Object.entries(modes)) {
    test(`${mode} shipping`, () => {
      for (let bits = 0; bits < 32; bits++) {
        const flag = (k) => ((bits >> k) & 1 ? 'true' : 'false');
        const settings = {
          ...shipping, 'prefs.zeroshipbox': flag(0), 'prefs.Comments': flag(1), 'shoppingcart.CouponsEnabled': flag(2),
          'shoppingcart.ProcessFee': flag(3), 'shoppingcart.ProcessFeeAmt': bits & 8 ? '1.5' : '',
          'prefs.SalesBox': 'true', 'prefs.SalesValue': '7.5',
          'shoppingcart.SalesExempt': bits & 16 ? regions : '',
          'shoppingcart.salesExemptOnLoad': bits & 16 ? 'if (X1=="CA") {document.form77.state_picked.options[0].selected=true;}' : '',
          'shoppingcart.salesExemptList': bits & 16 ? 'if (\r' : '',
          'shoppingcart.MinOrder': flag(1), 'shoppingcart.MinOrderLimit': '',
        };
        const site = writeCartPages(settings);
        try {
          assert.deepEqual(checkSite(site).map(formatFailure), [], `${mode} ${JSON.stringify(settings)}`);
        } finally {
          removeFolder(site);
        }
      }
    });
  }
});
