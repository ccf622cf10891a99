// A site kept for the run (lib/driver-store.mjs) is the site the driver
// would publish again, byte for byte; any input of the publish changed
// publishes anew; a failed publish is not kept; and callers at once each
// get a whole site. The same for the folders the driver's other commands
// write. The driver runs behind a script that counts its calls,
// and the store is a folder of this file's own.
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { runKept } from '../lib/driver-store.mjs';
import { publishProject, removeFolder, temporaryFolder } from '../lib/serve.mjs';
import { bmp } from '../lib/shops.mjs';
import { publishShop, shopProject } from './replay-harness.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const realDriver = process.env.MERXLY_DRIVER;
const work = temporaryFolder('driver-store');
const calls = path.join(work, 'calls');
const refusing = path.join(work, 'refuse');
const counted = path.join(work, 'driver.sh');
const store = path.join(work, 'store');

before(() => {
  fs.writeFileSync(counted, `#!/bin/sh\necho "$1" >> "${calls}"\n`
    + `[ -e "${refusing}" ] && { echo "refused by the test" >&2; exit 3; }\nexec "${realDriver}" "$@"\n`, { mode: 0o755 });
  process.env.MERXLY_DRIVER = counted;
  process.env.MERXLY_DRIVER_STORE = store;
});
after(() => removeFolder(work));

const called = (command) => (fs.existsSync(calls)
  ? fs.readFileSync(calls, 'utf8').split('\n').filter((c) => c === command).length : 0);
const publishes = () => called('publish');

// Every file and folder of a site by its name: its mode and, for a file,
// its content's digest.
function tree(folder) {
  const seen = {};
  const walk = (relative) => {
    for (const entry of fs.readdirSync(path.join(folder, relative), { withFileTypes: true })) {
      const name = path.join(relative, entry.name);
      const full = path.join(folder, name);
      const { mode } = fs.lstatSync(full);
      if (entry.isDirectory()) {
        seen[`${name}/`] = mode.toString(8);
        walk(name);
      } else {
        seen[name] = `${mode.toString(8)} ${crypto.createHash('sha256').update(fs.readFileSync(full)).digest('hex')}`;
      }
    }
  };
  walk('');
  return seen;
}

// The hat shop's project and picture in a folder of their own, changed as
// `change` says, published with `kept` (or without the store at all).
const SHOP = { SelectedProcessType: 3 };
const COUPONS = { 'coupon.txt': 'TEN|Percent Off|10|12/31/2099\n' };
function publishHat({ elements = SHOP, picture = [180, 40, 40], userFiles = COUPONS, kept = true } = {}) {
  const folder = temporaryFolder('driver-store-shop');
  const pictures = path.join(folder, 'pictures');
  fs.mkdirSync(pictures);
  fs.writeFileSync(path.join(pictures, 'hat.bmp'), bmp(160, 120, picture));
  const file = path.join(folder, 'shop.txt');
  fs.writeFileSync(file, shopProject(pictures, elements));
  try {
    return publishProject(file, { userFiles, kept });
  } finally {
    removeFolder(folder);
  }
}

function withoutStore(run) {
  delete process.env.MERXLY_DRIVER_STORE;
  try {
    return run();
  } finally {
    process.env.MERXLY_DRIVER_STORE = store;
  }
}

test('a kept site is a copy of its own, the same bytes as the driver publishes again', () => {
  const first = publishShop(SHOP);
  const before = publishes();
  const second = publishShop(SHOP);
  try {
    assert.equal(publishes(), before, 'the second shop was published again, not copied');
    assert.notEqual(second.site, first.site);
    const fresh = withoutStore(() => publishShop(SHOP));
    let whole;
    try {
      assert.equal(publishes(), before + 1);
      whole = tree(fresh.site);
      assert.deepEqual(tree(second.site), whole);
      assert.deepEqual(tree(first.site), whole);
    } finally {
      removeFolder(fresh.site);
      removeFolder(fresh.work);
    }
    // A check that writes into its copy changes no other.
    fs.writeFileSync(path.join(second.site, 'index.html'), 'changed by a check');
    const third = publishShop(SHOP);
    try {
      assert.deepEqual(tree(third.site), whole);
      assert.deepEqual(tree(first.site), whole);
    } finally {
      removeFolder(third.site);
      removeFolder(third.work);
    }
  } finally {
    for (const shop of [first, second]) {
      removeFolder(shop.site);
      removeFolder(shop.work);
    }
  }
});

// Each input the publish reads, changed alone from the hat shop.
const CHANGES = [
  { name: 'the project text', change: { elements: { ...SHOP, PHP_Subject: 'Another order' } } },
  { name: 'a picture', change: { picture: [180, 40, 41] } },
  { name: 'a per-user file', change: { userFiles: { 'coupon.txt': 'TEN|Percent Off|11|12/31/2099\n' } } },
  { name: 'a per-user file more', change: { userFiles: { ...COUPONS, 'coupon.php': '<?php\n' } } },
  { name: 'the environment', change: {}, env: { TZ: 'Pacific/Auckland' } },
  { name: 'the driver', change: {}, driver: () => fs.utimesSync(counted, new Date(), new Date(Date.now() + 60000)) },
];

test('a publish that differs in any input from a kept one is published and kept of its own', () => {
  fs.rmSync(store, { recursive: true, force: true });
  removeFolder(publishHat());
  for (const { name, change, env = {}, driver } of CHANGES) {
    const held = Object.fromEntries(Object.keys(env).map((variable) => [variable, process.env[variable]]));
    Object.assign(process.env, env);
    driver?.();
    try {
      const before = publishes();
      const site = publishHat(change);
      const again = publishHat(change);
      const fresh = withoutStore(() => publishHat({ ...change, kept: false }));
      try {
        assert.equal(publishes(), before + 2, `${name}: published ${publishes() - before} times, not once and once fresh`);
        assert.deepEqual(tree(again), tree(fresh), name);
        assert.deepEqual(tree(site), tree(fresh), name);
      } finally {
        for (const folder of [site, again, fresh]) removeFolder(folder);
      }
    } finally {
      for (const [variable, value] of Object.entries(held)) {
        if (value === undefined) delete process.env[variable];
        else process.env[variable] = value;
      }
    }
  }
});

test('a failed publish is not kept and fails as it did', () => {
  fs.rmSync(store, { recursive: true, force: true });
  fs.writeFileSync(refusing, '');
  try {
    assert.throws(() => publishHat(), /merxly-driver publish .*shop\.txt failed \(3\): refused by the test/);
  } finally {
    fs.rmSync(refusing);
  }
  assert.deepEqual(fs.existsSync(store) ? fs.readdirSync(store) : [], []);
  const before = publishes();
  removeFolder(publishHat());
  assert.equal(publishes(), before + 1, 'the failed publish was kept');
  assert.equal(fs.readdirSync(store).length, 1);
});

// Processes that publish the same shop at once, none kept before: each
// prints its sites' trees, all of which must be the shop whole.
test('callers of one key at once each get a whole site, and one is kept', async () => {
  fs.rmSync(store, { recursive: true, force: true });
  const script = `import { publishShop } from ${JSON.stringify(path.join(here, 'replay-harness.mjs'))};
import { removeFolder } from ${JSON.stringify(path.join(here, '..', 'lib', 'serve.mjs'))};
const tree = ${tree.toString()};
const fs = (await import('node:fs')).default, path = (await import('node:path')).default;
const crypto = (await import('node:crypto')).default;
const trees = [];
for (let round = 0; round < 3; round += 1) {
  const shop = publishShop(${JSON.stringify(SHOP)});
  trees.push(tree(shop.site));
  removeFolder(shop.site);
  removeFolder(shop.work);
}
process.stdout.write(JSON.stringify(trees));
`;
  const run = () => new Promise((resolve, reject) => {
    const child = spawn(process.execPath, ['--input-type=module', '-e', script], { stdio: ['ignore', 'pipe', 'pipe'] });
    let out = '';
    let err = '';
    child.stdout.on('data', (data) => { out += data; });
    child.stderr.on('data', (data) => { err += data; });
    child.on('error', reject);
    child.on('exit', (code) => (code === 0 ? resolve(JSON.parse(out)) : reject(new Error(`caller ended ${code}: ${err}`))));
  });
  const callers = await Promise.all(Array.from({ length: 4 }, run));
  const fresh = withoutStore(() => publishShop(SHOP));
  try {
    const whole = tree(fresh.site);
    for (const trees of callers) for (const seen of trees) assert.deepEqual(seen, whole);
  } finally {
    removeFolder(fresh.site);
    removeFolder(fresh.work);
  }
  assert.equal(fs.readdirSync(store).length, 1, `kept: ${fs.readdirSync(store).join(', ')}`);
});

// The driver's commands that write a folder the checks ask for again and
// again, each with the arguments of a check and others: `args` given the
// folder to write into.
const home = () => path.join(work, 'home');
const COMMANDS = [
  { command: 'order-scripts', args: (out) => ['order-scripts', '-', out, '--set', 'prefs.BevelPHPEmail=true'],
    other: (out) => ['order-scripts', '-', out, '--set', 'prefs.BevelPHPEmail=false'] },
  { command: 'cart-pages', args: (out) => ['cart-pages', '-', out, '--set', 'shoppingcart.CouponsEnabled=true'],
    other: (out) => ['cart-pages', '-', out, '--set', 'shoppingcart.CouponsEnabled=false'] },
  { command: 'order-form-page', args: (out) => ['order-form-page', '-', out, '--set', 'prefs.SalesBox=true'],
    other: (out) => ['order-form-page', '-', out, '--set', 'prefs.SalesBox=false'],
    env: () => ({ HOME: home(), XDG_CONFIG_HOME: path.join(home(), 'config') }), replaced: ['HOME', 'XDG_CONFIG_HOME'] },
  { command: 'coupon-files', args: (out) => ['coupon-files', out, '--coupon', 'TEN|Percent Off|10|12/31/2099'],
    other: (out) => ['coupon-files', out, '--coupon', 'TEN|Percent Off|11|12/31/2099'] },
];

test('a folder another command wrote is kept for its arguments and is the bytes the driver writes again', () => {
  fs.rmSync(store, { recursive: true, force: true });
  for (const { command, args, other, env = () => ({}), replaced = [] } of COMMANDS) {
    const folders = [];
    const run = (make, { kept = true } = {}) => {
      const out = temporaryFolder('driver-store-out');
      folders.push(out);
      fs.mkdirSync(home(), { recursive: true });
      const environment = { ...process.env, ...env(), QT_QPA_PLATFORM: 'offscreen' };
      const done = kept ? runKept(counted, make(out), out, environment, replaced)
        : spawnSync(counted, make(out), { encoding: 'utf8', env: environment });
      fs.rmSync(home(), { recursive: true, force: true });
      assert.equal(done.status, 0, `${command}: ${done.stderr}`);
      return out;
    };
    try {
      const before = called(command);
      const first = run(args);
      const second = run(args);
      assert.equal(called(command), before + 1, `${command} ran again for the same arguments`);
      const fresh = run(args, { kept: false });
      assert.ok(fs.readdirSync(fresh).length > 0, command);
      assert.deepEqual(tree(second), tree(fresh), command);
      assert.deepEqual(tree(first), tree(fresh), command);
      const changed = run(other);
      assert.equal(called(command), before + 3, `${command} with other arguments was copied`);
      assert.notDeepEqual(tree(changed), tree(fresh), command);
      // A folder that holds something already is written by the driver.
      const filled = temporaryFolder('driver-store-out');
      folders.push(filled);
      fs.writeFileSync(path.join(filled, 'there.txt'), 'before');
      assert.equal(runKept(counted, args(filled), filled, { ...process.env, ...env(), QT_QPA_PLATFORM: 'offscreen' },
        replaced).status, 0, command);
      assert.equal(called(command), before + 4, `${command} into a folder not empty was copied`);
    } finally {
      for (const folder of folders) removeFolder(folder);
    }
  }
});

test('a command\'s folder that names itself or a failed run is not kept', () => {
  fs.rmSync(store, { recursive: true, force: true });
  const naming = path.join(work, 'naming.sh');
  fs.writeFileSync(naming, `#!/bin/sh\necho "$1" >> "${calls}"\necho "written in $2" > "$2/where.txt"\n`, { mode: 0o755 });
  const env = { ...process.env };
  const folders = [];
  const fresh = () => {
    folders.push(temporaryFolder('driver-store-out'));
    return folders.at(-1);
  };
  try {
    for (let time = 0; time < 2; time += 1) {
      const out = fresh();
      assert.equal(runKept(naming, ['naming', out], out, env).status, 0);
      assert.equal(fs.readFileSync(path.join(out, 'where.txt'), 'utf8'), `written in ${out}\n`);
    }
    assert.equal(called('naming'), 2);
    const args = (out) => ['coupon-files', out, '--coupon', 'FIVE|Percent Off|5|12/31/2099'];
    const before = called('coupon-files');
    fs.writeFileSync(refusing, '');
    let out = fresh();
    try {
      const run = runKept(counted, args(out), out, env);
      assert.equal(run.status, 3);
      assert.match(run.stderr, /refused by the test/);
    } finally {
      fs.rmSync(refusing);
    }
    out = fresh();
    assert.equal(runKept(counted, args(out), out, env).status, 0);
    assert.equal(called('coupon-files'), before + 2, 'the failed run was kept');
    assert.deepEqual(fs.existsSync(store) ? fs.readdirSync(store).length : 0, 1);
  } finally {
    for (const folder of folders) removeFolder(folder);
  }
});
