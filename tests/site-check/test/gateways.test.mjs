// The payment gateway scripts where they run: each gateway's charge posted
// to php -S against a stand-in of the gateway that records what it got, the
// PayPal Pro pages walked through, mails captured. What every gateway does
// with an approval, a refusal and no answer at all is one table, in
// gateway-outcomes.test.mjs; here is what each does its own way.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { describe, test } from 'node:test';
import { removeFolder, servePhp, temporaryFolder } from '../lib/serve.mjs';
import { PHP_COMPLAINTS, cartKeyCookie, orderForm, orderSite, parseMail, postOrder } from './orders-harness.mjs';
import { curlStandIn, deadAddress, pairs, pointAt, startGateway } from './gateways-harness.mjs';
import { cartCookie } from './checkout-harness.mjs';
import { counterNumbers } from '../lib/shops.mjs';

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
const counters = (site) => counterNumbers(site);

// The order scripts for `settings`, changed by `prepare(site)`, served for the
// length of `body`; everything removed afterwards.
async function withShop(settings, prepare, body, serveOptions = STRICT, { priceBook } = {}) {
  const site = orderSite(settings, { priceBook });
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
  // The shopper's copy goes once the merchant's mail has gone.
  assert.deepEqual(mails[0].headers.to, ['merchant@example.com']);
  assert.deepEqual(mails[1].headers.to, ['ann@example.com']);
  assert.match(mails[0].body, /XXXXXXXXXXXX1111/);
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
          // It gives up connecting after 10 s and waiting after 45 s; the
          // request comes on its standard input, never among its arguments;
          // the HTTP status and the bytes sent follow the reply.
          assert.deepEqual(call, ['--connect-timeout', '10', '-m', '45', '--data', '@-',
            '-w', '\\n%{http_code} %{size_request}', 'https://secure.authorize.net/gateway/transact.dll', '-L']);
          const [input] = curl.inputs();
          assert.ok(input.endsWith('&'), 'the program form sends the trailing "&"');
          const sent = pairs(input.slice(0, -1));
          assert.deepEqual(sent.map(([name]) => name), AUTHORIZE_FIELDS);
          const value = Object.fromEntries(sent);
          assert.equal(value.x_description, 'Online Services: ');
          // The merchant reference, derived from the order's key.
          assert.match(value.x_invoice_num, /^\d{20}$/);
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
          const value = Object.fromEntries(pairs(curl.inputs()[0].slice(0, -1)));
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
          const response = await postOrder(server, orderForm());
          assertClean(response, server);
          const request = gateway.received()[before];
          assert.equal(request.method, 'POST');
          assert.equal(request.path, `/stub.php${new URL(endpoint).pathname}`);
          assert.ok(!request.body.endsWith('&'));
          const sent = pairs(request.body);
          assert.deepEqual(sent.map(([field]) => field), AUTHORIZE_FIELDS);
          assert.equal(Object.fromEntries(sent).x_amount, '29.70');
          assertOrderMailed(server);
        });
      }
    } finally {
      await gateway.stop();
    }
  });

  test('an offered non-card payment goes through uncharged and empties the cart', async () => {
    const curl = curlStandIn();
    try {
      await withShop({ ...AUTHORIZE, 'shoppingcart.AuthorizeNetCurl': 'true', 'shoppingcart.CURLPath': curl.program,
        'shoppingcart.AuthCheckBox': 'true', 'prefs.BI(16)': 'true' }, null, async (site, server) => {
        const form = orderForm({ Bill_Type: 'Cash' });
        const response = await fetch(`${server.url}/cat0/process.php`, { method: 'POST', body: form,
          headers: { Cookie: cartKeyCookie(form) } });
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
          const form = orderForm();
          const response = await fetch(`${server.url}/cat0/process.php`, { method: 'POST', body: form,
            headers: { Cookie: cartKeyCookie(form) } });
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

const PAYFLOW = { ...SHOP, 'shoppingcart.BevelVeriSign': 'true', 'shoppingcart.VeriLogin': 'shop login',
  'shoppingcart.veriPartner': 'Veri&Sign', 'shoppingcart.VeriPass': 'pa$$"word' };
const LINK_FIELDS = ['LOGIN', 'PARTNER', 'AMOUNT', 'TYPE', 'INVOICE', 'NAME', 'ADDRESS', 'CITY', 'STATE', 'ZIP', 'COUNTRY',
  'PHONE', 'FAX', 'METHOD', 'CARDNUM', 'EXPDATE', 'ORDERFORM', 'SHOWCONFIRM'];

describe('Payflow Link', () => {
  test('sends the order as one query, mails it when the page says approved', async () => {
    const gateway = await startGateway();
    try {
      for (const [page, approved] of [
        ['<p>Your Transaction Was APPROVED.</p>', true],
        ['<p>transaction was approved</p>', true],
        ['<p>The transaction was declined.</p>', false],
      ]) {
        gateway.answer({ '*': page });
        const before = gateway.received().length;
        await withShop({ ...PAYFLOW, 'shoppingcart.VerPro': 'false', 'shoppingcart.VeriAddress': gateway.url }, null,
          async (site, server) => {
            const response = await postOrder(server, orderForm({ BStreet: '1 Main St & Co', BName: 'Ann Buyer',
              total: '29.70' }));
            assertClean(response, server);
            const request = gateway.received()[before];
            assert.equal(request.method, 'GET');
            assert.doesNotMatch(request.query, /[ +]/);
            const sent = pairs(request.query, { plusIsSpace: false });
            assert.deepEqual(sent.map(([name]) => name), LINK_FIELDS);
            // The merchant reference, derived from the order's key.
            const { INVOICE } = Object.fromEntries(sent);
            assert.match(INVOICE, /^\d{9}$/);
            assert.deepEqual(Object.fromEntries(sent), {
              LOGIN: 'shop login', PARTNER: 'Veri&Sign', AMOUNT: '29.70', TYPE: 'S', INVOICE, NAME: 'Ann Buyer',
              ADDRESS: '1 Main St & Co', CITY: 'Springfield', STATE: 'IL', ZIP: '62701', COUNTRY: 'USA',
              PHONE: '555-0100', FAX: '555-0101', METHOD: 'CC', CARDNUM: CARD, EXPDATE: '1230', ORDERFORM: 'False',
              SHOWCONFIRM: 'False',
            });
            if (approved) {
              assertOrderMailed(server);
              assert.deepEqual(counters(site), ['11', '2']);
            } else {
              assert.equal(server.mails().length, 0);
              assert.deepEqual(counters(site), ['11', '1']);
              assert.match(response.text, /The transaction request: /);
            }
          });
      }
    } finally {
      await gateway.stop();
    }
  });
});

describe('Payflow Pro', () => {
  test('without its PHP extension: a clear message, nothing counted, charged or mailed', async () => {
    await withShop({ ...PAYFLOW, 'shoppingcart.MYSQL': 'true' }, null, async (site, server) => {
      const response = await postOrder(server, orderForm());
      assertClean(response, server);
      assert.equal(response.text, 'This server cannot charge cards through Payflow Pro: the PHP Payflow Pro extension is missing.');
      assert.equal(server.mails().length, 0);
      assert.deepEqual(counters(site), ['10', '1']);
    });
  });

  test('with a stand-in of the extension: the request, then mail or the masked request', async () => {
    const work = temporaryFolder('pfpro');
    const calls = path.join(work, 'calls.jsonl');
    const reply = path.join(work, 'reply.txt');
    const prepend = path.join(work, 'pfpro.php');
    fs.writeFileSync(prepend, `<?php
function pfpro_note($call) { file_put_contents(${JSON.stringify(calls)}, json_encode($call) . "\\n", FILE_APPEND); }
function pfpro_init() { pfpro_note(['init']); }
function pfpro_process($transaction, $address, $port = null, $timeout = null) {
  pfpro_note(['process', $transaction, $address, $port, $timeout]);
  $result = file_get_contents(${JSON.stringify(reply)});
  return $result === 'none' ? false : ['RESULT' => $result, 'RESPMSG' => 'reply <b>text</b>'];
}
function pfpro_cleanup() { pfpro_note(['cleanup']); }
`);
    const callsMade = () => fs.readFileSync(calls, 'utf8').trim().split('\n').map((line) => JSON.parse(line));
    try {
      for (const result of ['0', '12', 'none']) {
        fs.writeFileSync(reply, result);
        fs.rmSync(calls, { force: true });
        await withShop({ ...PAYFLOW, 'shoppingcart.VeriAddress': 'pilot-payflowpro.example.com' }, null,
          async (site, server) => {
            const response = await postOrder(server, orderForm({ total: '29.70', CCdate: '1/2030' }));
            assertClean(response, server);
            const made = callsMade();
            assert.deepEqual(made[0], ['init']);
            // The merchant reference, derived from the order's key.
            const { INVNUM } = made[1][1];
            assert.match(INVNUM, /^\d{9}$/);
            assert.deepEqual(made[1], ['process', {
              USER: 'shop login', PWD: 'pa$$"word', PARTNER: 'Veri&Sign', TRXTYPE: 'S', TENDER: 'C', AMT: '29.70',
              ACCT: CARD, EXPDATE: '1/30', INVNUM,
            }, 'pilot-payflowpro.example.com', 443, 45]);
            if (result === '0') {
              assert.deepEqual(made[2], ['cleanup']);
              assertOrderMailed(server);
              assert.deepEqual(counters(site), ['11', '2']);
              return;
            }
            assert.equal(server.mails().length, 0);
            assert.deepEqual(counters(site), ['11', '1']);
            assert.doesNotMatch(response.text, /Thank you for your order/);
            if (result === 'none') {
              assert.deepEqual(made[2], ['cleanup']);
              assert.match(response.text, /The payment could not be completed and the card was not charged: the payment service did not give its answer\./);
            } else {
              assert.ok(!response.text.includes('pa$$'), response.text);
              assert.match(response.text, /The payment was declined: reply &lt;b&gt;text&lt;\/b&gt;/);
              assert.match(response.text, /\[PWD\] =&gt; \*{9}\n/);
              // The card by its last four digits; no expiry.
              assert.match(response.text, /\[ACCT\] =&gt; X{12}1111\n/);
              assert.doesNotMatch(response.text, /EXPDATE/);
              assert.match(response.text, /\[RESPMSG\] =&gt; reply &lt;b&gt;text&lt;\/b&gt;/);
            }
          }, { ini: [...STRICT.ini, `auto_prepend_file=${prepend}`] });
      }
    } finally {
      removeFolder(work);
    }
  });
});

const ECHO = { ...SHOP, 'shoppingcart.BevelECHO': 'true', 'shoppingcart.ECHOid': '123>456', 'shoppingcart.EchOpin': 'p1n&' };
const ECHO_URL = 'https://wwws.echo-inc.com/scripts/INR200.EXE';
const echoReply = (status, type2, decline = '') =>
  `<ECHOTYPE1>${status}</ECHOTYPE1><ECHOTYPE2>${type2}</ECHOTYPE2>`
  + `<ECHOTYPE3><status>${status}</status><auth_code>A1</auth_code><decline_code>${decline}</decline_code></ECHOTYPE3>`;

describe('Echo', () => {
  test('posts the transaction through its class; approved orders are mailed', async () => {
    const gateway = await startGateway();
    gateway.answer({ '*': echoReply('G', 'Approved') });
    try {
      await withShop(ECHO, (site) => pointAt(site, 'cat0/process.php', ECHO_URL, gateway.url),
        async (site, server) => {
          const response = await postOrder(server, orderForm({ BName: ' Ann  Q Buyer  ', total: '29.70' }));
          assertClean(response, server);
          assert.match(response.text, /<b>Congratulations!<\/b> Your transaction was successful\./);
          const [request] = gateway.received();
          assert.equal(request.method, 'POST');
          const sent = pairs(request.body);
          assert.deepEqual(sent, [
            ['transaction_type', 'EV'], ['order_type', 'S'], ['merchant_echo_id', '123>456'],
            ['merchant_pin', 'p1n&'], ['billing_ip_address', '127.0.0.1'], ['billing_phone', '555-0100'],
            ['billing_name', 'Ann  Q Buyer'], ['billing_first_name', 'Ann'], ['billing_last_name', 'Buyer'],
            ['billing_address1', '1 Main St'], ['billing_city', 'Springfield'], ['billing_state', 'IL'],
            ['billing_zip', '62701'], ['billing_email', 'ann@example.com'], ['cc_number', CARD],
            ['grand_total', '29.70'], ['ccexp_month', '12'], ['ccexp_year', '2030'], ['counter', sent[18][1]],
          ]);
          assert.match(sent[18][1], /^\d+$/);
          assertOrderMailed(server);
          assert.deepEqual(counters(site), ['11', '2']);
        });
    } finally {
      await gateway.stop();
    }
  });

  test('a declined or failed charge ends the script before any mail', async () => {
    const gateway = await startGateway();
    try {
      for (const [reply, shown] of [
        [echoReply('D', 'Declined <script>x</script>', '1013'), /Declined &lt;script&gt;x&lt;\/script&gt;<b>Transaction Declined: Decline code 1013<\/b>.*<\/body><\/html>1013$/s],
        [echoReply('D', 'Card expired', '1020'), /Card expired<\/body><\/html>1020$/],
        [null, /^<br><p class="PaymentUnconfirmed">The payment could not be completed and the card was not charged: the payment service did not give its answer\. No order was placed\. Please try again in a few minutes\.<\/p>$/],
      ]) {
        gateway.answer({ '*': reply ?? '' });
        const target = reply === null ? await deadAddress() : gateway.url;
        await withShop(ECHO, (site) => pointAt(site, 'cat0/process.php', ECHO_URL, target), async (site, server) => {
          const response = await postOrder(server, orderForm());
          assertClean(response, server);
          if (reply !== null) assert.match(response.text, /We were unable to verify your information\./);
          assert.match(response.text, shown);
          assert.equal(server.mails().length, 0);
          assert.deepEqual(counters(site), ['11', '1']);
        });
      }
    } finally {
      await gateway.stop();
    }
  });

  test('an offered non-card payment goes through uncharged', async () => {
    const gateway = await startGateway();
    try {
      await withShop({ ...ECHO, 'shoppingcart.ECHOauthCheckBox': 'true', 'prefs.BI(14)': 'true' },
        (site) => pointAt(site, 'cat0/process.php', ECHO_URL, gateway.url), async (site, server) => {
          const form = orderForm({ Bill_Type: 'Checks' });
          const response = await fetch(`${server.url}/cat0/process.php`, { method: 'POST', body: form,
            headers: { Cookie: cartKeyCookie(form) } });
          const text = await response.text();
          assertClean({ text }, server);
          assert.deepEqual(gateway.received(), []);
          assert.match(response.headers.get('set-cookie'), /^NewMxc2=deleted; expires=/);
          assert.equal(server.mails().length, 2);
        });
    } finally {
      await gateway.stop();
    }
  });
});

const PAYPAL = { ...SHOP, 'shoppingcart.bevelPaypalPro': 'true', 'shoppingcart.PaypalPro_apiuser': 'api user',
  'shoppingcart.PaypalPro_password': "pa'ss", 'shoppingcart.PaypalPro_signature': 'sig&n=ture',
  'shoppingcart.PayCurrency': 'EUR' };
const PAYPAL_ENDPOINT = 'https://api-3t.paypal.com/nvp';
const NVP_HEAD = ['METHOD', 'VERSION', 'PWD', 'USER', 'SIGNATURE'];
const nvp = (fields) => new URLSearchParams(fields).toString();

// The PayPal Pro pages with their calls going to the stand-in gateway.
const pointPayPal = (target) => (site) => pointAt(site, 'cat0/constants.php', PAYPAL_ENDPOINT, target);
const sessionCookie = (response) => response.headers.get('set-cookie')?.match(/PHPSESSID=[^;]+/)?.[0];

// The shop's price book and a cart of it: two mugs and a cup, 23.00, its
// total posted unrounded as the cart page's script may hold it.
const PAYPAL_BOOK = [['10', 'Blue mug', '9.50', '0'], ['12', 'Red cup', '4.00', '0']];
const PAYPAL_CART = `NewMxc2=${cartCookie(['0', '', '0', '0', '0'],
  [['10', 'Blue mug', '9.50', '0', '2'], ['12', 'Red cup', '4.00', '0', '1']])}`;
const startExpress = (server) => fetchPage(server, '/cat0/ReviewOrder.php', { method: 'POST', cookie: PAYPAL_CART,
  body: new URLSearchParams({ paymentAmount: '22.999999999999996', paymentType: 'Sale', currencyCodeType: 'USD' }) });

// The server's log (curl's verbose report of each call included) holds no
// credential and no card number, encoded or not.
function assertNothingSecretLogged(server) {
  for (const secret of ["pa'ss", 'pa%27ss', 'sig&n=ture', 'sig%26n%3Dture', CARD]) {
    assert.ok(!server.log().includes(secret), secret);
  }
}

function assertCall(request, method, fields) {
  assert.equal(request.method, 'POST');
  const sent = pairs(request.body);
  assert.deepEqual(sent.map(([name]) => name), [...NVP_HEAD, ...Object.keys(fields)]);
  assert.deepEqual(Object.fromEntries(sent.slice(0, 5)), {
    METHOD: method, VERSION: '2.3', PWD: "pa'ss", USER: 'api user', SIGNATURE: 'sig&n=ture',
  });
  assert.deepEqual(Object.fromEntries(sent.slice(5)), fields);
}

describe('PayPal Pro', () => {
  test('Express Checkout: review, PayPal with the token, details, pay, confirmation', async () => {
    const gateway = await startGateway();
    gateway.answer({
      SetExpressCheckout: nvp({ ACK: 'Success', TOKEN: 'EC-12&3' }),
      GetExpressCheckoutDetails: nvp({ ACK: 'Success', SHIPTOSTREET: '1 Main <b>St</b>', SHIPTOCITY: 'Springfield',
        SHIPTOSTATE: 'IL', SHIPTOZIP: '62701', SHIPTOCOUNTRYNAME: 'United States', EMAIL: 'secret@example.com' }),
      DoExpressCheckoutPayment: nvp({ ACK: 'Success', TRANSACTIONID: 'TX<9>', AMT: '29.70', AVSCODE: 'Y',
        CVV2MATCH: 'M' }),
    });
    try {
      await withShop(PAYPAL, pointPayPal(gateway.url), async (site, server) => {
        const start = await startExpress(server);
        assertClean(start, server);
        assert.equal(start.status, 302);
        assert.equal(start.headers.get('location'),
          'https://www.paypal.com/webscr&cmd=_express-checkout&token=EC-12&3');
        const cookie = sessionCookie(start);
        assert.ok(cookie);
        const host = new URL(server.url).host;
        assertCall(gateway.received()[0], 'SetExpressCheckout', {
          Amt: '23.00', PAYMENTACTION: 'Sale',
          ReturnUrl: `http://${host}/cat0/ReviewOrder.php?currencyCodeType=USD&paymentType=Sale&paymentAmount=23.00`,
          CANCELURL: `http://${host}/cat0/index.html?paymentType=Sale`, CURRENCYCODE: 'USD',
        });

        const back = await fetchPage(server,
          '/cat0/ReviewOrder.php?currencyCodeType=USD&paymentType=Sale&paymentAmount=23.00&token=EC-12%263&PayerID=P%3C1',
          { cookie });
        assertClean(back, server);
        assert.equal(back.status, 200);
        assertCall(gateway.received()[1], 'GetExpressCheckoutDetails', { TOKEN: 'EC-12&3' });
        assert.match(back.text, /USD 23\.00<\/td>/);
        assert.match(back.text, /1 Main &lt;b&gt;St&lt;\/b&gt;<\/td>/);
        assert.match(back.text, /<form action="DoExpressCheckoutPayment.php" method="post">/);
        assert.doesNotMatch(back.text, /secret@example\.com/);

        const key = /name="order_key" value="([0-9a-f]{32})"/.exec(back.text)[1];
        const posted = await fetchPage(server, '/cat0/DoExpressCheckoutPayment.php',
          { method: 'POST', body: new URLSearchParams({ order_key: key }), cookie });
        assertClean(posted, server);
        assert.equal(posted.status, 303);
        // Someone else's link to the page leaves their cart alone.
        const foreign = await fetchPage(server, `/cat0/${posted.headers.get('location')}`, { cookie });
        assert.equal(foreign.status, 200);
        assert.doesNotMatch(foreign.text, /document\.cookie=/);
        const paid = await fetchPage(server, `/cat0/${posted.headers.get('location')}`, { cookie: `${cookie}; NewMxc2Key=${key}` });
        assertClean(paid, server);
        assert.equal(paid.status, 200);
        const { INVNUM } = Object.fromEntries(pairs(gateway.received()[2].body));
        assert.match(INVNUM, /^\d{20}$/);
        assertCall(gateway.received()[2], 'DoExpressCheckoutPayment', {
          TOKEN: 'EC-12&3', PAYERID: 'P<1', PAYMENTACTION: 'Sale', AMT: '23.00', CURRENCYCODE: 'USD',
          IPADDRESS: '127.0.0.1', INVNUM,
        });
        assert.match(paid.text, /<td>TX&lt;9&gt;<\/td>/);
        assert.match(paid.text, /<td>USD 29\.70<\/td>/);
        assert.match(paid.text, /document\.cookie= "NewMxc2=value; expires=" \+ expiry\.toGMTString\(\)\+";path=\/;";/);
        assert.equal(gateway.received().length, 3);
        assertNothingSecretLogged(server);
      }, STRICT, { priceBook: PAYPAL_BOOK });
    } finally {
      await gateway.stop();
    }
  });

  test('a refused call leads to the error page, which lists every error as text', async () => {
    const gateway = await startGateway();
    gateway.answer({
      SetExpressCheckout: nvp({ ACK: 'Failure', CORRELATIONID: 'c0ffee', VERSION: '2.3',
        L_ERRORCODE0: '10001', L_SHORTMESSAGE0: 'Internal Error', L_LONGMESSAGE0: 'Timeout <script>',
        L_ERRORCODE1: '10002', L_SHORTMESSAGE1: 'Security error', L_LONGMESSAGE1: 'Bad signature',
        L_ERRORCODE3: '99', L_SHORTMESSAGE3: 'never shown' }),
    });
    try {
      await withShop(PAYPAL, pointPayPal(gateway.url), async (site, server) => {
        const start = await startExpress(server);
        assertClean(start, server);
        assert.equal(start.status, 302);
        assert.equal(start.headers.get('location'), 'APIError.php');
        const error = await fetchPage(server, '/cat0/APIError.php', { cookie: sessionCookie(start) });
        assertClean(error, server);
        const cells = [...error.text.matchAll(/<td>([^<]*)<\/td>/g)].map((match) => match[1]);
        assert.deepEqual(cells, [
          'Ack:', 'Failure', 'Correlation ID:', 'c0ffee', 'Version:', '2.3',
          'Error Number:', '10001', 'Short Message:', 'Internal Error', 'Long Message:', 'Timeout &lt;script&gt;',
          'Error Number:', '10002', 'Short Message:', 'Security error', 'Long Message:', 'Bad signature',
        ]);
      }, STRICT, { priceBook: PAYPAL_BOOK });
    } finally {
      await gateway.stop();
    }
  });

  test('an unreachable service shows the transfer error once', async () => {
    await withShop(PAYPAL, pointPayPal(await deadAddress()), async (site, server) => {
      const start = await startExpress(server);
      assertClean(start, server);
      assert.equal(start.headers.get('location'), 'APIError.php');
      const cookie = sessionCookie(start);
      const error = await fetchPage(server, '/cat0/APIError.php', { cookie });
      assertClean(error, server);
      assert.match(error.text, /<td>Error Number:<\/td>\s*<td>7<\/td>/);
      assert.match(error.text, /<td>Error Message:<\/td>\s*<td>[^<]+<\/td>/);
      // The transfer error is gone from the session once shown; the page
      // still says plainly that nothing was paid.
      const again = await fetchPage(server, '/cat0/APIError.php', { cookie });
      assert.doesNotMatch(again.text, /<td>7<\/td>/);
      assert.match(again.text, /The payment could not be completed and the card was not charged/);
    }, STRICT, { priceBook: PAYPAL_BOOK });
  });

  test('a card paid directly: the exact call, then the order mailed; a refusal mails and counts nothing', async () => {
    const gateway = await startGateway();
    try {
      for (const ack of ['Success', 'Failure']) {
        gateway.answer({ doDirectPayment: nvp({ ACK: ack, L_SHORTMESSAGE0: 'Declined' }) });
        const before = gateway.received().length;
        await withShop(PAYPAL, pointPayPal(gateway.url), async (site, server) => {
          const response = await fetchPage(server, '/cat0/process.php', { method: 'POST',
            body: orderForm({ BName: '  Ann Q  Buyer ', total: '29.699', CCdate: '7/2030', Street: '1 Main & Co' }) });
          assertClean(response, server);
          const { INVNUM } = Object.fromEntries(pairs(gateway.received()[before].body));
          assert.match(INVNUM, /^\d{20}$/);
          assertCall(gateway.received()[before], 'doDirectPayment', {
            PAYMENTACTION: 'Sale', AMT: '29.70', CREDITCARDTYPE: 'Visa', ACCT: CARD, EXPDATE: '7/2030', CVV2: '123',
            FIRSTNAME: 'Ann', LASTNAME: 'Buyer', STREET: '1 Main & Co', CITY: 'Springfield', STATE: 'IL', ZIP: '62701',
            COUNTRYCODE: 'US', CURRENCYCODE: 'EUR', INVNUM,
          });
          assertNothingSecretLogged(server);
          if (ack === 'Success') {
            assert.equal(response.status, 303);
            assert.match(response.headers.get('location'), /^thanks\.php\?order=[0-9a-f]{32}$/);
            assertOrderMailed(server);
            assert.deepEqual(counters(site), ['11', '2']);
          } else {
            assert.equal(response.status, 302);
            assert.equal(response.headers.get('location'), 'APIError.php');
            assert.equal(response.text, '');
            assert.equal(server.mails().length, 0);
            assert.deepEqual(counters(site), ['10', '1']);
          }
        });
      }
    } finally {
      await gateway.stop();
    }
  });
});
