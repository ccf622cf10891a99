// A host whose PHP-FPM ends a worker by the wall clock
// (request_terminate_timeout, 3 s here) in the middle of a charge or of the
// merchant's mail, the gateway or the mail held until FPM ended it: the card
// is charged, the shopper gets the server's error page and
// the order stays "charging". Whatever the shopper does next, the merchant
// hears of it exactly once: by any later request to the shop's order
// scripts once the order's time has passed (another order, a thank-you
// page, a coupon check), or by the form sent again, however many times.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { describe, test } from 'node:test';
import { LIMITED, serveFpm } from '../lib/fpm.mjs';
import { serverClock } from '../lib/server-clock.mjs';
import { removeFolder } from '../lib/serve.mjs';
import { cartCookie } from './checkout-harness.mjs';
import { PHP_COMPLAINTS } from './orders-harness.mjs';
import { startGateway } from './gateways-harness.mjs';
import { HAT, HEADER, METHODS, STRICT, orderFields, publishShop } from './replay-harness.mjs';
import { charges, keyRecord, notices, postForm, shownPage, until } from './charge-harness.mjs';

const METHOD = METHODS.find((row) => row.name === 'Authorize.net');
const LIMIT = 3;

// The shop for METHOD, its gateway the stand-in, with the coupon check the
// coupon window makes, served by FPM under the clock given: the order to be
// ended is sent to the pool with the limit, and every request that must be
// answered to a pool without one, so that however slow the machine, only
// the worker held on purpose meets the limit. Files keep the
// times they were written at, as they would once that much time had gone
// by (libfaketime would move them with the clock).
async function fpmShop(gateway, clock) {
  const { work, site } = publishShop({ ...METHOD.elements, CouponsEnabled: 'true' });
  try {
    METHOD.point(site, gateway.url);
    const coupons = path.join(work, 'coupons');
    const made = spawnSync(process.env.MERXLY_DRIVER, ['coupon-files', coupons],
      { encoding: 'utf8', env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' } });
    assert.equal(made.status, 0, made.stderr);
    fs.copyFileSync(path.join(coupons, 'cat0', 'coupon.php'), path.join(site, 'cat0', 'coupon.php'));
    const server = await serveFpm(site, { ini: STRICT, env: { ...clock.env, NO_FAKE_STAT: '1' }, terminate: LIMIT });
    return { site, server, stop: async () => { await server.stop(); removeFolder(site); removeFolder(work); } };
  } catch (error) {
    removeFolder(site);
    removeFolder(work);
    throw error;
  }
}

const settled = (server) => until(() => !server.mailGoing(), 'the mails handed over');

// The first order's worker is ended while it waits on what is held, which
// is let go only once FPM ended it.
const SLOW = [
  { what: 'a gateway slower than the limit', hold: ({ gateway }) => gateway.hold(),
    waiting: ({ gateway }) => gateway.received().length === 1, release: ({ gateway }) => gateway.release() },
  { what: 'a mail slower than the limit', hold: ({ server }) => server.holdMail(),
    waiting: ({ server }) => server.mailsHeld() === 1, release: ({ server }) => server.releaseMail() },
];

// A later request of each kind, made twice: the first tells the merchant.
const LATER = [
  { what: 'another order', request: async ({ shop }) => {
    const answer = await postForm(shop.server, orderFields(shop.site, cartCookie(HEADER, [HAT])));
    assert.equal(answer.status, 303, answer.text);
  } },
  { what: 'a thank-you page', request: async ({ shop, key }) => {
    const page = await fetch(`${shop.server.url}/cat0/thanks.php?order=${key}`);
    assert.match(await page.text(), /Your payment is being checked/);
  } },
  { what: 'a coupon check', request: async ({ shop }) => {
    const answer = await fetch(`${shop.server.url}/cat0/coupon.php?value=NONE`);
    assert.equal(await answer.text(), 'invalid');
  } },
];

// Posts the form while the order's worker is ended on its way: the
// server's error, the card charged, the order left "charging". FPM may end
// it only once it is seen waiting on what is held, however slow the
// machine was to take it there.
async function endedOrder(at) {
  const { shop, gateway, fields, key } = at;
  at.slow.hold(at);
  shop.server.holdLimit();
  const posted = postForm(shop.server, fields, { headers: LIMITED });
  await until(() => at.slow.waiting(at), 'the order waiting on what is held');
  shop.server.applyLimit();
  // A program the worker started (its mail) may keep the shopper's
  // connection open past its end: what it waited on is let go once FPM
  // ended it.
  await until(() => shop.server.workersEnded() > 0, 'the worker ended by the wall clock');
  assert.ok(at.slow.waiting(at), 'the worker was ended while it waited on what was held');
  assert.match(shop.server.log(),
    /\[pool limited\] child \d+, script '[^']*\/cat0\/process\.php' .*execution timed out/);
  at.slow.release(at);
  const first = await posted;
  assert.ok(first.status >= 500, `${first.status}: the server's own error page, ${first.text}`);
  assert.equal(charges(METHOD, gateway).length, 1);
  await settled(shop.server);
  assert.equal(keyRecord(shop.site, key).state, 'charging');
  assert.equal(notices(shop.server.mails()).length, 0, 'nobody has told the merchant yet');
}

async function withEndedOrder(slow, body) {
  const gateway = await startGateway();
  gateway.answer(METHOD.approve);
  const clock = serverClock(Date.now());
  const shop = await fpmShop(gateway, clock);
  try {
    const fields = orderFields(shop.site, cartCookie(HEADER, [HAT]));
    const at = { shop, gateway, server: shop.server, fields, key: Object.fromEntries(fields).order_key, clock, slow };
    await endedOrder(at);
    await body(at);
    assert.equal(charges(METHOD, gateway).length - (at.others ?? 0), 1, 'the first order was charged once');
  } finally {
    slow.release({ gateway, server: shop.server });
    await shop.stop();
    clock.remove();
    await gateway.stop();
  }
}

// Each case waits for its worker to be ended: all of them wait together.
describe('a host whose PHP-FPM ends a worker by the wall clock', { concurrency: 2 }, () => {
  const cases = SLOW.flatMap((slow) => LATER.map((later) => ({ slow, later })));
  describe('a worker ended by the wall clock, then a later request', { concurrency: cases.length }, () => {
    for (const { slow, later } of cases) {
      test(`${slow.what}, then ${later.what}`, async () => {
        await withEndedOrder(slow, async (at) => {
          // Within an order's time its script might still be running: the
          // merchant is not told of it yet.
          await later.request(at);
          await settled(at.server);
          assert.equal(notices(at.server.mails()).length, 0);
          at.clock.set(Date.now() + 181000);
          await later.request(at);
          await until(() => notices(at.server.mails()).length > 0, 'the merchant told');
          await settled(at.server);
          await later.request(at);
          await settled(at.server);
          const told = notices(at.server.mails());
          assert.equal(told.length, 1, told.join('\n'));
          assert.match(told[0], new RegExp(`Order key= ${at.key}`));
          if (later.what === 'another order') at.others = 3;
          assert.equal(keyRecord(at.shop.site, at.key).state, 'charging');
          assert.doesNotMatch(at.server.log(), PHP_COMPLAINTS);
        });
      });
    }
  });

  describe('a worker ended by the wall clock, then the same form sent again', { concurrency: SLOW.length }, () => {
    for (const slow of SLOW) {
      test(slow.what, async () => {
        await withEndedOrder(slow, async (at) => {
          // The notice is held as the order's mail was: each re-send is
          // answered all the same, and only the first tells.
          at.server.holdMail();
          for (let resend = 0; resend < 3; resend += 1) {
            const again = await postForm(at.server, at.fields);
            assert.equal(again.status, 303, again.text);
            assert.equal(again.location, `thanks.php?order=${at.key}&again=1`);
            assert.match(await shownPage(at.server, again), /Your payment is being checked/);
            if (resend === 0) await until(() => at.server.mailsHeld() > 0, 'the notice waiting on the mail');
          }
          at.server.releaseMail();
          await until(() => notices(at.server.mails()).length > 0, 'the merchant told');
          await settled(at.server);
          const told = notices(at.server.mails());
          assert.equal(told.length, 1, told.join('\n'));
        });
      });
    }
  });
});
