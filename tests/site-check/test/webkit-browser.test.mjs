// The WebKitGTK driver of the cart checks tells what the other engines'
// drivers tell: a page's console error or uncaught error fails the
// session that showed it, an alert is noted and answered, a request the
// page makes is seen, and Back says whether the page came back from the
// back/forward cache (kept where the cache is on, loaded anew where it is
// off). Where WebKit cannot be driven here, the checks say why and skip.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { removeFolder, servePhp, temporaryFolder } from '../lib/serve.mjs';
import { WebKitUnavailable, openWebKit, withWebKitSession } from '../lib/webkit.mjs';

const PAGE = (title, script = '') => `<!DOCTYPE html><html><head><title>${title}</title></head><body>
<a id="on" href="next.html">on</a><button id="say" onclick="alert('said ' + document.title)">say</button>
<script>${script}</script></body></html>`;
const PAGES = {
  'kept.html': PAGE('kept'),
  'next.html': PAGE('next'),
  'logs.html': PAGE('logs', 'console.error("logged here");'),
  'throws.html': PAGE('throws', 'setTimeout(function () { notDefinedHere(); }, 0);'),
  'asks.html': PAGE('asks', 'fetch("next.html?asked", { method: "POST" });'),
};

let site;
let server;
const browsers = {};
before(async () => {
  site = temporaryFolder('webkit-driver');
  for (const [name, text] of Object.entries(PAGES)) fs.writeFileSync(path.join(site, name), text);
  server = await servePhp(site);
});
after(async () => {
  for (const browser of Object.values(browsers)) await browser.close();
  await server?.stop();
  if (site) removeFolder(site);
});

// The browser with `pageCache` on or off, started when first asked for;
// null, and the test skipped with the reason, where WebKit is not driven.
async function browserFor(t, pageCache) {
  try {
    browsers[pageCache] ??= await openWebKit({ pageCache });
    return browsers[pageCache];
  } catch (error) {
    if (!(error instanceof WebKitUnavailable)) throw error;
    console.log(error.message);
    t.skip(error.message);
    return null;
  }
}

const FAILING = [
  { page: 'logs.html', reported: /console: logged here \(http:[^)]*\/logs\.html\)/ },
  { page: 'throws.html', reported: /page error: .*notDefinedHere/ },
];

for (const { page, reported } of FAILING) {
  test(`webkit: ${page} fails its session`, async (t) => {
    const browser = await browserFor(t, true);
    if (!browser) return;
    await assert.rejects(withWebKitSession(browser, async (session) => {
      const tab = await session.tab();
      await tab.goto(`${server.url}/${page}`);
      // The error is reported before the next step that asks the page.
      await tab.waitFor(() => document.readyState === 'complete');
      await tab.click('#say');
    }), (error) => reported.test(error.message));
  });
}

test('webkit: an alert is noted and answered, a request is seen', async (t) => {
  const browser = await browserFor(t, true);
  if (!browser) return;
  await withWebKitSession(browser, async (session) => {
    const tab = await session.tab();
    await tab.goto(`${server.url}/kept.html`);
    await tab.click('#say');
    assert.deepEqual(tab.dialogs, ['said kept']);
    assert.equal(await tab.url(), `${server.url}/kept.html`, 'the page goes on after the alert');
    const asked = tab.request((url, method) => url === `${server.url}/next.html?asked` && method === 'POST');
    await tab.goto(`${server.url}/asks.html`);
    await asked;
  });
});

for (const pageCache of [true, false]) {
  test(`webkit ${pageCache ? 'with' : 'without'} its page cache: Back says where the page came from`, async (t) => {
    const browser = await browserFor(t, pageCache);
    if (!browser) return;
    await withWebKitSession(browser, async (session) => {
      assert.equal(session.pageCache, pageCache);
      const tab = await session.tab();
      await tab.goto(`${server.url}/kept.html`);
      await tab.evaluate(() => { window.mark = 'left here'; });
      await tab.navigating(() => tab.click('#on'));
      assert.equal(await tab.url(), `${server.url}/next.html`);
      assert.equal(await tab.back(), pageCache);
      assert.equal(await tab.url(), `${server.url}/kept.html`);
      assert.equal(await tab.evaluate(() => window.mark ?? null), pageCache ? 'left here' : null);
    });
  });
}
