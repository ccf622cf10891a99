// The order record under a real MariaDB, started here for these tests and
// stopped whatever happens. Skipped only when no MariaDB server is installed.
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { removeFolder, servePhp, temporaryFolder } from '../lib/serve.mjs';
import { ORDER_BOOK, ORDER_MONEY, PHP_COMPLAINTS, PHP_EMAIL, orderForm, orderSite, parseMail, postOrder } from './orders-harness.mjs';

const serverProgram = ['/usr/sbin/mariadbd', '/usr/bin/mariadbd'].find((p) => fs.existsSync(p));
const skip = serverProgram ? false : 'mariadbd is not installed (scripts/setup.sh installs mariadb-server)';

let folder;
let socket;
let database;

function sql(statements) {
  const run = spawnSync('mariadb', ['--no-defaults', '-S', socket, '-uroot', '--batch', '--raw', '--skip-column-names',
    '--default-character-set=utf8mb4', '-e', statements], { encoding: 'utf8' });
  if (run.status !== 0) throw new Error(`mariadb: ${run.stderr}`);
  return run.stdout.split('\n').filter((line) => line !== '').map((line) => line.split('\t'));
}

const ready = () => spawnSync('mariadb', ['--no-defaults', '-S', socket, '-uroot', '-e', 'SELECT 1']).status === 0;

describe('order records in MySQL', { skip }, () => {
  before(async () => {
    folder = temporaryFolder('mysql');
    socket = path.join(folder, 'sock');
    const data = path.join(folder, 'data');
    const install = spawnSync('mariadb-install-db', ['--no-defaults', `--datadir=${data}`,
      '--auth-root-authentication-method=normal', '--user=root'], { encoding: 'utf8' });
    assert.equal(install.status, 0, install.stderr);
    database = spawn(serverProgram, ['--no-defaults', `--datadir=${data}`, `--socket=${socket}`, '--skip-networking',
      `--pid-file=${path.join(folder, 'pid')}`, `--log-error=${path.join(folder, 'error.log')}`, '--user=root'],
    { stdio: 'ignore' });
    let ended = false;
    database.on('exit', () => { ended = true; });
    process.on('exit', () => { if (!ended) database.kill('SIGKILL'); });
    while (!ready()) {
      if (ended) throw new Error(`mariadbd ended: ${fs.readFileSync(path.join(folder, 'error.log'), 'utf8')}`);
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
    sql(`CREATE DATABASE shop CHARACTER SET utf8mb4;
      CREATE TABLE shop.customers (id INT AUTO_INCREMENT PRIMARY KEY, bname VARCHAR(200), baddress VARCHAR(200),
        bcity VARCHAR(200), bstate VARCHAR(200), bzip VARCHAR(200), bcountry VARCHAR(200), bphone VARCHAR(200),
        bfax VARCHAR(200), bemail VARCHAR(200), sname VARCHAR(200), saddress VARCHAR(200), scity VARCHAR(200),
        sstate VARCHAR(200), szip VARCHAR(200), scountry VARCHAR(200), sphone VARCHAR(200), sfax VARCHAR(200));
      CREATE TABLE shop.orders (id INT AUTO_INCREMENT PRIMARY KEY, customer INT, sdesc TEXT, cost VARCHAR(20),
        ship VARCHAR(20), date VARCHAR(40));`);
  });

  after(async () => {
    if (database && database.exitCode === null && database.signalCode === null) {
      const exited = new Promise((resolve) => database.on('exit', resolve));
      database.kill('SIGTERM');
      await exited;
    }
    if (folder) removeFolder(folder);
  });

  const settings = (overrides = {}) => ({ ...PHP_EMAIL, 'prefs.phpto': 'merchant@example.com', 'shoppingcart.MYSQL': 'true',
    'shoppingcart.MYSQLhost': `localhost:${socket}`, 'shoppingcart.MYSQLdb': 'shop', 'shoppingcart.MYSQLuser': 'root',
    'shoppingcart.MYSQLpass': '', ...overrides });

  test('records the customer once and every order, with quotes and accents as typed', async () => {
    const mug = "Mug 'n' \"cup\"";
    const site = orderSite(settings(), { priceBook: [['10', mug, '9.50', '0'], ORDER_BOOK[1]], money: ORDER_MONEY });
    const server = await servePhp(site, { ini: ['error_reporting=-1'] });
    try {
      const name = 'Zoë O\'Brien "the \\ second"';
      for (let i = 0; i < 2; i++) {
        const response = await postOrder(server, orderForm({ BName: name, 'd[0]': mug }));
        assert.equal(response.status, 200);
        assert.doesNotMatch(response.text, PHP_COMPLAINTS);
      }
      assert.doesNotMatch(server.log(), PHP_COMPLAINTS);
      const customers = sql('SELECT id, bname, baddress, bemail, sname, sfax FROM shop.customers');
      assert.deepEqual(customers, [['1', name, '1 Main St', 'ann@example.com', 'Ann Buyer', '555-0101']]);
      const orders = sql('SELECT customer, cost, ship, date FROM shop.orders ORDER BY id');
      assert.equal(orders.length, 2);
      for (const [customer, cost, ship, date] of orders) {
        assert.deepEqual([customer, cost, ship], ['1', '29.70', '5.00']);
        assert.match(date, /^[A-Z][a-z]+ \d{1,2}, \d{4}, \d{1,2}:\d{2} (am|pm)$/);
      }
      const [[sdesc]] = sql('SELECT REPLACE(sdesc, "\\n", "|") FROM shop.orders LIMIT 1');
      assert.equal(sdesc, 'Product 10 Mug \'n\' "cup" @ cost 9.50 with 2 ordered|Product 12 Red cup @ cost 4.00 with 1 ordered|');
      // The record does not leak into the mail: the order text starts afresh.
      const order = parseMail(server.mails().at(-1));
      assert.doesNotMatch(order.body, /^Product 10/);
    } finally {
      await server.stop();
      removeFolder(site);
    }
  });

  // The statements the options window shows the merchant, run as they stand.
  test('the tables made by the statements the merchant is shown take the order', async () => {
    const templates = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', '..', '..', 'src', 'site', 'templates', 'orders');
    const statements = ['mysql-customers.sql', 'mysql-orders.sql']
      .map((name) => fs.readFileSync(path.join(templates, name), 'utf8')).join('\n');
    sql(`CREATE DATABASE shown CHARACTER SET utf8mb4; USE shown; ${statements}`);
    const site = orderSite(settings({ 'shoppingcart.MYSQLdb': 'shown' }));
    const server = await servePhp(site, { ini: ['error_reporting=-1'] });
    try {
      const response = await postOrder(server, orderForm({ BName: 'Ann Buyer' }));
      assert.equal(response.status, 200);
      assert.doesNotMatch(response.text + server.log(), PHP_COMPLAINTS);
      assert.deepEqual(sql('SELECT bname FROM shown.customers'), [['Ann Buyer']]);
      assert.deepEqual(sql('SELECT OrderNum, customer, cost FROM shown.orders'), [['2', '1', '29.70']]);
    } finally {
      await server.stop();
      removeFolder(site);
    }
  });

  test('a database that cannot be reached tells the shopper no more than that', async () => {
    const site = orderSite(settings({ 'shoppingcart.MYSQLdb': 'missing' }));
    const server = await servePhp(site);
    try {
      const response = await postOrder(server, orderForm());
      assert.equal(response.text.trim(), 'Database error');
      assert.match(server.log(), /Order record: .*missing/);
      assert.deepEqual(server.mails(), []);
    } finally {
      await server.stop();
      removeFolder(site);
    }
  });
});
