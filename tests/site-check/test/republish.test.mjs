// A shop published once and then again and again with Publish New, as the
// merchant does in one session: with nothing changed, with one product
// changed, with a category that fails and after it. After each run an order
// for a line of every category, taken from the order pages the site holds,
// is placed through php -S and accepted, and the price book is the one a
// fresh Publish All of the project writes.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { publishProject, removeFolder, servePhp, temporaryFolder } from '../lib/serve.mjs';
import { projectWithPictures } from '../lib/shops.mjs';
import { bookData, cartCookie, cartLinesOf, pageFile, pageScript, runCart } from './checkout-harness.mjs';
import { SHOPPER, header, line } from './money-carts.mjs';
import { PHP_COMPLAINTS } from './orders-harness.mjs';

// One order holding the first line of each category, posted to the first
// category's order script as its order form posts it.
async function orderOneOfEach(site, categories = ['cat0', 'cat1', 'cat2']) {
  const lines = categories.map((category) => {
    const [first] = cartLinesOf(path.join(site, category));
    assert.ok(first, `${category} offers a line`);
    const [item, description, quantity, cost, ship] = first;
    return line(item, description, cost, String(quantity), ship);
  });
  const { shipping } = bookData(site);
  const method = Object.keys(shipping.methods)[0];
  const cookie = cartCookie(header(String(shipping.methods[method].flat), { method }), lines);
  const { fields } = runCart(pageScript(fs.readFileSync(pageFile(site), 'utf8')), cookie);
  const server = await servePhp(site);
  try {
    const response = await fetch(`${server.url}/cat0/process.php`, {
      method: 'POST', body: new URLSearchParams([...fields, ...Object.entries(SHOPPER)]) });
    const text = await response.text();
    assert.doesNotMatch(text, PHP_COMPLAINTS);
    assert.equal(response.status, 200, `${JSON.stringify(lines)}\n${text}`);
    assert.equal(server.mails().length, 1);
  } finally {
    await server.stop();
  }
}

test('after every Publish New the shop takes an order from each category, priced as Publish All prices it', async () => {
  const folder = temporaryFolder('republish');
  const home = temporaryFolder('republish-home');
  try {
    const project = projectWithPictures('republish.txt', folder);
    const site = path.join(folder, 'site');
    const at = (name) => path.join(folder, name);
    const keep = (state, version) => `cp -R "${site}" "${at(state)}" && cp "${project}" "${at(version)}"`;
    const change = (from, to) => `sed -i 's/${from}/${to}/' "${project}"`;
    // A folder where the gloves' cart page goes makes that category fail.
    const obstacle = path.join(site, 'cat2', 'viewcart.html');
    const runs = spawnSync(process.env.MERXLY_DRIVER, ['publish', project, site,
      '--then', keep('after-all', 'v1'), '--new',
      '--then', `${keep('after-unchanged', 'v1')} && ${change('Sock 4<', 'Sock four<')}`, '--reload', '--new',
      '--then', `${keep('after-one-changed', 'v2')} && ${change('Glove 2<', 'Glove two<')} && rm "${obstacle}" && mkdir "${obstacle}"`,
      '--reload', '--new',
      '--then', `${keep('after-failed', 'v3')} && rmdir "${obstacle}"`, '--new'], {
      encoding: 'utf8',
      env: { ...process.env, HOME: home, XDG_CONFIG_HOME: path.join(home, 'config'),
        XDG_CACHE_HOME: path.join(home, 'cache'), XDG_DATA_HOME: path.join(home, 'data') },
    });
    // The run that met the folder in the way ends with problems.
    assert.equal(runs.status, 1, runs.stderr);
    const told = runs.stdout.split('then\n');
    assert.deepEqual(told.map((run) => run.match(/^cat\d \w+$/gm)), [
      ['cat0 written', 'cat1 written', 'cat2 written'],
      ['cat0 unchanged', 'cat1 unchanged', 'cat2 unchanged'],
      ['cat1 written', 'cat0 unchanged', 'cat2 unchanged'],
      ['cat2 failed', 'cat0 unchanged', 'cat1 unchanged'],
      ['cat2 written', 'cat0 unchanged', 'cat1 unchanged'],
    ], runs.stderr);

    // The category that failed keeps its old pages whole, and the book
    // prices them: the site is still the one v2 publishes.
    const states = [
      ['after-unchanged', 'v1'], ['after-one-changed', 'v2'], ['after-failed', 'v2'], ['site', 'v3']];
    const fresh = new Map();
    for (const [state, version] of states) {
      if (!fresh.has(version)) {
        const published = publishProject(at(version));
        fresh.set(version, fs.readFileSync(path.join(published, 'price-book.php'), 'utf8'));
        removeFolder(published);
      }
      const book = fs.readFileSync(path.join(at(state), 'price-book.php'), 'utf8');
      assert.equal(book, fresh.get(version), state);
      await orderOneOfEach(at(state));
    }
    // The changed products are priced as the project now describes them.
    assert.match(fresh.get('v3'), /Sock four/);
    assert.match(fresh.get('v3'), /Glove two/);
  } finally {
    removeFolder(folder);
    removeFolder(home);
  }
});

test('a category removed from the project loses its pages and scripts, and the merchant\'s files in it stay', async () => {
  const folder = temporaryFolder('removed');
  const home = temporaryFolder('removed-home');
  try {
    const project = projectWithPictures('republish.txt', folder);
    // The project without its last category, the gloves.
    const lines = fs.readFileSync(project, 'utf8').split('\n');
    const from = lines.findIndex((text) => text.startsWith('<Roll2>'));
    let to = from + 1;
    while (lines[to].startsWith('<Img')) to += 1;
    const without = path.join(folder, 'without.txt');
    fs.writeFileSync(without, [...lines.slice(0, from), ...lines.slice(to)].join('\n'));
    const site = path.join(folder, 'site');
    const env = { ...process.env, HOME: home, XDG_CONFIG_HOME: path.join(home, 'config'),
      XDG_CACHE_HOME: path.join(home, 'cache'), XDG_DATA_HOME: path.join(home, 'data') };
    const publish = (file) => spawnSync(process.env.MERXLY_DRIVER, ['publish', file, site],
      { encoding: 'utf8', env });
    const first = publish(project);
    assert.equal(first.status, 0, first.stderr);
    assert.ok(fs.existsSync(path.join(site, 'cat2', 'process.php')));
    fs.writeFileSync(path.join(site, 'cat2', 'mine.html'), 'the merchant\'s');

    const second = publish(without);
    assert.equal(second.status, 0, second.stderr);
    assert.match(second.stderr, /publishing removed the pages and scripts it had written there: cat2 \(the files publishing did not write stay\)/);
    const left = fs.readdirSync(path.join(site, 'cat2'), { recursive: true })
      .filter((name) => fs.statSync(path.join(site, 'cat2', name)).isFile());
    assert.deepEqual(left, ['mine.html']);
    assert.doesNotMatch(fs.readFileSync(path.join(site, 'index.html'), 'utf8'), /cat2\//);
    const published = publishProject(without);
    try {
      assert.equal(fs.readFileSync(path.join(site, 'price-book.php'), 'utf8'),
        fs.readFileSync(path.join(published, 'price-book.php'), 'utf8'));
    } finally {
      removeFolder(published);
    }
    await orderOneOfEach(site, ['cat0', 'cat1']);
  } finally {
    removeFolder(folder);
    removeFolder(home);
  }
});
