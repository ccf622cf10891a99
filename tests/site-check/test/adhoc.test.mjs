// The ad-hoc add-to-cart snippets in node: each script the body carries
// compiles, and run, hands the item to the cart (or to PayPal's address)
// exactly as the merchant typed it.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import vm from 'node:vm';
import { NAMES, adhocSnippet, attribute, decodeQueryValue, elements } from './adhoc-harness.mjs';

const WA1 = '<a href="#" onclick="window.open(\'https://www.paypal.com/cart/add=1&business=me%40shop.example&item_name=';
const WA2 = '&currency_code=USD\',\'cartwin\',\'width=600,height=400,scrollbars,location,resizable,status\');">\r' +
  '<img src="http://images.paypal.com/images/sc-but-01.gif" border="0" ></a>';
const PAYPAL = { 'prefs.PayWA1': WA1, 'prefs.PayWA2': WA2 };

// Compiles and runs an onclick text against a page whose snippet form holds `costs`.
function runClick(code, number, costs) {
  const calls = [];
  const forms = { [`addToCart${number}`]: { costs: { value: costs } } };
  const context = vm.createContext({
    document: forms,
    setCookie: (...args) => calls.push(['setCookie', ...args]),
    window: { open: (...args) => calls.push(['open', ...args]) },
  });
  // An event handler's text is the body of a function.
  const handler = `(function () {\n${code}\n})();`;
  vm.runInContext(handler, context);
  return calls;
}

test('the built-in cart gets number, name, quantity, cost and shipping as typed', () => {
  for (const name of NAMES) {
    for (const visitorCost of [false, true]) {
      const snippet = adhocSnippet('builtin', { name, number: 'A_12', cost: '7.5', shipping: '1.25', visitorCost });
      const found = elements(snippet.body);
      const form = found.find((e) => e.tagName === 'form');
      assert.equal(attribute(form, 'name'), 'addToCartA_12');
      const button = found.find((e) => attribute(e, 'onclick'));
      const calls = runClick(attribute(button, 'onclick'), 'A_12', '9');
      assert.deepEqual(calls, [['setCookie', 'A_12', name, '1', visitorCost ? '9' : '7.5', '1.25']], name);
      assert.equal(found.some((e) => e.tagName === 'script'), false, name);
      // The head is one script element that compiles.
      const scripts = elements(snippet.head).filter((e) => e.tagName === 'script');
      assert.equal(scripts.length, 1);
      new vm.Script(scripts[0].childNodes.map((n) => n.value).join(''));
    }
  }
});

test('PayPal receives the name and number, and the amount', () => {
  for (const name of NAMES) {
    for (const visitorCost of [false, true]) {
      const snippet = adhocSnippet('paypal', { name, number: '12', cost: '7.5', visitorCost, settings: PAYPAL });
      assert.equal(snippet.head, null);
      assert.ok(snippet.body.startsWith('\r') && snippet.body.endsWith('\r'));
      const link = elements(snippet.body).find((e) => e.tagName === 'a');
      const calls = runClick(attribute(link, 'onclick'), '12', '9.95');
      assert.equal(calls.length, 1, name);
      const [, address, target] = calls[0];
      assert.equal(target, 'cartwin');
      const query = address.slice(address.indexOf('&business='));
      const item = /&item_name=([^&]*)/.exec(query)[1];
      assert.equal(decodeQueryValue(item), `${name} 12`, name);
      assert.equal(/&amount=([^&]*)/.exec(query)[1], visitorCost ? '9.95' : '7.5');
    }
  }
});

test('the Google form posts the item without any script', () => {
  const snippet = adhocSnippet('google', { name: NAMES[1], number: '12', settings: { 'shoppingcart.GoogleID': '1234', 'shoppingcart.GoogleKey': 'k' } });
  assert.equal(snippet.head, '');
  const found = elements(snippet.body);
  assert.ok(found.some((e) => e.tagName === 'form'));
  assert.equal(found.some((e) => e.tagName === 'script' || e.attrs.some((a) => a.name.startsWith('on'))), false);
});

// The head's own cart script run with the button in one page: the line the
// cookie then holds, as the cart pages read it back.
function addThroughSnippet(snippet, number) {
  const jar = new Map();
  const document = {
    get cookie() { return [...jar].map(([name, value]) => `${name}=${value}`).join('; '); },
    set cookie(text) {
      const [pair] = text.split(';');
      const at = pair.indexOf('=');
      const name = pair.slice(0, at);
      if (/expires=Thu, 01 Jan 1970/.test(text)) jar.delete(name);
      else jar.set(name, pair.slice(at + 1));
    },
  };
  const context = vm.createContext({ document, window: {}, crypto: globalThis.crypto, alert: () => {}, escape, unescape });
  const script = elements(snippet.head).find((e) => e.tagName === 'script');
  vm.runInContext(script.childNodes.map((n) => n.value).join(''), context);
  document[`addToCart${number}`] = { costs: { value: '4' } };
  const button = elements(snippet.body).find((e) => attribute(e, 'onclick'));
  vm.runInContext(`(function () {\n${attribute(button, 'onclick')}\n})();`, context);
  return unescape(jar.get('NewMxc2') ?? '').split('^~^').slice(5).map((field) => unescape(field));
}

test('with comments on, the item the snippet adds carries an empty comment, not "undefined"', () => {
  for (const pulldown of ['false', 'true']) {
    const snippet = adhocSnippet('builtin', { name: 'Gift candle', number: 'GC1', cost: '4', shipping: '1',
      settings: { 'prefs.Comments': 'true', 'shoppingcart.SingleOptionPulldown': pulldown } });
    const line = addThroughSnippet(snippet, 'GC1');
    assert.deepEqual(line.slice(0, 6), ['GC1', 'Gift candle', '4', '1', '1', ''], `pull-down ${pulldown}`);
  }
});
