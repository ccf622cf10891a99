// The order scripts' own judge of which files are copies of the shop's
// private files, and their taking such copies out of the shop's folders,
// run by PHP's command line over the library the scripts paste
// (locked-record.php): the names are judged as the publish judges them,
// from one table (tests/fixtures/private-copies/names.json); copies made on
// the server leave the shop's folders at the first request that looks, and
// no more often than once a minute; nothing else is touched.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { removeFolder, temporaryFolder } from '../lib/serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const LIBRARY = fs.readFileSync(path.join(here, '../../../src/site/templates/orders/locked-record.php'), 'utf8');
const TABLE = JSON.parse(fs.readFileSync(path.join(here, '../../fixtures/private-copies/names.json'), 'utf8'));

// Runs `code` after the library under E_ALL, with `ini` settings; answers
// what it printed and what PHP and the library logged.
function php(code, { ini = {}, folder } = {}) {
  const work = folder ?? temporaryFolder('copies-php');
  const script = path.join(work, 'run.php');
  const log = path.join(work, 'php.log');
  fs.writeFileSync(script, `<?php\n${LIBRARY}\n${code}\n`);
  try {
    const settings = { error_reporting: '-1', display_errors: 'stderr', log_errors: '1', error_log: log, ...ini };
    const out = execFileSync('php', [...Object.entries(settings).flatMap(([name, value]) => ['-d', `${name}=${value}`]), script],
      { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
    return { out, log: fs.existsSync(log) ? fs.readFileSync(log, 'utf8') : '' };
  } finally {
    fs.rmSync(script);
    fs.rmSync(log, { force: true });
    if (!folder) removeFolder(work);
  }
}

test('a name is a copy of a private file on the server as it is in the publish', () => {
  const names = TABLE.groups.flatMap((group) => group.names.map((name) => [name, group.copy]));
  assert.ok(names.filter(([, copy]) => copy).length >= 30 && names.filter(([, copy]) => !copy).length >= 20);
  const { out, log } = php(`echo json_encode(array_map('record_copy_of_private', json_decode(${JSON.stringify(JSON.stringify(names.map(([name]) => name)))})));`);
  assert.equal(log, '');
  const judged = JSON.parse(out);
  assert.deepEqual(names.filter(([, copy], i) => judged[i] !== copy).map(([name]) => name), [], 'judged otherwise');
});

test('every name of the table the scripts find in a category folder is taken out or left as the table says', () => {
  const web = temporaryFolder('copies-table');
  try {
    fs.mkdirSync(path.join(web, 'cat0'));
    const names = TABLE.groups.flatMap((group) => group.names.map((name) => [name, group.copy]));
    for (const [name] of names) fs.writeFileSync(path.join(web, 'cat0', name), name);
    assert.equal(php(`record_place(${JSON.stringify(web)});`, { folder: web }).out, '');
    assert.deepEqual(names.filter(([name, copy]) => fs.existsSync(path.join(web, 'cat0', name)) === copy).map(([name]) => name), [],
      'taken out otherwise');
  } finally {
    removeFolder(web);
  }
});

describe('copies made on the server, taken out of the shop by the request that looks', () => {
  // Copies in the shop's root, a category folder and its pages; what must
  // stay: the merchant's own files, copies of pages and pictures, a copy
  // outside the shop's folders (a picture folder, another folder of the web
  // folder), the publish's own half-written file, and links named as
  // copies, with what they point at.
  const COPIES = ['price-book.php.BAK', 'coupon-list.php~', '.htaccess.orig', 'Copy of coupon-list.php', 'COUNTERS-START.PHP.OLD',
    'cat0/process.php.BAK', 'cat0/process - Copy.php', 'cat0/process (2).php', 'cat0/process.~php', 'cat0/#thanks.php#',
    'cat12/order-key.php.save', 'cat0/pages/SentMe.php.bak'];
  const KEPT = ['notes.txt', 'cat0/photo (2).jpg', 'cat0/index.html~', 'cat0/images/process.php.bak', 'elsewhere/process.php.bak',
    'category/process.php.bak', 'cat0/.merxly-writing-process.php.bak', 'outside/process.php.bak'];
  const LINKED = ['cat0/linked.php.bak'];

  function shop() {
    const web = temporaryFolder('copies-web');
    for (const name of [...COPIES, ...KEPT, 'outside/process.php']) {
      fs.mkdirSync(path.dirname(path.join(web, name)), { recursive: true });
      fs.writeFileSync(path.join(web, name), `the bytes of ${name}`);
    }
    fs.symlinkSync(path.join(web, 'outside/process.php'), path.join(web, LINKED[0]));
    // A category folder that is a link is not looked into.
    fs.symlinkSync(path.join(web, 'outside'), path.join(web, 'cat9'));
    return web;
  }
  const untouched = (web) => {
    for (const name of KEPT) assert.equal(fs.readFileSync(path.join(web, name), 'utf8'), `the bytes of ${name}`, name);
    assert.ok(fs.lstatSync(path.join(web, LINKED[0])).isSymbolicLink(), LINKED[0]);
    assert.equal(fs.readFileSync(path.join(web, 'outside/process.php'), 'utf8'), 'the bytes of outside/process.php');
  };
  // The script PHP runs lies in the web folder, where a host that keeps PHP
  // to the site lets it run.
  const look = (web, ini) => php(`record_place(${JSON.stringify(web)});`, { ini, folder: web });

  test('where the records lie beside the web folder, each copy is moved among them, named once in the log', () => {
    const web = shop();
    try {
      const { out, log } = look(web);
      assert.equal(out, '');
      const records = path.join(`${web}-shop-records`, 'shop');
      const [taken, ...more] = fs.readdirSync(path.join(records, 'copies-taken-out')).filter((name) => name !== 'index.html');
      assert.deepEqual(more, []);
      for (const name of COPIES) {
        assert.ok(!fs.existsSync(path.join(web, name)), `${name} is taken out`);
        assert.equal(fs.readFileSync(path.join(records, 'copies-taken-out', taken, name), 'utf8'), `the bytes of ${name}`, name);
        const named = log.split('\n').filter((line) => line.includes(`${path.join(web, name)},`));
        assert.equal(named.length, 1, `${name}: ${log}`);
        assert.match(named[0], new RegExp(`was moved to ${path.join(records, 'copies-taken-out', taken, name).replace(/[^\w/]/g, '\\$&')}$`));
      }
      assert.equal(log.trim().split('\n').length, COPIES.length, log);
      untouched(web);

      // Looked through at most once a minute: a copy made now stays until
      // the minute is over.
      fs.writeFileSync(path.join(web, 'cat0/process.php~'), 'a copy made later');
      assert.equal(look(web).log, '');
      assert.ok(fs.existsSync(path.join(web, 'cat0/process.php~')));
      const marker = path.join(records, 'copies-looked-for');
      const minuteAgo = new Date(Date.now() - 61000);
      fs.utimesSync(marker, minuteAgo, minuteAgo);
      assert.match(look(web).log, /process\.php~, a copy of a file the shop keeps to itself, which a server without the site's rules hands out whole, was moved to /);
      assert.ok(!fs.existsSync(path.join(web, 'cat0/process.php~')));
      untouched(web);
    } finally {
      removeFolder(web);
    }
  });

  test('where PHP is kept to the site, each copy is deleted, named once in the log', () => {
    const web = shop();
    try {
      const { out, log } = look(web, { open_basedir: `${fs.realpathSync(web)}/` });
      assert.equal(out, '');
      for (const name of COPIES) {
        assert.ok(!fs.existsSync(path.join(web, name)), `${name} is deleted`);
        assert.equal(log.split('\n').filter((line) => line.includes(`${path.join(web, name)}, a copy of a file the shop keeps to itself, which a server without the site's rules hands out whole, was deleted`)).length, 1, `${name}: ${log}`);
      }
      assert.equal(log.trim().split('\n').length, COPIES.length, log);
      assert.ok(!fs.existsSync(`${web}-shop-records`));
      // No records begun by the look: the first order begins them.
      assert.ok(!fs.existsSync(path.join(web, 'order-records')));
      untouched(web);
    } finally {
      removeFolder(web);
    }
  });
});
