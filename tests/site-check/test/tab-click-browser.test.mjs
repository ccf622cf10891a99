// A tab's click, in either engine, lands on the element it names once that
// element is there to be clicked: not while it is disabled or another
// element lies over it; and in a shown page, as the shopper clicks in the
// tab they look at, though another tab of the session opened after it. In Chromium it also returns only once a load the
// click asked for has committed, as Playwright's own click does, so that
// the next step reads the new document (after an alert the page answered
// by loading itself anew, too) and not the one on its way out.
import assert from 'node:assert/strict';
import http from 'node:http';
import { after, before, test } from 'node:test';
import { ENGINES, closeBrowser, openBrowser, withSession } from '../lib/browser.mjs';

// Every page names the number of its load. Its buttons `late` and `under`
// are disabled and covered until the click has measured `late` once and
// looks again: a click that did not wait lands on neither.
const page = (served) => `<!DOCTYPE html><html><head><title>${served}</title>
<script>window.served = ${served}; window.pressed = [];</script></head><body>
<form method="post" action="sent.html"><input name="box" value="1"><input type="submit" id="send"></form>
<button id="reload" onclick="alert('the cart changed'); location.reload()">reload</button>
<button id="stay" onclick="pressed.push('stay')">stay</button>
<button id="seen" onclick="pressed.push(document.visibilityState)">seen</button>
<button id="late" disabled onclick="pressed.push('late')">late</button>
<div style="position: relative"><button id="under" onclick="pressed.push('under')">under</button>
<div id="cover" onclick="pressed.push('cover')" style="position: absolute; inset: 0; background: white"></div></div>
<script>
const late = document.getElementById('late');
const measure = late.getClientRects.bind(late);
let looks = 0;
late.getClientRects = () => {
  looks += 1;
  if (looks === 2) {
    late.disabled = false;
    document.getElementById('cover').remove();
  }
  return measure();
};
</script>
</body></html>`;

let server;
let origin;
let served = 0;
before(async () => {
  server = http.createServer((request, response) => {
    request.resume();
    request.on('end', () => {
      if (request.url === '/favicon.ico') {
        response.writeHead(204);
        response.end();
        return;
      }
      served += 1;
      response.writeHead(200, { 'content-type': 'text/html' });
      response.end(request.url === '/sent.html' ? `<!DOCTYPE html><title>sent</title><script>window.served = ${served};</script>`
        : page(served));
    });
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  origin = `http://127.0.0.1:${server.address().port}`;
});
after(() => server?.close());

for (const engine of ENGINES) {
  test(`${engine}: a click waits for its element to be enabled and uncovered`, async () => {
    const browser = await openBrowser(engine);
    try {
      await withSession(browser, async (session) => {
        const tab = await session.tab();
        await tab.goto(`${origin}/shop.html`);
        await tab.click('#late');
        await tab.click('#under');
        await tab.click('#stay');
        assert.deepEqual(await tab.evaluate(() => window.pressed), ['late', 'under', 'stay']);
      });
    } finally {
      await closeBrowser(browser);
    }
  });
}

for (const engine of ENGINES) {
  test(`${engine}: a click in a tab behind another is a click in a shown page`, async () => {
    const browser = await openBrowser(engine);
    try {
      await withSession(browser, async (session) => {
        const [one, two] = [await session.tab(), await session.tab()];
        await one.goto(`${origin}/shop.html`);
        await two.goto(`${origin}/shop.html`);
        await one.click('#seen');
        await two.click('#seen');
        await one.click('#seen');
        assert.deepEqual(await one.evaluate(() => window.pressed), ['visible', 'visible']);
        assert.deepEqual(await two.evaluate(() => window.pressed), ['visible']);
      });
    } finally {
      await closeBrowser(browser);
    }
  });
}

test('chromium: a click returns once the load it asked for has committed', async () => {
  const browser = await openBrowser('chromium');
  try {
    await withSession(browser, async (session) => {
      const tab = await session.tab();
      await tab.goto(`${origin}/shop.html`);
      const shown = await tab.evaluate(() => window.served);
      await tab.click('#reload');
      assert.equal(await tab.evaluate(() => window.served), shown + 1);
      assert.deepEqual(tab.dialogs, ['the cart changed']);
      await tab.click('#send');
      assert.equal(await tab.evaluate(() => `${location.pathname} ${window.served}`), `/sent.html ${shown + 2}`);
    });
  } finally {
    await closeBrowser(browser);
  }
});
