// A card number typed into the coupon box, in Chromium, Firefox ESR and
// WebKitGTK over php -S: the box says where a card number belongs and
// sends nothing, so no request, and no line of the server's log, carries
// it; a code that is no card's is still asked about.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { after, before, describe, test } from 'node:test';
import { ENGINES, closeBrowser, openBrowser, withSession } from '../lib/browser.mjs';
import { removeFolder, servePhp } from '../lib/serve.mjs';
import { WebKitUnavailable, openWebKit, withWebKitSession } from '../lib/webkit.mjs';
import { writeCartPages } from './cartpages-harness.mjs';

const SAID = 'This looks like a card number: please type it only in the card field of the order form';
// The card number as shoppers type it, and each time its digits in clear
// in a request or the log: plain, full-width, or escaped for an address.
const TYPED = ['4111 1111 1111 1111', '4111111111111111', '4111.1111.1111.1111', '４１１１－１１１１－１１１１－１１１１',
  '4111\u00a01111\u00a01111\u00a01111', 'coupon 3782 822463 10005'];
const IN_CLEAR = /4111(?:\D|%[0-9A-F]{2}){0,9}1111|%EF%BC%94|3782(?:\D|%[0-9A-F]{2}){0,9}822463/i;

const DRIVERS = {
  chromium: { open: () => openBrowser('chromium'), session: withSession, close: closeBrowser },
  firefox: { open: () => openBrowser('firefox'), session: withSession, close: closeBrowser },
  webkit: { open: () => openWebKit(), session: withWebKitSession, close: (browser) => browser?.close() },
};

let site;
let server;
before(async () => {
  site = writeCartPages({ 'shoppingcart.CouponsEnabled': 'true', 'shoppingcart.CouponsText': 'Have a coupon?',
    'shoppingcart.CouponsButtontext': 'Apply' });
  const run = spawnSync(process.env.MERXLY_DRIVER, ['coupon-files', site, '--coupon', 'SAVE5|Amount Off|5|12/31/2099'],
    { encoding: 'utf8', env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' } });
  if (run.status !== 0) throw new Error(`merxly-driver coupon-files: ${run.stderr}`);
  server = await servePhp(site);
});
after(async () => {
  await server?.stop();
  if (site) removeFolder(site);
});

for (const engine of [...ENGINES, 'webkit']) {
  describe(`the coupon box in ${engine}`, () => {
    const driver = DRIVERS[engine];
    let browser;
    let unavailable;
    before(async () => {
      try {
        browser = await driver.open();
      } catch (error) {
        if (!(error instanceof WebKitUnavailable)) throw error;
        unavailable = error.message;
      }
    });
    after(() => driver.close(browser));

    test('sends no card number, and asks about a code', async (t) => {
      if (unavailable) {
        t.skip(unavailable);
        return;
      }
      await driver.session(browser, async (session) => {
        const tab = await session.tab();
        await tab.goto(`${server.url}/cat0/own.html`);
        await tab.navigating(() => tab.click('#addLamp'));
        await tab.goto(`${server.url}/cat0/checkout.html`);
        await tab.settled();
        const answer = () => tab.evaluate(() => document.getElementById('adiv').textContent);
        const sent = tab.requests.length;
        const logged = server.log().length;
        for (const typed of TYPED) {
          await tab.evaluate(() => { document.getElementById('adiv').textContent = ''; });
          await tab.fill('#t', typed);
          await tab.click('button[onclick*="checkIt"]');
          await tab.waitFor(() => document.getElementById('adiv').textContent !== '');
          assert.equal(await answer(), SAID, JSON.stringify(typed));
        }
        // A code that is no card number is asked about, and its answer
        // shown: every request the box made before it has reached the log.
        await tab.fill('#t', 'NOPE 2024');
        await tab.click('button[onclick*="checkIt"]');
        await tab.waitFor(() => document.getElementById('adiv').textContent === 'This value is incorrect');
        const requests = tab.requests.slice(sent).map(({ url }) => url);
        assert.equal(requests.filter((url) => url.includes('coupon.php')).length, 1, requests.join('\n'));
        for (const url of requests) assert.doesNotMatch(url, IN_CLEAR, url);
        const log = server.log().slice(logged);
        assert.match(log, /coupon\.php\?value=NOPE/, log);
        assert.doesNotMatch(log, IN_CLEAR, log);
      }, { requests: true });
    });
  });
}
