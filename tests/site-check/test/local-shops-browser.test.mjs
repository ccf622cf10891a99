// Two shops tried on one computer, each served as the application serves a
// published shop: each answers at a loopback address of its own, so the
// cart filled in one is not the other's (browsers keep cookies by host, not
// by port).
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { test } from 'node:test';
import { launchChromium, pageSettled, withPage } from '../lib/browser.mjs';
import { publishedShop } from '../lib/shops.mjs';
import { removeFolder, temporaryFolder } from '../lib/serve.mjs';

// The application's servers for the folders, through the test driver; the
// addresses in the folders' order, and the way to end them.
async function serveShops(folders) {
  const user = temporaryFolder('user');
  const child = spawn(process.env.MERXLY_DRIVER, ['serve-shops', user, ...folders],
    { stdio: ['pipe', 'pipe', 'pipe'], env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' } });
  const exited = new Promise((resolve) => child.on('exit', resolve));
  let out = '';
  let err = '';
  child.stderr.on('data', (d) => { err += d; });
  const addresses = await new Promise((resolve, reject) => {
    child.stdout.on('data', (d) => {
      out += d;
      const lines = out.split('\n').filter(Boolean);
      if (lines.length === folders.length && out.endsWith('\n')) resolve(lines);
    });
    exited.then((code) => reject(new Error(`serve-shops ended (${code}): ${err}`)));
  });
  const stop = async () => {
    child.stdin.end();
    await exited;
    removeFolder(user);
  };
  return { addresses, stop };
}

const cartCookies = async (page) =>
  (await page.context().cookies()).filter((cookie) => /^NewMxc2\d*$/.test(cookie.name));

test('a cart filled in one shop is not in the other', async () => {
  const shops = [publishedShop('shop.txt'), publishedShop('shop.txt')];
  const servers = await serveShops(shops.map((shop) => shop.site));
  const browser = await launchChromium();
  try {
    const [first, second] = servers.addresses.map((address) => new URL(address));
    assert.notEqual(first.hostname, second.hostname);
    for (const url of [first, second]) assert.match(url.hostname, /^127\.0\.0\.\d+$/);

    await withPage(browser, async (page) => {
      await page.goto(`${first.origin}/cat0/index.html`);
      const add = page.locator('[id^="#a"]').first();
      await add.locator('xpath=ancestor::tr[1]//select').selectOption('2');
      await add.click();
      await page.waitForFunction(() => document.cookie.includes('NewMxc2='));
      const kept = await cartCookies(page);
      assert.ok(kept.length > 0);
      for (const cookie of kept) assert.equal(cookie.domain, first.hostname);

      // The other shop, in the same browser: its pages see no cart, and its
      // cart page lists nothing of the first shop's.
      await page.goto(`${second.origin}/cat0/viewcart.html`);
      await pageSettled(page);
      assert.doesNotMatch(await page.evaluate(() => document.cookie), /NewMxc2/);
      assert.doesNotMatch(await page.locator('body').innerText(), /Total Items in Cart : [1-9]/);

      // The first shop's cart is still its own, with its two items.
      await page.goto(`${first.origin}/cat0/viewcart.html`);
      await pageSettled(page);
      assert.match(await page.evaluate(() => document.cookie), /NewMxc2=/);
      assert.match(await page.locator('body').innerText(), /Total Items in Cart : 2\b/);
    });
  } finally {
    await browser.close();
    await servers.stop();
    for (const shop of shops) {
      removeFolder(shop.site);
      removeFolder(shop.folder);
    }
  }
});
