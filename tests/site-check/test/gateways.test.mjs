// The payment gateway scripts where they run: each gateway's charge posted
// to php -S against a stand-in of the gateway that records what it got, the
// PayPal Pro pages walked through, mails captured.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { describe, test } from 'node:test';
import { removeFolder, servePhp, temporaryFolder } from '../lib/serve.mjs';
import { PHP_COMPLAINTS, orderForm, orderSite, parseMail, postOrder } from './orders-harness.mjs';
import { curlStandIn, deadAddress, pairs, pointAt, startGateway } from './gateways-harness.mjs';

const STRICT = { ini: ['error_reporting=-1', 'display_errors=1'] };
const CARD = '4111111111111111';

// Every shop mails the order with numbers, a copy to the shopper.
const SHOP = {
  'shoppingcart.ordernum': 'true',
  'prefs.ClientEmail': 'true',
  'prefs.phpto': 'merchant@example.com',
  'prefs.phpfrom': 'shop@example.com',
  'prefs.phpsubject': 'Order',
};
const AUTHORIZE = { ...SHOP, 'shoppingcart.BevelAuthorizenet': 'true', 'shoppingcart.authLogin': 'shop login',
  'shoppingcart.authPassword': 'k&y=1' };

const read = (site, name) => fs.readFileSync(path.join(site, name), 'utf8');
const counters = (site) => [read(site, 'transaction.dat').trim(), read(site, 'ordernum.dat').trim()];

// The order scripts for `settings`, changed by `prepare(site)`, served for the
// length of `body`; everything removed afterwards.
async function withShop(settings, prepare, body, serveOptions = STRICT) {
  const site = orderSite(settings);
  let server;
  try {
    await prepare?.(site);
    server = await servePhp(site, serveOptions);
    await body(site, server);
  } finally {
    await server?.stop();
    removeFolder(site);
  }
}

function assertClean(response, server) {
  assert.doesNotMatch(response.text, PHP_COMPLAINTS);
  assert.doesNotMatch(server.log(), PHP_COMPLAINTS);
}

async function fetchPage(server, page, { method = 'GET', body, cookie } = {}) {
  const response = await fetch(`${server.url}${page}`, {
    method, body, redirect: 'manual', headers: cookie ? { cookie } : {},
  });
  return { status: response.status, headers: response.headers, text: await response.text() };
}

// The mails of an approved order: the shopper's copy, then the merchant's
// order, which shows no more of the card than its last four digits.
function assertOrderMailed(server) {
  const mails = server.mails().map(parseMail);
  assert.equal(mails.length, 2);
  assert.deepEqual(mails[0].headers.to, ['ann@example.com']);
  assert.deepEqual(mails[1].headers.to, ['merchant@example.com']);
  assert.match(mails[1].body, /XXXXXXXXXXXX1111/);
  for (const mail of mails) assert.doesNotMatch(mail.body, new RegExp(CARD));
}

const AUTHORIZE_FIELDS = ['x_delim_char', 'x_Encap_Char', 'x_description', 'x_invoice_num', 'x_customer_ip',
  'x_test_request', 'x_email_customer', 'x_relay_response', 'x_delim_data', 'x_tran_key', 'x_login', 'x_version',
  'x_type', 'x_amount', 'x_method', 'x_card_num', 'x_card_code', 'x_exp_date', 'x_first_name', 'x_last_name',
  'x_Company', 'x_address', 'x_city', 'x_state', 'x_zip', 'x_country', 'x_phone', 'x_email',
  'x_ship_to_first_name', 'x_ship_to_last_name', 'x_ship_to_address', 'x_ship_to_city', 'x_ship_to_state',
  'x_ship_to_zip', 'x_ship_to_country'];

describe('Authorize.net and 2Checkout', () => {
  const APPROVED = '1,1,1,This transaction has been approved.,AUTH01,Y,TX123\n';

  test('through the curl program: the exact request, then the approved order mailed', async () => {
    const curl = curlStandIn();
    curl.answer(APPROVED);
    try {
      await withShop({ ...AUTHORIZE, 'shoppingcart.AuthorizeNetCurl': 'true', 'shoppingcart.CURLPath': curl.program },
        null, async (site, server) => {
          const response = await postOrder(server, orderForm({ BName: '  Ann  Q  Buyer ', Name: 'Bob Builder',
            BCompany: 'Ann & Co', total: '29.70' }));
          assertClean(response, server);
          const [call] = curl.calls();
          assert.deepEqual(call.slice(0, 3), ['-m', '120', '-d']);
          assert.deepEqual(call.slice(4), ['https://secure.authorize.net/gateway/transact.dll', '-L']);
          assert.ok(call[3].endsWith('&'), 'the program form sends the trailing "&"');
          const sent = pairs(call[3].slice(0, -1));
          assert.deepEqual(sent.map(([name]) => name), AUTHORIZE_FIELDS);
          const value = Object.fromEntries(sent);
          assert.equal(value.x_description, 'Online Services: ');
          assert.match(value.x_invoice_num, /^\d{6}$/);
          assert.equal(value.x_tran_key, 'k&y=1');
          assert.equal(value.x_login, 'shop login');
          assert.equal(value.x_amount, '29.70');
          assert.equal(value.x_card_num, CARD);
          assert.equal(value.x_card_code, '123');
          assert.equal(value.x_exp_date, '1230');
          assert.deepEqual([value.x_first_name, value.x_last_name], ['Ann', 'Buyer']);
          assert.deepEqual([value.x_ship_to_first_name, value.x_ship_to_last_name], ['Bob', 'Builder']);
          assert.equal(value.x_Company, 'Ann & Co');

          assertOrderMailed(server);
          assert.deepEqual(counters(site), ['11', '2']);
        });
    } finally {
      curl.remove();
    }
  });

  test('a declined or failed charge mails nothing and shows the reason as text', async () => {
    const curl = curlStandIn();
    try {
      for (const [reply, shown] of [
        ['2,1,2,Card <b>refused</b>,,,\n', 'Declined: Card &lt;b&gt;refused&lt;/b&gt;'],
        ['3,1,6,The card number is invalid.,,,\n', 'Error: The card number is invalid.'],
        ['4,1,1,Held for review,,,\n', null],
        ['', null],
      ]) {
        curl.answer(reply);
        await withShop({ ...AUTHORIZE, 'shoppingcart.AuthorizeNetCurl': 'true', 'shoppingcart.CURLPath': curl.program },
          null, async (site, server) => {
            const response = await postOrder(server, orderForm());
            assertClean(response, server);
            if (shown) assert.ok(response.text.includes(shown), response.text);
            assert.doesNotMatch(response.text, /Approved/);
            assert.equal(server.mails().length, 0);
            assert.deepEqual(counters(site), ['11', '1']);
          });
      }
    } finally {
      curl.remove();
    }
  });

  test('what the shopper types never reaches the shell as shell syntax', async () => {
    const curl = curlStandIn();
    curl.answer(APPROVED);
    const marks = temporaryFolder('marks');
    const name = `Ann "; touch ${marks}/a; " $(touch ${marks}/b) \`touch ${marks}/c\` '; touch ${marks}/d; '`;
    try {
      await withShop({ ...AUTHORIZE, 'shoppingcart.AuthorizeNetCurl': 'true', 'shoppingcart.CURLPath': curl.program },
        null, async (site, server) => {
          const response = await postOrder(server, orderForm({ BName: name, BStreet: '$(id)', CCpass: '`id`' }));
          assertClean(response, server);
          assert.deepEqual(fs.readdirSync(marks), []);
          const value = Object.fromEntries(pairs(curl.calls()[0][3].slice(0, -1)));
          assert.equal(value.x_address, '$(id)');
          assert.equal(value.x_card_code, '`id`');
          assert.equal(value.x_last_name, "'");
        });
    } finally {
      curl.remove();
      removeFolder(marks);
    }
  });

  test('through the curl extension, to each method\'s endpoint', async () => {
    const gateway = await startGateway();
    try {
      for (const [settings, endpoint] of [
        [AUTHORIZE, 'https://secure.authorize.net/gateway/transact.dll'],
        [{ ...AUTHORIZE, 'shoppingcart.BevelAuthorizenet': 'false', 'shoppingcart.Bevel2Checkout': 'true' },
          'https://www.2checkout.com/2co/buyer/purchase'],
      ]) {
        gateway.answer({ '*': APPROVED });
        const before = gateway.received().length;
        await withShop(settings, (site) => pointAt(site, 'cat0/process.php', endpoint,
          `${gateway.url}${new URL(endpoint).pathname}`), async (site, server) => {
          const response = await postOrder(server, orderForm({ total: '1234.50' }));
          assertClean(response, server);
          const request = gateway.received()[before];
          assert.equal(request.method, 'POST');
          assert.equal(request.path, `/stub.php${new URL(endpoint).pathname}`);
          assert.ok(!request.body.endsWith('&'));
          const sent = pairs(request.body);
          assert.deepEqual(sent.map(([field]) => field), AUTHORIZE_FIELDS);
          assert.equal(Object.fromEntries(sent).x_amount, '1234.50');
          assertOrderMailed(server);
        });
      }
    } finally {
      await gateway.stop();
    }
  });

  test('a gateway that cannot be reached charges and mails nothing', async () => {
    const dead = await deadAddress();
    await withShop(AUTHORIZE, (site) => pointAt(site, 'cat0/process.php',
      'https://secure.authorize.net/gateway/transact.dll', dead), async (site, server) => {
      const response = await postOrder(server, orderForm());
      assertClean(response, server);
      assert.equal(server.mails().length, 0);
      assert.deepEqual(counters(site), ['11', '1']);
    });
  });

  test('an offered non-card payment goes through uncharged and empties the cart', async () => {
    const curl = curlStandIn();
    try {
      await withShop({ ...AUTHORIZE, 'shoppingcart.AuthorizeNetCurl': 'true', 'shoppingcart.CURLPath': curl.program,
        'shoppingcart.AuthCheckBox': 'true', 'prefs.BI(16)': 'true' }, null, async (site, server) => {
        const form = orderForm({ Bill_Type: 'Cash' });
        const response = await fetch(`${server.url}/cat0/process.php`, { method: 'POST', body: form });
        const text = await response.text();
        assertClean({ text }, server);
        assert.deepEqual(curl.calls(), []);
        assert.match(response.headers.get('set-cookie'), /^NewMxc2=deleted; expires=/);
        assert.equal(server.mails().length, 2);
        assert.deepEqual(counters(site), ['11', '2']);
      });
    } finally {
      curl.remove();
    }
  });

  test('an approved card empties the cart', async () => {
    const curl = curlStandIn();
    curl.answer(APPROVED);
    try {
      await withShop({ ...AUTHORIZE, 'shoppingcart.AuthorizeNetCurl': 'true', 'shoppingcart.CURLPath': curl.program },
        null, async (site, server) => {
          const response = await fetch(`${server.url}/cat0/process.php`, { method: 'POST', body: orderForm() });
          await response.text();
          assert.match(response.headers.get('set-cookie'), /^NewMxc2=deleted; expires=/);
        });
    } finally {
      curl.remove();
    }
  });

  test('debug output shows the reply as text, without card number or key', async () => {
    const curl = curlStandIn();
    curl.answer(`2,1,2,<i>no</i>,,${CARD} k&y=1,\n`);
    try {
      await withShop({ ...AUTHORIZE, 'shoppingcart.AuthorizeNetCurl': 'true', 'shoppingcart.CURLPath': curl.program,
        'shoppingcart.Authdebug': 'true' }, null, async (site, server) => {
        const response = await postOrder(server, orderForm());
        assertClean(response, server);
        assert.ok(!response.text.includes(CARD));
        assert.ok(!response.text.includes('k&amp;y=1'));
        assert.match(response.text, /x_response_reason_text {3}= &lt;i&gt;no&lt;\/i&gt;<BR>/);
        assert.match(response.text, / Return string lenght = 1 <br><br>/);
        assert.ok(response.text.includes('<br>0 2,1,2,&lt;i&gt;no&lt;/i&gt;,,**************** *****,'), response.text);
      });
    } finally {
      curl.remove();
    }
  });
});
