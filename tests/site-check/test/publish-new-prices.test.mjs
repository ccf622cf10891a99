// A merchant changes a common option's price and the processing fee and
// runs Publish New in the same session, then locks a category and changes
// both once more: every item each order page offers, ordered through
// process.php under php -S, is placed at the price and the fee that page
// shows, locked category and all, and an order form that names another
// category's rules counts by its own category's.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { randomBytes } from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { removeFolder, servePhp, temporaryFolder } from '../lib/serve.mjs';
import { PHP_COMPLAINTS } from './orders-harness.mjs';
import { SHOPPER } from './money-carts.mjs';

const category = (k, name, start, products, lock = false) => `<Roll${k}>${k}</Roll${k}> <Roll${k}_name>${name}</Roll${k}_name>`
  + `<Roll${k}_startnumber>${start}</Roll${k}_startnumber>${lock ? `<Roll${k}_lock>Yes</Roll${k}_lock>` : ''}`
  + products.map(([picture, options], j) => `<Img${j}_Name>${picture}</Img${j}_Name><Img${j}_SDesc>${picture}</Img${j}_SDesc>`
    + `<Img${j}_Desc>${picture}</Img${j}_Desc><Img${j}_Options>${options}</Img${j}_Options><Img${j}_Path></Img${j}_Path>`
    + `<Img${j}_Rotation>0</Img${j}_Rotation>`).join('');

const project = (cost, lock, fee) => category(0, 'Hats', 1, [['Red hat', '1'], ['Blue hat', '11']])
  + category(1, 'Caps', 100, [['Flat cap', '11']], lock)
  + '<outfield></outfield><EventName>Shop</EventName><Window_Title>Shop</Window_Title><spanPop>5</spanPop>'
  + `<OptionField0>Small</OptionField0><CostField0>${cost}</CostField0><OptionField1>Large</OptionField1><CostField1>4.00</CostField1>`
  + '<SelectedProcessType>3</SelectedProcessType><PHP_To_Address>merchant@example.com</PHP_To_Address>'
  + '<PHP_From_Address>shop@example.com</PHP_From_Address><PHP_Subject>Order</PHP_Subject><noship>true</noship>'
  + `<ProcessFee>true</ProcessFee><ProcessFeeAmt>${fee}</ProcessFeeAmt>`;

// Every add-to-cart call of the site's order pages: item, description, cost.
function offered(site) {
  const lines = [];
  for (const folder of fs.readdirSync(site).filter((name) => /^cat\d+$/.test(name)).sort()) {
    const page = fs.readFileSync(path.join(site, folder, 'index.html'), 'utf8');
    for (const [, item, description, cost] of page.matchAll(/setCookie\('([^']*)','([^']*)',[^,]*,'([^']*)','[^']*'/g)) {
      lines.push({ folder, item, description: decodeURIComponent(description), cost });
    }
  }
  return lines;
}

test('after a price change and a lock, every item is placed at the price its page shows', async () => {
  const work = temporaryFolder('publish-new');
  const site = path.join(work, 'site');
  const file = path.join(work, 'shop.txt');
  fs.writeFileSync(file, project('2.50', false, '1.00'));
  const step = (cost, lock, fee) => `printf '%s' '${project(cost, lock, fee).replaceAll("'", "'\\''")}' > '${file}'`;
  const run = spawnSync(process.env.MERXLY_DRIVER, ['publish', file, site,
    '--then', step('2.75', false, '1.25'), '--reload', '--new',
    '--then', step('3.00', true, '1.50'), '--reload', '--new'], {
    encoding: 'utf8',
    env: { ...process.env, HOME: work, XDG_CONFIG_HOME: path.join(work, 'config'), XDG_DATA_HOME: path.join(work, 'data'),
      XDG_CACHE_HOME: path.join(work, 'cache'), QT_QPA_PLATFORM: 'offscreen' },
  });
  try {
    assert.equal(run.status, 0, run.stderr);
    // The change is seen by Publish New; the locked category keeps its pages.
    assert.deepEqual(run.stdout.split('\nthen\n').map((part) => part.split('\n').filter((l) => /^cat\d/.test(l))),
      [['cat0 written', 'cat1 written'], ['cat0 written', 'cat1 written'], ['cat0 written', 'cat1 locked']]);
    const lines = offered(site);
    assert.deepEqual(lines.map(({ folder, item, cost }) => `${folder} ${item} ${cost}`),
      ['cat0 1 3.00', 'cat0 2 3.00', 'cat0 3 4.00', 'cat1 100 2.75', 'cat1 101 4.00']);
    // The fee each category's pages were made with, and the name of their
    // rules.
    const fee = { cat0: 1.5, cat1: 1.25 };
    const rules = (folder) => /name=\\"rules\\" type=hidden value=\\"([0-9a-f]+)\\"/
      .exec(fs.readFileSync(path.join(site, folder, 'checkout1.html'), 'utf8'))[1];
    assert.notEqual(rules('cat0'), rules('cat1'));
    const server = await servePhp(site);
    try {
      const order = (line, named, total) => fetch(`${server.url}/${line.folder}/process.php`, { method: 'POST',
        body: new URLSearchParams([
          ['n[0]', line.item], ['d[0]', line.description], ['c[0]', line.cost], ['q[0]', '1'], ['orderedtotal', '1'],
          ['shiptotal', '0.00'], ['total', total], ['order_key', randomBytes(16).toString('hex')],
          ...(named ? [['rules', named]] : []), ...Object.entries(SHOPPER)]) });
      for (const line of lines) {
        // Named or not, the rules are the category's own.
        for (const named of [null, rules(line.folder)]) {
          const response = await order(line, named, (Number(line.cost) + fee[line.folder]).toFixed(2));
          const text = await response.text();
          assert.equal(response.status, 200, `${line.folder} item ${line.item}: ${text}`);
          assert.doesNotMatch(text, /Your cart changed/);
        }
      }
      // The locked category's order form naming the other category's rules,
      // at the figures those make, is counted by its own and refused.
      const locked = lines.find((line) => line.folder === 'cat1');
      const forged = await order(locked, rules('cat0'), (Number(locked.cost) + fee.cat0).toFixed(2));
      assert.equal(forged.status, 409, await forged.text());
      const mails = server.mails().filter((_, n) => n % 2 === 0);
      assert.equal(server.mails().length, 2 * lines.length);
      lines.forEach((line, i) => assert.match(mails[i], new RegExp(`${line.description}[^\\n]*${line.cost.replace('.', '\\.')}`)));
      assert.doesNotMatch(server.log(), PHP_COMPLAINTS);
    } finally {
      await server.stop();
    }
  } finally {
    removeFolder(work);
  }
});
