// Measures what the order scripts' look for copies of the shop's private
// files costs a request (record_copies_out in locked-record.php), run by
// PHP's command line: a request within the minute after a look (one stat of
// the marker), and a look (which comes after the request's answer where the
// server can send it early, as PHP-FPM can) through a shop of `categories` category folders
// whose pages folders hold `pages` pages each, finding nothing and finding
// one copy in each category. Prints the figures; asserts nothing about them.
//   node tests/site-check/bench/copies-out.mjs [categories] [pages]
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { removeFolder, temporaryFolder } from '../lib/serve.mjs';

const categories = Number(process.argv[2] ?? 20);
const pages = Number(process.argv[3] ?? 500);
const here = path.dirname(fileURLToPath(import.meta.url));
const LIBRARY = fs.readFileSync(path.join(here, '../../../src/site/templates/orders/locked-record.php'), 'utf8');

const web = temporaryFolder('copies-bench');
try {
  for (const name of ['index.html', 'price-book.php', 'coupon-list.php', 'counters-start.php', '.htaccess']) fs.writeFileSync(path.join(web, name), '');
  for (let c = 0; c < categories; c++) {
    const folder = path.join(web, `cat${c}`);
    fs.mkdirSync(path.join(folder, 'pages'), { recursive: true });
    fs.mkdirSync(path.join(folder, 'images'));
    for (const name of ['index.html', 'viewcart.html', 'checkout.html', 'process.php', 'thanks.php', 'order-key.php',
      'price-book-check.php', 'order-status.php', 'coupon.php', '.merxly-cart-lines', '.merxly-site-files']) {
      fs.writeFileSync(path.join(folder, name), '');
    }
    for (let p = 1; p <= pages; p++) fs.writeFileSync(path.join(folder, 'pages', `p${String(p).padStart(3, '0')}.html`), '');
  }
  const script = path.join(web, 'bench.php');
  fs.writeFileSync(script, `<?php\n${LIBRARY}\n` + `
$root = ${JSON.stringify(web)};
$place = record_place($root);
// Records begun, as after the shop's first order.
record_folder($root, '');
$marker = $place . '/copies-looked-for';
$time = function ($action, $runs) {
    $best = INF;
    for ($round = 0; $round < 5; $round++) {
        $start = hrtime(true);
        for ($i = 0; $i < $runs; $i++) $action($i);
        $best = min($best, (hrtime(true) - $start) / $runs / 1000);
    }
    return $best;
};
$fresh = $time(function () use ($root, $place) { clearstatcache(); record_copies_out($root, $place); }, 2000);
$nothing = $time(function () use ($root, $place) { clearstatcache(); record_copies_look($root, $place); }, 50);
$found = $time(function ($i) use ($root, $place) {
    for ($c = 0; $c < ${categories}; $c++) file_put_contents($root . "/cat$c/process.php.BAK", 'x');
    clearstatcache(); record_copies_look($root, $place);
}, 10);
printf("within the minute after a look: %.1f us a request\\n", $fresh);
printf("a look through %d categories of %d pages finding nothing: %.0f us\\n", ${categories}, ${pages}, $nothing);
printf("a look moving one copy from each category (making the copies included): %.0f us\\n", $found);
`);
  process.stdout.write(execFileSync('php', ['-d', 'error_log=/dev/null', script], { encoding: 'utf8' }));
} finally {
  removeFolder(web);
}
