// The cookie cart's scripts run in node against a fake browser: what the
// shopper adds comes back on the next page, the cookies stay within what
// browsers and servers accept, and every generated script compiles.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import vm from 'node:vm';
import { blockBody, cartScript, CookieJar, makeForm, openPage } from './cart-harness.mjs';

const plain = (value) => JSON.parse(JSON.stringify(value));
const quantities = Array.from({ length: 11 }, (_, i) => i);
const fullMessage = 'Please checkout now, your cart is full';

// An order page listing three products from item 10 and product number 4:
// two rows (9.50 and 2.00), none, and one (4.00).
const orderPage = { page: '9.5|2;;4', start: 10, productNumber: 4 };
function orderForm(extra = {}) {
  return makeForm({
    Option4A: ['select', quantities], tOption4A: ['text', '0'],
    Option4B: ['select', quantities], tOption4B: ['text', '0'],
    Option6A: ['select', quantities], tOption6A: ['text', '0'],
    total: ['text', '0'], ...extra,
  });
}
// The add-to-cart call of a row, as the order page writes it.
const addRow = (item, description, id, cost, shipping = '0') =>
  `setCookie('${item}','${description}',document.form.Option${id}[document.form.Option${id}.selectedIndex].value,'${cost}','${shipping}')`;

describe('round', () => {
  const page = openPage(new CookieJar(), cartScript('cart')).page;
  const cases = [[2, '2.00'], [2.5, '2.50'], [12.345, '12.35'], [12.34, '12.34'], [0.1 + 0.2, '0.30'],
    [1.005, '1.00'], [9.995, '9.99'], ['', '0.00'], ['7', '7.00'], [-3.456, '-3.46']];
  for (const [amount, shown] of cases) {
    test(`round(${JSON.stringify(amount)}) shows ${shown}`, () => {
      assert.equal(String(page.round(amount)), shown);
    });
  }
});

describe('the order page cart', () => {
  const settings = { 'prefs.dollars': '$' };
  const script = cartScript('main', { ...orderPage, settings });

  test('a fresh visit: defaults, text header fields and cleared line totals', () => {
    const { page, form } = openPage(new CookieJar(), script, orderForm());
    page.initValues();
    assert.equal(page.ShipTotal, 0);
    assert.equal(page.X3, '0');
    assert.equal(page.X4, '0');
    assert.deepEqual(plain(page.X3.split('|')), ['0']);
    assert.equal(page.Xname.length, 0);
    assert.deepEqual([form.tOption4A.value, form.tOption6A.value, form.total.value], ['$0.00', '$0.00', '$0.00']);
  });

  test('adding, updating and restoring on the next page', () => {
    const jar = new CookieJar();
    const first = openPage(jar, script, orderForm());
    first.page.initValues();
    first.form.Option4A.selectedIndex = 2;
    vm.runInContext(addRow(10, 'Blue mug', '4A', '9.5'), first.page);
    first.form.Option6A.selectedIndex = 1;
    vm.runInContext(addRow(12, 'Red cup', '6A', '4'), first.page);
    // Added again with another quantity: the line changes, none is added.
    first.form.Option4A.selectedIndex = 3;
    vm.runInContext(addRow(10, 'Blue mug', '4A', '9.5'), first.page);
    assert.deepEqual(plain(first.page.Xname), ['10', '12']);
    assert.deepEqual(plain(first.page.quant), ['3', '1']);
    assert.equal(first.form.total.value, '$32.50');
    assert.equal(jar.value('NewMxc2'), '0^~^^~^0^~^0^~^0^~^10^~^Blue%20mug^~^9.5^~^0^~^3^~^12^~^Red%20cup^~^4^~^0^~^1^~^');

    const next = openPage(jar, script, orderForm());
    next.page.initValues();
    assert.deepEqual([next.form.Option4A.selectedIndex, next.form.Option4B.selectedIndex, next.form.Option6A.selectedIndex], [3, 0, 1]);
    assert.deepEqual([next.form.tOption4A.value, next.form.tOption4B.value, next.form.tOption6A.value], ['$28.50', '$0.00', '$4.00']);
    assert.equal(next.form.total.value, '$32.50');
  });

  test('the cookie value of a two-line cart, byte for byte', () => {
    const jar = new CookieJar();
    const shop = cartScript('main', { page: '9.5|4', start: 12, settings: {
      'prefs.DefaultShippingCost': '5', 'shoppingcart.SalesExemptDefaultValue': 'TX', 'prefs.dollars': '' } });
    const { page, form } = openPage(jar, shop, makeForm({ Option0A: ['select', quantities], Option0B: ['select', quantities], tOption0A: ['text', ''], tOption0B: ['text', ''] }));
    page.initValues();
    form.Option0A.selectedIndex = 2;
    vm.runInContext(addRow(12, 'Blue mug', '0A', '9.5'), page);
    form.Option0B.selectedIndex = 1;
    vm.runInContext(addRow(13, 'Red cup', '0B', '4', '1.5'), page);
    assert.deepEqual(jar.names(), ['NewMxc2', 'NewMxc2Key', 'NewMxc2KeyMade']);
    assert.equal(jar.value('NewMxc2'), '5^~^TX^~^0^~^0^~^0^~^12^~^Blue%20mug^~^9.5^~^0^~^2^~^13^~^Red%20cup^~^4^~^1.5^~^1^~^');
    assert.equal(page.getallCookie(), '5^~^TX^~^0^~^0^~^0^~^12^~^Blue mug^~^9.5^~^0^~^2^~^13^~^Red cup^~^4^~^1.5^~^1^~^');
  });

  test('other cookies of the site, before and between the chunks, do not disturb the cart', () => {
    const jar = new CookieJar();
    jar.set('xNewMxc2=1^~^bad^~^; path=/');
    jar.set('NewMxc2=0^~^^~^0^~^0^~^0^~^10^~^A^~^1^~^0^~^1^~^; path=/');
    jar.set('session=abc; path=/');
    jar.set('NewMxc21=11^~^B^~^2^~^0^~^2^~^; path=/');
    const { page } = openPage(jar, script, orderForm());
    assert.equal(page.getallCookie(), '0^~^^~^0^~^0^~^0^~^10^~^A^~^1^~^0^~^1^~^11^~^B^~^2^~^0^~^2^~^');
  });

  test('with shipping per item the totals add each line\'s shipping to the default', () => {
    const shop = cartScript('main', { ...orderPage, settings: { 'prefs.indship': 'true', 'prefs.DefaultShippingCost': '999' } });
    const { page, form } = openPage(new CookieJar(), shop, orderForm());
    page.initValues();
    form.Option4A.selectedIndex = 2;
    vm.runInContext(addRow(10, 'Blue mug', '4A', '9.5', '1.25'), page);
    assert.equal(page.ShipTotal, 1001.5);
    assert.equal(page.Total, 19);
  });
});

describe('the quantity controls and comments come back', () => {
  const cases = [
    { control: 2, stored: '6', index: 3, values: [0, 2, 4, 6, 8] },
    { control: 3, stored: '15', index: 3, values: [0, 5, 10, 15, 20] },
    { control: 6, stored: '1', index: 0, values: [1, 2, 3] },
    { control: 5, stored: '1', index: 1, values: [0, 1] },
    { control: 0, stored: '4', index: 4, values: quantities },
  ];
  for (const { control, stored, index, values } of cases) {
    test(`control ${control}: a stored quantity of ${stored} selects entry ${index}`, () => {
      const jar = new CookieJar();
      jar.set(`NewMxc2=0^~^^~^0^~^0^~^0^~^10^~^A^~^2^~^0^~^${stored}^~^; path=/`);
      const shop = cartScript('main', { ...orderPage, settings: { 'prefs.PopupMenu1': String(control) } });
      const { page, form } = openPage(jar, shop, orderForm({ Option4A: ['select', values] }));
      page.initValues();
      assert.equal(form.Option4A.selectedIndex, index);
    });
  }

  test('a text box shows the stored quantity, and a comment returns to its row', () => {
    const jar = new CookieJar();
    jar.set('NewMxc2=0^~^^~^0^~^0^~^0^~^11^~^B^~^2^~^0^~^7^~^gift%20wrap^~^; path=/');
    const shop = cartScript('main', { ...orderPage, settings: { 'prefs.PopupMenu1': '4', 'prefs.Comments': 'true' } });
    const { page, form } = openPage(jar, shop, orderForm({ Option4B: ['text', '0'], tComments4B: ['text', ''] }));
    page.initValues();
    assert.equal(String(form.Option4B.value), '7');
    assert.equal(form.tComments4B.value, 'gift wrap');
    assert.equal(form.tOption4B.value, '$14.00');
  });
});

describe('cart cookies stay within what browsers and servers accept', () => {
  const longDescription = (k) => `Item ${k} ${'x'.repeat(300)}`;
  const shop = cartScript('main', { page: Array(40).fill('1').join('|'), start: 0 });
  const letter = (j) => (j < 25 ? String.fromCharCode(65 + j) : `a${String.fromCharCode(41 + j)}`);
  const form = () => makeForm(Object.fromEntries(Array.from({ length: 40 }, (_, j) => [
    [`Option0${letter(j)}`, ['select', quantities]], [`tOption0${letter(j)}`, ['text', '']]]).flat()));
  const add = (page, k) => vm.runInContext(`setCookie(${k},'${longDescription(k)}','1','1','0')`, page);
  const chunkSizes = (jar) => jar.visible().map((c) => c.name.length + c.value.length);

  test('a cart of many lines is stored in whole lines over two chunks', () => {
    const jar = new CookieJar();
    const { page } = openPage(jar, shop, form());
    page.initValues();
    for (let k = 0; k < 16; k++) add(page, k);
    assert.deepEqual(jar.names(), ['NewMxc2', 'NewMxc21', 'NewMxc2Key', 'NewMxc2KeyMade']);
    for (const size of chunkSizes(jar)) assert.ok(size <= 3800, `a chunk of ${size} bytes`);
    assert.match(jar.value('NewMxc21'), /^\d+\^~\^Item/);
    const expected = '0^~^^~^0^~^0^~^0^~^' + Array.from({ length: 16 }, (_, k) =>
      `${k}^~^${longDescription(k)}^~^1^~^0^~^1^~^`).join('');
    assert.equal(page.getallCookie(), expected);
    const next = openPage(jar, shop, form()).page;
    next.initValues();
    assert.equal(next.Xname.length, 16);
  });

  test('a chunk holds a line that brings it to the limit and closes before one that passes it', () => {
    const line = (d) => `2^~^${d}^~^1^~^0^~^1^~^`;
    for (const [extra, names] of [[0, ['NewMxc2', 'NewMxc2Key', 'NewMxc2KeyMade']], [1, ['NewMxc2', 'NewMxc21', 'NewMxc2Key', 'NewMxc2KeyMade']]]) {
      const jar = new CookieJar();
      const { page } = openPage(jar, shop, form());
      vm.runInContext("setCookie(1,'a','1','1','0')", page);
      const room = 3800 - 'NewMxc2'.length - jar.value('NewMxc2').length;
      const description = 'y'.repeat(room - line('').length + extra);
      vm.runInContext(`setCookie(2,'${description}','1','1','0')`, page);
      assert.deepEqual(jar.names(), names, `${extra} byte(s) over`);
    }
  });

  test('an add that would need a third chunk shows the message and keeps the stored cart', () => {
    const jar = new CookieJar();
    const { page, alerts } = openPage(jar, shop, form());
    page.initValues();
    let k = 0;
    while (alerts.length === 0 && k < 40) add(page, k++);
    assert.deepEqual(alerts, [fullMessage]);
    assert.deepEqual(jar.names(), ['NewMxc2', 'NewMxc21', 'NewMxc2Key', 'NewMxc2KeyMade']);
    const stored = page.getallCookie().split('^~^').length - 6;
    assert.equal(stored / 5, k - 1);
    assert.equal(page.Xname.length, k - 1);
    assert.equal(page.Total, k - 1);
  });

  // The add buttons pass a line's text escaped, as the published pages do;
  // the thumbnail before a description makes it twice as long escaped.
  test('a full cart holds as many lines whichever page wrote it last', () => {
    const text = (k) => `<img src="../cat0/thumbnails/mug${k}.jpg"><br>mug${k}.jpg Large & "blue"`;
    const fill = (addLine) => {
      const jar = new CookieJar();
      const { page, alerts } = openPage(jar, shop, form());
      page.initValues();
      let k = 0;
      while (alerts.length === 0 && k < 80) addLine(page, k++);
      return { jar, held: k - 1 };
    };
    const onOrderPage = fill((page, k) => vm.runInContext(`setCookie(${k},'${escape(text(k))}','1','1','0')`, page));
    const stored = onOrderPage.jar.get();
    const cart = openPage(onOrderPage.jar, cartScript('cart')).page;
    vm.runInContext(`var each = getallCookie().split("^~^"); X4 = "0";
      for (var i = 5, j = 0; i < each.length - 1; i += 5, j++) {
        Xname[j] = each[i]; sdesc[j] = each[i + 1]; cost[j] = each[i + 2]; ship[j] = each[i + 3]; quant[j] = each[i + 4]; }
      WriteCookie();`, cart);
    assert.equal(onOrderPage.jar.get(), stored, 'the cart page writes the same cookie');
    assert.equal(cart.getallCookie().split('^~^').length, 5 + onOrderPage.held * 5 + 1);
    // One more line written from the cart page does not fit either.
    const more = openPage(onOrderPage.jar, cartScript('cart'));
    vm.runInContext(`var each = getallCookie().split("^~^");
      for (var i = 5, j = 0; i < each.length - 1; i += 5, j++) {
        Xname[j] = each[i]; sdesc[j] = each[i + 1]; cost[j] = each[i + 2]; ship[j] = each[i + 3]; quant[j] = each[i + 4]; }
      Xname[j] = "99"; sdesc[j] = ${JSON.stringify(text(99))}; cost[j] = "1"; ship[j] = "0"; quant[j] = "1"; WriteCookie();`, more.page);
    assert.deepEqual(more.alerts, [fullMessage]);
    assert.equal(onOrderPage.jar.get(), stored);
  });

  test('a shorter cart written after a longer one expires the chunks left over', () => {
    const jar = new CookieJar();
    const order = openPage(jar, shop, form()).page;
    order.initValues();
    for (let k = 0; k < 16; k++) add(order, k);
    jar.set('NewMxc25=99^~^stale^~^1^~^0^~^1^~^; path=/');
    const cart = openPage(jar, cartScript('cart')).page;
    vm.runInContext("Xname[0] = '3'; sdesc[0] = 'kept'; cost[0] = 1; ship[0] = 0; quant[0] = 2; WriteCookie();", cart);
    assert.deepEqual(jar.names(), ['NewMxc2', 'NewMxc2Key', 'NewMxc2KeyMade']);
    assert.equal(cart.getallCookie(), '0^~^^~^0^~^0^~^0^~^3^~^kept^~^1^~^0^~^2^~^');
  });

  test('emptying the cart expires every chunk, chunk 0 included', () => {
    const jar = new CookieJar();
    const order = openPage(jar, shop, form()).page;
    for (let k = 0; k < 16; k++) add(order, k);
    jar.set('other=1; path=/');
    const cart = openPage(jar, cartScript('cart')).page;
    cart.ExpireCart();
    assert.deepEqual(jar.names(), ['other']);
    assert.equal(cart.getallCookie(), '');
  });

  test('every cart cookie, written or expired, takes the one cookie path', () => {
    const jar = new CookieJar('/shop/cat0/index.html');
    const settings = { 'shoppingcart.CookiePath': '/shop/' };
    const order = openPage(jar, cartScript('main', { page: Array(40).fill('1').join('|'), start: 0, settings }), form()).page;
    for (let k = 0; k < 16; k++) add(order, k);
    const cart = openPage(jar, cartScript('cart', { settings })).page;
    vm.runInContext("Xname.length = 0; WriteCookie(); ExpireCart();", cart);
    assert.ok(jar.writes.length > 3);
    assert.deepEqual([...new Set(jar.writes.map((w) => w.path))], ['/shop/']);
    assert.deepEqual(jar.names(), []);
  });
});

describe('settings pasted into the scripts', () => {
  test('a decimal comma or an empty number field keeps the script running and the sums right', () => {
    const settings = { 'prefs.DefaultShippingCost': '3,5', 'shoppingcart.ProcessFee': 'true',
      'shoppingcart.ProcessFeeAmt': '', 'shoppingcart.SalesExemptDefaultValue': 'Kid\'s "zone" </script>' };
    const jar = new CookieJar();
    const { page, form } = openPage(jar, cartScript('main', { page: '12,5', start: 1, settings }),
      makeForm({ Option0A: ['select', quantities], tOption0A: ['text', ''], total: ['text', ''] }));
    page.initValues();
    assert.equal(page.ShipTotal, 3.5);
    assert.equal(page.X1, 'Kid\'s "zone" </script>');
    form.Option0A.selectedIndex = 2;
    vm.runInContext(addRow(1, 'Mug', '0A', '12.5'), page);
    assert.equal(form.tOption0A.value, '$25.00');
    assert.match(jar.value('NewMxc2'), /^3\.5\^~\^Kid%27s%20%22zone%22%20%3C\/script%3E\^~\^0\^~\^/);
  });

  test('every generated script compiles', () => {
    const variants = [{}, { 'prefs.Comments': 'true' }, { 'shoppingcart.SingleOptionPulldown': 'true' },
      { 'shoppingcart.ProcessFee': 'true', 'shoppingcart.ProcessFeeAmt': '2,50' }, { 'prefs.indship': 'true', 'prefs.PopupMenu1': '4' },
      { 'prefs.BevelPayPal': 'true' }, { 'shoppingcart.CookieName': 'my cart"</script>' },
      { 'prefs.JSProtect': 'true', 'prefs.JSRightClickMsg': 'No "copies" \\ </script>' }];
    for (const settings of variants) {
      const scripts = [cartScript('main', { page: '1|2;3', settings }), cartScript('cart', { settings }),
        blockBody(cartScript('product', { page: '1|2;3', index: 1, settings }))];
      const protect = cartScript('protect', { settings });
      if (protect) scripts.push(blockBody(protect));
      for (const script of scripts) assert.doesNotThrow(() => new vm.Script(script), JSON.stringify(settings));
    }
  });
});

describe('the product page cart', () => {
  test('a pull-down entry added again takes its new quantity', () => {
    const settings = { 'shoppingcart.SingleOptionPulldown': 'true', 'prefs.dollars': 'US$' };
    const jar = new CookieJar();
    const block = cartScript('product', { page: '5|7', start: 20, productNumber: 3, index: 0, settings });
    const cost = cartScript('pulldown', { field: 'document.form.Option000', settings });
    const form = makeForm({ Option000: ['select', ['Small mug @ US$5', 'Large mug @ US$7.25']],
      Option0: ['select', quantities], tOption00: ['text', ''], total: ['text', ''] });
    const { page } = openPage(jar, blockBody(block), form);
    page.initValues();
    const add = `setCookie(20*1+1 +document.form.Option000.selectedIndex,document.form.Option000.value,document.form.Option0[document.form.Option0.selectedIndex].value,${cost},'0')`;
    form.Option000.selectedIndex = 1;
    form.Option0.selectedIndex = 2;
    vm.runInContext(add, page);
    form.Option0.selectedIndex = 3;
    vm.runInContext(add, page);
    assert.deepEqual(plain(page.Xname), ['22']);
    assert.deepEqual(plain(page.quant), ['3']);
    assert.deepEqual(plain(page.cost), ['7.25']);
    assert.equal(String(form.tOption00.value), '21.75');
  });

  test('the pull-down cost is read after the last " @ " whatever the currency sign', () => {
    const cases = [['US$', 'Mug @ US$12.50', '12.50'], ['', 'Mug @ 12.50', '12.50'], ['$', 'A @ B @ $3', '3'],
      ['CHF', 'Tea @ home @ CHF0.5', '0.5']];
    for (const [sign, entry, expected] of cases) {
      const expression = cartScript('pulldown', { field: 'document.form.Option000', settings: { 'prefs.dollars': sign } });
      const form = makeForm({ Option000: ['select', [entry]] });
      assert.equal(vm.runInNewContext(expression, { document: { form } }), expected, `${sign} ${entry}`);
    }
  });

  test('rows restore into the product\'s own fields and the item count shows', () => {
    const jar = new CookieJar();
    jar.set('NewMxc2=0^~^^~^0^~^0^~^0^~^31^~^B^~^2^~^0^~^4^~^99^~^other^~^1^~^0^~^5^~^; path=/');
    const block = cartScript('product', { page: '1;2|2', start: 30, productNumber: 7, index: 1,
      settings: { 'prefs.dollars': '' } });
    const form = makeForm({ Option7A: ['select', quantities], Option7B: ['select', quantities],
      tOption7A: ['text', ''], tOption7B: ['text', ''], total: ['text', ''], totalincart: ['text', ''] });
    const { page } = openPage(jar, blockBody(block), form);
    page.initValues();
    assert.deepEqual([form.Option7A.selectedIndex, form.Option7B.selectedIndex], [0, 4]);
    assert.deepEqual([form.tOption7A.value, form.tOption7B.value], ['0.00', '8.00']);
    assert.equal(form.total.value, '13.00');
    assert.equal(String(form.totalincart.value), '9');
  });

  test('a product without options loads without a script error', () => {
    const block = cartScript('product', { page: ';', index: 0 });
    const { page } = openPage(new CookieJar(), blockBody(block), makeForm({}));
    assert.doesNotThrow(() => page.initValues());
  });
});

describe('the picture protection script', () => {
  test('answers every button but the main one with the merchant\'s message', () => {
    const message = 'No "copies" \\ </script> please';
    const block = cartScript('protect', { settings: { 'prefs.JSProtect': 'true', 'prefs.JSRightClickMsg': message } });
    const alerts = [];
    const document = {};
    const context = vm.createContext({ document, navigator: { appName: 'Netscape', appVersion: '5.0 (X11)' },
      alert: (m) => alerts.push(m), window: {} });
    vm.runInContext(blockBody(block), context);
    assert.equal(document.onmousedown({ which: 1 }), undefined);
    assert.deepEqual(alerts, []);
    assert.equal(document.onmousedown({ which: 3 }), false);
    assert.deepEqual(alerts, [message]);
  });

  test('is absent when the protection is off', () => {
    assert.equal(cartScript('protect', { settings: { 'prefs.JSRightClickMsg': 'x' } }), '');
  });
});

describe('SAB copies the billing address into the shipping fields', () => {
  const names = ['Name', 'Street', 'City', 'State', 'Zip', 'Country', 'Phone', 'Fax'];
  const cases = [
    ['every field in both blocks', {}, names],
    ['no shipping fax', { 'prefs.SI(8)': 'false' }, names.slice(0, 7)],
    ['billing street and shipping city off', { 'prefs.BI(2)': 'false', 'prefs.SI(3)': 'false' },
      ['Name', 'State', 'Zip', 'Country', 'Phone', 'Fax']],
  ];
  for (const [name, settings, copied] of cases) {
    test(name, () => {
      const script = cartScript('sab', { settings });
      const form = {};
      for (const field of names) {
        form[field] = { value: '' };
        form[`B${field}`] = { value: `b-${field}` };
      }
      const context = vm.createContext({ document: { form77: form } });
      vm.runInContext(script, context);
      assert.equal(context.SAB(), true);
      assert.equal(context.f, form);
      assert.deepEqual(names.filter((field) => form[field].value !== ''), copied);
      for (const field of copied) assert.equal(form[field].value, `b-${field}`);
      // A field left out is not even named.
      for (const field of names.filter((n) => !copied.includes(n))) {
        assert.doesNotMatch(script, new RegExp(`f\\.${field}\\.value`));
      }
    });
  }
});

describe('createRequestObject reads the search words of the address', () => {
  const run = (kind, address) => {
    const calls = [];
    const context = vm.createContext({
      location: address,
      CreateForm: () => calls.push(['form']),
      search: (words) => calls.push(['search', words]),
      unescape,
    });
    vm.runInContext(cartScript(kind), context);
    const result = context.createRequestObject();
    return { result, calls };
  };
  const cases = [
    ['no query', 'http://shop/search.html', false, [['form']]],
    ['empty query', 'http://shop/search.html?', false, [['form']]],
    ['words', 'http://shop/search.html?keywords=blue%20mug+large', undefined,
      [['search', 'blue mug large']]],
    ['other keys only', 'http://shop/search.html?page=2&x', undefined, []],
    ['twice, fragment kept', 'http://shop/s.html?keywords=a&b=1&keywords=c+d#top', undefined,
      [['search', 'a'], ['search', 'c d#top']]],
    ['a pair without "=" is no key', 'http://shop/s.html?keywords', undefined, []],
    ['UTF-8 decoded', 'http://shop/s.html?keywords=caf%C3%A9+cr%C3%A8me', undefined, [['search', 'café crème']]],
    ['Latin-1 still read', 'http://shop/s.html?keywords=caf%E9', undefined, [['search', 'café']]],
  ];
  for (const [name, address, result, calls] of cases) {
    test(name, () => {
      const ran = run('request', address);
      assert.equal(ran.result, result);
      assert.deepEqual(ran.calls, calls);
    });
  }
  test('without searching it only decodes', () => {
    const ran = run('request-quiet', 'http://shop/s.html?keywords=red+shoes');
    assert.deepEqual(ran.calls, []);
  });
});
