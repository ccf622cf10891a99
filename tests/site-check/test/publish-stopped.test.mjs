// A shop published, then changed as a merchant changes it and published
// again: the common option's cost 2.50 → 2.75 (with the pictures of one
// category drawn anew), the Ground rate 5 → 6, the tax rate 5 → 8 %, the
// fee 1.00 → 1.50, coupons switched off. That second publish is stopped
// part-way: by a full disk after each category in turn, by a category
// folder it may not write, and killed at random moments. Whatever it
// leaves, every line of every order page of the site, posted alone from its
// category's order form at the page's figures, is placed through php -S,
// and the ASP price book holds that price for the item; where the run
// stopped itself, a category it swapped in place refuses the figures its
// pages showed before. Killed just before and just after a category takes
// its place, every category takes the figures its pages on disk show and
// refuses the others. MERXLY_PUBLISH_KILLS sets the number of kills (a few
// by default).
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { removeFolder, servePhp, temporaryFolder, userFolderIn } from '../lib/serve.mjs';
import { casesHere } from '../lib/shards.mjs';
import { bmp, couponFiles, projectWithPictures } from '../lib/shops.mjs';
import { cartCookie, cartLinesOf, runCart, pageScript } from './checkout-harness.mjs';
import { CookieJar } from './cart-harness.mjs';
import { SHOPPER, header, line } from './money-carts.mjs';
import { PHP_COMPLAINTS } from './orders-harness.mjs';
import { PLACED, postAsp } from './asp-harness.mjs';

const CATEGORIES = ['Hats', 'Socks', 'Gloves'];
const KILLS = Number(process.env.MERXLY_PUBLISH_KILLS || 3);

function driverEnv(home) {
  return { ...process.env, HOME: home, XDG_CONFIG_HOME: path.join(home, 'config'),
    XDG_CACHE_HOME: path.join(home, 'cache'), XDG_DATA_HOME: path.join(home, 'data'), QT_QPA_PLATFORM: 'offscreen' };
}

// Each change a merchant makes between the two publishes: the settings both
// shops have, the edit that makes the second, the cart's coupon answer.
const CHANGES = [
  { what: 'a price', edit: (text) => text.replace('<CostField0>2.50<', '<CostField0>2.75<'), pictures: true },
  { what: 'the Ground rate', edit: (text) => text.replace('<S1Text>5<', '<S1Text>6<') },
  { what: 'the tax rate', settings: '<ShowTax_Sales>true</ShowTax_Sales>\r<SalesTax_Precent>5</SalesTax_Precent>\r',
    edit: (text) => text.replace('<SalesTax_Precent>5<', '<SalesTax_Precent>8<') },
  { what: 'the fee', settings: '<ProcessFee>true</ProcessFee>\r<ProcessFeeAmt>1.00</ProcessFeeAmt>\r',
    edit: (text) => text.replace('<ProcessFeeAmt>1.00<', '<ProcessFeeAmt>1.50<') },
  // An order that names no coupon is good where coupons are on too.
  { what: 'coupons', settings: '<CouponsEnabled>true</CouponsEnabled>\r', coupon: 'TEN,2,10,12/31/2099',
    edit: (text) => text.replace('<CouponsEnabled>true<', '<CouponsEnabled>false<'), laterGoodBefore: true },
];

// The shop before and after the merchant's change, and the site of the first.
function shops(folder, change) {
  const before = projectWithPictures('republish.txt', folder, change.settings || '');
  const after = path.join(folder, 'after.txt');
  const changed = change.edit(fs.readFileSync(before, 'utf8'));
  assert.notEqual(changed, fs.readFileSync(before, 'utf8'), `${change.what}: the edit changes the shop`);
  fs.writeFileSync(after, changed);
  if (!change.pictures) return { before, after };
  // The socks' pictures, drawn anew for the second publish.
  const pictures = path.join(folder, 'pictures-after');
  fs.cpSync(path.join(folder, 'pictures'), pictures, { recursive: true });
  for (const name of fs.readdirSync(pictures).filter((file) => file.startsWith('sock'))) {
    fs.writeFileSync(path.join(pictures, name), bmp(200, 150, [20, 200, name.length * 20]));
  }
  fs.writeFileSync(after, fs.readFileSync(after, 'utf8').replaceAll(path.join(folder, 'pictures') + '/', pictures + '/'));
  return { before, after };
}

function publish(project, site, home, launcher = []) {
  const [command, ...rest] = [...launcher, process.env.MERXLY_DRIVER];
  return spawnSync(command, [...rest, 'publish', project, site], { encoding: 'utf8', env: driverEnv(home) });
}

// The state of a process as /proc shows it ("T" stopped, "Z" ended and not
// yet waited for), or null once it is gone.
function processState(pid) {
  try {
    const stat = fs.readFileSync(`/proc/${pid}/stat`, 'latin1');
    return stat.slice(stat.lastIndexOf(')') + 2)[0];
  } catch {
    return null;
  }
}

// Resolves once `child` has stopped itself or ended. A parent is sent
// SIGCHLD at both, so the child is looked at only when one of its
// children changed, never in between.
function stoppedOrEnded(child) {
  return new Promise((resolve) => {
    const look = () => {
      const state = processState(child.pid);
      if (state !== 'T' && state !== 'Z' && state !== null && child.exitCode === null && child.signalCode === null) return;
      process.off('SIGCHLD', look);
      resolve();
    };
    process.on('SIGCHLD', look);
    look();
  });
}

// The publish of `project` over `site` started, under `launcher` (a program
// that runs the driver in its place, as nsenter does, so that the driver is
// this process's own child) with `args` after it; `ended` gives its exit
// code and signal, `stopped` resolves once it stopped itself or ended.
function startPublish(project, site, home, { args = [], launcher = [], stderr = 'ignore' } = {}) {
  const [command, ...rest] = [...launcher, process.env.MERXLY_DRIVER];
  const child = spawn(command, [...rest, 'publish', project, site, ...args],
    { env: driverEnv(home), stdio: ['ignore', 'ignore', stderr] });
  const ended = new Promise((resolve) => child.on('exit', (code, signal) => resolve({ code, signal })));
  return { child, ended, stopped: stoppedOrEnded(child) };
}

// Published with `args` until the publish stops itself there, then killed.
async function killedWhereStopped(project, site, home, options) {
  const run = startPublish(project, site, home, options);
  await run.stopped;
  run.child.kill('SIGKILL');
  await run.ended;
}

// A mount namespace of its own (in a user namespace of its own, so that no
// privilege is needed) in which the shell commands `setup` ran; run(script)
// runs more of them in it, `launcher` starts a program in it, and close()
// ends it, with every mount made in it.
async function mountNamespace(setup, env) {
  const holder = spawn('unshare', ['-rm', 'sh', '-c', `${setup}\necho ready\nread _`],
    { env, stdio: ['pipe', 'pipe', 'pipe'] });
  let told = '';
  holder.stderr.on('data', (data) => { told += data; });
  const ended = new Promise((resolve) => holder.on('exit', resolve));
  const ready = await new Promise((resolve) => {
    holder.stdout.on('data', (data) => { if (String(data).includes('ready')) resolve(true); });
    ended.then(() => resolve(false));
  });
  if (!ready) assert.fail(`the mount namespace was not made (${await ended}): ${told}`);
  const launcher = ['nsenter', '-t', String(holder.pid), '-U', '-m', '--preserve-credentials', '--'];
  return {
    launcher,
    run(script) {
      const run = spawnSync(launcher[0], [...launcher.slice(1), 'sh', '-c', script], { encoding: 'utf8', env });
      assert.equal(run.status, 0, `${script}\n${run.stderr}`);
    },
    async close() {
      holder.stdin.end();
      await ended;
    },
  };
}

// The first line each add-to-cart button of a category's order pages puts
// into the cart, worked out once for each text of its pages: every stopped
// site is made of the pages of two publishes, read again for every site.
const linesOfPages = new Map();
function offeredLines(categoryFolder) {
  const pages = fs.readdirSync(categoryFolder).filter((name) => /^index\d*\.html$/.test(name)).sort();
  const key = pages.map((name) => `${name}\n${fs.readFileSync(path.join(categoryFolder, name), 'utf8')}`).join('\0');
  if (!linesOfPages.has(key)) linesOfPages.set(key, cartLinesOf(categoryFolder));
  return linesOfPages.get(key).map((line) => [...line]);
}

// The ASP book's line for an item: its cost and shipping.
function aspLine(book, item) {
  const quoted = `items("${item.replaceAll('"', '""')}"`;
  return book.split('\r\n').filter((text) => text.startsWith(quoted))
    .map((text) => /= Array\(.*, ([^,]+), ([^,]+)\)$/.exec(text)).filter(Boolean).map(([, cost, ship]) => [Number(cost), Number(ship)]);
}

// The fields a category's order form posts for one line of its pages, the
// cart holding that line alone.
function orderFields(site, folder, [item, description, quantity, cost, ship], change) {
  const page = fs.readdirSync(path.join(site, folder)).find((file) => file.startsWith('checkout1.'));
  const script = pageScript(fs.readFileSync(path.join(site, folder, page), 'utf8'));
  const cookie = cartCookie(header('5', { method: 'ground', coupon: change.coupon || '0' }),
    [line(item, description, cost, String(quantity), ship)]);
  return runCart(script, cookie, 'NewMxc2', new CookieJar(`/${folder}/${page}`)).fields;
}

// The two ways an order reaches a stopped site: process.php under php -S,
// and process.asp run by the project's VBScript interpreter.
// The php -S serving each site that servedWhile() holds a server for:
// starting one costs as much as a few orders, and a stopped site is looked
// at by several calls in turn.
const heldServers = new Map();
const PHP = {
  what: 'PHP',
  async open(site) {
    const held = heldServers.get(site);
    const server = held ?? await servePhp(site);
    return {
      async post(folder, fields) {
        const response = await fetch(`${server.url}/${folder}/process.php`, {
          method: 'POST', body: new URLSearchParams([...fields, ...Object.entries(SHOPPER)]) });
        const text = await response.text();
        assert.doesNotMatch(text, PHP_COMPLAINTS);
        return { placed: response.status === 200, refused: response.status === 409 && /Your cart changed/.test(text), text };
      },
      close: () => (held ? undefined : server.stop()),
    };
  },
};
const ASP = {
  what: 'ASP',
  async open(site) {
    const shop = { site, application: new Map() };
    return {
      async post(folder, fields) {
        const response = postAsp(shop, fields, { folder });
        return { placed: response.status === PLACED,
          refused: response.status === '409 Conflict' && /Your cart changed/.test(response.text), text: response.text };
      },
      async close() {},
    };
  },
};

// Runs `look` with one php -S serving `site` to every call that opens it
// through PHP; the ASP shop is opened afresh by each call, its
// application's state its own.
async function servedWhile(way, site, look) {
  if (way !== PHP) return look();
  const server = await servePhp(site);
  heldServers.set(site, server);
  try {
    return await look();
  } finally {
    heldServers.delete(site);
    await server.stop();
  }
}

// Each change with the PHP shop and with the ASP shop, a case each, so
// that the cases are shared out between the test's shards.
const CASES = CHANGES.flatMap((change) => [PHP, ASP].map((part) => ({ change, part, name: `${change.what}, ${part.what}` })));

const categoryFolders = (site) => fs.readdirSync(site).filter((name) => /^cat\d+$/.test(name)).sort();

// Every line each order page of the site offers, posted alone from its own
// category's order form; returns how many were placed. Through PHP, the
// ASP book of the shop holds each line's price too.
async function everyLineSells(site, aspBook, what, change, way = PHP) {
  const server = await way.open(site);
  let placed = 0;
  try {
    for (const folder of categoryFolders(site)) {
      for (const offered of offeredLines(path.join(site, folder))) {
        const [item, , , cost, ship] = offered;
        const answer = await server.post(folder, orderFields(site, folder, offered, change));
        assert.ok(answer.placed, `${way.what}, ${what}: ${folder} ${item} at ${cost}\n${answer.text}`);
        if (way === PHP) {
          assert.ok(aspLine(aspBook, item).some(([c, s]) => Math.abs(c - Number(cost)) < 1e-9 && Math.abs(s - Number(ship || 0)) < 1e-9),
            `${what}: the ASP book takes ${item} at ${cost}`);
        }
        placed += 1;
      }
    }
  } finally {
    await server.close();
  }
  return placed;
}

// The categories of a stopped site that the second publish put in place:
// their record of what their pages offer is the second publish's.
function swapped(site, oldSite, newSite) {
  const record = (root, folder) => fs.readFileSync(path.join(root, folder, '.merxly-cart-lines'), 'utf8');
  return categoryFolders(site).filter((folder) => record(site, folder) === record(newSite, folder)
    && record(site, folder) !== record(oldSite, folder));
}

// Every line of a swapped category (or of each of `folders`), posted at the
// figures its pages showed before the publish, is refused; returns how
// many were.
async function earlierRefused(site, oldSite, newSite, what, change, way = PHP, folders = swapped(site, oldSite, newSite)) {
  const server = await way.open(site);
  let refused = 0;
  try {
    for (const folder of folders) {
      const now = offeredLines(path.join(newSite, folder));
      for (const offered of offeredLines(path.join(oldSite, folder))) {
        const fields = orderFields(oldSite, folder, offered, change);
        // A line the change left as it was, figures and all, is not an
        // earlier figure.
        const same = now.find((line) => line[0] === offered[0] && line[3] === offered[3]);
        const total = (posted) => posted.find(([name]) => name === 'total')?.[1];
        if (same && total(orderFields(newSite, folder, same, change)) === total(fields)) continue;
        const answer = await server.post(folder, fields);
        assert.ok(answer.refused, `${way.what}, ${what}: ${folder} took ${offered[0]} at the figures of its earlier pages\n${answer.text}`);
        refused += 1;
      }
    }
  } finally {
    await server.close();
  }
  return refused;
}

// The project published over the site, stopped at a category's swap
// ("N,before" or "N,after") and killed there.
const killedAtSwap = (project, site, home, at) => killedWhereStopped(project, site, home, { args: ['--stop-at-swap', at] });

// The books of the site as an older release wrote them, which name the
// category being swapped without its items: the order scripts then narrow
// it by every earlier line of the book.
function asOlderBooks(site) {
  let named = 0;
  for (const [name, entry] of [['price-book.php', /^'narrow' => .*\n/gm], ['price-book.asp', /^book\("narrow[A-Za-z:][^"]*"\) = .*\r\n/gm]]) {
    const file = path.join(site, name);
    if (!fs.existsSync(file)) continue;
    const book = fs.readFileSync(file, 'utf8');
    named += (book.match(entry) || []).length;
    fs.writeFileSync(file, book.replace(entry, ''));
  }
  return named;
}

// The same shop with the ASP order method, whose publish writes the ASP
// price book.
function withAspBook(project, folder) {
  const asp = path.join(folder, `${path.basename(project, '.txt')}-asp.txt`);
  fs.writeFileSync(asp, fs.readFileSync(project, 'utf8').replace('<SelectedProcessType>3<', '<SelectedProcessType>2<')
    + '<ASP_To_Address>merchant@example.com</ASP_To_Address>\r<ASP_From_Address>shop@example.com</ASP_From_Address>\r<ASP_Subject>Order</ASP_Subject>\r');
  return asp;
}

// The sites one publish of each leaves, and their lines, to tell old from new.
function linesByItem(site) {
  const lines = new Map();
  for (const folder of fs.readdirSync(site).filter((name) => /^cat\d+$/.test(name))) {
    for (const [item, , , cost] of offeredLines(path.join(site, folder))) lines.set(`${folder} ${item}`, cost);
  }
  return lines;
}

// Each category of the site is the one the first or the second publish
// writes, never a mix of both: its order pages offer every line at the old
// price or every line at the new one.
function categoriesWhole(site, oldLines, newLines, what) {
  const now = linesByItem(site);
  for (const folder of fs.readdirSync(site).filter((name) => /^cat\d+$/.test(name))) {
    const keys = [...now.keys()].filter((key) => key.startsWith(`${folder} `));
    const old = keys.every((key) => now.get(key) === oldLines.get(key));
    const fresh = keys.every((key) => now.get(key) === newLines.get(key));
    assert.ok(old || fresh, `${what}: ${folder} is half old, half new`);
  }
}

test('a publish stopped anywhere leaves a shop whose every page sells at its figures', async (t) => {
  const home = temporaryFolder('publish-stopped-home');
  // The coupon list the shops with coupons publish.
  const userFolder = userFolderIn(path.join(home, 'config'));
  fs.mkdirSync(userFolder, { recursive: true });
  for (const [name, content] of Object.entries(couponFiles(['TEN|Percent Off|10|12/31/2099']))) {
    fs.writeFileSync(path.join(userFolder, name), content);
  }
  try {
    // The changes are shared out between the test's shards.
    for (const { change, part } of casesHere(CASES)) {
      await t.test(`${change.what}, ${part.what}`, (t) => stoppedAfter(t, change, part, home));
    }
  } finally {
    removeFolder(home);
  }
});

async function stoppedAfter(t, change, part, home) {
  const folder = temporaryFolder('publish-stopped');
  try {
    const { before, after } = shops(folder, change);
    const project = { before, after, beforeAsp: withAspBook(before, folder), afterAsp: withAspBook(after, folder) };
    // The ASP shop's book for each project, to check the ASP side by.
    const aspBooks = {};
    for (const name of ['beforeAsp', 'afterAsp']) {
      const site = path.join(folder, name);
      assert.equal(publish(project[name], site, home).status, 0);
      aspBooks[name] = fs.readFileSync(path.join(site, 'price-book.asp'), 'utf8');
    }
    const oldSite = path.join(folder, 'old');
    const newSite = path.join(folder, 'new');
    assert.equal(publish(before, oldSite, home).status, 0);
    const started = Date.now();
    assert.equal(publish(after, newSite, home).status, 0);
    const fullRun = Date.now() - started;
    const oldLines = linesByItem(oldSite);
    const newLines = linesByItem(newSite);
    if (change.pictures) assert.ok([...newLines].some(([key, cost]) => oldLines.get(key) !== cost), 'the change moves a price');

    // The ASP shop is the same shop with another order method: the lines a
    // stopped publish leaves must be priced by the books of either.
    const aspBook = aspBooks.beforeAsp + aspBooks.afterAsp;
    const figures = { sites: 0, placed: 0, refused: 0 };
    if (part === PHP) t.after(() => console.log(`# ${change.what}: ${figures.placed} lines placed, 0 refused, from ${figures.sites} stopped `
      + `sites; ${figures.refused} posts at figures their category's pages on disk do not show refused`));
    const check = async (site, what) => {
      categoriesWhole(site, oldLines, newLines, what);
      const placed = await everyLineSells(site, aspBook, what, change);
      figures.sites += 1;
      figures.placed += placed;
      return placed;
    };

    if (part === PHP) {
      await t.test('a full disk after each category in turn', async (t) => {
        const unshare = spawnSync('unshare', ['-rm', 'true']);
        if (unshare.status !== 0) return t.skip('no mount namespace can be made here');
        for (let k = 0; k < CATEGORIES.length; k += 1) {
          const stopped = path.join(folder, `full-${k}`);
          // The first shop's site on a small disk of its own; the second
          // publish stops itself as it starts category k, the disk is
          // filled, and the publish let go on.
          fs.mkdirSync(path.join(folder, 'disk'), { recursive: true });
          const env = { ...driverEnv(home), T: folder, OLD: oldSite, OUT: stopped };
          const disk = await mountNamespace('set -u\nmount -t tmpfs -o size=24m none "$T/disk" || exit 99\n'
            + 'cp -a "$OLD" "$T/disk/site" || exit 98', env);
          let told;
          try {
            const steps = fs.openSync(path.join(folder, 'steps'), 'w');
            const run = startPublish(after, path.join(folder, 'disk', 'site'), home,
              { args: ['--stop-at', `Creating html files for Roll ${CATEGORIES[k]}`], launcher: disk.launcher, stderr: steps });
            fs.closeSync(steps);
            await run.stopped;
            disk.run('dd if=/dev/zero of="$T/disk/filler" bs=4096 2>/dev/null; exit 0');
            run.child.kill('SIGCONT');
            const { code } = await run.ended;
            told = fs.readFileSync(path.join(folder, 'steps'), 'utf8');
            assert.equal(code, 1, told);
            disk.run('rm -f "$T/disk/filler" && cp -a "$T/disk/site" "$OUT"');
          } finally {
            await disk.close();
          }
          assert.match(told, /No space left on device/);
          assert.match(told, /must be published again before it is uploaded or served/);
          await servedWhile(PHP, stopped, async () => {
            assert.ok(await check(stopped, `full disk in ${CATEGORIES[k]}`) > 0);
            // The categories before the one the disk stopped were swapped.
            assert.equal(swapped(stopped, oldSite, newSite).length, k);
            const refused = await earlierRefused(stopped, oldSite, newSite, `full disk in ${CATEGORIES[k]}`, change);
            assert.ok(k === 0 || refused > 0);
            figures.refused += refused;
          });
        }
      });

      await t.test('a category folder it may not write', async () => {
        const site = path.join(folder, 'locked-out');
        fs.cpSync(oldSite, site, { recursive: true });
        // Permissions bind root only in a user namespace of its own.
        const launcher = process.getuid() === 0 ? ['unshare', '-U'] : [];
        for (const name of ['cat1', 'cat1/pages']) fs.chmodSync(path.join(site, name), 0o555);
        const run = publish(after, site, home, launcher);
        for (const name of ['cat1', 'cat1/pages']) fs.chmodSync(path.join(site, name), 0o755);
        assert.equal(run.status, 1, run.stderr);
        assert.match(run.stderr, /Could not write "cat1": Permission denied/);
        assert.match(run.stdout, /^cat0 written$/m);
        await servedWhile(PHP, site, async () => {
          assert.ok(await check(site, 'cat1 not writable') > 0);
          assert.deepEqual(swapped(site, oldSite, newSite), ['cat0']);
          const refused = await earlierRefused(site, oldSite, newSite, 'cat1 not writable', change);
          assert.ok(refused > 0);
          figures.refused += refused;
        });
      });

      await t.test(`killed at ${KILLS} random moments`, async () => {
        const started = Date.now();
        let killed = 0;
        for (let i = 0; i < KILLS; i += 1) {
          const site = path.join(folder, `killed-${i}`);
          fs.cpSync(oldSite, site, { recursive: true });
          const run = spawn(process.env.MERXLY_DRIVER, ['publish', after, site], { env: driverEnv(home), stdio: 'ignore' });
          const ended = new Promise((resolve) => run.on('exit', (code, signal) => resolve(signal)));
          const at = Math.random() * fullRun;
          const timer = setTimeout(() => run.kill('SIGKILL'), at);
          const signal = await ended;
          clearTimeout(timer);
          if (signal === 'SIGKILL') killed += 1;
          await check(site, `killed after ${Math.round(at)} ms`);
          removeFolder(site);
        }
        console.log(`# ${killed} of ${KILLS} runs killed before their end, in ${Date.now() - started} ms (a whole run takes ${fullRun} ms)`);
      });
    }

    // The same stops of the ASP shop, its orders run by the ASP order script.
    const aspOld = path.join(folder, 'beforeAsp');
    const aspNew = path.join(folder, 'afterAsp');
    const aspFigures = { sites: 0, placed: 0, refused: 0 };
    if (part === ASP) t.after(() => console.log(`# ${change.what}, ASP: ${aspFigures.placed} lines placed, 0 refused, from ${aspFigures.sites} `
      + `stopped sites; ${aspFigures.refused} posts at figures their category's pages on disk do not show refused`));
    const aspCheck = async (site, what) => {
      categoriesWhole(site, oldLines, newLines, what);
      const placed = await everyLineSells(site, aspBook, what, change, ASP);
      aspFigures.sites += 1;
      aspFigures.placed += placed;
      return placed;
    };

    if (part === ASP) {
      await t.test('the ASP shop: a category folder it may not write', async () => {
        const site = path.join(folder, 'asp-locked-out');
        fs.cpSync(aspOld, site, { recursive: true });
        const launcher = process.getuid() === 0 ? ['unshare', '-U'] : [];
        for (const name of ['cat1', 'cat1/pages']) fs.chmodSync(path.join(site, name), 0o555);
        const run = publish(project.afterAsp, site, home, launcher);
        for (const name of ['cat1', 'cat1/pages']) fs.chmodSync(path.join(site, name), 0o755);
        assert.equal(run.status, 1, run.stderr);
        assert.match(run.stderr, /Could not write "cat1": Permission denied/);
        assert.ok(await aspCheck(site, 'cat1 not writable') > 0);
        assert.deepEqual(swapped(site, aspOld, aspNew), ['cat0']);
        const refused = await earlierRefused(site, aspOld, aspNew, 'cat1 not writable', change, ASP);
        assert.ok(refused > 0);
        aspFigures.refused += refused;
      });

      await t.test(`the ASP shop: killed at ${KILLS} random moments`, async () => {
        for (let i = 0; i < KILLS; i += 1) {
          const site = path.join(folder, `asp-killed-${i}`);
          fs.cpSync(aspOld, site, { recursive: true });
          const run = spawn(process.env.MERXLY_DRIVER, ['publish', project.afterAsp, site], { env: driverEnv(home), stdio: 'ignore' });
          const ended = new Promise((resolve) => run.on('exit', resolve));
          const at = Math.random() * fullRun;
          const timer = setTimeout(() => run.kill('SIGKILL'), at);
          await ended;
          clearTimeout(timer);
          await aspCheck(site, `killed after ${Math.round(at)} ms`);
          removeFolder(site);
        }
      });
    }

    // Killed just before and just after a category's folder takes its
    // place, while the books take its old pages and its new ones: each
    // category sells at the figures its pages on disk show and no others.
    for (const way of [part]) {
      const [oldOne, newOne, project_, tally] = way === PHP ? [oldSite, newSite, after, figures]
        : [aspOld, aspNew, project.afterAsp, aspFigures];
      await t.test(`${way.what}: killed at each category's swap`, async () => {
        for (const category of [0, 1]) {
          for (const when of ['before', 'after']) {
            const site = path.join(folder, `${way.what}-swap-${category}-${when}`);
            fs.cpSync(oldOne, site, { recursive: true });
            await killedAtSwap(project_, site, home, `${category},${when}`);
            const what = `killed ${when} cat${category} took its place`;
            categoriesWhole(site, oldLines, newLines, what);
            await servedWhile(way, site, async () => {
              tally.placed += await everyLineSells(site, aspBook, what, change, way);
              tally.sites += 1;
              assert.deepEqual(swapped(site, oldOne, newOne),
                CATEGORIES.slice(0, when === 'after' ? category + 1 : category).map((_, j) => `cat${j}`), what);
              // The figures of the earlier pages at the categories in place,
              // and those of the later ones at the categories not yet.
              tally.refused += await earlierRefused(site, oldOne, newOne, what, change, way);
              if (!change.laterGoodBefore) tally.refused += await earlierRefused(site, newOne, oldOne, what, change, way);
            });
            // The same with the books of an older release, served anew.
            assert.ok(asOlderBooks(site) > 0, `${what}: the books name the category being swapped`);
            const older = `${what}, the books of an older release`;
            await servedWhile(way, site, async () => {
              tally.placed += await everyLineSells(site, aspBook, older, change, way);
              tally.refused += await earlierRefused(site, oldOne, newOne, older, change, way);
              if (!change.laterGoodBefore) tally.refused += await earlierRefused(site, newOne, oldOne, older, change, way);
            });
            removeFolder(site);
          }
        }
      });
    }

    // The Gloves written in place (a disk is mounted in their folder) and
    // the second publish killed in their middle: their pages offer the
    // figures of both shops side by side. The first shop published again
    // then swaps the Hats back, and is killed just before and just after
    // that swap: the Hats take the figures their pages on disk show and
    // refuse the others, while the Gloves take both of theirs.
    for (const way of [part]) {
      const [oldOne, newOne, first, second, tally] = way === PHP ? [oldSite, newSite, before, after, figures]
        : [aspOld, aspNew, project.beforeAsp, project.afterAsp, aspFigures];
      await t.test(`${way.what}: a swap beside a category written in place and stopped in its middle`, async (t) => {
        if (spawnSync('unshare', ['-rm', 'true']).status !== 0) return t.skip('no mount namespace can be made here');
        const beside = { placed: 0, later: 0, refused: 0 };
        t.after(() => console.log(`# ${change.what}, ${way.what}, a swap beside a category written in place: ${beside.placed} lines `
          + `placed (${beside.later} at the in-place category's later figures), 0 refused; ${beside.refused} posts at the swapped `
          + 'category\'s other figures refused'));
        for (const when of ['before', 'after']) {
          const site = path.join(folder, `${way.what}-beside-${when}`);
          fs.cpSync(oldOne, site, { recursive: true });
          const disk = await mountNamespace('set -u\nmkdir "$SITE/cat2/disk" && mount -t tmpfs -o size=1m none "$SITE/cat2/disk" || exit 99',
            { ...driverEnv(home), SITE: site });
          try {
            await killedWhereStopped(second, site, home,
              { args: ['--stop-at', 'Creating html file for Image 2 for Roll Gloves'], launcher: disk.launcher });
            await killedWhereStopped(first, site, home, { args: ['--stop-at-swap', `0,${when}`], launcher: disk.launcher });
          } finally {
            await disk.close();
          }
          const what = `killed ${when} cat0 took its place beside cat2 written in place`;
          assert.ok(fs.existsSync(path.join(site, 'cat2', '.merxly-cart-lines-writing')), `${what}: cat2 was not stopped in its middle`);
          await servedWhile(way, site, async () => {
            const placed = await everyLineSells(site, aspBook, what, change, way);
            tally.placed += placed;
            beside.placed += placed;
            tally.sites += 1;
            // The Gloves' later figures, which their pages written in place offer.
            const server = await way.open(site);
            try {
              for (const offered of offeredLines(path.join(newOne, 'cat2'))) {
                const answer = await server.post('cat2', orderFields(newOne, 'cat2', offered, change));
                assert.ok(answer.placed, `${way.what}, ${what}: cat2 ${offered[0]} at ${offered[3]}\n${answer.text}`);
                tally.placed += 1;
                beside.placed += 1;
                beside.later += 1;
              }
            } finally {
              await server.close();
            }
            // The Hats: the second shop's figures until their swap, the
            // first's from then on.
            const refused = when === 'after'
              ? (change.laterGoodBefore ? null : await earlierRefused(site, newOne, oldOne, what, change, way, ['cat0']))
              : await earlierRefused(site, oldOne, newOne, what, change, way, ['cat0']);
            if (refused !== null) assert.ok(refused > 0, what);
            tally.refused += refused ?? 0;
            beside.refused += refused ?? 0;
          });
          removeFolder(site);
        }
      });
    }
  } finally {
    removeFolder(folder);
  }
}
