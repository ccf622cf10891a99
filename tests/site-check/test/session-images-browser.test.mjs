// A session given pictures for addresses off the machine shows them in
// every tab it opens in Chromium, with no console error, and keeps the
// browser's HTTP cache on as shoppers have it: a script the server lets
// the browser keep is asked for once, however many loads use it.
import assert from 'node:assert/strict';
import http from 'node:http';
import { after, before, test } from 'node:test';
import { closeBrowser, openBrowser, withSession } from '../lib/browser.mjs';
import { bmp } from '../lib/shops.mjs';

const BUTTON = bmp(145, 42, [255, 196, 57]);
const PAGE = '<!DOCTYPE html><html><head><title>button</title><script src="kept.js"></script></head><body>'
  + '<img id="button" src="https://www.paypal.com/en_US/i/btn/btn_buynow_LG.gif" alt="PayPal"></body></html>';
let server;
let origin;
let scripts = 0;
before(async () => {
  server = http.createServer((request, response) => {
    if (request.url === '/kept.js') {
      scripts += 1;
      response.writeHead(200, { 'content-type': 'text/javascript', 'cache-control': 'max-age=3600' });
      response.end('window.kept = true;');
    } else if (request.url === '/favicon.ico') {
      response.writeHead(204);
      response.end();
    } else {
      response.writeHead(200, { 'content-type': 'text/html' });
      response.end(PAGE);
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  origin = `http://127.0.0.1:${server.address().port}`;
});
after(() => server?.close());

test('chromium: the pictures a session is given show in each of its tabs, and the HTTP cache stays on', async () => {
  const browser = await openBrowser('chromium');
  try {
    await withSession(browser, async (session) => {
      const shown = [];
      for (const tab of [await session.tab(), await session.tab()]) {
        for (const load of ['first', 'again']) {
          await tab.goto(`${origin}/page.html?${load}`);
          shown.push(await tab.evaluate(() => {
            const button = document.getElementById('button');
            return [window.kept, button.complete, button.naturalWidth, button.naturalHeight];
          }));
        }
      }
      assert.deepEqual(shown, Array(4).fill([true, true, 145, 42]));
    }, { images: { 'https://www.paypal.com/': BUTTON } });
    assert.equal(scripts, 1, 'the script the server lets the browser keep was asked for once');
  } finally {
    await closeBrowser(browser);
  }
});
