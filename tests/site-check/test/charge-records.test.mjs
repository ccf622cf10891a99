// No charge without its record, no order lost with its mail: for the PHP
// e-mail order and each card gateway, against the recording stand-in.
// Records on a full disk refuse the order before anything is charged; a
// mail program that fails refuses the e-mail order (its key free, nothing
// counted) and keeps a charged order's whole text in its record.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { describe, test } from 'node:test';
import { cartCookie } from './checkout-harness.mjs';
import { PHP_COMPLAINTS, parseMail } from './orders-harness.mjs';
import { startGateway } from './gateways-harness.mjs';
import { HAT, HEADER, ORDER_METHODS, counters, orderFields, servedShop } from './replay-harness.mjs';
import { charges, keyRecord, notices, orderWait, postForm, serveAgain, shownPage } from './charge-harness.mjs';
import { recordsFolder } from '../lib/serve.mjs';

// A tmpfs of 256 KiB mounted over the site's records, `folders` made in it
// (as a shop that took orders before has them); fill() fills it to the last
// byte, as a host's full disk is. Null where this user may not mount one.
function smallDisk(records, folders) {
  fs.mkdirSync(records, { recursive: true });
  if (spawnSync('mount', ['-t', 'tmpfs', '-o', 'size=256k', 'tmpfs', records]).status !== 0) return null;
  for (const folder of folders) fs.mkdirSync(path.join(records, folder), { recursive: true });
  // Written in blocks, then what is left, smaller than a block, a byte at
  // a time.
  const fill = () => {
    for (const size of [4096, 1]) {
      const fd = fs.openSync(path.join(records, 'filler'), 'a');
      try {
        for (;;) fs.writeSync(fd, Buffer.alloc(size, 0x41));
      } catch (error) {
        if (error.code !== 'ENOSPC') throw error;
      } finally {
        fs.closeSync(fd);
      }
    }
  };
  return { fill, unmount: () => spawnSync('umount', [records]) };
}

const fieldsFor = (shop) => orderFields(shop.site, cartCookie(HEADER, [HAT]));

// A check for each order method: its shop, the gateway approving, its
// records on a small disk of their own with the key's folder made, handed
// to body({ method, gateway, shop, fields, key, disk }); skipped where no
// disk can be mounted.
function onSmallDisks(title, body) {
  describe(title, { concurrency: ORDER_METHODS.length }, () => {
    for (const method of ORDER_METHODS) {
      test(method.name, async (t) => {
        const gateway = await startGateway();
        gateway.answer(method.approve);
        const shop = await servedShop(method, gateway);
        try {
          const fields = fieldsFor(shop);
          const key = Object.fromEntries(fields).order_key;
          const disk = smallDisk(recordsFolder(shop.site), [`orders/${key.slice(0, 2)}`]);
          if (!disk) {
            t.skip('this user may not mount a tmpfs: run as root to fill a disk');
            return;
          }
          await body({ method, gateway, shop, fields, key, disk });
        } finally {
          await shop.stop();
          await gateway.stop();
        }
      });
    }
  });
}

onSmallDisks('records on a full disk', async ({ method, gateway, shop, fields, key, disk }) => {
  disk.fill();
  try {
    const before = counters(shop.site);
    for (let attempt = 0; attempt < 2; attempt += 1) {
      const refused = await postForm(shop.server, fields);
      assert.equal(refused.status, 503, refused.text);
      assert.match(refused.text, /No order was placed: this server cannot keep track of its orders just now\. Please try again later\./);
    }
    assert.equal(charges(method, gateway).length, 0, 'nothing charged');
    assert.deepEqual(shop.server.mails(), []);
    assert.deepEqual(counters(shop.site), before);
    assert.equal(keyRecord(shop.site, key), null, 'no record is left behind');
    assert.match(shop.server.log(), new RegExp(`the order ${key} cannot be recorded before it is charged`));
  } finally {
    disk.unmount();
  }
  // With room again the same form places the order, once.
  const placed = await postForm(shop.server, fields);
  assert.equal(placed.status, 303, placed.text);
  assert.equal(placed.location, `thanks.php?order=${key}`);
  assert.equal(charges(method, gateway).length, method.amount ? 1 : 0);
});

// The disk fills up while the order is being charged: its claim was
// written, but no new record can be. The order is charged and its mail
// sent, so the thank-you page says it was placed and empties the cart; a
// later request tells the merchant of nothing.
onSmallDisks('records with room for the claim only', async ({ method, gateway, shop, fields, key, disk }) => {
  const wait = orderWait(method, gateway, shop.server);
  try {
    wait.hold();
    const posted = postForm(shop.server, fields);
    await wait.held();
    disk.fill();
    wait.release();
    const answer = await posted;
    assert.equal(answer.status, 303, answer.text);
    assert.equal(answer.location, `thanks.php?order=${key}`);
    assert.equal(charges(method, gateway).length, method.amount ? 1 : 0);
    assert.equal(keyRecord(shop.site, key).state, 'placed');
    const thanks = await fetch(`${shop.server.url}/cat0/${answer.location}`, { headers: { cookie: `NewMxc2Key=${key}` } });
    assert.match(await thanks.text(), /Thank you for your order/);
    assert.match(thanks.headers.get('set-cookie') ?? '', /NewMxc2Key=deleted/, 'the cart is emptied');
    const mails = shop.server.mails().map(parseMail);
    assert.ok(mails.some((mail) => mail.headers.to[0] === 'merchant@example.com' && !/Order to confirm/.test(mail.head)),
      'the order was mailed');
    assert.equal(notices(shop.server.mails()).length, 0);
    assert.equal(charges(method, gateway).length, method.amount ? 1 : 0, 'charged once');
  } finally {
    wait.release();
    disk.unmount();
  }
});

// A mail that cannot be sent: the mail program fails, or the host takes
// mail() away. The mail program is "false" by its path: in a PHP setting
// the bare word false reads as an empty value, which PHP's shell runs as
// nothing at all.
const UNSENT = [{ what: 'a mail program that fails', ini: 'sendmail_path=/bin/false' },
  { what: 'a host without mail()', ini: 'disable_functions=mail' }];
describe('a mail that cannot be sent', { concurrency: ORDER_METHODS.length * UNSENT.length }, () => {
  for (const method of ORDER_METHODS) for (const unsent of UNSENT) {
    test(`${unsent.what}, ${method.name}`, async () => {
      const gateway = await startGateway();
      gateway.answer(method.approve);
      const shop = await servedShop(method, gateway, { ini: [unsent.ini] });
      try {
        const fields = fieldsFor(shop);
        const key = Object.fromEntries(fields).order_key;
        const before = counters(shop.site);
        const answer = await postForm(shop.server, fields);
        if (!method.amount) {
          // The e-mail order is its mail: refused, its key free, nothing counted.
          assert.equal(answer.status, 503, answer.text);
          assert.match(answer.text, /No order was placed: the shop's mail could not be sent just now\. Your cart is as it was; please try again later\./);
          assert.deepEqual(counters(shop.site), before);
          assert.equal(keyRecord(shop.site, key), null);
          assert.match(shop.server.log(), /the merchant's mail of an order could not be sent; the order was not placed/);
          // Mail that goes again: the same form places the order.
          const server = await serveAgain(shop, method);
          try {
            const placed = await postForm(server, fields);
            assert.equal(placed.status, 303, placed.text);
            assert.deepEqual(server.mails().map(parseMail).map((mail) => mail.headers.to),
              [['merchant@example.com'], ['ann@example.com']]);
          } finally {
            await server.stop();
          }
          return;
        }
        // Charged: placed all the same, its whole text kept for the merchant.
        assert.equal(answer.status, 303, answer.text);
        assert.equal(charges(method, gateway).length, 1);
        const record = keyRecord(shop.site, key);
        assert.equal(record.state, 'placed');
        assert.equal(typeof record.unsent, 'string', `${JSON.stringify(record)} ${shop.server.log()}`);
        assert.match(record.unsent, /Product 7 /);
        assert.match(record.unsent, /Total Cost:= 505\.00/);
        assert.match(record.unsent, /Ann Buyer/);
        assert.doesNotMatch(JSON.stringify(record), /4111111111111111|CCpass/);
        const log = shop.server.log();
        assert.match(log, new RegExp(`the merchant's mail of the charged order ${key} could not be sent; its whole text is kept in its record`));
        assert.match(log, /the shopper's copy of an order to ann@example\.com could not be sent/);
        assert.match(await shownPage(shop.server, answer), /Thank you for your order/);
      } finally {
        await shop.stop();
        await gateway.stop();
      }
    });
  }
});

test('the record written before the charge holds the order and the shopper, never the card', async () => {
  const method = ORDER_METHODS.find((row) => row.name === 'Authorize.net');
  const gateway = await startGateway();
  gateway.answer(method.approve);
  gateway.hold();
  const shop = await servedShop(method, gateway);
  try {
    const fields = fieldsFor(shop);
    const key = Object.fromEntries(fields).order_key;
    const posted = postForm(shop.server, fields).catch((error) => ({ error }));
    while (charges(method, gateway).length === 0) await new Promise((resolve) => setTimeout(resolve, 20));
    const record = keyRecord(shop.site, key);
    gateway.release();
    assert.equal(record.state, 'charging');
    assert.equal(record.key, key);
    assert.deepEqual([record.order.total, record.order.shiptotal, record.order.n, record.order.q],
      ['505.00', '5.00', ['7'], ['10']]);
    assert.deepEqual([record.order.BName, record.order.BEmail, record.order.Street],
      ['Ann Buyer', 'ann@example.com', '1 Main St']);
    for (const field of ['CCnumber', 'CCdate', 'CCpass', 'order_key', 'order_key_was']) assert.equal(record.order[field], undefined, field);
    assert.equal((await posted).status, 303);
    const placed = keyRecord(shop.site, key);
    assert.deepEqual([placed.state, placed.order.total], ['placed', '505.00']);
    assert.doesNotMatch(shop.server.log(), PHP_COMPLAINTS);
  } finally {
    gateway.release();
    await shop.stop();
    await gateway.stop();
  }
});

// A temporary that a killed write left beside a record goes once it is ten
// minutes old, when an order is next placed in its folder; a write still
// going on, and everything else there, stays.
test('placing an order prunes the stray temporaries of its folder', async () => {
  const method = ORDER_METHODS.find((row) => row.name === 'PHP e-mail');
  const shop = await servedShop(method, null);
  try {
    const fields = fieldsFor(shop);
    const key = Object.fromEntries(fields).order_key;
    const folder = path.join(recordsFolder(shop.site), 'orders', key.slice(0, 2));
    fs.mkdirSync(folder, { recursive: true });
    const other = `${key.slice(0, 2)}${'1'.repeat(30)}`;
    const minutes = (n) => new Date(Date.now() - n * 60000);
    const files = [
      { name: `.${other}.php.0a1b2c3d4e5f.tmp`, age: 11, kept: false },
      { name: `.${other}.php.aabbccddeeff.tmp`, age: 1, kept: true },
      { name: `${other}.php`, age: 60, kept: true },
      { name: `.${other}.php.notes`, age: 60, kept: true },
    ];
    for (const file of files) {
      fs.writeFileSync(path.join(folder, file.name), '');
      fs.utimesSync(path.join(folder, file.name), minutes(file.age), minutes(file.age));
    }
    assert.equal((await postForm(shop.server, fields)).status, 303);
    for (const file of files) assert.equal(fs.existsSync(path.join(folder, file.name)), file.kept, file.name);
  } finally {
    await shop.stop();
  }
});
