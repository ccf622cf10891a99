// A published shop served by Debian's apache2 with mod_php under the
// AllowOverride settings hosts give, and by php -S beside it. A shop whose
// files all guard themselves writes no .htaccess, so every page answers
// under each setting. A shop with a coupon list and order counters, which
// cannot guard themselves, writes one whose rules need AuthConfig: where
// the host allows it the list and the counters are refused; where the host
// reads no .htaccess they are served; where it reads the file but allows
// other classes only, Apache fails every request below it, which is what
// the README tells the merchant a 500 on every page means.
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

const GUARDED = ['coupon.txt', 'ordernum.dat', 'transaction.dat'];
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
      userFiles: couponFiles(['SAVE5|Amount Off|5|12/31/2099']) });
  });
  after(() => {
    for (const shop of Object.values(shops)) {
      removeFolder(shop.site);
      removeFolder(shop.folder);
    }
  });

  const status = async (url) => (await fetch(url, { redirect: 'manual' })).status;

  test('the shops are the ones meant: one without an .htaccess, one with the list and the counters', () => {
    assert.ok(!fs.existsSync(path.join(shops.plain.site, '.htaccess')));
    assert.ok(!fs.existsSync(path.join(shops.plain.site, 'coupon.txt')));
    for (const file of [...GUARDED, '.htaccess']) assert.ok(fs.existsSync(path.join(shops.guarded.site, file)), file);
    assert.ok(pagesOf(shops.plain.site).length > 5, pagesOf(shops.plain.site).join(' '));
  });

  for (const { setting, guarded, everyPage } of OVERRIDES) {
    test(`AllowOverride ${setting}`, async () => {
      const server = await serveApache({ '/plain': shops.plain.site, '/guarded': shops.guarded.site }, setting);
      try {
        // One category's pages stand for the others: they are made alike.
        for (const page of pagesOf(shops.plain.site).filter((name) => /^(cat0\/)?[^/]+$/.test(name))) {
          const answer = await status(`${server.url}/plain/${page}`);
          if (page.endsWith('.html')) assert.equal(answer, 200, page);
          else assert.ok(answer < 500 && answer !== 403, `${page}: ${answer}`);
        }
        for (const page of ['index.html', 'cat0/index.html']) {
          assert.equal(await status(`${server.url}/guarded/${page}`), everyPage ?? 200, page);
        }
        for (const file of GUARDED) assert.equal(await status(`${server.url}/guarded/${file}`), guarded, file);
        if (everyPage) assert.match(server.log(), /Require not allowed/);
      } finally {
        await server.stop();
      }
    });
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
