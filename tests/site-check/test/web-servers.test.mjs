// One shop with coupons and order counters, published by the program, on
// the servers a merchant rents, each started here on loopback with the
// configuration a merchant copies: Debian's nginx with its default site's
// PHP block to PHP-FPM, Debian's lighttpd with fastcgi-php (php-cgi), each
// as Debian ships it and with the README's lines added, Debian's Apache
// with its stock configuration, through mod_php and through PHP-FPM, and
// PHP's own server as the README shows it. Every page and script answers
// as the shop needs; what the shop keeps to itself (its coupon list, its
// counters' start numbers, its records) answers without its bytes on every
// one of them, and what it no longer publishes (the plain list, the
// counter files) is not there; one order is placed once. The copies an
// editor leaves beside a file on the server, and the .htaccess files, are
// refused where the server reads the site's .htaccess or has the README's
// lines; a certificate authority's check is served everywhere. A
// republish copied over a served shop that gave order numbers keeps them
// rising.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { serveApache } from '../lib/apache.mjs';
import { removeFolder, servePhp, temporaryFolder } from '../lib/serve.mjs';
import { counterStarts, couponFiles } from '../lib/shops.mjs';
import { serveLighttpd, serveNginx } from '../lib/web-servers.mjs';
import { cartCookie } from './checkout-harness.mjs';
import { PHP_COMPLAINTS, parseMail } from './orders-harness.mjs';
import { HAT, HEADER, orderFields, postOrder, publishShop } from './replay-harness.mjs';

const CODE = 'PRIVATE42';
const LIST_LINE = `${CODE},1,5,12/31/2099`;
const SHOP = { SelectedProcessType: 3, CouponsEnabled: 'true' };
const coupons = () => couponFiles([`${CODE}|Amount Off|5|12/31/2099`]);

// The copies an editor or a file-transfer program leaves beside a file,
// made on the server after the upload.
const BACKUPS = ['coupon-list.php~', 'coupon-list.php.bak', '#coupon-list.php#', '.coupon-list.php.swp',
  'counters-start.php.bak', 'cat0/process.php~', 'cat0/.process.php.swo', 'cat0/thanks.php.orig'];
// What the shop no longer publishes, or a PHP shop never does, which no
// server may find.
const GONE = ['coupon.txt', 'transaction.dat', 'ordernum.dat', 'web.config'];
// A certificate authority's HTTP-01 check.
const CHALLENGE = '.well-known/acme-challenge/token-1';

// The lines the README gives nginx's server block and lighttpd's
// configuration: the checks run with exactly those.
const README = fs.readFileSync(new URL('../../../README.md', import.meta.url), 'utf8').split('\n').map((line) => line.trim());
const NGINX_LINES = README.filter((line) => /^location ~ .* \{ deny all; \}$/.test(line));
const LIGHTTPD_LINES = README.filter((line) => /^(url\.access-deny = |\$HTTP\["url"\] =~ )/.test(line));

const asRoot = process.getuid?.() === 0;
const webUser = () => execFileSync('id', ['-u', 'www-data'], { encoding: 'utf8' }).trim();

// Each server gets a copy of the site of its own, owned as its scripts
// run. `refusesCopy` says which copies it refuses, `refusesDotFiles`
// whether it refuses the .htaccess files; what it does not refuse it
// hands out whole.
const everyCopy = () => true;
const SERVERS = [
  { name: 'nginx with PHP-FPM as Debian ships it', serve: (site) => serveNginx(site), refusesCopy: () => false },
  { name: "nginx with PHP-FPM and the README's lines", serve: (site) => serveNginx(site, NGINX_LINES),
    refusesCopy: everyCopy, refusesDotFiles: true },
  // Debian's lighttpd.conf refuses names ending in "~" itself.
  { name: 'lighttpd with php-cgi as Debian ships it', serve: (site) => serveLighttpd(site), refusesCopy: (name) => name.endsWith('~') },
  { name: "lighttpd with php-cgi and the README's lines", serve: (site) => serveLighttpd(site, LIGHTTPD_LINES),
    refusesCopy: everyCopy, refusesDotFiles: true },
  { name: 'Apache with mod_php, AllowOverride All', serve: (site) => serveApache({ '/shop': site }, 'All'),
    prefix: '/shop', refusesCopy: everyCopy, refusesDotFiles: true, asWebUser: true },
  // Debian's own rules refuse the .htaccess files whatever the site's say.
  { name: 'Apache with mod_php, AllowOverride None', serve: (site) => serveApache({ '/shop': site }, 'None'),
    prefix: '/shop', refusesCopy: () => false, refusesDotFiles: true, asWebUser: true },
  { name: 'Apache with PHP-FPM, AllowOverride AuthConfig',
    serve: (site) => serveApache({ '/shop': site }, 'AuthConfig', { php: 'fpm' }), prefix: '/shop', refusesCopy: everyCopy,
    refusesDotFiles: true, asWebUser: true },
  { name: 'php -S', serve: (site) => servePhp(site), refusesCopy: () => false },
];

// The pages and scripts of a site outside its records.
function pagesOf(site, folder = '') {
  return fs.readdirSync(path.join(site, folder), { withFileTypes: true }).flatMap((entry) => {
    const name = path.posix.join(folder, entry.name);
    if (entry.isDirectory()) return entry.name === 'order-records' ? [] : pagesOf(site, name);
    return /\.(html|php)$/.test(entry.name) && !entry.name.startsWith('.') && !['coupon-list.php', 'counters-start.php'].includes(name)
      ? [name] : [];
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
    for (const gone of GONE) assert.ok(!fs.existsSync(path.join(site, gone)), `${gone} is not published`);
    assert.match(fs.readFileSync(path.join(site, 'coupon-list.php'), 'utf8'), new RegExp(`^<\\?php\\n[^]*${LIST_LINE}`));
    assert.deepEqual(counterStarts(site), { transaction: '10', ordernum: '1' });
    assert.ok(fs.existsSync(path.join(site, '.htaccess')));
    assert.ok(NGINX_LINES.length > 0 && LIGHTTPD_LINES.length > 0, 'the README gives the servers their lines');
  });

  for (const server of SERVERS) {
    test(server.name, async (t) => {
      // What the server answered for each kind of private path, told with
      // the result.
      const seen = {};
      const note = (kind, status, text) => {
        const answer = `${status}${status === 200 ? (text === '' ? ' empty' : ' bytes') : ''}`;
        seen[kind] = [...new Set([...(seen[kind] ?? []), answer])];
      };
      const site = temporaryFolder('served');
      fs.cpSync(published.site, site, { recursive: true });
      for (const backup of BACKUPS) {
        const original = path.join(site, backup.replace(/(^|\/)#|#$|~$|\.(bak|swp|swo|orig)$/g, '$1').replace(/(^|\/)\./, '$1'));
        fs.copyFileSync(original, path.join(site, backup));
      }
      fs.mkdirSync(path.dirname(path.join(site, CHALLENGE)), { recursive: true });
      fs.writeFileSync(path.join(site, CHALLENGE), 'token-1.thumbprint');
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
        const kept = ['coupon-list.php', 'counters-start.php', ...records];
        for (const name of kept) {
          const { status, text } = await fetchText(url(name));
          note(name.startsWith('order-records/') ? 'records' : name, status, text);
          assert.ok([403, 404].includes(status) || (status === 200 && text === ''), `${name}: ${status} ${text}`);
          assert.ok(!text.includes(secretOf(path.join(site, name))) || secretOf(path.join(site, name)) === '', `${name} answered its bytes`);
        }
        for (const gone of GONE) {
          const { status, text } = await fetchText(url(gone));
          note(gone, status, text);
          assert.ok([403, 404].includes(status), `${gone}: ${status}`);
        }
        // A server that neither reads the .htaccess nor has the README's
        // lines hands out an editor's copy whole, and the .htaccess files'
        // rules, as the README tells the merchant.
        for (const backup of BACKUPS) {
          const { status, text } = await fetchText(url(backup.replace(/#/g, '%23')));
          note(`copies${backup.endsWith('~') ? ' ~' : ''}`, status, text);
          if (server.refusesCopy(backup)) {
            assert.ok(status === 403 || status === 404, `${backup}: ${status}`);
            assert.ok(!text.includes(CODE) && !text.includes('<?php'), backup);
          } else {
            assert.equal(status, 200, backup);
            assert.equal(text, fs.readFileSync(path.join(site, backup), 'utf8'), backup);
          }
        }
        for (const name of ['.htaccess', 'order-records/.htaccess']) {
          const { status, text } = await fetchText(url(name));
          note('.htaccess', status, text);
          if (server.refusesDotFiles) assert.ok([403, 404].includes(status), `${name}: ${status}`);
          else assert.match(text, /Require all denied/, name);
        }
        assert.deepEqual(await fetchText(url(CHALLENGE)), { status: 200, text: 'token-1.thumbprint' }, CHALLENGE);
        t.diagnostic(Object.entries(seen).map(([kind, answers]) => `${kind}: ${answers.join(', ')}`).join('; '));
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
      assert.deepEqual(counterStarts(site), { transaction: '10', ordernum: '1' }, 'the upload brought the start numbers');
      for (let i = 0; i < 10; i++) await order();
      assert.equal(new Set(numbers).size, 20, numbers.join(' '));
      assert.deepEqual(numbers, [...numbers].sort((a, b) => a - b), numbers.join(' '));
    } finally {
      await served.stop();
      removeFolder(site);
    }
  });
});
