// One shop with coupons and order counters, published by the program, on
// the servers a merchant rents, each started here on loopback with the
// configuration a merchant copies: Debian's nginx with its default site's
// PHP block to PHP-FPM, Debian's lighttpd with fastcgi-php (php-cgi), and
// Debian's Apache with its stock configuration, through mod_php and
// through PHP-FPM, and PHP's own server as the README shows it. Every page and script answers as the shop needs; what
// the shop keeps to itself (its coupon list, its counters, its records)
// answers without its bytes on every one of them; one order is placed
// once. The copies an editor leaves beside a file are refused where the
// server reads the site's .htaccess. A republish copied over a served shop
// that gave order numbers keeps them rising.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { serveApache } from '../lib/apache.mjs';
import { removeFolder, servePhp, temporaryFolder } from '../lib/serve.mjs';
import { couponFiles } from '../lib/shops.mjs';
import { serveLighttpd, serveNginx } from '../lib/web-servers.mjs';
import { cartCookie } from './checkout-harness.mjs';
import { PHP_COMPLAINTS, parseMail } from './orders-harness.mjs';
import { HAT, HEADER, orderFields, postOrder, publishShop } from './replay-harness.mjs';

const CODE = 'PRIVATE42';
const LIST_LINE = `${CODE},1,5,12/31/2099`;
const SHOP = { SelectedProcessType: 3, CouponsEnabled: 'true' };
const coupons = () => couponFiles([`${CODE}|Amount Off|5|12/31/2099`]);

// The copies an editor or a file-transfer program leaves beside a file.
const BACKUPS = ['coupon-list.php~', 'coupon-list.php.bak', '#coupon-list.php#', '.coupon-list.php.swp',
  'ordernum.dat.bak', 'cat0/process.php~'];

const asRoot = process.getuid?.() === 0;
const webUser = () => execFileSync('id', ['-u', 'www-data'], { encoding: 'utf8' }).trim();

// Each server gets a copy of the site of its own, owned as its scripts run.
const SERVERS = [
  { name: 'nginx with PHP-FPM', serve: (site) => serveNginx(site), readsHtaccess: false },
  { name: 'lighttpd with php-cgi', serve: (site) => serveLighttpd(site), readsHtaccess: false,
    // Debian's lighttpd.conf refuses names ending in "~" itself.
    refuses: (name) => name.endsWith('~') },
  { name: 'Apache with mod_php, AllowOverride All', serve: (site) => serveApache({ '/shop': site }, 'All'),
    prefix: '/shop', readsHtaccess: true, asWebUser: true },
  { name: 'Apache with PHP-FPM, AllowOverride AuthConfig',
    serve: (site) => serveApache({ '/shop': site }, 'AuthConfig', { php: 'fpm' }), prefix: '/shop', readsHtaccess: true,
    asWebUser: true },
  { name: 'php -S', serve: (site) => servePhp(site), readsHtaccess: false },
];

// The pages and scripts of a site outside its records.
function pagesOf(site, folder = '') {
  return fs.readdirSync(path.join(site, folder), { withFileTypes: true }).flatMap((entry) => {
    const name = path.posix.join(folder, entry.name);
    if (entry.isDirectory()) return entry.name === 'order-records' ? [] : pagesOf(site, name);
    return /\.(html|php)$/.test(entry.name) && !entry.name.startsWith('.') && name !== 'coupon-list.php' ? [name] : [];
  });
}

// The records a site's scripts keep, by path below the site.
const recordsOf = (site) => (fs.existsSync(path.join(site, 'order-records'))
  ? fs.readdirSync(path.join(site, 'order-records'), { recursive: true })
    .map((name) => path.posix.join('order-records', name))
    .filter((name) => name.endsWith('.php') && fs.statSync(path.join(site, name)).isFile())
  : []);

const fetchText = async (url) => {
  const response = await fetch(url, { redirect: 'manual' });
  return { status: response.status, text: await response.text() };
};

// The bytes a private file must not be answered with: its text after the
// head that keeps PHP from printing it, or the whole of it.
function secretOf(file) {
  const text = fs.readFileSync(file, 'utf8');
  return text.replace(/^<\?php exit; \?>\n/, '').trim();
}

describe('a shop on the servers a merchant rents', () => {
  let published;
  before(() => {
    published = publishShop(SHOP, coupons());
  });
  after(() => {
    removeFolder(published.site);
    removeFolder(published.work);
  });

  test('the shop holds its coupons only in a list that prints nothing, and counters to start from', () => {
    const site = published.site;
    assert.ok(!fs.existsSync(path.join(site, 'coupon.txt')), 'no plain coupon list is published');
    assert.match(fs.readFileSync(path.join(site, 'coupon-list.php'), 'utf8'), new RegExp(`^<\\?php\\n[^]*${LIST_LINE}`));
    for (const counter of ['transaction.dat', 'ordernum.dat']) assert.ok(fs.existsSync(path.join(site, counter)), counter);
    assert.ok(fs.existsSync(path.join(site, '.htaccess')));
  });

  for (const server of SERVERS) {
    test(server.name, async () => {
      const site = temporaryFolder('served');
      fs.cpSync(published.site, site, { recursive: true });
      for (const backup of BACKUPS) {
        const original = path.join(site, backup.replace(/^#|#$|~$|\.bak$|\.swp$/g, '').replace(/(^|\/)\./, '$1'));
        fs.copyFileSync(original, path.join(site, backup));
      }
      if (asRoot && server.asWebUser) execFileSync('chown', ['-R', webUser(), site]);
      const served = await server.serve(site);
      const url = (name) => `${served.url}${server.prefix ?? ''}/${name}`;
      try {
        for (const page of pagesOf(site)) {
          const { status, text } = await fetchText(url(page));
          if (page.endsWith('.html')) assert.equal(status, 200, page);
          // A script answers itself: the thank-you page asked for no order
          // says it knows none.
          else assert.ok(status < 500 && status !== 403 && (status !== 404 || /not known here/.test(text)), `${page}: ${status}`);
        }
        assert.equal((await fetchText(url(`cat0/coupon.php?value=${CODE}`))).text, LIST_LINE);
        assert.equal((await fetchText(url('cat0/coupon.php?value=GUESS'))).text, 'invalid');

        // One order, posted twice: placed once, mailed once.
        const fields = orderFields(site, cartCookie(HEADER, [HAT]));
        const first = await postOrder({ url: `${served.url}${server.prefix ?? ''}` }, fields);
        assert.equal(first.status, 200, first.text + served.log());
        assert.match(first.text, /Order Number = 2\b/);
        assert.doesNotMatch(first.text, PHP_COMPLAINTS);
        const again = await postOrder({ url: `${served.url}${server.prefix ?? ''}` }, fields);
        assert.match(again.text, /Your order was received once\.|already placed/, again.text);
        assert.deepEqual(served.mails().map(parseMail).map((mail) => mail.headers.to),
          [['merchant@example.com'], ['ann@example.com']]);

        const records = recordsOf(site);
        assert.ok(records.some((name) => name.endsWith('counters.php')), records.join(' '));
        const kept = ['coupon-list.php', ...records];
        for (const name of kept) {
          const { text } = await fetchText(url(name));
          assert.ok(!text.includes(secretOf(path.join(site, name))) || secretOf(path.join(site, name)) === '', `${name} answered its bytes`);
          assert.ok(!text.includes(CODE), `${name} answered the code`);
        }
        assert.ok(!(await fetchText(url('coupon.txt'))).text.includes(CODE));
        // The counters' files beside the site are where they start, never
        // the numbers given.
        for (const counter of ['ordernum.dat', 'transaction.dat']) {
          const { status, text } = await fetchText(url(counter));
          if (server.readsHtaccess) assert.ok(status === 403 || status === 404, `${counter}: ${status}`);
          else assert.match(text.trim(), /^(1|10)$/, counter);
        }
        // A server that reads no .htaccess hands out an editor's copy whole,
        // and the .htaccess files' rules, as the README tells the merchant.
        for (const backup of BACKUPS) {
          const { status, text } = await fetchText(url(backup.replace(/#/g, '%23')));
          if (server.readsHtaccess || server.refuses?.(backup)) {
            assert.ok(status === 403 || status === 404, `${backup}: ${status}`);
            assert.ok(!text.includes(CODE), backup);
          } else {
            assert.equal(status, 200, backup);
          }
        }
        for (const name of ['.htaccess', 'order-records/.htaccess']) {
          const { status, text } = await fetchText(url(name));
          if (server.readsHtaccess) assert.ok([403, 404].includes(status), `${name}: ${status}`);
          else assert.match(text, /Require all denied/, name);
        }
      } finally {
        await served.stop();
        removeFolder(site);
      }
    });
  }

  test('order numbers go on rising over a republish copied onto a served shop', async () => {
    const site = temporaryFolder('served');
    fs.cpSync(published.site, site, { recursive: true });
    const served = await serveNginx(site);
    const numbers = [];
    const order = async () => {
      const response = await postOrder(served, orderFields(site, cartCookie(HEADER, [HAT])));
      assert.equal(response.status, 200, response.text);
      numbers.push(Number(response.text.match(/Order Number = ([0-9]+)/)[1]));
    };
    try {
      for (let i = 0; i < 10; i++) await order();
      const again = publishShop(SHOP, coupons());
      try {
        fs.cpSync(again.site, site, { recursive: true, force: true });
      } finally {
        removeFolder(again.site);
        removeFolder(again.work);
      }
      assert.equal(fs.readFileSync(path.join(site, 'ordernum.dat'), 'utf8'), '1\n', 'the upload brought the start number');
      for (let i = 0; i < 10; i++) await order();
      assert.equal(new Set(numbers).size, 20, numbers.join(' '));
      assert.deepEqual(numbers, [...numbers].sort((a, b) => a - b), numbers.join(' '));
    } finally {
      await served.stop();
      removeFolder(site);
    }
  });
});
