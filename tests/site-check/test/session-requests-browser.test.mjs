// A session records its tabs' requests only when it asks to, in either
// engine: asked, a tab has every request its page made, the page's own
// script and a form's post among them; not asked, the tab refuses to say,
// rather than report no request or wait for one that is never told.
import assert from 'node:assert/strict';
import http from 'node:http';
import { after, before, test } from 'node:test';
import { ENGINES, closeBrowser, openBrowser, withSession } from '../lib/browser.mjs';

const PAGE = '<!DOCTYPE html><html><head><title>asked</title><script src="asked.js"></script></head><body>'
  + '<form method="post" action="sent.html"><input name="box" value="1"><input type="submit" id="send"></form></body></html>';
let server;
let origin;
before(async () => {
  server = http.createServer((request, response) => {
    if (request.url === '/asked.js') {
      response.writeHead(200, { 'content-type': 'text/javascript' });
      response.end('window.asked = true;');
    } else if (request.url === '/favicon.ico') {
      response.writeHead(204);
      response.end();
    } else {
      request.resume();
      request.on('end', () => {
        response.writeHead(200, { 'content-type': 'text/html' });
        response.end(request.url === '/sent.html' ? '<!DOCTYPE html><title>sent</title>' : PAGE);
      });
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  origin = `http://127.0.0.1:${server.address().port}`;
});
after(() => server?.close());

for (const engine of ENGINES) {
  test(`${engine}: a session that asks records its tabs' requests, one that does not refuses to tell them`, async () => {
    const browser = await openBrowser(engine);
    try {
      await withSession(browser, async (session) => {
        const tab = await session.tab();
        await tab.goto(`${origin}/page.html`);
        const sent = tab.request((url, method) => url === `${origin}/sent.html` && method === 'POST');
        await tab.navigating(() => tab.click('#send'));
        await sent;
        const seen = tab.requests.filter(({ url }) => !url.endsWith('/favicon.ico'));
        assert.deepEqual(seen, [{ url: `${origin}/page.html`, method: 'GET' }, { url: `${origin}/asked.js`, method: 'GET' },
          { url: `${origin}/sent.html`, method: 'POST' }]);
      }, { requests: true });
      await withSession(browser, async (session) => {
        const tab = await session.tab();
        await tab.goto(`${origin}/page.html`);
        assert.equal(await tab.evaluate(() => window.asked), true);
        assert.throws(() => tab.requests, /does not record its requests/);
        await assert.rejects(tab.request(() => true), /does not record its requests/);
      });
    } finally {
      await closeBrowser(browser);
    }
  });
}
