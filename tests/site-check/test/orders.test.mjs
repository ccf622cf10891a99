// The PHP order scripts where they run: php -l over the option matrix, and
// orders posted to php -S with the mails captured.
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { describe, test } from 'node:test';
import { removeFolder, servePhp, temporaryFolder } from '../lib/serve.mjs';
import { strictlyParsed } from '../lib/strict-mail.mjs';
import { until } from './charge-harness.mjs';
import { ORDER_BOOK, ORDER_MONEY, PHP_COMPLAINTS, PHP_EMAIL, choosing, methodName, orderForm, orderMethodRows, orderSite, parseMail,
  postOrder, printerStandIn, siteScripts } from './orders-harness.mjs';
import { counterNumbers } from '../lib/shops.mjs';

const STRICT = { ini: ['error_reporting=-1', 'display_errors=1'] };
const RULE = '*'.repeat(64);

// A site served for the length of `body`, removed afterwards whatever happens.
async function withServedSite(settings, body, serveOptions = STRICT, priceBook = ORDER_BOOK) {
  const site = orderSite(settings, { priceBook, money: ORDER_MONEY });
  let server;
  try {
    server = await servePhp(site, serveOptions);
    await body(site, server);
  } finally {
    await server?.stop();
    removeFolder(site);
  }
}

function assertClean(response, server) {
  assert.equal(response.status, 200, response.text);
  assert.doesNotMatch(response.text, PHP_COMPLAINTS);
  assert.doesNotMatch(server.log(), PHP_COMPLAINTS);
}

const read = (site, name) => fs.readFileSync(path.join(site, name), 'utf8');

// Functions and forms PHP 8 deprecates (8.1 to 8.5): a deprecation notice
// shown before a redirect's header stops the redirect where a host shows
// errors.
const DEPRECATED = [
  /\b(?<!->|::|function\s)(strftime|gmstrftime|strptime|date_sunrise|date_sunset|mhash\w*|utf8_encode|utf8_decode|lcg_value|mysqli_ping|mysqli_kill|mysqli_refresh|mysqli_execute|curl_close|curl_share_close|finfo_close|imagedestroy|xml_parser_free|socket_set_timeout)\s*\(/g,
  /\((integer|boolean|double|binary)\)/g,
  /\b(E_STRICT|FILTER_SANITIZE_STRING|FILTER_SANITIZE_STRIPPED)\b|\$http_response_header\b/g,
];
const deprecatedIn = (text) => DEPRECATED.flatMap((pattern) => [...text.matchAll(pattern)].map((found) => found[0]));

test('the deprecation check finds what PHP 8 deprecates, and only that', () => {
  assert.deepEqual(deprecatedIn('curl_close($ch); $t = strftime("%Y"); $n = (integer) $v; error_reporting(E_STRICT);'),
    ['curl_close(', 'strftime(', '(integer)', 'E_STRICT']);
  assert.deepEqual(deprecatedIn('unset($ch); $s->curl_close(); function strftime_like() {} $n = (int) $v; // E_ALL'), []);
});

describe('every combination of options lints clean', () => {
  const methods = {
    'PHP e-mail': PHP_EMAIL,
    'PHP e-mail, built-in encryption': { ...PHP_EMAIL, 'shoppingcart.PHPSecure': 'true', 'shoppingcart.BuiltInEncrypt': 'true',
      'shoppingcart.BuiltInEncryptPassPhrase': "pa'ss\\" },
    'PHP e-mail, GnuPG': { ...PHP_EMAIL, 'shoppingcart.PHPSecure': 'true', 'shoppingcart.PGP': 'false' },
    'PHP e-mail, PGP': { ...PHP_EMAIL, 'shoppingcart.PHPSecure': 'true' },
    'print, Unix': { 'prefs.BevelPHPprint': 'true', 'prefs.phpPrint_Unix': 'true' },
    'print, Windows': { 'prefs.BevelPHPprint': 'true' },
  };
  // Every card gateway the order script charges through, from the program's
  // table; Authorize.net lets the other payment types by.
  const widened = { 'shoppingcart.BevelAuthorizenet': { 'shoppingcart.AuthCheckBox': 'true' } };
  for (const row of orderMethodRows().filter((method) => method.chargesCard && method.phpScript))
    methods[methodName(row)] = { ...choosing(row), ...(widened[row.flag] ?? {}) };
  const hostile = { 'prefs.phpsubject': 'It\'s "$x" \\', 'prefs.ClientEmailFooter': "'; phpinfo(); '\r\"}", 'prefs.ClientEmail': 'true',
    'shoppingcart.MYSQLpass': "p'w\\", 'prefs.PHPrefresh': "a'b\"c", 'shoppingcart.FinalClearCartURL': "d'e\"f" };
  for (const [method, settings] of Object.entries(methods)) {
    for (const ordernum of ['false', 'true']) {
      for (const mysql of ['false', 'true']) {
        for (const attachment of ['false', 'true']) {
          test(`${method}, order numbers ${ordernum}, MySQL ${mysql}, attachment ${attachment}`, () => {
            // The clear-cart page goes with MySQL, so each method's pages are
            // linted leading there and not.
            const site = orderSite({ ...settings, ...hostile, 'shoppingcart.ordernum': ordernum, 'shoppingcart.MYSQL': mysql,
              'shoppingcart.emailasattachment': attachment, 'shoppingcart.FinalClearCart': mysql });
            try {
              for (const file of ['cat0/process.php', 'cat0/thanks.php', 'cat0/clearcart.php']) {
                if (!fs.existsSync(path.join(site, file))) continue;
                const lint = spawnSync('php', ['-l', path.join(site, file)], { encoding: 'utf8' });
                assert.equal(lint.status, 0, `${file}: ${lint.stdout}${lint.stderr}`);
              }
              for (const { name, text } of siteScripts(site)) assert.deepEqual(deprecatedIn(text), [], name);
            } finally {
              removeFolder(site);
            }
          });
        }
      }
    }
  }
});

const SHOP = {
  ...PHP_EMAIL,
  'shoppingcart.ordernum': 'true',
  'prefs.ClientEmail': 'true',
  'prefs.phpto': 'merchant@example.com',
  'prefs.phpfrom': 'shop@example.com',
  'shoppingcart.FromClient': 'true',
  'prefs.phpsubject': 'Order "$id" from C:\\shop',
  'prefs.ClientEmailFooter': 'Thanks, $name! "Come again" \\o/',
  'prefs.SalesBox': 'true',
  'shoppingcart.ProcessFee': 'true',
  'prefs.NoShip': 'false',
  'prefs.Comments': 'true',
  'prefs.PHPrefresh': 'http://shop.example.com/index.html',
};

describe('an order by PHP e-mail', () => {
  test('mails the merchant the order, then the shopper a copy; shows the numbers; counts', async () => {
    await withServedSite(SHOP, async (site, server) => {
      assert.deepEqual(counterNumbers(site), ['10', '1']);
      assert.ok(!fs.existsSync(path.join(site, 'transaction.dat')) && !fs.existsSync(path.join(site, 'ordernum.dat')));

      const response = await postOrder(server, orderForm());
      assertClean(response, server);
      assert.deepEqual(counterNumbers(site), ['11', '2']);
      assert.match(response.text, /Transaction Number = 11<br>/);
      assert.match(response.text, /Order Number = 2<br>/);
      assert.match(response.text, /<meta http-equiv="refresh" content="4;URL=http:\/\/shop\.example\.com\/index\.html">/);
      // Shopper text on the page is text, not markup.
      assert.match(response.text, /Product 10 Blue mug &lt;b&gt;large&lt;\/b&gt; @ cost 9\.50 with 2 ordered comment gift wrap\n<br>/);

      const mails = server.mails().map(parseMail);
      assert.equal(mails.length, 2);
      const [order, copy] = mails;
      assert.deepEqual(copy.headers.to, ['ann@example.com']);
      assert.deepEqual(order.headers.to, ['merchant@example.com']);
      for (const mail of mails) {
        assert.deepEqual(mail.headers.subject, ['Order "$id" from C:\\shop']);
        assert.deepEqual(mail.headers.from, ['shop@example.com']);
        assert.deepEqual(mail.headers['reply-to'], ['ann@example.com']);
      }

      const lines = order.body.split('\n');
      const expected = [
        'Transaction Number = 11',
        'Order Number = 2',
        RULE,
        RULE,
        'The Order is as follows (the number shown is the quantity ordered)',
      ];
      assert.deepEqual(lines.slice(0, 5), expected);
      assert.match(lines[5], /^Ordered on [A-Z][a-z]+ \d{1,2}, \d{4}, \d{1,2}:\d{2} (am|pm)$/);
      assert.deepEqual(lines.slice(6, 32), [
        RULE,
        'Product 10 Blue mug large @ cost 9.50 with 2 ordered gift wrap ',
        'Product 12 Red cup @ cost 4.00 with 1 ordered  ',
        '*'.repeat(36),
        'Type of Shipping= Post',
        'Shipping Total= 5.00',
        'Sales Tax= 1.20',
        'Processing Fee: = 0.50',
        'Total Cost:= 29.70',
        RULE,
        RULE,
        'Shipping Information',
        RULE,
        'Same as Billing Address',
        'Name= Ann Buyer',
        'Address= 1 Main St',
        'City= Springfield',
        'State= IL',
        'Zip= 62701',
        'Country=USA',
        'Phone= 555-0100',
        'Fax= 555-0101',
        RULE,
        'Users Comments= Please ring twice',
        RULE,
        'Billing Information',
      ]);
      assert.deepEqual(lines.slice(32), [
        RULE,
        'Name= Ann Buyer',
        'Street= 1 Main St',
        'City= Springfield',
        'State= IL',
        'Zip= 62701',
        'Country=USA',
        'Phone= 555-0100',
        'Fax= 555-0101',
        'email= ann@example.com',
        'Company= Ann & Co',
        'Payment Method= Visa',
        'Credit Card Number= XXXXXXXXXXXX1111',
        'Credit Card Expiration= 12/2030',
        RULE,
        'This Order was created using Merxly Professional',
        RULE,
        'Thanks, $name! "Come again" \\o/',
        '',
      ]);
      // The shopper's copy: the order up to the payment method, then the footer.
      const copyLines = copy.body.split('\n');
      const methodLine = copyLines.indexOf('Payment Method= Visa');
      assert.deepEqual(copyLines.slice(0, methodLine + 1), lines.slice(0, methodLine + 1));
      assert.deepEqual(copyLines.slice(methodLine + 1), ['Thanks, $name! "Come again" \\o/']);
      assert.doesNotMatch(copy.body, /4111|12\/2030|Security/);

      const second = await postOrder(server, orderForm());
      assertClean(second, server);
      assert.match(second.text, /Transaction Number = 12<br>[\s\S]*Order Number = 3<br>/);
    });
  });

  test('twenty orders at once get twenty numbers', async () => {
    await withServedSite(SHOP, async (site, server) => {
      const responses = await Promise.all(Array.from({ length: 20 }, () => postOrder(server, orderForm())));
      const transactions = new Set();
      const orders = new Set();
      for (const response of responses) {
        assertClean(response, server);
        transactions.add(/Transaction Number = (\d+)/.exec(response.text)[1]);
        orders.add(/Order Number = (\d+)/.exec(response.text)[1]);
      }
      assert.equal(transactions.size, 20);
      assert.equal(orders.size, 20);
      assert.deepEqual(counterNumbers(site), ['30', '21']);
    }, { ...STRICT, env: { PHP_CLI_SERVER_WORKERS: '4' } });
  });

  // Where the merchant set no page to go on to, the category's index page.
  for (const onward of ['http://shop.example.com/index.html', '']) {
    test(`the clear-cart page expires the cart cookie and sends the shopper on, onward "${onward}"`, async () => {
      await withServedSite({ ...SHOP, 'prefs.PHPrefresh': onward }, async (site, server) => {
        assert.doesNotMatch(read(site, 'cat0/clearcart.php'), /\n/);
        const response = await fetch(`${server.url}/cat0/clearcart.php`, { redirect: 'manual' });
        assert.equal(response.status, 302);
        assert.equal(response.headers.get('location'), onward || 'index.html');
        assert.match(response.headers.get('set-cookie'), /^NewMxc2=deleted; expires=[^;]+; Max-Age=0; path=\/$/);
      });
    });
  }

  test('a site without a sender address mails from the shopper', async () => {
    await withServedSite({ ...SHOP, 'prefs.phpfrom': '' }, async (site, server) => {
      assertClean(await postOrder(server, orderForm()), server);
      for (const mail of server.mails().map(parseMail)) {
        assert.deepEqual(mail.headers.from, ['ann@example.com']);
        assert.equal(mail.headers['reply-to'], undefined);
      }
    });
  });
});

test('with the order attached, both mails are well formed: one set of headers, the preamble in the body, the order twice',
  async () => {
    await withServedSite({ ...SHOP, 'shoppingcart.emailasattachment': 'true' }, async (site, server) => {
      assertClean(await postOrder(server, orderForm({ BName: 'Zoë Buyer' })), server);
      const mails = server.mails().map(strictlyParsed);
      assert.equal(mails.length, 2);
      for (const [mail, who] of [[mails[1], 'the shopper'], [mails[0], 'the merchant']]) {
        assert.deepEqual(mail.defects, [], who);
        assert.deepEqual(mail.headers.map(([name]) => name),
          ['To', 'Subject', 'From', 'Reply-To', 'MIME-Version', 'Content-Type', 'X-Mailer'], who);
        assert.match(Object.fromEntries(mail.headers)['Content-Type'], /^multipart\/mixed; boundary="==[0-9a-f]{32}=="$/, who);
        assert.equal(mail.preamble.trim(), 'This is a multi-part message in MIME format.', who);
        assert.deepEqual(mail.parts.map((part) => [part.type, part.filename]),
          [['text/plain', null], ['application/octet-stream', 'order.txt']], who);
        const [text, attached] = mail.parts.map((part) => part.text);
        assert.equal(attached, text, who);
        assert.match(text, /^Name= Zoë Buyer$/m, who);
        assert.match(text, /^Total Cost:= 29\.70$/m, who);
        assert.match(text, /^Thanks, \$name! "Come again" \\o\/$/m, who);
      }
      assert.match(mails[0].parts[0].text, /^Order Number = 2$/m);
      assert.match(mails[0].parts[0].text, /^Credit Card Number= XXXXXXXXXXXX1111$/m);
      assert.doesNotMatch(mails[1].parts[0].text, /Credit Card/);
    });
  });

describe('what a shopper types cannot turn the script', () => {
  test('an address carrying further headers adds no header and no recipient', async () => {
    await withServedSite(SHOP, async (site, server) => {
      const response = await postOrder(server, orderForm({ BEmail: 'ann@example.com\r\nBcc: eve@example.com' }));
      assertClean(response, server);
      const mails = server.mails().map(parseMail);
      // No address that a mail could go to: no shopper's copy, and the
      // merchant's order has no Reply-To.
      assert.equal(mails.length, 1);
      assert.deepEqual(mails[0].headers.to, ['merchant@example.com']);
      assert.equal(mails[0].headers.bcc, undefined);
      assert.equal(mails[0].headers['reply-to'], undefined);
      assert.doesNotMatch(mails[0].head, /eve@/);
    });
  });

  test('names that look like shell or PHP run nothing', async () => {
    const home = temporaryFolder('gpg');
    const mark = path.join(home, 'ran');
    const hostile = `x"; touch ${mark}; echo "$(touch ${mark})\`touch ${mark}\`{$_SERVER['HOME']}`;
    try {
      await withServedSite({ ...SHOP, 'shoppingcart.PHPSecure': 'true', 'shoppingcart.PGP': 'false',
        'shoppingcart.PGPPath': '/bin/cat', 'shoppingcart.PGPTempPath': `${home}/` }, async (site, server) => {
        const response = await postOrder(server, orderForm({ BName: hostile, Name: hostile, 'n[0]': hostile }));
        assertClean(response, server);
        assert.equal(fs.existsSync(mark), false);
        const copy = parseMail(server.mails()[1]);
        assert.ok(copy.body.includes(`Name= ${hostile}`));
      }, STRICT, [[hostile, ORDER_BOOK[0][1], ORDER_BOOK[0][2], '0'], ORDER_BOOK[1]]);
    } finally {
      removeFolder(home);
    }
  });
});

// The built-in scramble read back: groups of a sign digit and three digits,
// each the byte plus the key of the pass-phrase character in turn.
function unscramble(digits, passPhrase, offset) {
  const keys = [...passPhrase].map((c) => c.codePointAt(0) - offset);
  const bytes = [];
  for (let i = 0, j = 0; i < digits.length; i += 4, j = (j + 1) % keys.length) {
    const magnitude = Number(digits.slice(i + 1, i + 4));
    const sum = digits[i] === '1' ? -magnitude : magnitude;
    bytes.push(sum - keys[j]);
  }
  return Buffer.from(bytes).toString('utf8');
}

describe('encrypted order mail', () => {
  test('the built-in scramble decodes back to the order', async () => {
    const passPhrase = 'Kx9!';
    await withServedSite({ ...SHOP, 'shoppingcart.PHPSecure': 'true', 'shoppingcart.BuiltInEncrypt': 'true',
      'shoppingcart.BuiltInEncryptPassPhrase': passPhrase }, async (site, server) => {
      assert.doesNotMatch(read(site, 'cat0/process.php'), /Kx9/);
      const response = await postOrder(server, orderForm({ BName: 'Zoë' }));
      assertClean(response, server);
      const [order, copy] = server.mails().map(parseMail);
      const digits = order.body.replace(/\n$/, '');
      assert.match(digits, /^(\d{4})+$/);
      const text = unscramble(digits, passPhrase, 77);
      assert.ok(text.startsWith('Transaction Number = 11\nOrder Number = 2\n'), text);
      assert.ok(text.includes('Name= Zoë\n'));
      assert.ok(text.includes('Credit Card Number= XXXXXXXXXXXX1111\n'));
      assert.ok(copy.body.includes('Payment Method= Visa'));
    });
  });

  test('with GnuPG the merchant decrypts the order; no file is left behind', async () => {
    const home = temporaryFolder('gpg');
    const keyring = path.join(home, '.gnupg');
    const temp = path.join(home, 'temp');
    fs.mkdirSync(keyring, { mode: 0o700 });
    fs.mkdirSync(temp);
    const gpgEnv = { ...process.env, GNUPGHOME: keyring };
    try {
      const made = spawnSync('gpg', ['--batch', '--passphrase', '', '--quick-gen-key', 'Shop Owner <owner@example.com>',
        'default', 'default', 'never'], { encoding: 'utf8', env: gpgEnv });
      assert.equal(made.status, 0, made.stderr);
      await withServedSite({ ...SHOP, 'shoppingcart.PHPSecure': 'true', 'shoppingcart.PGP': 'false',
        'shoppingcart.PGPPath': '/usr/bin/gpg', 'shoppingcart.PGPUser': 'owner@example.com',
        'shoppingcart.PGPphpPath': home, 'shoppingcart.PGPTempPath': `${temp}/` }, async (site, server) => {
        const response = await postOrder(server, orderForm());
        assertClean(response, server);
        const [order, copy] = server.mails().map(parseMail);
        assert.match(order.body, /^-----BEGIN PGP MESSAGE-----/);
        assert.doesNotMatch(order.body, /4111/);
        const plain = spawnSync('gpg', ['--batch', '--decrypt'], { input: order.body, encoding: 'utf8', env: gpgEnv });
        assert.equal(plain.status, 0, plain.stderr);
        assert.ok(plain.stdout.includes('Credit Card Number= 4111111111111111\n'));
        assert.ok(copy.body.includes('Payment Method= Visa'));
        assert.deepEqual(fs.readdirSync(temp), []);
      });
    } finally {
      spawnSync('gpgconf', ['--kill', 'all'], { env: gpgEnv });
      removeFolder(home);
    }
  });

  test('a failing encryption program mails a notice, never the order', async () => {
    const temp = temporaryFolder('crypt');
    try {
      await withServedSite({ ...SHOP, 'shoppingcart.PHPSecure': 'true', 'shoppingcart.PGP': 'false',
        'shoppingcart.PGPPath': '/bin/false', 'shoppingcart.PGPTempPath': `${temp}/` }, async (site, server) => {
        const response = await postOrder(server, orderForm());
        assertClean(response, server);
        const mails = server.mails().map(parseMail);
        assert.equal(mails.length, 2);
        for (const mail of mails) assert.doesNotMatch(mail.body, /4111|12\/2030/);
        assert.match(mails[0].body, /could not be encrypted/);
        assert.doesNotMatch(mails[0].body, /Ann Buyer/);
        assert.deepEqual(fs.readdirSync(temp), []);
      });
    } finally {
      removeFolder(temp);
    }
  });
});

// The printer stand-in with the settings that load it before every script.
function printerExtension() {
  const printer = printerStandIn();
  return { ...printer, ini: { ini: [...STRICT.ini, printer.prepend] } };
}

describe('printing', () => {
  const PRINTING = { 'prefs.BevelPHPprint': 'true', 'prefs.ClientEmail': 'true' };
  test('without the printer extension the script stops before any mail', async () => {
    await withServedSite(PRINTING, async (site, server) => {
      const response = await postOrder(server, orderForm());
      assert.equal(response.status, 503);
      assert.match(response.text, /cannot print orders/);
      assert.doesNotMatch(response.text, PHP_COMPLAINTS);
      assert.deepEqual(server.mails(), []);
    });
  });

  // The printed order is the merchant's copy: one that cannot be printed
  // places nothing, and the same form goes once the printer works.
  for (const failing of ['open', 'write']) {
    test(`a printer that fails to ${failing} refuses the order, its key free`, async () => {
      const printer = printerExtension();
      try {
        await withServedSite(PRINTING, async (site, server) => {
          printer.fail(failing);
          const form = orderForm();
          const refused = await postOrder(server, form);
          assert.equal(refused.status, 503, refused.text);
          assert.match(refused.text, /No order was placed: the shop's copy could not be printed just now\. Your cart is as it was; please try again later\./);
          assert.deepEqual(server.mails(), []);
          assert.equal(printer.printed(), 0);
          assert.match(server.log(), /the merchant's copy of an order could not be printed; the order was not placed/);
          printer.fail('');
          const placed = await postOrder(server, form);
          assert.match(placed.text, /Thank you for your order/);
          assert.equal(printer.printed(), 1);
          assert.deepEqual(server.mails().map(parseMail).map((mail) => mail.headers.to), [['ann@example.com']]);
        }, printer.ini);
      } finally {
        printer.remove();
      }
    });
  }

  test('a second post while the first prints is told the order is being placed', async () => {
    const printer = printerExtension();
    try {
      await withServedSite(PRINTING, async (site, server) => {
        const form = orderForm();
        printer.hold();
        const first = postOrder(server, form);
        await until(() => printer.printing(), 'the first post printing');
        const second = await postOrder(server, form);
        printer.release();
        assert.match(second.text, /Your order is being placed/);
        assert.match((await first).text, /Thank you for your order/);
        assert.equal(printer.printed(), 1);
      }, { ...printer.ini, env: { PHP_CLI_SERVER_WORKERS: '2' } });
    } finally {
      printer.release();
      printer.remove();
    }
  });
});

describe('a card charged by a gateway', () => {
  test('leaves only its last four digits in the order text', () => {
    const site = orderSite({ 'shoppingcart.BevelECHO': 'true' });
    try {
      const script = read(site, 'cat0/process.php');
      assert.match(script, /XXXXXXXXXXXX' \. substr\(posted_text\('CCnumber'\), -4\)/);
      assert.doesNotMatch(script, /CCpass/);
    } finally {
      removeFolder(site);
    }
  });
});
