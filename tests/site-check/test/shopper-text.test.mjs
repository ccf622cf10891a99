// The shopper's text on every page that shows a cart line: the cart page,
// the shipping page, the order form and the thank-you page of
// "process.php". A description is text; the thumbnail the order pages put
// before it stays a picture, for any file name they write, and only that.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { describe, test } from 'node:test';
import { removeFolder, servePhp } from '../lib/serve.mjs';
import { CookieJar } from './cart-harness.mjs';
import { cartCookie as cartPagesCookie, headScript, loadPage, readPage, writeCartPages } from './cartpages-harness.mjs';
import { cartCookie, orderFormSite, pageFile, pageScript, runCart } from './checkout-harness.mjs';
import { PHP_COMPLAINTS, PHP_EMAIL, orderForm, orderSite, postOrder } from './orders-harness.mjs';

const ADVANCED = {
  'shoppingcart.ShowImageinCartAdvanced': 'true',
  'shoppingcart.ShowImageinCartURL': 'https://shop.example/store1',
};

// What a cart line's description holds, and the picture the page shows for
// it (null: the whole description shown as text).
const RELATIVE = [
  ['<img src="../cat0/thumbnails/daisy two.jpg"><br>Daisy', '<img src="../cat0/thumbnails/daisy%20two.jpg"><br>Daisy'],
  ['<img src="../cat3/thumbnails/Granny\'s teapot.jpg"><br>Pot', '<img src="../cat3/thumbnails/Granny&#39;s%20teapot.jpg"><br>Pot'],
  ['<img src="../cat0/thumbnails/café.jpg"><br>Café <b>', '<img src="../cat0/thumbnails/caf%C3%A9.jpg"><br>Café &lt;b&gt;'],
  ['<img src="../cat12/thumbnails/pot (1) [b].JPG"><br>x', '<img src="../cat12/thumbnails/pot%20(1)%20%5Bb%5D.JPG"><br>x'],
  ['<img src="../cat0/thumbnails/a" onerror="alert(1).jpg"><br>q', '<img src="../cat0/thumbnails/a%22%20onerror%3D%22alert(1).jpg"><br>q'],
  ['<img src="../cat0/thumbnails/x.jpg" onerror="alert(1)"><br>', null],
  ['<img src="../cat0/thumbnails/../../secret.jpg"><br>', null],
  ['<img src="../catx/thumbnails/a.jpg"><br>', null],
  ['<img src="../cat0/thumbnails/a.gif"><br>', null],
  ['<img src="../cat0/thumbnails/a.jpg">', null],
  ['<img src="javascript:alert(1)//../cat0/thumbnails/a.jpg"><br>', null],
  ['<img src="https://shop.example/store1/cat0/thumbnails/a.jpg"><br>', null],
  ['<img src=x onerror=alert(1)>', null],
];
const ABSOLUTE = [
  ['<img src="https://shop.example/store1/cat2/thumbnails/daisy two.jpg"><br>D', '<img src="https://shop.example/store1/cat2/thumbnails/daisy%20two.jpg"><br>D'],
  ['<img src="../cat0/thumbnails/daisy two.jpg"><br>D', null],
  ['<img src="https://evil.example/cat2/thumbnails/a.jpg"><br>', null],
];

const escapedText = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;').replace(/'/g, '&#39;');
const expected = ([description, picture]) => picture ?? escapedText(description);

function assertShown(html, cases, where) {
  for (const c of cases) {
    assert.ok(html.includes(expected(c)), `${where}: ${c[0]}`);
    assert.doesNotMatch(html, /onerror="/, where);
  }
}

describe('a cart line\'s description', () => {
  for (const [label, settings, cases] of [['relative thumbnails', {}, RELATIVE], ['thumbnails from the merchant\'s address', ADVANCED, ABSOLUTE]]) {
    test(`on the cart and shipping pages, ${label}`, () => {
      const site = writeCartPages(settings);
      try {
        for (const name of ['viewcart.html', 'checkout.html']) {
          const jar = new CookieJar('/cat0/viewcart.html');
          const lines = cases.map(([description], i) => [String(10 + i), description, '1', '0', '1']);
          jar.set(`NewMxc2=${cartPagesCookie(['0', '', '0', '0', '0'], lines)}; path=/`);
          const load = loadPage(jar, headScript(readPage(site, name)), { href: `http://shop.test/cat0/${name}` });
          load.run('GetFromCart();');
          assertShown(load.written.join(''), cases, name);
        }
      } finally {
        removeFolder(site);
      }
    });

    test(`on the order form, ${label}`, () => {
      const site = orderFormSite(settings);
      try {
        const script = pageScript(fs.readFileSync(pageFile(site), 'utf8'));
        const lines = cases.map(([description], i) => [String(10 + i), description, '1', '0', '1']);
        const { written } = runCart(script, cartCookie(['0', '', '0', '0', '0'], lines));
        assertShown(written, cases, 'order form');
      } finally {
        removeFolder(site);
      }
    });

    test(`on the thank-you page, ${label}`, async () => {
      // The shop sells each line as the cart holds it, at 1.00, with no
      // shipping, fee or tax.
      const site = orderSite({ ...PHP_EMAIL, 'prefs.phpto': 'shop@example.com', 'prefs.phpfrom': 'shop@example.com', ...settings },
        { priceBook: cases.map(([description], i) => [String(10 + i), description, '1.00', '0']), money: {} });
      let server;
      try {
        server = await servePhp(site);
        const overrides = { orderedtotal: String(cases.length), 'n[0]': undefined, 'd[0]': undefined, 'c[0]': undefined,
          'q[0]': undefined, 'f[0]': undefined, 'n[2]': undefined, 'd[2]': undefined, 'c[2]': undefined, 'q[2]': undefined,
          'f[2]': undefined, shiptotal: '0.00', saletotal: '0.00', pftotal: '0.00', total: `${cases.length}.00` };
        const form = orderForm(overrides);
        cases.forEach(([description], i) => {
          form.append(`n[${i}]`, String(10 + i));
          form.append(`d[${i}]`, description);
          form.append(`c[${i}]`, '1.00');
          form.append(`q[${i}]`, '1');
          form.append(`f[${i}]`, '');
        });
        const response = await postOrder(server, form);
        assert.doesNotMatch(response.text, PHP_COMPLAINTS);
        // PHP writes the apostrophe's reference with a leading zero.
        assertShown(response.text.replace(/&#039;/g, '&#39;'), cases, 'thank-you page');
      } finally {
        await server?.stop();
        removeFolder(site);
      }
    });
  }
});
