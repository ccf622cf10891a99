// The example projects that "Load Example Sites" offers publish into sites
// that pass the site check, and carry their own pictures.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { launchChromium, pageSettled, withPage } from '../lib/browser.mjs';
import { checkSite, formatFailure } from '../lib/site-check.mjs';
import { publishProject, removeFolder, servePhp } from '../lib/serve.mjs';
import { PHP_COMPLAINTS, parseMail } from './orders-harness.mjs';

const examples = process.env.MERXLY_EXAMPLES;

test('the build made two example projects', () => {
  assert.ok(examples, 'MERXLY_EXAMPLES names no folder (run the checks through ctest)');
  const files = fs.readdirSync(examples).filter((n) => /\.txt$/i.test(n)).sort();
  assert.deepEqual(files, ['Craft Studio.txt', 'Garden Shop.txt']);
});

for (const name of examples ? fs.readdirSync(examples).filter((n) => /\.txt$/i.test(n)).sort() : []) {
  test(`the example ${name} names pictures that exist and publishes cleanly`, () => {
    const project = path.join(examples, name);
    const text = fs.readFileSync(project, 'utf8');
    const pictures = [...text.matchAll(/<Img\d+_Path>([^<]*)<\/Img\d+_Path>/g)].map((m) => m[1]);
    assert.ok(pictures.length >= 5, `${name} has too few products`);
    for (const picture of pictures) {
      const bytes = fs.readFileSync(picture);
      assert.equal(bytes.subarray(0, 3).toString('hex'), 'ffd8ff', `${picture} is not a JPEG`);
    }
    const site = publishProject(project);
    try {
      assert.deepEqual(checkSite(site).map(formatFailure), []);
      const index = fs.readFileSync(path.join(site, 'index.html'), 'utf8');
      assert.match(index, /cat0\//);
      assert.match(index, /cat1\//);
      for (const page of ['cat0/index.html', 'cat0/albums.html', 'cat1/index.html', 'cat0/checkout1.html'])
        assert.ok(fs.existsSync(path.join(site, page)), `${name}: ${page} was not written`);
      // Every product of the project is offered, each with its price row.
      const pages = ['cat0/index.html', 'cat1/index.html']
        .map((page) => fs.readFileSync(path.join(site, page), 'utf8')).join('\n');
      const rows = new Set([...pages.matchAll(/id="#a(\d+)"/g)].map((m) => m[1]));
      assert.equal(rows.size, pictures.length, `${name}: a product has no price row`);
    } finally {
      removeFolder(site);
    }
  });

  test(`the example ${name} takes a test order by mail`, async () => {
    const site = publishProject(path.join(examples, name));
    const server = await servePhp(site, { ini: ['error_reporting=-1'] });
    const browser = await launchChromium();
    try {
      await withPage(browser, async (page) => {
        await page.goto(`${server.url}/cat0/index.html`);
        const button = page.locator('[id="#a1"]');
        await button.locator('xpath=ancestor::tr[1]//select').selectOption('2');
        await button.click();
        await page.goto(`${server.url}/cat0/checkout1.html`);
        await pageSettled(page);
        const billing = { BName: 'Ann Buyer', BStreet: '1 Main St', BCity: 'Springfield', BState: 'IL',
          BZip: '62701', BCountry: 'USA', BPhone: '555-0100', BEmail: 'ann@example.com' };
        for (const [field, value] of Object.entries(billing)) await page.fill(`[name="${field}"]`, value);
        await page.click('[name="SameAsBill"]');
        await Promise.all([page.waitForURL(/\/cat0\/thanks\.php\?order=/), page.click('[name="Submit Order"]')]);
        assert.doesNotMatch(await page.content(), PHP_COMPLAINTS);
      });
      const mails = server.mails().map(parseMail);
      const order = mails.find((mail) => mail.headers.to?.includes('orders@example.com'));
      assert.ok(order, `${name}: no order mail\n${server.log()}`);
      assert.match(order.body, /^Product 1 .* with 2 ordered/m);
    } finally {
      await browser.close();
      await server.stop();
      removeFolder(site);
    }
  });
}
