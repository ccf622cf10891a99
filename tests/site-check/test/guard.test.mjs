// The order script as an attacker meets it, under php -S with the mails
// captured: requests that are not orders, forged rows, relayed copies, card
// data, broken counters and the cart cleared on its own path.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { describe, test } from 'node:test';
import { recordsFolder, removeFolder, servePhp } from '../lib/serve.mjs';
import { ORDER_BOOK, ORDER_MONEY, PHP_COMPLAINTS, PHP_EMAIL, orderForm, orderSite, parseMail, postOrder } from './orders-harness.mjs';
import { counterNumbers } from '../lib/shops.mjs';

const STRICT = ['error_reporting=-1', 'display_errors=1'];

const SHOP = {
  ...PHP_EMAIL,
  'shoppingcart.ordernum': 'true',
  'prefs.ClientEmail': 'true',
  'prefs.phpto': 'merchant@example.com',
  'prefs.phpfrom': 'shop@example.com',
  'prefs.phpsubject': 'Order',
};

async function withShop(settings, body, ini = [], priceBook = ORDER_BOOK) {
  const site = orderSite(settings, { priceBook, money: ORDER_MONEY });
  let server;
  try {
    server = await servePhp(site, { ini: [...STRICT, ...ini] });
    await body(site, server);
  } finally {
    await server?.stop();
    removeFolder(site);
  }
}

const read = (site, name) => fs.readFileSync(path.join(site, name), 'utf8');

function assertNothingTaken(site, server, what) {
  assert.deepEqual(counterNumbers(site), ['10', '1'], what);
  assert.deepEqual(server.mails(), [], what);
}

describe('only a POST that carries lines is an order', () => {
  test('visits, other methods, empty and malformed posts are refused before anything is counted or mailed', async () => {
    await withShop(SHOP, async (site, server) => {
      const url = `${server.url}/cat0/process.php`;
      const tooMany = new URLSearchParams();
      for (let i = 0; i < 501; i++) {
        tooMany.append(`n[${i}]`, String(i));
        tooMany.append(`q[${i}]`, '1');
      }
      const cases = [
        ['GET', { method: 'GET' }, 405],
        ['HEAD', { method: 'HEAD' }, 405],
        ['PUT', { method: 'PUT', body: orderForm() }, 405],
        ['an empty POST', { method: 'POST' }, 400],
        // What checkout1 posts for an empty cart: a total of 0.00, no line.
        ['an empty cart', { method: 'POST', body: new URLSearchParams({ orderedtotal: '0', total: '0.00', BEmail: 'ann@example.com' }) }, 400],
        ['names without quantities', { method: 'POST', body: new URLSearchParams({ 'n[0]': '7', orderedtotal: '1' }) }, 400],
        ['a broken quantity', { method: 'POST', body: orderForm({ 'q[0]': '0.5' }) }, 400],
        ['a huge quantity', { method: 'POST', body: orderForm({ 'q[0]': '99999999999' }) }, 400],
        ['a quantity in exponent form', { method: 'POST', body: orderForm({ 'q[0]': '1e3' }) }, 400],
        ['rows as a text', { method: 'POST', body: new URLSearchParams({ n: '7', q: '1', orderedtotal: '1' }) }, 400],
        ['501 lines', { method: 'POST', body: tooMany }, 413],
        // Over post_max_size PHP hands the script no fields at all.
        ['a post over the size limit', { method: 'POST', body: orderForm({ theComments: 'x'.repeat(2 * 1024 * 1024) }) }, 413],
      ];
      for (const [what, init, status] of cases) {
        const response = await fetch(url, init);
        const text = await response.text();
        assert.equal(response.status, status, `${what}: ${text}`);
        if (status === 405) assert.equal(response.headers.get('allow'), 'POST', what);
        assertNothingTaken(site, server, what);
      }
    }, ['post_max_size=1M', 'max_input_vars=5000']);
  });

  test('a forged row key or count makes the script read only the rows posted', { timeout: 20000 }, async () => {
    await withShop(SHOP, async (site, server) => {
      const refused = await fetch(`${server.url}/cat0/process.php`,
        { method: 'POST', body: 'n[99999999]=1&orderedtotal=100000000' });
      assert.equal(refused.status, 400);
      assertNothingTaken(site, server, 'the 40-byte request');

      // 24.00, a fee of 0.50, shipping 5.00 and tax 1.2495.
      const form = orderForm({ orderedtotal: '100000000', total: '30.75' });
      form.append('n[99999999]', '77');
      form.append('q[99999999]', '1');
      form.append('c[99999999]', '1.00');
      const response = await postOrder(server, form);
      assert.equal(response.status, 200, response.text);
      assert.doesNotMatch(response.text + server.log(), PHP_COMPLAINTS);
      const order = parseMail(server.mails().at(-1));
      const lines = order.body.split('\n').filter((line) => line.startsWith('Product '));
      assert.deepEqual(lines, [
        'Product 10 Blue mug large @ cost 9.50 with 2 ordered',
        'Product 12 Red cup @ cost 4.00 with 1 ordered',
        'Product 77 Spare @ cost 1.00 with 1 ordered',
      ]);
    }, [], [...ORDER_BOOK, ['77', 'Spare', '1.00', '0']]);
  });

  test('an honest order still goes through', async () => {
    await withShop(SHOP, async (site, server) => {
      const response = await postOrder(server, orderForm());
      assert.equal(response.status, 200, response.text);
      assert.doesNotMatch(response.text + server.log(), PHP_COMPLAINTS);
      assert.equal(counterNumbers(site)[0], '11');
      assert.equal(server.mails().length, 2);
    });
  });
});

describe('the order mail', () => {
  test('keeps a line whose text looks like markup, and takes off only the thumbnail prefix', async () => {
    const bag = '<img src="../cat0/thumbnails/daisy two.jpg"><br>Bag <5kg';
    await withShop(SHOP, async (site, server) => {
      // 28.00, a fee of 0.50, shipping 5.00 and tax 1.4535.
      const form = orderForm({ 'd[0]': bag, 'c[0]': '12.00', total: '34.95' });
      assert.equal((await postOrder(server, form)).status, 200);
      const [order, copy] = server.mails().map(parseMail);
      for (const mail of [copy, order]) {
        const lines = mail.body.split('\n').filter((line) => line.startsWith('Product '));
        assert.deepEqual(lines, ['Product 10 Bag <5kg @ cost 12.00 with 2 ordered', 'Product 12 Red cup @ cost 4.00 with 1 ordered']);
        assert.match(mail.body, /^Total Cost:= 34\.95$/m);
      }
    }, [], [['10', bag, '12.00', '0'], ORDER_BOOK[1]]);
  });

  test('never carries the security code, and carries only the last four digits unless sealed with GnuPG', async () => {
    const methods = {
      'PHP e-mail': SHOP,
      'PHP e-mail with built-in scrambling': { ...SHOP, 'shoppingcart.PHPSecure': 'true', 'shoppingcart.BuiltInEncrypt': 'true',
        'shoppingcart.BuiltInEncryptPassPhrase': 'Kx9!' },
    };
    for (const [name, settings] of Object.entries(methods)) {
      await withShop(settings, async (site, server) => {
        assert.equal((await postOrder(server, orderForm({ CCpass: '987' }))).status, 200, name);
        const script = read(site, 'cat0/process.php');
        assert.doesNotMatch(script, /CCpass/, name);
        for (const raw of server.mails()) {
          assert.doesNotMatch(raw, /4111111111111111|987|Security Code/, name);
        }
      });
    }
    await withShop(SHOP, async (site, server) => {
      await postOrder(server, orderForm());
      const order = parseMail(server.mails()[0]);
      assert.match(order.body, /^Credit Card Number= XXXXXXXXXXXX1111$/m);
    });
  });

  test('declares plain UTF-8 text and encodes a subject that is not ASCII', async () => {
    await withShop({ ...SHOP, 'prefs.phpsubject': 'Commande reçue' }, async (site, server) => {
      await postOrder(server, orderForm({ BName: 'Zoë' }));
      for (const mail of server.mails().map(parseMail)) {
        assert.deepEqual(mail.headers['mime-version'], ['1.0']);
        assert.deepEqual(mail.headers['content-type'], ['text/plain; charset=UTF-8']);
        assert.deepEqual(mail.headers.subject, [`=?UTF-8?B?${Buffer.from('Commande reçue').toString('base64')}?=`]);
      }
      assert.ok(parseMail(server.mails()[1]).body.includes('Name= Zoë\n'));
    });
  });
});

describe('no relay', () => {
  test('fifty orders naming fifty victims send at most five copies from one visitor', async () => {
    await withShop(SHOP, async (site, server) => {
      for (let i = 0; i < 50; i++) {
        const response = await postOrder(server, orderForm({ BEmail: `victim${i}@example.net`, theComments: 'Buy cheap pills' }));
        assert.equal(response.status, 200);
      }
      const mails = server.mails().map(parseMail);
      const copies = mails.filter((mail) => mail.headers.to[0] !== 'merchant@example.com');
      assert.equal(copies.length, 5);
      assert.equal(mails.length - copies.length, 50);
    });
  });

  test('an address list is no address', async () => {
    await withShop(SHOP, async (site, server) => {
      await postOrder(server, orderForm({ BEmail: 'a@example.net;b@example.net' }));
      const mails = server.mails().map(parseMail);
      assert.deepEqual(mails.map((mail) => mail.headers.to[0]), ['merchant@example.com']);
    });
  });
});

describe('order counters', () => {
  const starts = (site, lines) => fs.writeFileSync(path.join(site, 'counters-start.php'), `<?php exit; ?>\n${lines}`);
  const counterCases = [
    ['the counters cannot be kept in the records', (site) => fs.mkdirSync(path.join(recordsFolder(site), 'counters.php'), { recursive: true }),
      /^Transaction Number = \d{15}$/m, /^Order Number = \d{15}$/m, /transaction counter could not be kept in the site's records/],
    ['the start numbers cannot be read', (site) => { fs.rmSync(path.join(site, 'counters-start.php')); fs.mkdirSync(path.join(site, 'counters-start.php')); },
      /^Transaction Number = 1$/m, /^Order Number = 1$/m, null, ['1', '1']],
    ['the start numbers hold garbage', (site) => starts(site, 'transaction=garbage\nordernum=-3\n'),
      /^Transaction Number = 1$/m, /^Order Number = 1$/m, null, ['1', '1']],
    ['the start numbers are at the end of the range', (site) => starts(site, 'transaction=9223372036854775807\nordernum=9223372036854775807\n'),
      /^Transaction Number = 1$/m, /^Order Number = 1$/m, null, ['1', '1']],
    ['the merchant wrote higher start numbers', (site) => starts(site, 'transaction=500\r\nordernum = 70\r\n'),
      /^Transaction Number = 501$/m, /^Order Number = 71$/m, null, ['501', '71']],
    // An older publish's counter files, counted in by its scripts, left on
    // the server: the count goes on from them, never back.
    ['an older publish left its counter files', (site) => {
      fs.writeFileSync(path.join(site, 'transaction.dat'), '57');
      fs.writeFileSync(path.join(site, 'ordernum.dat'), '6\n');
    }, /^Transaction Number = 58$/m, /^Order Number = 7$/m, null, ['58', '7']],
  ];
  for (const [what, breakIt, transaction, order, note, kept] of counterCases) {
    test(`the order is still mailed and received when ${what}`, async () => {
      await withShop(SHOP, async (site, server) => {
        breakIt(site);
        const response = await postOrder(server, orderForm());
        assert.equal(response.status, 200, response.text);
        assert.doesNotMatch(response.text + server.log(), PHP_COMPLAINTS);
        assert.match(response.text, /Thank you/i);
        const [merchant, copy] = server.mails().map(parseMail);
        for (const mail of [copy, merchant]) {
          assert.match(mail.body, transaction, what);
          assert.match(mail.body, order, what);
        }
        if (note) {
          assert.match(merchant.body, note);
          assert.doesNotMatch(copy.body, /could not be kept/);
        } else {
          assert.doesNotMatch(merchant.body, /could not be kept/);
          assert.deepEqual(counterNumbers(site), kept);
        }
      });
    });
  }
});

describe('clearing the cart', () => {
  test('expires the cart cookie and its chunks on the cart\'s own path', async () => {
    await withShop({ ...SHOP, 'shoppingcart.CookiePath': '/shop/', 'prefs.PHPrefresh': 'http://shop.example.com/' }, async (site, server) => {
      const response = await fetch(`${server.url}/cat0/clearcart.php`,
        { redirect: 'manual', headers: { Cookie: 'NewMxc2=a; NewMxc21=b; other=c' } });
      assert.equal(response.status, 302);
      const cookies = response.headers.getSetCookie();
      assert.equal(cookies.length, 2);
      assert.match(cookies[0], /^NewMxc2=deleted; expires=[^;]+; Max-Age=0; path=\/shop\/$/);
      assert.match(cookies[1], /^NewMxc21=deleted; expires=[^;]+; Max-Age=0; path=\/shop\/$/);
    });
  });

  test('after an approved gateway order uses the cart\'s own path', () => {
    const site = orderSite({ 'shoppingcart.BevelAuthorizenet': 'true', 'shoppingcart.AuthCheckBox': 'true', 'shoppingcart.CookiePath': '/shop/' });
    try {
      const script = read(site, 'cat0/order-key.php');
      assert.match(script, /setcookie\(\$name, '', time\(\) - 3600, '\/shop\/'\)/);
      assert.doesNotMatch(script, /setcookie\([^)]*["']\/["']\)/);
    } finally {
      removeFolder(site);
    }
  });
});

describe('Payflow Link without its address', () => {
  test('says the shop cannot take card orders, before anything is counted', async () => {
    await withShop({ 'shoppingcart.BevelVeriSign': 'true', 'shoppingcart.VerPro': 'false', 'shoppingcart.ordernum': 'true',
      'shoppingcart.VeriAddress': '' }, async (site, server) => {
      const response = await postOrder(server, orderForm());
      assert.match(response.text, /cannot take card orders yet/);
      assertNothingTaken(site, server, 'Payflow Link');
    });
  });
});
