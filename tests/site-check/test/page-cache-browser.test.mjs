// The browsers the checks drive keep the back/forward cache on, as
// shoppers' browsers do: over http from php -S, a page left by a link and
// reached again by Back comes back from the cache (pageshow with
// persisted), its script state kept, in every engine; a page with an
// unload handler, which neither engine keeps, is loaded anew.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { ENGINES, FULL_CHROMIUM_CHECKS, closeBrowser, launchChromium, openBrowser, withSession } from '../lib/browser.mjs';
import { back } from './shopper-harness.mjs';
import { removeFolder, servePhp, temporaryFolder } from '../lib/serve.mjs';

const PAGE = (title) => `<!DOCTYPE html><html><head><title>${title}</title></head><body>
<a id="on" href="next.html">on</a>
<script>var counted = (window.counted || 0) + 1; window.counted = counted;</script></body></html>`;
const PAGES = {
  'kept.html': PAGE('kept'),
  'next.html': PAGE('next'),
  // An unload handler keeps a page out of the cache in both engines.
  'unkept.html': PAGE('unkept').replace('<script>', '<script>addEventListener("unload", function () {});'),
};

let site;
let server;
before(async () => {
  site = temporaryFolder('page-cache');
  for (const [name, text] of Object.entries(PAGES)) fs.writeFileSync(path.join(site, name), text);
  server = await servePhp(site);
});
after(async () => {
  await server?.stop();
  if (site) removeFolder(site);
});

const CASES = [
  { page: 'kept.html', restored: true },
  { page: 'unkept.html', restored: false },
];

for (const engine of ENGINES) {
  test(`${engine} brings a page back from the back/forward cache`, async () => {
    const browser = await openBrowser(engine);
    try {
      for (const { page, restored } of CASES) {
        await withSession(browser, async (session) => {
          const tab = await session.tab();
          await tab.goto(`${server.url}/${page}`);
          await tab.evaluate(() => { window.mark = 'left here'; });
          await tab.navigating(() => tab.click('#on'));
          assert.equal(await tab.back(), restored, page);
          assert.equal(await tab.url(), `${server.url}/${page}`);
          assert.equal(await tab.evaluate(() => window.mark ?? null), restored ? 'left here' : null, page);
        });
      }
    } finally {
      await closeBrowser(browser);
    }
  });
}

// Chromium's headless shell keeps no page in its cache, so the checks that
// need one name themselves to drive the full browser; a name that no
// longer names a check would leave its check on the shell unseen.
test('every check named to drive the full Chromium is a check of this folder', () => {
  const folder = path.dirname(fileURLToPath(import.meta.url));
  for (const check of FULL_CHROMIUM_CHECKS) assert.ok(fs.existsSync(path.join(folder, `${check}.test.mjs`)), check);
});

// A check left off that list would go Back in the shell with the cache on
// and pass by the page's new load: both ways of going Back refuse, and
// name the list.
test('Back in the headless shell with the page cache asked for names the list of full-Chromium checks', async () => {
  const driver = await launchChromium({ pageCache: true, check: 'a-check-of-no-list' });
  try {
    await withSession({ engine: 'chromium', pageCache: true, driver }, async (session) => {
      const tab = await session.tab();
      await tab.goto(`${server.url}/kept.html`);
      await tab.navigating(() => tab.click('#on'));
      await assert.rejects(tab.back(), /FULL_CHROMIUM_CHECKS/);
      await assert.rejects(back(tab.page, /kept\.html/), /FULL_CHROMIUM_CHECKS/);
      assert.equal(await tab.url(), `${server.url}/next.html`, 'no Back was taken');
    });
  } finally {
    await driver.close();
  }
});
