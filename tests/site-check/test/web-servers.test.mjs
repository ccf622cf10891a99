// One shop with coupons and order counters, published by the program, on
// the servers a merchant rents, each started here on loopback with the
// configuration a merchant copies: Debian's nginx with its default site's
// PHP block to PHP-FPM, Debian's lighttpd with fastcgi-php (php-cgi), each
// as Debian ships it and with the README's lines added, Debian's Apache
// with its stock configuration, through mod_php and through PHP-FPM, and
// PHP's own server as the README shows it; some with the shop at the web
// folder's root, some in "/shop/", some with PHP free to write beside the
// web folder and some kept to the site by open_basedir. Every page and
// script answers as the shop needs; what the shop keeps to itself (its
// coupon list, its counters' start numbers, its records) answers without
// its bytes on every one of them, and what an older publish left on the
// server (the plain list, the counter files) is taken away by the scripts
// themselves; one order is placed once. The copies an editor or Windows
// leaves beside a file on the server, in capitals too, are refused where
// the server reads the site's .htaccess or has the README's lines, and
// taken out of the shop's folders by the scripts on every server, moved
// among the records where they lie beside the web folder, so that none is
// served once the shop has taken an order; the merchant's other files stay.
// The .htaccess files are refused where the server reads them or has the
// README's lines; a certificate authority's check is served everywhere. A
// republish copied over a served shop that gave order numbers keeps them
// rising, and so does an upload that mirrors the merchant's folder onto the
// server, deleting what it does not hold.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { serveApache } from '../lib/apache.mjs';
import { recordsFolder, removeFolder, servePhp, temporaryFolder } from '../lib/serve.mjs';
import { counterStarts, couponFiles } from '../lib/shops.mjs';
import { serveLighttpd, serveNginx } from '../lib/web-servers.mjs';
import { until } from './charge-harness.mjs';
import { cartCookie } from './checkout-harness.mjs';
import { PHP_COMPLAINTS, parseMail } from './orders-harness.mjs';
import { HAT, HEADER, orderFields, postOrder, publishShop } from './replay-harness.mjs';

const CODE = 'PRIVATE42';
const LIST_LINE = `${CODE},1,5,12/31/2099`;
const SHOP = { SelectedProcessType: 3, CouponsEnabled: 'true' };
const coupons = () => couponFiles([`${CODE}|Amount Off|5|12/31/2099`]);

// The copies an editor, a file-transfer program or Windows leaves beside a
// file, made on the server after the upload, each with the file it copies.
const BACKUPS = [
  ['coupon-list.php~', 'coupon-list.php'], ['coupon-list.php.bak', 'coupon-list.php'],
  ['#coupon-list.php#', 'coupon-list.php'], ['.coupon-list.php.swp', 'coupon-list.php'],
  ['counters-start.php.bak', 'counters-start.php'], ['cat0/process.php~', 'cat0/process.php'],
  ['cat0/.process.php.swo', 'cat0/process.php'], ['cat0/thanks.php.orig', 'cat0/thanks.php'],
  // In capitals, as Windows writes them.
  ['cat0/process.php.BAK', 'cat0/process.php'], ['coupon-list.php.BAK', 'coupon-list.php'],
  ['price-book.php.BAK', 'price-book.php'], ['COUNTERS-START.PHP.OLD', 'counters-start.php'],
  // Windows Explorer's, a download's and a Windows editor's.
  ['cat0/process - Copy.php', 'cat0/process.php'], ['Copy of coupon-list.php', 'coupon-list.php'],
  ['coupon-list (2).php', 'coupon-list.php'], ['price-book - Copy (2).php', 'price-book.php'],
  ['cat0/process.~php', 'cat0/process.php'], ['cat0/process.php - Copy', 'cat0/process.php'],
];
// The merchant's own files beside them, which are no copies of the shop's
// private files, and stay as they are.
const MERCHANTS = [['notes.txt', 'the merchant\'s notes'], ['cat0/wcreated (2).jpg', 'a copy of a picture'],
  ['cat0/index.html~', 'an editor\'s copy of a page']];
// What an older publish left at the site's root, which the scripts take
// away once they have what it held.
const LEFTOVERS = [['coupon.txt', `${LIST_LINE}\n`], ['transaction.dat', '500'], ['ordernum.dat', '40\n']];
// What the shop no longer publishes, or a PHP shop never does, which no
// server may find once the shop has answered.
const GONE = [...LEFTOVERS.map(([name]) => name), 'web.config'];
// The publish's own files: the lines a category's pages were written with,
// and a category folder a stopped publish left half-written.
const DOT_FILES = ['cat0/.merxly-cart-lines', '.merxly-writing-cat1/index.html'];
// A certificate authority's HTTP-01 check.
const CHALLENGE = '.well-known/acme-challenge/token-1';

// The lines the README gives nginx's server block and lighttpd's
// configuration: the checks run with exactly those.
const README = fs.readFileSync(new URL('../../../README.md', import.meta.url), 'utf8').split('\n').map((line) => line.trim());
const NGINX_LINES = README.filter((line) => /^location ~\*? .* \{ deny all; \}$/.test(line));
const LIGHTTPD_LINES = README.filter((line) => /^(url\.access-deny = |\$HTTP\["url"\] =~ )/.test(line));
// Where the README says the scripts put the copies they take out.
const TAKEN_OUT = README.join(' ').match(/taken out of the shop's folders by its scripts at the first order, coupon check or question to `order-status\.php` and then at most once a minute: moved to "([^"]+)" in the records folder where the records are kept beside the web folder, deleted where they are kept in the site, and each named in PHP's error log\./)?.[1];

const asRoot = process.getuid?.() === 0;
const webUser = () => execFileSync('id', ['-u', 'www-data'], { encoding: 'utf8' }).trim();

// A host that keeps PHP to the site: its records stay in it.
const confinedTo = (site) => ({ open_basedir: `${fs.realpathSync(site)}/` });

// Each server gets a copy of the site of its own, owned as its scripts
// run, in the web folder's root or in its "/shop/" (`inFolder`), with PHP
// kept to the site (`confined`: by open_basedir, or by a folder above it
// that PHP may not write, `parentLocked`) or free to write beside the web
// folder.
// `refusesCopy` says which copies it refuses, `refusesDotFiles` whether it
// refuses the .htaccess files; what it does not refuse it hands out whole,
// or runs as a script. `cachesFiles`: it answers from what it learnt of a
// file for a second after the file went. Apache serves the site under
// "/shop" of its own.
const everyCopy = () => true;
const SERVERS = [
  { name: 'nginx with PHP-FPM as Debian ships it, the shop in /shop/', serve: (web) => serveNginx(web),
    inFolder: true, refusesCopy: () => false },
  { name: "nginx with PHP-FPM and the README's lines, PHP kept to the site",
    serve: (site) => serveNginx(site, NGINX_LINES, { admin: confinedTo(site) }), confined: true,
    refusesCopy: everyCopy, refusesDotFiles: true },
  // Debian's lighttpd.conf refuses names ending in "~" itself.
  { name: 'lighttpd with php-cgi as Debian ships it, PHP kept to the site',
    serve: (site) => serveLighttpd(site, [], { admin: confinedTo(site) }), confined: true, cachesFiles: true,
    refusesCopy: (name) => name.endsWith('~') },
  { name: "lighttpd with php-cgi and the README's lines, the shop in /shop/", serve: (web) => serveLighttpd(web, LIGHTTPD_LINES),
    inFolder: true, cachesFiles: true, refusesCopy: everyCopy, refusesDotFiles: true },
  { name: 'Apache with mod_php, AllowOverride All', serve: (site) => serveApache({ '/shop': site }, 'All'),
    prefix: '/shop', refusesCopy: everyCopy, refusesDotFiles: true, asWebUser: true },
  // Debian's own rules refuse the .htaccess files whatever the site's say.
  // Where this runs as root, Apache runs as www-data, which may not write
  // in the folder that holds the site.
  { name: `Apache with mod_php, AllowOverride None, ${asRoot ? 'in a folder PHP may not write' : 'PHP free to write beside the site'}`,
    serve: (site) => serveApache({ '/shop': site }, 'None'), parentLocked: true, confined: asRoot,
    prefix: '/shop', refusesCopy: () => false, refusesDotFiles: true, asWebUser: true },
  { name: 'Apache with PHP-FPM, AllowOverride AuthConfig, PHP kept to the site',
    serve: (site) => serveApache({ '/shop': site }, 'AuthConfig', { php: 'fpm', admin: confinedTo(site) }), confined: true,
    prefix: '/shop', refusesCopy: everyCopy, refusesDotFiles: true, asWebUser: true },
  { name: 'php -S, the shop in /shop/', serve: (web) => servePhp(web), inFolder: true, refusesCopy: () => false },
];

// The pages and scripts of a site outside its records.
function pagesOf(site, folder = '') {
  return fs.readdirSync(path.join(site, folder), { withFileTypes: true }).flatMap((entry) => {
    const name = path.posix.join(folder, entry.name);
    if (entry.isDirectory()) return entry.name === 'order-records' || entry.name.startsWith('.') ? [] : pagesOf(site, name);
    return /\.(html|php)$/.test(entry.name) && !entry.name.startsWith('.') && !['coupon-list.php', 'counters-start.php'].includes(name)
      ? [name] : [];
  });
}

// The records a site's scripts keep, by path below their folder.
const recordsIn = (folder) => (fs.existsSync(folder)
  ? fs.readdirSync(folder, { recursive: true }).map(String)
    .filter((name) => name.endsWith('.php') && fs.statSync(path.join(folder, name)).isFile())
  : []);

// Where the scripts of a shop in `below` of the web folder `web` keep their
// records when PHP may write beside it.
const besideWeb = (web, below = '') => path.join(`${web}-shop-records`, below ? `shop${encodeURIComponent(`/${below}`)}` : 'shop');

const fetchText = async (url) => {
  const response = await fetch(url, { redirect: 'manual' });
  return { status: response.status, text: await response.text() };
};
const encodePath = (name) => name.split('/').map(encodeURIComponent).join('/');

// The bytes a private file must not be answered with: its text after the
// head that keeps PHP from printing it, or the whole of it.
function secretOf(file) {
  const text = fs.readFileSync(file, 'utf8');
  return text.replace(/^<\?php exit; \?>\n/, '').trim();
}

describe('a shop on the servers a merchant rents', { concurrency: 4 }, () => {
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
    assert.equal(TAKEN_OUT, 'copies-taken-out', "the README says where the scripts put a copy of a private file");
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
      const web = temporaryFolder('served');
      const site = server.inFolder ? path.join(web, 'shop') : server.parentLocked ? path.join(web, 'site') : web;
      // The folder the server serves.
      const root = server.parentLocked ? site : web;
      fs.cpSync(published.site, site, { recursive: true });
      for (const [backup, original] of BACKUPS) fs.copyFileSync(path.join(site, original), path.join(site, backup));
      const copied = Object.fromEntries(BACKUPS.map(([backup]) => [backup, fs.readFileSync(path.join(site, backup), 'utf8')]));
      for (const [name, text] of MERCHANTS) fs.writeFileSync(path.join(site, name), text);
      for (const [name, text] of LEFTOVERS) fs.writeFileSync(path.join(site, name), text);
      fs.mkdirSync(path.join(site, '.merxly-writing-cat1'));
      fs.writeFileSync(path.join(site, '.merxly-writing-cat1', 'index.html'), 'a page half-written');
      fs.mkdirSync(path.dirname(path.join(root, CHALLENGE)), { recursive: true });
      fs.writeFileSync(path.join(root, CHALLENGE), 'token-1.thumbprint');
      if (asRoot && server.asWebUser) execFileSync('chown', ['-R', webUser(), root]);
      if (server.parentLocked) fs.chmodSync(web, 0o755);
      const served = await server.serve(root);
      const shop = `${served.url}${server.prefix ?? ''}${server.inFolder ? '/shop' : ''}`;
      const url = (name) => `${shop}/${name}`;
      try {
        // Until a script of the shop has run, a server without rules hands
        // out a copy that is no script. (A server that caches files would
        // hand out a copy taken out just after once more; it is not asked.)
        const before = server.cachesFiles ? [] : BACKUPS;
        for (const [backup] of before.filter(([name]) => !name.endsWith('.php') && !server.refusesCopy(name))) {
          const { status, text } = await fetchText(url(encodePath(backup)));
          note('copies before a script ran', status, text);
          assert.deepEqual({ status, text }, { status: 200, text: copied[backup] }, backup);
        }
        for (const page of pagesOf(site)) {
          const { status, text } = await fetchText(url(encodePath(page)));
          if (page.endsWith('.html')) assert.equal(status, 200, page);
          // A script answers itself: the thank-you page asked for no order
          // says it knows none; a copy of a script runs as one, or is
          // refused.
          else if (BACKUPS.some(([backup]) => backup === page)) assert.doesNotMatch(text, /<\?php/, page);
          else assert.ok(status < 500 && status !== 403 && (status !== 404 || /not known here/.test(text)), `${page}: ${status}`);
        }
        assert.equal((await fetchText(url(`cat0/coupon.php?value=${CODE}`))).text, LIST_LINE);
        assert.equal((await fetchText(url('cat0/coupon.php?value=GUESS'))).text, 'invalid');

        // One order, posted twice: placed once, mailed once, numbered on
        // from the counter an older publish left.
        const fields = orderFields(site, cartCookie(HEADER, [HAT]));
        const first = await postOrder({ url: shop }, fields);
        assert.equal(first.status, 200, first.text + served.log());
        assert.match(first.text, /Order Number = 41\b/);
        assert.doesNotMatch(first.text, PHP_COMPLAINTS);
        const again = await postOrder({ url: shop }, fields);
        assert.match(again.text, /Your order was received once\.|already placed/, again.text);
        assert.deepEqual(served.mails().map(parseMail).map((mail) => mail.headers.to),
          [['merchant@example.com'], ['ann@example.com']]);

        // The records: inside the site only where PHP is kept to it, and
        // then printing nothing; else beside the web folder.
        const inside = path.join(site, 'order-records');
        const beside = server.parentLocked ? besideWeb(site) : besideWeb(web, server.inFolder ? 'shop' : '');
        assert.equal(fs.existsSync(inside), Boolean(server.confined), inside);
        assert.equal(fs.existsSync(beside), !server.confined, beside);
        if (!server.confined) assert.equal(fs.readFileSync(path.join(path.dirname(beside), '.htaccess'), 'utf8'), 'Require all denied\n');
        const records = recordsIn(server.confined ? inside : beside);
        assert.ok(records.includes('counters.php'), records.join(' '));
        const kept = ['coupon-list.php', 'counters-start.php', ...(server.confined ? records.map((name) => `order-records/${name}`) : [])];
        for (const name of kept) {
          const { status, text } = await fetchText(url(name));
          note(name.startsWith('order-records/') ? 'records' : name, status, text);
          assert.ok([403, 404].includes(status) || (status === 200 && text === ''), `${name}: ${status} ${text}`);
          assert.ok(!text.includes(secretOf(path.join(site, name))) || secretOf(path.join(site, name)) === '', `${name} answered its bytes`);
        }
        for (const gone of GONE) {
          assert.ok(!fs.existsSync(path.join(site, gone)), `${gone} is taken away`);
          const { status, text } = await fetchText(url(gone));
          note(gone, status, text);
          assert.ok([403, 404].includes(status), `${gone}: ${status}`);
        }
        // No copy answers with its bytes once the shop has taken an order:
        // refused where the server has rules, taken out of the shop's
        // folders by its scripts everywhere. Where the records lie beside
        // the web folder the copy is kept among them for the merchant;
        // where they lie in the site, which a server without rules hands
        // out too, it is deleted. The log names each. PHP-FPM looks once
        // the shopper has the answer.
        await until(() => BACKUPS.every(([backup]) => !fs.existsSync(path.join(site, backup))), 'the copies taken out');
        const takenOut = path.join(beside, TAKEN_OUT);
        const taken = fs.existsSync(takenOut) ? fs.readdirSync(takenOut).filter((name) => name !== 'index.html') : [];
        for (const [backup] of BACKUPS) {
          const { status, text } = await fetchText(url(encodePath(backup)));
          const kind = backup.endsWith('~') ? ' ~' : /[A-Z]/.test(backup) ? ' in capitals' : '';
          note(`copies${kind}`, status, text);
          assert.ok(status === 403 || status === 404, `${backup}: ${status}`);
          assert.ok(!text.includes(CODE) && !text.includes('<?php'), backup);
          assert.ok(!fs.existsSync(path.join(site, backup)), `${backup} is taken out of the site`);
          const kept = taken.map((stamp) => path.join(takenOut, stamp, backup)).filter((file) => fs.existsSync(file));
          if (server.confined) assert.deepEqual(kept, [], backup);
          else assert.deepEqual(kept.map((file) => fs.readFileSync(file, 'utf8')), [copied[backup]], `${backup} is kept among the records`);
          // A server may write one message twice (FPM's log and the web
          // server's) or several in one line.
          const named = served.log().split(/\n|; PHP message: /)
            .filter((line) => line.includes(`${path.join(fs.realpathSync(site), backup)}, a copy of a file the shop keeps to itself`));
          assert.ok(named.length > 0, `${backup} is logged: ${served.log()}`);
          for (const line of named) assert.match(line, server.confined ? /was deleted/ : /was moved to /, line);
        }
        for (const [name, text] of MERCHANTS) {
          assert.equal(fs.readFileSync(path.join(site, name), 'utf8'), text, `${name} stays`);
          const answered = await fetchText(url(encodePath(name)));
          if (!server.refusesCopy(name)) assert.equal(answered.text, text, name);
        }
        // Refused wherever copies are; the others hand them out.
        for (const name of DOT_FILES) {
          const { status, text } = await fetchText(url(name));
          note('the publish\'s dot-files', status, text);
          if (server.refusesCopy === everyCopy) assert.ok([403, 404].includes(status), `${name}: ${status}`);
          else assert.equal(text, fs.readFileSync(path.join(site, name), 'utf8'), name);
        }
        for (const name of ['.htaccess', ...(server.confined ? ['order-records/.htaccess'] : [])]) {
          const { status, text } = await fetchText(url(name));
          note('.htaccess', status, text);
          if (server.refusesDotFiles) assert.ok([403, 404].includes(status), `${name}: ${status}`);
          else assert.match(text, /Require all denied/, name);
        }
        assert.deepEqual(await fetchText(`${served.url}${server.prefix ?? ''}/${CHALLENGE}`), { status: 200, text: 'token-1.thumbprint' }, CHALLENGE);
        assert.doesNotMatch(served.log(), PHP_COMPLAINTS);
        t.diagnostic(Object.entries(seen).map(([kind, answers]) => `${kind}: ${answers.join(', ')}`).join('; '));
      } finally {
        await served.stop();
        removeFolder(web);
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

  // The merchant's folder mirrored onto the server, deleting what it does
  // not hold, as hosting guides upload a site; where PHP is kept to the
  // site, with the line the README gives each tool to keep the records.
  const KEEP_RSYNC = README.join(' ').match(/rsync -a --delete (--exclude=\S+)/)?.[1];
  const KEEP_LFTP = README.join(' ').match(/mirror -R --delete (--exclude \S+)/)?.[1];
  const UPLOADS = [
    { name: 'rsync -a --delete',
      run: (from, to, keep) => execFileSync('rsync', ['-a', '--delete', ...(keep ? [KEEP_RSYNC] : []), `${from}/`, `${to}/`]) },
    { name: 'lftp mirror -R --delete',
      run: (from, to, keep) => execFileSync('lftp', ['-c', `open file:///; mirror -R --delete ${keep ? `${KEEP_LFTP} ` : ''}${from} ${to}`]) },
  ];
  const UPLOADED = [
    { name: 'nginx with PHP-FPM', serve: (site, admin) => serveNginx(site, [], { admin }) },
    { name: 'Apache with PHP-FPM', serve: (site, admin) => serveApache({ '/shop': site }, 'AuthConfig', { php: 'fpm', admin }),
      prefix: '/shop', asWebUser: true },
  ].flatMap((server) => [{ ...server, confined: false }, { ...server, confined: true }]);
  const made = (secondsAgo) => Math.floor(Date.now() / 1000 - secondsAgo).toString(36);
  describe('orders, a mirroring upload, more orders and a replay', { concurrency: UPLOADED.length }, () => {
    test('the README gives each mirroring tool its line that keeps the records', () => {
      assert.equal(KEEP_RSYNC, '--exclude=/order-records/');
      assert.equal(KEEP_LFTP, '--exclude ^order-records/');
    });
    for (const server of UPLOADED) {
      const where = server.confined ? "PHP kept to the site, uploaded with the README's lines" : 'PHP free to write beside the web folder, uploaded as it is';
      const without = server.confined ? "; then uploaded without them, a replay is asked, not charged, and placed once on the shopper's word" : '';
      test(`${server.name}, ${where}: no number repeats, no replay is placed again, no record is lost${without}`, async () => {
        const site = temporaryFolder('served');
        fs.cpSync(published.site, site, { recursive: true });
        // As the host's upload leaves them: the scripts' user owns them.
        const own = () => { if (asRoot && server.asWebUser) execFileSync('chown', ['-R', webUser(), site]); };
        own();
        const served = await server.serve(site, server.confined ? confinedTo(site) : {});
        const shop = { url: `${served.url}${server.prefix ?? ''}` };
        const records = server.confined ? path.join(site, 'order-records') : besideWeb(site);
        const numbers = [];
        let firstForm;
        const order = async () => {
          const fields = orderFields(site, cartCookie(HEADER, [HAT]));
          // The first cart was made an hour before it was sent.
          firstForm ??= fields.map(([name, value]) => [name, name === 'order_key_made' ? made(3600) : value]);
          const placed = await postOrder(shop, fields);
          assert.equal(placed.status, 200, placed.text + served.log());
          numbers.push(Number(placed.text.match(/Order Number = ([0-9]+)/)[1]));
        };
        try {
          for (let i = 0; i < 2; i++) await order();
          for (let i = 0; i < 3; i++) assert.equal((await fetchText(`${shop.url}/cat0/coupon.php?value=GUESS${i}`)).text, 'invalid');
          for (const upload of UPLOADS) {
            const kept = recordsIn(records);
            assert.ok(kept.includes('counters.php') && kept.some((name) => name.startsWith('limits/')), kept.join(' '));
            upload.run(published.site, site, server.confined);
            own();
            assert.deepEqual(recordsIn(records).filter((name) => kept.includes(name)), kept, `${upload.name} kept every record`);
            for (let i = 0; i < 2; i++) await order();
            const again = await postOrder(shop, firstForm);
            assert.match(again.text, /Your order was received once\.|already placed/, `${upload.name}: ${again.text}`);
          }
          assert.equal(new Set(numbers).size, numbers.length, numbers.join(' '));
          assert.deepEqual(numbers, [...numbers].sort((a, b) => a - b), numbers.join(' '));
          const merchant = () => served.mails().map(parseMail).filter((mail) => mail.headers.to.includes('merchant@example.com'));
          assert.equal(merchant().length, numbers.length, 'no replay was mailed again');
          assert.equal(fs.existsSync(path.join(site, 'order-records')), server.confined);
          if (server.confined) {
            // Uploaded without the README's lines, the records go; the
            // earlier form sent again is asked, not charged, and placed
            // once the shopper says so.
            UPLOADS[0].run(published.site, site, false);
            own();
            assert.equal(fs.existsSync(path.join(site, 'order-records')), false);
            const after = numbers.length;
            for (let i = 0; i < 2; i++) await order();
            const replay = await postOrder(shop, firstForm);
            assert.match(replay.text, /the shop cannot tell whether this order was already placed/, replay.text);
            assert.equal(merchant().length, after + 2, 'the replay was not mailed');
            const confirmed = await postOrder(shop, [...firstForm, ['order_unaccounted', Object.fromEntries(firstForm).order_key]]);
            assert.match(confirmed.text, /Order Number = [0-9]+/, confirmed.text);
            assert.match((await postOrder(shop, firstForm)).text, /Your order was received once\.|already placed/);
            // FPM mails the notice once the shopper has the answer.
            const told = () => merchant().filter((mail) => /Order placed that may repeat an earlier one/.test((mail.headers.subject ?? []).join(' ')));
            await until(() => told().length > 0, 'the merchant told');
            assert.equal(told().length, 1, 'the merchant told once');
            assert.match(README.join(' '), /may place it knowingly, and the merchant is then mailed "Order placed that may repeat an earlier one"/);
            assert.equal(merchant().length, after + 4, 'placed once, and told once');
          }
          assert.doesNotMatch(served.log(), PHP_COMPLAINTS);
        } finally {
          await served.stop();
          removeFolder(site);
        }
      });
    }
  });
});
