// What the order-script tests share: the scripts written by the test driver
// into a site folder, the order form's fields as the checkout page posts
// them, and the mails read back from a php -S server.
import { spawnSync } from 'node:child_process';
import { randomBytes } from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { runKept } from '../lib/driver-store.mjs';
import { removeFolder, temporaryFolder } from '../lib/serve.mjs';

export const PHP_EMAIL = { 'prefs.BevelPHPEmail': 'true' };

// The lines of the order form below, as the shop's price book holds them.
export const ORDER_BOOK = [['10', 'Blue mug <b>large</b>', '9.50', '0'], ['12', 'Red cup', '4.00', '0']];

// Money rules under which the order form's figures are the shop's own:
// shipping "Post" at 5.00, a fee of 0.50 and 5.1 % tax (1.1985 on 23.50,
// so 29.70 in all).
export const ORDER_MONEY = {
  'prefs.NoShip': 'false', 'prefs.oneship': 'true', 'prefs.GroundBox': 'true', 'prefs.Ground': 'Post', 'prefs.S1Text': '5',
  'shoppingcart.ProcessFee': 'true', 'shoppingcart.ProcessFeeAmt': '0.5',
  'prefs.SalesBox': 'true', 'prefs.SalesValue': '5.1',
};

// The order scripts for the factory settings with `settings` laid over,
// written into a new site folder with the site's price book; returns the
// folder. `priceBook` lists the book's lines ([item, description, cost,
// shipping]); by default they are the order form's. `money` lies under
// `settings`: ORDER_MONEY with the order form's book, else nothing. A null
// `priceBook` leaves the book out. `earlier` lists the lines the pages
// offered before, which the book keeps while a publish writes the pages.
export function orderSite(settings = {}, { priceBook = ORDER_BOOK, money = priceBook === ORDER_BOOK ? ORDER_MONEY : {},
  earlier = [] } = {}) {
  const driver = process.env.MERXLY_DRIVER;
  if (!driver) throw new Error('MERXLY_DRIVER names no test driver (run the checks through ctest)');
  const args = [];
  const laid = { ...money, ...settings };
  for (const [name, value] of Object.entries(laid)) args.push('--set', `${name}=${value}`);
  if (priceBook) args.push('--price-book', JSON.stringify(priceBook), '--earlier-lines', JSON.stringify(earlier));
  const key = JSON.stringify(args);
  let written = writtenSites.get(key);
  if (written === undefined) {
    written = temporaryFolder('orders-written');
    const run = runKept(driver, ['order-scripts', '-', written, ...args], written,
      { ...process.env, QT_QPA_PLATFORM: 'offscreen' });
    if (run.status !== 0) {
      removeFolder(written);
      throw new Error(`merxly-driver order-scripts - ${written} ${args.join(' ')} failed (${run.status}): ${run.stderr}`);
    }
    writtenSites.set(key, written);
  }
  const site = temporaryFolder('orders');
  fs.cpSync(written, site, { recursive: true });
  return site;
}

// The scripts the driver wrote for each set of its arguments, copied for
// each site asked for: what it writes depends on them alone, not on the
// folder, and the checks ask for many sites of a few sets each (and
// another check of the run may have written them: runKept).
const writtenSites = new Map();
process.on('exit', () => { for (const folder of writtenSites.values()) removeFolder(folder); });

// The text of every PHP script a site holds, by its name within the site.
export function siteScripts(site) {
  return fs.readdirSync(site, { recursive: true }).filter((name) => /\.(php|class|inc)$/.test(name))
    .map((name) => ({ name, text: fs.readFileSync(path.join(site, name), 'utf8') }));
}

// The program's order-method table, one object per row (merxly-driver
// order-methods), so that the tables of methods here follow it.
export function orderMethodRows() {
  const run = spawnSync(process.env.MERXLY_DRIVER, ['order-methods'], { encoding: 'utf8' });
  if (run.status !== 0) throw new Error(`merxly-driver order-methods failed (${run.status}): ${run.stderr}`);
  return JSON.parse(run.stdout);
}

// The settings that choose the method of `row`, as the options window sets
// them.
export function choosing(row) {
  const settings = { [row.flag]: 'true' };
  if (row.payflowPro >= 0) settings['shoppingcart.VerPro'] = row.payflowPro === 1 ? 'true' : 'false';
  return settings;
}

// A method's name in a test's title: its caption, and Payflow's gateway.
export function methodName(row) {
  return row.payflowPro < 0 ? row.caption : `${row.caption} ${row.payflowPro === 1 ? 'Pro' : 'Link'}`;
}

// The text of the price book a publish with `settings` writes for `lines`,
// for sites built without one.
export function priceBookText(settings, lines) {
  const site = orderSite(settings, { priceBook: lines, money: {} });
  try {
    return fs.readFileSync(path.join(site, 'price-book.php'));
  } finally {
    removeFolder(site);
  }
}

// The fields of the order form, as a browser posts them for a cart of three
// lines whose middle one has quantity 0 (it posts nothing).
export function orderForm(overrides = {}) {
  const fields = [
    ['n[0]', '10'], ['d[0]', 'Blue mug <b>large</b>'], ['c[0]', '9.50'], ['q[0]', '2'], ['f[0]', 'gift wrap'],
    ['n[2]', '12'], ['d[2]', 'Red cup'], ['c[2]', '4.00'], ['q[2]', '1'], ['f[2]', ''],
    ['orderedtotal', '3'],
    ['ship_type_name', 'ground'], ['shiptotal', '5.00'], ['saletotal', '1.20'], ['pftotal', '0.50'], ['total', '29.70'],
    ['SameAsBill', 'ON'],
    ['Name', 'Ann Buyer'], ['Street', '1 Main St'], ['City', 'Springfield'], ['State', 'IL'], ['Zip', '62701'],
    ['Country', 'USA'], ['Phone', '555-0100'], ['Fax', '555-0101'],
    ['theComments', 'Please ring twice'],
    ['BName', 'Ann Buyer'], ['BStreet', '1 Main St'], ['BCity', 'Springfield'], ['BState', 'IL'], ['BZip', '62701'],
    ['BCountry', 'USA'], ['BPhone', '555-0100'], ['BFax', '555-0101'], ['BEmail', 'ann@example.com'],
    ['BCompany', 'Ann & Co'],
    ['Bill_Type', 'Visa'], ['CCnumber', '4111111111111111'], ['CCdate', '12/2030'], ['CCpass', '123'],
    // Each form the page builds carries a key of its own.
    ['order_key', randomBytes(16).toString('hex')],
  ];
  const form = new URLSearchParams();
  for (const [name, value] of fields) {
    if (!(name in overrides)) form.append(name, value);
  }
  for (const [name, value] of Object.entries(overrides)) {
    if (value !== undefined) form.append(name, value);
  }
  return form;
}

// The cart's key as the browser keeps it beside the cart (under the cart
// cookie's name with "Key" added): the key the order form posts.
export const cartKeyCookie = (form, cookieName = 'NewMxc2') =>
  `${cookieName}Key=${new URLSearchParams(form).get('order_key') ?? ''}`;

// An order posted as the shopper's browser sends it, with the cart's key
// cookie, which goes along to the thank-you page the answer leads to.
export async function postOrder(server, form, page = '/cat0/process.php') {
  const response = await fetch(`${server.url}${page}`, { method: 'POST', body: form, headers: { Cookie: cartKeyCookie(form) } });
  return { status: response.status, text: await response.text() };
}

// A captured mail split into its headers (name to list of values, folded
// lines joined) and its body, without the line end PHP's mail() adds.
export function parseMail(raw) {
  const text = raw.replace(/\r\n/g, '\n');
  const end = text.indexOf('\n\n');
  const head = text.slice(0, end);
  const headers = {};
  for (const line of head.replace(/\n[ \t]+/g, ' ').split('\n')) {
    const colon = line.indexOf(':');
    if (colon < 0) continue;
    const name = line.slice(0, colon).toLowerCase();
    (headers[name] ??= []).push(line.slice(colon + 1).trim());
  }
  return { headers, head, body: text.slice(end + 2).replace(/\n$/, '') };
}

export const PHP_COMPLAINTS = /(Warning|Notice|Deprecated|Fatal error|Parse error)\b/;

// A stand-in for the Windows printer extension, loaded before every script
// by the PHP setting `prepend`: printer_open() or printer_write() fails
// while fail() names it, a print waits while hold() holds it, and each
// printed text is kept (texts(), oldest first).
export function printerStandIn() {
  const folder = temporaryFolder('printer');
  const file = path.join(folder, 'printer.php');
  fs.writeFileSync(file, `<?php
function printer_failing() { return trim((string) @file_get_contents(__DIR__ . '/failing')); }
function printer_open() { return printer_failing() === 'open' ? false : 'printer'; }
function printer_write($handle, $text) {
  file_put_contents(__DIR__ . '/printing', '');
  for ($n = 0; $n < 1200; $n++) { clearstatcache(); if (!file_exists(__DIR__ . '/hold')) break; usleep(50000); }
  if (printer_failing() === 'write') return false;
  file_put_contents(__DIR__ . '/printed.' . uniqid(), $text);
  return true;
}
function printer_close($handle) {}
`);
  const printedFiles = () => fs.readdirSync(folder).filter((name) => name.startsWith('printed.')).sort();
  return {
    prepend: `auto_prepend_file=${file}`,
    fail: (what) => fs.writeFileSync(path.join(folder, 'failing'), what),
    hold: () => fs.writeFileSync(path.join(folder, 'hold'), ''),
    release: () => fs.rmSync(path.join(folder, 'hold'), { force: true }),
    printing: () => fs.existsSync(path.join(folder, 'printing')),
    printed: () => printedFiles().length,
    texts: () => printedFiles().map((name) => fs.readFileSync(path.join(folder, name), 'utf8')),
    remove: () => removeFolder(folder),
  };
}
