// A published shop served by Debian's apache2 with its stock configuration,
// through mod_php and through PHP-FPM, under the AllowOverride settings
// hosts give, and by php -S beside it. A shop whose files all guard
// themselves writes no .htaccess, so every page answers under each setting.
// A shop with a coupon list and order counters writes one as a second wall,
// whose rules need AuthConfig: where the host allows it the list, the
// counters' files and the copies an editor leaves beside them are refused;
// where the host reads no .htaccess they are served, the list printing
// nothing; where it reads the file but allows other classes only, Apache
// fails every request below it, which is what the README tells the
// merchant a 500 on every page means. No answer holds a coupon code.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { serveApache } from '../lib/apache.mjs';
import { removeFolder, servePhp } from '../lib/serve.mjs';
import { couponFiles, publishedShop } from '../lib/shops.mjs';

// The pages of a site: its .html and .php files outside the records.
function pagesOf(site, folder = '') {
  return fs.readdirSync(path.join(site, folder), { withFileTypes: true }).flatMap((entry) => {
    const name = path.posix.join(folder, entry.name);
    if (entry.isDirectory()) return entry.name === 'order-records' ? [] : pagesOf(site, name);
    return /\.(html|php)$/.test(entry.name) ? [name] : [];
  });
}

const CODE = 'SAVE5';
const GUARDED = ['coupon-list.php', 'counters-start.php'];
// The copies an editor or a file-transfer program leaves, of the files
// they are named after.
const BACKUPS = { 'coupon-list.php~': 'coupon-list.php', '%23coupon-list.php%23': 'coupon-list.php',
  '.coupon-list.php.swp': 'coupon-list.php', 'coupon-list.php.bak': 'coupon-list.php', 'counters-start.php.bak': 'counters-start.php',
  'cat0/process.php.orig': 'cat0/process.php' };
// What each host setting makes of the guarded shop's .htaccess.
const OVERRIDES = [
  { setting: 'All', guarded: 403 },
  { setting: 'AuthConfig', guarded: 403 },
  { setting: 'None', guarded: 200 },
  { setting: 'FileInfo', guarded: 500, everyPage: 500 },
];

describe('a published shop under each AllowOverride a host may set', () => {
  const shops = {};
  before(() => {
    shops.plain = publishedShop('order-flow.txt', { settings: '<CouponsEnabled>false</CouponsEnabled>' });
    shops.guarded = publishedShop('order-flow.txt', { settings: '<ordernum>true</ordernum>',
      userFiles: couponFiles([`${CODE}|Amount Off|5|12/31/2099`]) });
    for (const [backup, original] of Object.entries(BACKUPS)) {
      fs.copyFileSync(path.join(shops.guarded.site, original), path.join(shops.guarded.site, decodeURIComponent(backup)));
    }
  });
  after(() => {
    for (const shop of Object.values(shops)) {
      removeFolder(shop.site);
      removeFolder(shop.folder);
    }
  });

  const answer = async (url) => {
    const response = await fetch(url, { redirect: 'manual' });
    return { status: response.status, text: await response.text() };
  };
  // Read whole, so that the connection is free for the next page: Apache's
  // few workers would otherwise each hold an answer nobody read, and the
  // next page would wait for a worker started anew.
  const status = async (url) => (await answer(url)).status;

  test('the shops are the ones meant: one without an .htaccess, one with the list and the counters', () => {
    assert.ok(!fs.existsSync(path.join(shops.plain.site, '.htaccess')));
    assert.ok(!fs.existsSync(path.join(shops.plain.site, 'coupon-list.php')));
    for (const file of [...GUARDED, '.htaccess']) assert.ok(fs.existsSync(path.join(shops.guarded.site, file)), file);
    assert.ok(!fs.existsSync(path.join(shops.guarded.site, 'coupon.txt')));
    assert.ok(pagesOf(shops.plain.site).length > 5, pagesOf(shops.plain.site).join(' '));
  });

  for (const php of ['module', 'fpm']) {
    for (const { setting, guarded, everyPage } of OVERRIDES) {
      test(`AllowOverride ${setting}, PHP as ${php === 'fpm' ? 'PHP-FPM' : 'mod_php'}`, async () => {
        const server = await serveApache({ '/plain': shops.plain.site, '/guarded': shops.guarded.site }, setting, { php });
        try {
          // One category's pages stand for the others: they are made alike.
          for (const page of pagesOf(shops.plain.site).filter((name) => /^(cat0\/)?[^/]+$/.test(name))) {
            const got = await status(`${server.url}/plain/${page}`);
            if (page.endsWith('.html')) assert.equal(got, 200, page);
            else assert.ok(got < 500 && got !== 403, `${page}: ${got}`);
          }
          for (const page of ['index.html', 'cat0/index.html']) {
            assert.equal(await status(`${server.url}/guarded/${page}`), everyPage ?? 200, page);
          }
          for (const file of [...GUARDED, ...Object.keys(BACKUPS)]) {
            const got = await answer(`${server.url}/guarded/${file}`);
            assert.equal(got.status, guarded, file);
            // An editor's copy is served whole where the rules are not read.
            if (guarded !== 200 || GUARDED.includes(file)) assert.ok(!got.text.includes(CODE), `${file} answered a coupon code`);
            // Served, the list and the start numbers print nothing, and a
            // copy hands out its bytes.
            if (got.status === 200) {
              assert.equal(got.text, GUARDED.includes(file) ? ''
                : fs.readFileSync(path.join(shops.guarded.site, decodeURIComponent(file)), 'utf8'), file);
            }
          }
          assert.equal(await status(`${server.url}/guarded/.htaccess`), everyPage ?? 403, '.htaccess');
          if (everyPage) assert.match(server.log(), /\/\.htaccess: Require not allowed in <FilesMatch> context/, server.log());
        } finally {
          await server.stop();
        }
      });
    }
  }

  test('php -S serves every page of both', async () => {
    for (const shop of Object.values(shops)) {
      const server = await servePhp(shop.site);
      try {
        for (const page of pagesOf(shop.site)) {
          const answer = await status(`${server.url}/${page}`);
          if (page.endsWith('.html')) assert.equal(answer, 200, page);
          else assert.ok(answer < 500, `${page}: ${answer}`);
        }
      } finally {
        await server.stop();
      }
    }
  });
});
