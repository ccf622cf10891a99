// The order form page: every variant compiles and parses, its script's
// totals for a table of carts, and the POST-mode restore under php -S.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import vm from 'node:vm';
import { test } from 'node:test';
import { isContractField } from '../contracts/order-form-fields.mjs';
import { checkSite, formatFailure } from '../lib/site-check.mjs';
import { removeFolder, servePhp } from '../lib/serve.mjs';
import { cartCookie, orderFormSite, pageFile, pageScript, runCart } from './checkout-harness.mjs';
import { orderForm, PHP_COMPLAINTS } from './orders-harness.mjs';

const METHODS = {
  none: {},
  asp: { 'prefs.BevelASPEmail': 'true' },
  php: { 'prefs.BevelPHPEmail': 'true' },
  print: { 'prefs.BevelPHPprint': 'true' },
  echo: { 'shoppingcart.BevelECHO': 'true' },
  authorize: { 'shoppingcart.BevelAuthorizenet': 'true' },
  '2co': { 'shoppingcart.Bevel2Checkout': 'true' },
  payflowpro: { 'shoppingcart.BevelVeriSign': 'true', 'shoppingcart.VerPro': 'true' },
  payflowlink: { 'shoppingcart.BevelVeriSign': 'true', 'shoppingcart.VerPro': 'false' },
  formmail: { 'shoppingcart.BevelFormmail': 'true' },
  paypalpro: { 'shoppingcart.bevelPaypalPro': 'true' },
  google: { 'shoppingcart.bevelGoogle': 'true' },
  paypal: { 'prefs.BevelPayPal': 'true', 'shoppingcart.PayPal2': 'true' },
};
const off = (indices, table, size) => Object.fromEntries(
  Array.from({ length: size }, (_, k) => [`${table}(${k})`, indices.includes(k) ? 'false' : 'true']));
const EXTRAS = [
  {},
  { 'prefs.Comments': 'true', 'prefs.indship': 'true' },
  { ...off([0], 'prefs.BI', 20), ...off([0], 'prefs.SI', 9) },
  { ...off([3, 7, 10, 11, 12, 13, 19], 'prefs.BI', 20), ...off([3, 7], 'prefs.SI', 9), 'prefs.CommentsBox': 'false' },
  { 'shoppingcart.Discount': 'true', 'shoppingcart.DiscountType1': 'true', 'shoppingcart.DiscountUnit': '1',
    'shoppingcart.DiscountPopText': 'Save "big"\ron </script> orders' },
  { 'shoppingcart.Discount': 'true', 'shoppingcart.DiscountType1': 'false', 'shoppingcart.DiscountType2': 'true' },
  { 'shoppingcart.Discount': 'true', 'shoppingcart.DiscountType1': 'false', 'shoppingcart.DiscountType3': 'true',
    'shoppingcart.discountstart1': '50', 'shoppingcart.DiscountLevel1': '5', 'shoppingcart.discountstart2': '100',
    'shoppingcart.DiscountLevel2': '7', 'shoppingcart.DiscountUnit2': '1' },
  { 'shoppingcart.CouponsEnabled': 'true' },
  { 'prefs.SalesBox': 'true', 'prefs.SalesValue': '8.25', 'shoppingcart.SalesExempt': '<select>',
    'shoppingcart.salesExemptList': 'if ((SaleTotal > 0 && X1=="C\\"A") ||(SaleTotal > 0 && X1=="NY")) {\r' },
  { 'prefs.SalesBox': 'true', 'prefs.SalesValue': 'ten', 'shoppingcart.ProcessFee': 'true',
    'shoppingcart.ProcessFeeAmt': '2,5', 'prefs.zeroshipbox': 'true', 'shoppingcart.clientPrint': 'true' },
  { 'shoppingcart.PayPal2': 'true', 'shoppingcart.FinalAlignleft': 'true', 'shoppingcart.finalCheckout': 'true' },
  { 'prefs.JSVerify': 'if (document.form77.BName.value == "") {alert("Please enter Name");return false;}\r',
    'shoppingcart.CookieName': 'my-cart', 'prefs.TypePop': '2' },
];

test('every variant compiles, lints and parses', () => {
  const methods = Object.entries(METHODS);
  let n = 0;
  for (const [method, flags] of methods) {
    for (const post of ['false', 'true']) {
      const extra = EXTRAS[n++ % EXTRAS.length];
      const settings = { ...flags, ...extra, 'shoppingcart.FinalCheckoutPost': post };
      const site = orderFormSite(settings);
      try {
        const failures = checkSite(site, { allowMissing: ['index.html', 'list.js', 'cat0/index.html', 'cat0/albums.html', 'cat0/wcreated.jpg'] });
        assert.deepEqual(failures.map(formatFailure), [], `${method}, POST ${post}: ${JSON.stringify(extra)}`);
        const page = fs.readFileSync(pageFile(site), 'utf8');
        assert.ok(pageFile(site).endsWith(post === 'true' ? 'checkout1.php' : 'checkout1.html'));
        assert.equal((page.match(/<form name="form77"/g) || []).length, 1, method);
      } finally {
        removeFolder(site);
      }
    }
  }
});

const line = (item, description, cost, quantity, extra = []) => [item, description, cost, 0, quantity, ...extra];
const MUGS = [line(10, 'Blue mug', '9.5', 2), line(11, 'Boxed', '2', 0), line(12, 'Red cup', '4', 1)];
const SIXTY = [line(1, 'Tea', '20', 3)];
const RULE = { 'shoppingcart.Discount': 'true', 'shoppingcart.DiscountType1': 'true', 'shoppingcart.Discountstart': '50',
  'shoppingcart.DiscountLevel': '10' };
const COUPONS = { 'shoppingcart.CouponsEnabled': 'true' };
const header = (ship, x3 = '0', x4 = 'ground', x1 = '') => [ship, x1, '0', x3, x4];
const FLAT_METHODS = { 'prefs.NoShip': 'false', 'prefs.oneship': 'true', 'prefs.GroundBox': 'true', 'prefs.S1Text': '5',
  'prefs.twodaybox': 'true', 'prefs.S2Text': '12.5', 'prefs.zeroshipbox': 'true' };

// Each row: settings, cart, the posted fields expected (name to value; a
// name mapped to undefined must be absent).
const CARTS = [
  { what: 'lines with a gap', settings: {}, header: header(5), lines: MUGS,
    want: { 'q[0]': '2', 'q[1]': undefined, 'n[2]': '12', orderedtotal: '3', shiptotal: '5.00', ship_type_name: undefined,
      total: '28.00', pdiscount: undefined } },
  // With shipping methods the form prices the method the cart holds, not
  // the cost stored beside it (a category page stores its default), and
  // posts the method with every order; a cart without one takes the method
  // the cart pages would take.
  { what: 'the method the cart holds, priced anew', settings: FLAT_METHODS, header: header(5, '0', 'twoday'),
    lines: SIXTY, want: { shiptotal: '12.50', ship_type_name: 'twoday', total: '72.50' } },
  { what: 'pick-up chosen', settings: FLAT_METHODS, header: header(999, '0', 'zeroship'), lines: SIXTY,
    want: { shiptotal: undefined, ship_type_name: 'zeroship', total: '60.00' } },
  { what: 'no method chosen', settings: FLAT_METHODS, header: header(12.5, '0', '0'), lines: SIXTY,
    want: { shiptotal: '12.50', ship_type_name: 'twoday', total: '72.50' } },
  { what: 'no method chosen, pick-up stored', settings: FLAT_METHODS, header: header(999, '0', '0'), lines: SIXTY,
    want: { shiptotal: '5.00', ship_type_name: 'ground', total: '65.00' } },
  // An empty cart shows no total and posts nothing.
  { what: 'no cart', settings: {}, cookie: undefined,
    want: { orderedtotal: undefined, total: undefined, shiptotal: undefined } },
  { what: 'percent rule reached', settings: RULE, header: header(0), lines: SIXTY, want: { pdiscount: '6', total: '54.00' } },
  { what: 'percent rule at its start', settings: { ...RULE, 'shoppingcart.Discountstart': '60' }, header: header(0),
    lines: SIXTY, want: { pdiscount: undefined, total: '60.00' } },
  { what: 'money off is the level', settings: { ...RULE, 'shoppingcart.DiscountUnit': '1' }, header: header(0), lines: SIXTY,
    want: { pdiscount: '10', total: '50.00' } },
  { what: 'money off above the total gives 0', settings: { ...RULE, 'shoppingcart.DiscountUnit': '1',
    'shoppingcart.DiscountLevel': '100' }, header: header(7), lines: SIXTY, want: { pdiscount: '60', total: '0.00', shiptotal: undefined } },
  { what: 'by items', settings: { ...RULE, 'shoppingcart.DiscountType1': 'false', 'shoppingcart.DiscountType2': 'true',
    'shoppingcart.Discountstart': '2' }, header: header(0), lines: SIXTY, want: { pdiscount: '6', total: '54.00' } },
  { what: 'tiers', settings: { 'shoppingcart.Discount': 'true', 'shoppingcart.DiscountType1': 'false',
    'shoppingcart.DiscountType3': 'true', 'shoppingcart.discountstart1': '50', 'shoppingcart.DiscountLevel1': '5',
    'shoppingcart.discountstart2': '100', 'shoppingcart.DiscountLevel2': '10' },
  header: header(0), lines: [line(1, 'Tea', '40', 3)], want: { pdiscount: '12', total: '108.00' } },
  { what: 'amount-off coupon', settings: COUPONS, header: header(0, 'SAVE,1,10,12/31/2099'), lines: SIXTY,
    want: { pdiscount: '10', total: '50.00' } },
  { what: 'percent-off coupon', settings: COUPONS, header: header(0, 'SAVE,2,5,12/31/2099'), lines: SIXTY,
    want: { pdiscount: '3', total: '57.00' } },
  // Where the rule and a coupon both apply, the larger discount is taken.
  { what: 'a coupon worth less than the rule leaves the rule', settings: { ...RULE, ...COUPONS },
    header: header(0, 'SAVE,1,1,12/31/2099'), lines: SIXTY, want: { pdiscount: '6', total: '54.00' } },
  { what: 'a coupon worth more than the rule stands in for it', settings: { ...RULE, ...COUPONS },
    header: header(0, 'SAVE,1,10,12/31/2099'), lines: SIXTY, want: { pdiscount: '10', total: '50.00' } },
  { what: 'invalid coupon', settings: COUPONS, header: header(0, 'invalid'), lines: SIXTY, want: { pdiscount: undefined, total: '60.00' } },
  { what: 'fee and tax on the fee', settings: { 'shoppingcart.ProcessFee': 'true', 'shoppingcart.ProcessFeeAmt': '2',
    'prefs.SalesBox': 'true', 'prefs.SalesValue': '10' }, header: header(3), lines: [line(1, 'Tea', '10', 2)],
  want: { pftotal: '2.00', saletotal: '2.20', shiptotal: '3.00', total: '27.20' } },
  { what: 'taxed region', settings: { 'prefs.SalesBox': 'true', 'prefs.SalesValue': '10', 'shoppingcart.SalesExempt': '<select>',
    'shoppingcart.salesExemptList': 'if ((SaleTotal > 0 && X1=="CA") ||(SaleTotal > 0 && X1=="NY")) {\r' },
  header: header(0, '0', '0', 'NY'), lines: SIXTY, want: { saletotal: '6.00', total: '66.00' } },
  { what: 'untaxed region', settings: { 'prefs.SalesBox': 'true', 'prefs.SalesValue': '10', 'shoppingcart.SalesExempt': '<select>',
    'shoppingcart.salesExemptList': 'if ((SaleTotal > 0 && X1=="CA") ||(SaleTotal > 0 && X1=="NY")) {\r' },
  header: header(0, '0', '0', 'TX'), lines: SIXTY, want: { saletotal: undefined, total: '60.00' } },
  { what: 'zero shipping', settings: { 'prefs.zeroshipbox': 'true' }, header: header(999), lines: SIXTY,
    want: { shiptotal: undefined, total: '60.00' } },
  { what: 'per-item shipping and comments', settings: { 'prefs.indship': 'true', 'prefs.Comments': 'true' },
    header: header(50), lines: [[1, 'Tea', '3', '1.5', 2, 'it\'s "hot" <b>'], [2, 'Cup', '1', '0.25', 4, '']],
    want: { 's[0]': '1.5', 'f[0]': 'it\'s "hot" <b>', shiptotal: '4.00', total: '14.00', orderedtotal: '2' } },
];

test('the totals and posted fields for a table of carts', () => {
  for (const c of CARTS) {
    const site = orderFormSite(c.settings);
    try {
      const script = pageScript(fs.readFileSync(pageFile(site), 'utf8'));
      const cookie = 'cookie' in c ? c.cookie : cartCookie(c.header, c.lines);
      const { fields, written, sentTo } = runCart(script, cookie);
      assert.equal(sentTo, c.sentTo, c.what);
      const posted = Object.fromEntries(fields);
      for (const [name, value] of Object.entries(c.want ?? {})) {
        // The discount travels unrounded.
        if (name === 'pdiscount' && value !== undefined) assert.ok(Math.abs(posted[name] - value) < 1e-9, `${c.what}: ${posted[name]}`);
        else assert.equal(posted[name], value, `${c.what}: ${name}`);
      }
      for (const [name] of fields) assert.ok(isContractField(name), `${c.what}: ${name} is no contract field`);
      assert.doesNotMatch(written, /<b>/, c.what);
    } finally {
      removeFolder(site);
    }
  }
});

test('the order scripts are tested with contract fields only', () => {
  for (const [name] of orderForm()) assert.ok(isContractField(name), name);
});

const POST_SITE = { 'shoppingcart.FinalCheckoutPost': 'true', 'prefs.BevelPHPEmail': 'true' };

function cartBody(description) {
  // A description with quotes, the end of a script and a Latin-1 byte.
  return Buffer.concat([Buffer.from(`stotal=5&X1=CA&X2=0&X3=0&X4=ground&orderedtotal=3&n%5B0%5D=10&d%5B0%5D=`),
    Buffer.from(description),
    Buffer.from('&c%5B0%5D=9.5&s%5B0%5D=0&q%5B0%5D=2&n%5B2%5D=12&d%5B2%5D=Cup&c%5B2%5D=4&s%5B2%5D=0&q%5B2%5D=1')]);
}

test('a posted cart becomes the cookie and the page\'s cart; a GET leaves the cart alone', async () => {
  const site = orderFormSite(POST_SITE);
  const server = await servePhp(site, { ini: ['error_reporting=-1', 'display_errors=1'] });
  try {
    const description = 'Caf\xe9 "Ol\'e" </script><b>';
    const response = await fetch(`${server.url}/cat0/checkout1.php`, { method: 'POST', body: cartBody(escape(description)),
      headers: { 'content-type': 'application/x-www-form-urlencoded' } });
    const page = await response.text();
    assert.doesNotMatch(page, PHP_COMPLAINTS);
    const expected = `5^~^CA^~^0^~^0^~^ground^~^10^~^${description}^~^9.5^~^0^~^2^~^12^~^Cup^~^4^~^0^~^1^~^`;
    const literal = /CookieAll = "([^"]*)";/.exec(page);
    assert.ok(literal, 'the page carries the posted cart');
    assert.doesNotMatch(literal[1], /[<>'&]/);
    assert.equal(JSON.parse(`"${literal[1]}"`), expected);
    const cookies = response.headers.getSetCookie();
    assert.equal(cookies.length, 1);
    const [pair, ...attributes] = cookies[0].split('; ');
    assert.ok(pair.startsWith('NewMxc2='));
    assert.equal(unescape(unescape(pair.slice('NewMxc2='.length))), expected);
    assert.ok(attributes.includes('path=/'), cookies[0]);

    // The cart's key stays with the lines the browser holds; posted lines
    // that differ from them are another order, whose key the form makes anew.
    const key = 'NewMxc2Key=0123456789abcdef0123456789abcdef';
    for (const [held, renewed] of [[pair, false], ['NewMxc2=5^~^CA^~^0^~^0^~^ground^~^10^~^Other^~^1^~^0^~^1^~^', true]]) {
      const again = await fetch(`${server.url}/cat0/checkout1.php`, { method: 'POST', body: cartBody(escape(description)),
        headers: { 'content-type': 'application/x-www-form-urlencoded', cookie: `${held}; ${key}` } });
      const set = again.headers.getSetCookie();
      assert.deepEqual(set.map((cookie) => cookie.split('=')[0]).sort(), renewed ? ['NewMxc2', 'NewMxc2Key'] : ['NewMxc2'], held);
      if (renewed) assert.match(set.find((cookie) => cookie.startsWith('NewMxc2Key=')), /^NewMxc2Key=deleted; expires=Thu, 01 Jan 1970 00:00:01 GMT; Max-Age=0; path=\//);
      assert.doesNotMatch(await again.text(), PHP_COMPLAINTS);
    }

    const get = await fetch(`${server.url}/cat0/checkout1.php`, { headers: { cookie: 'NewMxc2=kept' } });
    assert.deepEqual(get.headers.getSetCookie(), []);
    const getPage = await get.text();
    assert.doesNotMatch(getPage, /CookieAll = "/);
    assert.doesNotMatch(getPage, PHP_COMPLAINTS);
    // A POST without the cart (some other form) changes nothing either.
    const other = await fetch(`${server.url}/cat0/checkout1.php`, { method: 'POST', body: 'n[0]=x&n[1][]=y' ,
      headers: { 'content-type': 'application/x-www-form-urlencoded' } });
    assert.deepEqual(other.headers.getSetCookie(), []);
    assert.doesNotMatch(await other.text(), PHP_COMPLAINTS);
    // Odd shapes of the posted fields give no warning.
    const odd = await fetch(`${server.url}/cat0/checkout1.php`, { method: 'POST',
      body: 'orderedtotal=99999999&n=flat&d[0][]=x&X1[]=y&q[5]=1&n[5][]=z&n[-1]=w',
      headers: { 'content-type': 'application/x-www-form-urlencoded' } });
    assert.doesNotMatch(await odd.text(), PHP_COMPLAINTS);
  } finally {
    await server.stop();
    removeFolder(site);
  }
});

// The submit path in node: the main button runs the checks even after the
// PayPal image was pressed; a form the shop's own order script takes keeps
// the cart until the server has placed the order, another empties every
// chunk under the cookie path.
for (const { method, settings, action, kept } of [
  { method: 'PHP e-mail', settings: { 'prefs.BevelPHPEmail': 'true' }, action: 'process.php', kept: ['NewMxc2', 'NewMxc21'] },
  { method: 'ASP e-mail', settings: { 'prefs.BevelASPEmail': 'true' }, action: 'process.asp', kept: ['NewMxc2', 'NewMxc21'] },
  { method: 'Formmail', settings: { 'shoppingcart.BevelFormmail': 'true', 'shoppingcart.FormMailURL': '/formmail.php' },
    action: '/formmail.php', kept: [] },
]) {
  test(`${method}: the sent order keeps or empties the cart; the main button always checks`, async () => {
    const { CookieJar, openPage } = await import('./cart-harness.mjs');
    const site = orderFormSite({ ...settings, 'shoppingcart.PayPal2': 'true',
      'prefs.JSVerify': 'if (document.form77.BName.value == "") {alert("Name");return false;}\r' });
    try {
      const script = pageScript(fs.readFileSync(pageFile(site), 'utf8'));
      const jar = new CookieJar('/cat0/checkout1.html');
      jar.set('NewMxc2=0^~^; path=/');
      jar.set('NewMxc21=10^~^; path=/');
      const submitted = [];
      const form77 = { BName: { value: '' }, action: '', submit() { submitted.push(this.action); } };
      const { page, alerts } = openPage(jar, script, {});
      page.document.form77 = form77;
      vm.runInContext('UsingPayPal = 1;', page);
      assert.equal(vm.runInContext('EnterPage("1")', page), false);
      assert.deepEqual(alerts, ['Name']);
      assert.deepEqual(submitted, []);
      assert.equal(jar.visible().length, 2);
      form77.BName.value = 'Ann';
      vm.runInContext('EnterPage("1")', page);
      assert.deepEqual(submitted, [action]);
      assert.deepEqual(jar.visible().map((cookie) => cookie.name), kept);
    } finally {
      removeFolder(site);
    }
  });
}

// A colour of the total row that ends in a backslash stays inside the
// script's string and the row's attribute.
test('a total row colour ending in a backslash keeps the order script whole', () => {
  const site = orderFormSite({ 'shoppingcart.ThemeTotalBG': 'true', 'shoppingcart.ThemeTotalBGColor': 'C0C0C0\\' });
  try {
    const script = pageScript(fs.readFileSync(pageFile(site), 'utf8'));
    const { written } = runCart(script, cartCookie(header(0), SIXTY));
    assert.ok(written.includes('<tr  class="COTotalLine"  bgcolor="#C0C0C0\\"  >'), written);
  } finally {
    removeFolder(site);
  }
});
