// The published site in headless Chromium, served by php -S.
import assert from 'node:assert/strict';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { launchChromium, withPage } from '../lib/browser.mjs';
import { publishProject, removeFolder, servePhp } from '../lib/serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
// Quotes, "</script>", backslashes, line ends and text outside ASCII in the
// site's names and texts, with the search box on.
const project = path.join(here, '..', '..', 'golden', 'projects', 'hostile.txt');

let site;
let server;
let browser;

before(async () => {
  site = publishProject(project);
  server = await servePhp(site);
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  await server?.stop();
  if (site) removeFolder(site);
});

test('the main index page opens cleanly and reads the search list', async () => {
  await withPage(browser, async (page) => {
    const response = await page.goto(`${server.url}/index.html`);
    assert.equal(response.status(), 200);
    assert.match(await page.title(), /Kid's "Best"/);
    // The category pages' search script loads the list the same way.
    await page.addScriptTag({ url: 'list.js' });
    const list = await page.evaluate(() => ({
      count: title[0],
      titles: [1, 2, 3].map((k) => decodeURIComponent(title[k])),
      descriptions: [1, 2, 3].map((k) => decodeURIComponent(desc[k])),
      links: [1, 2, 3].map((k) => links[k]),
      matched: [1, 2, 3].map((k) => matched[k]),
      work: [keywords[0], found[0], temp],
    }));
    assert.equal(list.count, 3);
    assert.equal(list.titles[0], 'Kid\'s "cap" </script><script>alert(1)</script>');
    assert.equal(list.titles[1], '50% off & more');
    assert.equal(list.titles[2], '\u65e5\u672c');
    assert.match(list.descriptions[0], /^Caf\u00e9 \u2014 na\u00efve/);
    assert.deepEqual(list.links, ['../cat0/pages/p001.html', '../cat0/pages/p002.html', '../cat1/pages/p001.html']);
    assert.deepEqual(list.matched, [0, 0, 0]);
    assert.deepEqual(list.work, [0, 0, 0]);
  });
});
