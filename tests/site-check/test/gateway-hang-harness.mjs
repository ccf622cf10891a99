// A gateway that takes the charge request and never answers, or answers
// only after the order script gave up waiting: nobody can tell whether the
// card was charged, so the order stays "charging" - the shopper reads that
// the payment is being checked, the merchant is told once, and the key is
// never freed, so the same form sent again charges nothing. While the
// first post still waits, the server's clock is put eleven minutes on and
// the form sent again: the waiting script still holds its key, so the
// gateway is not asked a second time, and nobody tells the merchant of an
// order still being taken. The card methods are the program's own
// (merxly-driver order-methods), so a new gateway is tried too; each file
// takes every third of them, run side by side, so the waits overlap.
// The scripts are made to give up on the gateway after HANG_SECONDS rather
// than the 45 s they are published with; the process waiting on the gateway
// is stopped where it waits while the form goes again, so that however
// slow the machine the first post still waits then, and let go after.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { cartCookie } from './checkout-harness.mjs';
import { serverClock } from '../lib/server-clock.mjs';
import { PHP_COMPLAINTS, methodName, orderMethodRows, parseMail } from './orders-harness.mjs';
import { ANSWER_LIMIT, hangingGateway, pointAt, processOfConnection, startGateway } from './gateways-harness.mjs';
import { CARD, HAT, HEADER, SHOPPER, methodOf, orderFields, servedShop } from './replay-harness.mjs';
import { answerWithin, charges, keyRecord, notices, postForm, shortenAnswers, shownPage } from './charge-harness.mjs';

const HANG_SECONDS = 3;

async function post(shop, fields, signal = undefined) {
  const response = await fetch(`${shop.server.url}/cat0/process.php`, {
    method: 'POST', redirect: 'manual', signal,
    body: new URLSearchParams([...fields, ...Object.entries(SHOPPER), ...Object.entries(CARD)]),
  });
  return { status: response.status, location: response.headers.get('location') ?? '',
    cookie: (response.headers.get('set-cookie') ?? '').split(';')[0], text: await response.text() };
}

// Where the shop names its gateway, for turning it from the hanging one to
// the answering one: Payflow Pro's is named by the stand-in for its
// extension.
const gatewayFile = (method, shop) => (method.extension ? [shop.work, 'pfpro.php']
  : [shop.site, method.gatewayFile]);

// The card methods of the program's table; CMake runs gateway-hang.test.mjs
// as shards of it (see ../lib/shards.mjs).
export const HANG_CASES = orderMethodRows().filter((row) => row.chargesCard)
  .map((row) => ({ row, name: methodOf(row)?.name ?? methodName(row) }));

// The checks of the card methods of `cases`.
export function hangingGatewayChecks(cases) {
  const rows = cases.map((c) => c.row);
  // Both kinds wait for the script to give up: they wait together.
  describe('a gateway that does not answer in time', { concurrency: 2 }, () => {
    describe('a gateway that never answers', { concurrency: Math.max(rows.length, 1) }, () => {
      for (const row of rows) {
        const method = methodOf(row);
        test(method?.name ?? methodName(row), async (t) => {
          assert.ok(method, `${methodName(row)} has no descriptor in tests/fixtures/gateways/: give it one, `
            + 'with the stand-in\'s approval and how its gateway address is turned to the stand-in');
          const hanging = await hangingGateway();
          // The gateway that answers is this test's own: the tests run side by side.
          const answering = await startGateway();
          const clock = serverClock(Date.now());
          // A second request is served while the first one waits. The
          // gateway's address is rewritten while the server runs, under a
          // clock that each of its workers sees moved at another moment: no
          // worker may keep a cached copy of the script it read before.
          // Files keep their own times, as they would once that much time had
          // gone by, so the later request looks at the waiting order too.
          const shop = await servedShop(method, hanging, { env: { ...clock.env, NO_FAKE_STAT: '1', PHP_CLI_SERVER_WORKERS: '2' },
            ini: ['opcache.enable=0'] });
          let stopped = null;
          const resume = () => {
            if (stopped) process.kill(stopped, 'SIGCONT');
            stopped = null;
          };
          // The process waiting on the gateway is stopped the moment its
          // call comes, so the script's own time-out cannot run out before
          // the form is sent again, however busy the machine.
          hanging.whenCalled((port) => {
            stopped = processOfConnection(port, shop.server.group);
            if (stopped) process.kill(stopped, 'SIGSTOP');
          });
          try {
            // A call published without its time-out keeps waiting, and is
            // caught below.
            shortenAnswers(shop, HANG_SECONDS);
            const fields = orderFields(shop.site, cartCookie(HEADER, [HAT]));
            const key = Object.fromEntries(fields).order_key;
            const sent = Date.now();
            let answered = false;
            // A script that would wait for ever (a call without its time-outs)
            // or longer than a call may is given up on at the limit, well
            // before the test's own, and named.
            const waiting = post(shop, fields, AbortSignal.timeout(ANSWER_LIMIT * 1000))
              .catch((error) => {
                if (error.name !== 'TimeoutError') throw error;
                return { gaveUp: true };
              })
              .finally(() => { answered = true; });
            await Promise.race([hanging.asked(), waiting]);
            assert.equal(hanging.requests(), 1, answered ? (await waiting).text : 'the gateway was asked');
            await hanging.asked();
            assert.ok(stopped, `${method.name}: the call to the gateway ended before it was found waiting`);
            clock.set(Date.now() + 11 * 60000);
            const resent = await post(shop, fields);
            assert.equal(resent.status, 303, resent.text);
            assert.equal(resent.location, `thanks.php?order=${key}&again=1`);
            const shown = await fetch(`${shop.server.url}/cat0/${resent.location}`);
            assert.match(await shown.text(), /Your order is being placed/, answered
              ? `the first post was answered before the form was sent again: ${HANG_SECONDS} s is too short here` : undefined);
            assert.deepEqual(notices(shop.server.mails()), [], 'an order whose script still runs is not told');
            resume();
            const refused = await waiting;
            assert.ok(!refused.gaveUp, `${method.name}: the order script still waited for the gateway after `
              + `${ANSWER_LIMIT} s; every call to it takes withTimeouts() and uses both values `
              + '(see gateway-timeouts.test.mjs)');
            // How long the shopper waited, for the record; not held to a limit.
            t.diagnostic(`given up after ${((Date.now() - sent) / 1000).toFixed(1)} s`);
            assert.equal(hanging.requests(), 1, 'the gateway was asked once');
            assert.equal(refused.status, 303, refused.text);
            assert.equal(refused.location, `thanks.php?order=${key}`);
            assert.match(await shownPage(shop.server, refused), /Your payment is being checked; the shop will confirm your order\./);
            assert.equal(keyRecord(shop.site, key).state, 'charging');
            assert.equal(notices(shop.server.mails()).length, 1, 'the merchant is told');

            // The same form once a gateway answers: its key was not given back.
            answering.answer(method.approve);
            pointAt(...gatewayFile(method, shop), hanging.url, answering.url);
            const again = await post(shop, fields);
            assert.equal(again.status, 303, again.text);
            assert.equal(again.location, `thanks.php?order=${key}&again=1`);
            assert.match(await shownPage(shop.server, again), /Your payment is being checked/);
            assert.equal(answering.received().length, 0, 'not charged again');
            assert.deepEqual(shop.server.mails().map(parseMail).map((mail) => mail.headers.to), [['merchant@example.com']],
              'told once, and no order mailed');
            assert.doesNotMatch(shop.server.log(), PHP_COMPLAINTS);
          } finally {
            resume();
            await shop.stop();
            clock.remove();
            await hanging.stop();
            await answering.stop();
          }
        });
      }
    });

    // The same rows approving only after the script gave up waiting (made
    // 2 s for the test), and Authorize.net and 2Checkout through the curl
    // program too: the card is charged once, the shopper reads that the
    // payment is being checked, and the merchant is told once.
    const CURL = { 6: 'AuthorizeNetCurl', 9: 'check2Curl' };
    const late = rows.flatMap((row) => [{ row, elements: {} },
      ...(CURL[row.number] ? [{ row, elements: { [CURL[row.number]]: 'true', CURLPath: '/usr/bin/curl' }, how: ', through the curl program' }] : [])]);
    describe('a gateway that approves after the time-out', { concurrency: Math.max(late.length, 1) }, () => {
      for (const { row, elements, how = '' } of late) {
        const method = methodOf(row);
        test(`${method?.name ?? methodName(row)}${how}`, async () => {
          assert.ok(method, `${methodName(row)} has no row in the table of methods of replay-harness.mjs`);
          const gateway = await startGateway();
          gateway.answer(method.approve);
          gateway.hold();
          const shop = await servedShop(method, gateway, { elements });
          try {
            answerWithin(shop, 2);
            const fields = orderFields(shop.site, cartCookie(HEADER, [HAT]));
            const key = Object.fromEntries(fields).order_key;
            const given = await postForm(shop.server, fields);
            gateway.release();
            assert.equal(charges(method, gateway).length, 1, 'the charge was asked');
            assert.equal(given.status, 303, given.text);
            assert.equal(given.location, `thanks.php?order=${key}`);
            assert.match(await shownPage(shop.server, given), /Your payment is being checked; the shop will confirm your order\./);
            assert.equal(keyRecord(shop.site, key).state, 'charging');
            const again = await postForm(shop.server, fields);
            assert.equal(again.location, `thanks.php?order=${key}&again=1`, again.text);
            assert.match(await shownPage(shop.server, again), /Your payment is being checked/);
            assert.equal(charges(method, gateway).length, 1, 'charged once');
            const mails = shop.server.mails();
            assert.deepEqual(mails.map(parseMail).map((mail) => mail.headers.to), [['merchant@example.com']]);
            assert.equal(notices(mails).length, 1, mails.join('\n'));
            assert.match(mails[0], /Order key= [0-9a-f]{32}/);
            // The merchant looks the payment up by the reference the gateway has.
            const sent = method.reference(charges(method, gateway)[0]);
            assert.match(sent, /^[0-9]{9,20}$/);
            assert.ok(sent.length <= method.referenceLimit, `${sent} is longer than the gateway's field takes`);
            assert.equal(/^Merchant reference= ([0-9]+)$/m.exec(mails[0])?.[1], sent, mails[0]);
            assert.match(shop.server.log(), new RegExp(`reference ${sent}\\b`));
            assert.doesNotMatch(mails[0], new RegExp(CARD.CCnumber));
            assert.doesNotMatch(shop.server.log(), PHP_COMPLAINTS);
          } finally {
            gateway.release();
            await shop.stop();
            await gateway.stop();
          }
        });
      }
    });
  });
}
