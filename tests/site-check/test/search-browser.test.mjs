// The category's search page in headless Chromium, served by php -S, reading
// the search list written for the same project.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { launchChromium, withPage } from '../lib/browser.mjs';
import { removeFolder, servePhp, temporaryFolder } from '../lib/serve.mjs';

// Entries 1 to 4: "red shoes" matches two keywords in 2 and 4, one in 1 and 3.
const products = [
  ['Red cap', 'Red cap', 'A cap'],
  ['Red shoes', 'Red shoes', 'Leather shoes'],
  ['Blue shoes', 'Blue shoes', 'Canvas'],
  ['Caf\u00e9 cr\u00e8me', 'Caf\u00e9 cr\u00e8me', 'Shoes, red, for the caf\u00e9'],
  ['Hat', 'Hat', 'Wool, the "soft" kind'],
];

let work;
let server;
let browser;

before(async () => {
  work = temporaryFolder('search');
  const site = path.join(work, 'site');
  const fields = products.map(([name, sdesc, desc], k) =>
    `<Img${k}_Name>${name}</Img${k}_Name> <Img${k}_SDesc>${sdesc}</Img${k}_SDesc> <Img${k}_Desc>${desc}</Img${k}_Desc> ` +
    `<Img${k}_Options></Img${k}_Options> <Img${k}_Path></Img${k}_Path> <Img${k}_Rotation>0</Img${k}_Rotation>`).join(' ');
  const project = path.join(work, 'shop.txt');
  fs.writeFileSync(project, `<Roll0>0</Roll0> <Roll0_name>Shop</Roll0_name> <Roll0_desc></Roll0_desc> ${fields} ` +
    '<outfield></outfield><EventName>Shop</EventName><Window_Title>Shop</Window_Title><searchbox>true</searchbox>');
  const run = spawnSync(process.env.MERXLY_DRIVER, ['friend-pages', project, site], { encoding: 'utf8',
    env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' } });
  assert.equal(run.status, 0, run.stderr);
  // The include files and the logo come from other writers of the run.
  fs.mkdirSync(path.join(site, 'cat0', 'includes'), { recursive: true });
  for (const file of ['includes/above.js', 'includes/below.js', 'wcreated.jpg']) fs.writeFileSync(path.join(site, 'cat0', file), '');
  server = await servePhp(site);
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  await server?.stop();
  if (work) removeFolder(work);
});

// The page's text and elements; a script error fails the test (withPage).
async function open(query) {
  let result;
  await withPage(browser, async (page) => {
    const response = await page.goto(`${server.url}/cat0/search.html${query}`);
    assert.equal(response.status(), 200);
    result = await page.evaluate(() => ({
      text: document.body ? document.documentElement.innerText : '',
      ranks: [...document.querySelectorAll('td[valign=top] b')].map((b) => b.textContent),
      bold: [...document.querySelectorAll('b')].map((b) => b.innerHTML),
      form: !!document.querySelector('form[name=searchengine] input[name=keywords]'),
    }));
  });
  return result;
}

test('without a query the keyword form shows', async () => {
  const page = await open('');
  assert.ok(page.form);
  assert.doesNotMatch(page.text, /Search Results/);
});

test('two keywords list the hits, most matches first, with their percentages', async () => {
  const page = await open('?keywords=red%2Bshoes');
  // Counts 1, 2, 1, 2 for entries 1 to 4 come out as 2, 4, 3, 1.
  assert.deepEqual(page.ranks, ['Red shoes', 'Caf\u00e9 cr\u00e8me', 'Blue shoes', 'Red cap']);
  assert.match(page.text, /4\s+Entries found/);
  assert.match(page.text, /Matched\s+with keywords\s+:: 100 %/);
  assert.match(page.text, /Matched\s+with keywords\s+:: 50 %/);
});

test('accented keywords find accented names, shown as typed', async () => {
  const page = await open(`?keywords=${encodeURIComponent('cr\u00e8me')}`);
  assert.deepEqual(page.ranks, ['Caf\u00e9 cr\u00e8me']);
  assert.ok(page.bold.includes('cr\u00e8me'));
});

test('markup in the keywords shows as text', async () => {
  const page = await open('?keywords=%3Cb%3Ex');
  assert.ok(page.bold.includes('&lt;b&gt;x'), page.bold.join('|'));
  assert.match(page.text, /<b>x/);
  assert.match(page.text, /No matches resulted in this search/);
});

test('a quote in a description shows as the merchant typed it', async () => {
  const page = await open('?keywords=wool');
  assert.deepEqual(page.ranks, ['Hat']);
  assert.match(page.text, /Wool, the "soft" kind/);
  assert.doesNotMatch(page.text, /\\/);
});
