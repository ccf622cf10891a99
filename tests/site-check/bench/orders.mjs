// Measures the order scripts of a shop that keeps a busy month of orders:
// under php -S, the time of one thank-you page of a known order, one of an
// unknown key, one new order, one order sent again and 20 thank-you pages
// at once, first with one order kept, then again after writing the records
// of `count` placed orders (100,000 by default, each a copy of a real
// order's record under a key of its own, placed over the last 30 days).
// Prints the figures; asserts nothing about them.
//   MERXLY_DRIVER=<test driver> node tests/site-check/bench/orders.mjs [count]
import { randomBytes } from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { recordsFolder, removeFolder, servePhp } from '../lib/serve.mjs';
import { orderForm, orderSite } from '../test/orders-harness.mjs';

const count = Number(process.argv[2] ?? 100000);
const SHOP = { 'prefs.BevelPHPEmail': 'true', 'shoppingcart.ordernum': 'true', 'prefs.ClientEmail': 'false',
  'prefs.phpto': 'merchant@example.com', 'prefs.phpfrom': 'shop@example.com' };

const milliseconds = (start) => Number(process.hrtime.bigint() - start) / 1e6;
async function timed(action) {
  const start = process.hrtime.bigint();
  const result = await action();
  return { ms: milliseconds(start), result };
}
// The best and the median of nine runs of `action`.
async function figures(action) {
  const runs = [];
  for (let run = 0; run < 9; run++) runs.push((await timed(action)).ms);
  runs.sort((a, b) => a - b);
  return `best ${runs[0].toFixed(1)} ms, median ${runs[4].toFixed(1)} ms`;
}

const site = orderSite(SHOP);
let server;
try {
  server = await servePhp(site, { env: { PHP_CLI_SERVER_WORKERS: '4' } });
  const post = (form) => fetch(`${server.url}/cat0/process.php`, { method: 'POST', body: form, redirect: 'manual' })
    .then(async (response) => { await response.text(); return response.status; });
  const first = orderForm();
  if (await post(first) !== 303) throw new Error('the first order was not placed');
  const firstKey = first.get('order_key');
  const records = recordsFolder(site);
  const sample = fs.readFileSync(path.join(records, 'orders', firstKey.slice(0, 2), `${firstKey}.php`), 'utf8');

  const page = (key) => fetch(`${server.url}/cat0/thanks.php?order=${key}`).then(async (response) => {
    await response.text();
    return response.status;
  });
  const measure = async (kept) => {
    console.log(`with ${kept} kept:`);
    console.log(`  thank-you page of a placed order: ${await figures(() => page(firstKey))}`);
    console.log(`  thank-you page of an unknown key: ${await figures(() => page(randomBytes(16).toString('hex')))}`);
    console.log(`  a new order: ${await figures(() => post(orderForm()))}`);
    console.log(`  an order sent again: ${await figures(() => post(first))}`);
    const parallel = await timed(() => Promise.all(Array.from({ length: 20 }, () => page(randomBytes(16).toString('hex')))));
    console.log(`  20 thank-you pages at once: ${parallel.ms.toFixed(1)} ms in all`);
  };
  await measure('one placed order');

  const made = await timed(() => {
    const now = Math.floor(Date.now() / 1000);
    for (let n = 0; n < count; n++) {
      const key = randomBytes(16).toString('hex');
      const at = now - Math.floor((n / count) * 30 * 86400);
      const day = new Date(at * 1000).toISOString().slice(0, 10).replaceAll('-', '');
      const folder = path.join(records, 'orders', key.slice(0, 2));
      const listed = path.join(records, 'placed', day);
      fs.mkdirSync(folder, { recursive: true, mode: 0o700 });
      fs.mkdirSync(listed, { recursive: true, mode: 0o700 });
      fs.writeFileSync(path.join(folder, `${key}.php`), sample.replace(/"at":\d+/, `"at":${at}`), { mode: 0o600 });
      fs.writeFileSync(path.join(listed, `${key}.php`), '', { mode: 0o600 });
    }
  });
  console.log(`${count} placed orders written in ${(made.ms / 1000).toFixed(1)} s; a record is ${sample.length} bytes`);
  await measure(`${count} placed orders more`);
  console.log(`load average: ${fs.readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ')}`);
} finally {
  await server?.stop();
  removeFolder(site);
}
