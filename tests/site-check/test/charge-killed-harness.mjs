// A worker killed while it takes an order - while the gateway's call waits,
// after the approval while the mail goes, during the last write of the
// order's record - and then, after the server is started again, the same
// form sent again: the order is charged at most once, the re-sent form is
// told the payment is being checked, and the merchant is told once.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { describe, test } from 'node:test';
import { cartCookie } from './checkout-harness.mjs';
import { parseMail } from './orders-harness.mjs';
import { pointAt, startGateway } from './gateways-harness.mjs';
import { HAT, HEADER, ORDER_METHODS, counters, orderFields, servedShop } from './replay-harness.mjs';
import { serveAgain, charges, gatewayFile, keyRecord, keyTemporaries, killServer, mailProgramsOf, postForm,
  shownPage, until } from './charge-harness.mjs';

// Every rename the server makes waits two seconds on its way in, so the
// test sees the record's temporary written and kills the server before it
// takes the record's place.
const SLOW_RENAMES = ['strace', '-f', '-qq', '-o', '/dev/null', '--seccomp-bpf', '-e', 'trace=rename',
  '-e', 'inject=rename:delay_enter=2000000'];
const tracing = spawnSync('strace', ['-f', '-qq', '-o', '/dev/null', 'true']).status === 0;

const MOMENTS = [
  { name: 'while the gateway call waits', card: true,
    start: async ({ gateway }) => gateway.delay(30),
    reached: ({ method, gateway }) => charges(method, gateway).length === 1 },
  { name: 'after the approval, while the mail goes',
    start: async ({ server }) => server.delayMail(30),
    reached: ({ shop }) => mailProgramsOf(shop.site).length > 0 },
  { name: 'during the record\'s rename', wrap: SLOW_RENAMES,
    reached: ({ shop, key }) => keyTemporaries(shop.site, key).length > 0 },
];

// The checks of file `part` (1 to KILLED_FILES): the order methods that
// fall to it by their place in ORDER_METHODS, so that a new gateway's
// descriptor brings it here too.
export const KILLED_FILES = 3;
export function killedWorkerChecks(part) {
  const methods = ORDER_METHODS.filter((row, place) => place % KILLED_FILES === part - 1);
  describe('a worker killed while it takes an order', { concurrency: methods.length }, () => {
    for (const method of methods) {
      const { name } = method;
      test(name, async (t) => {
        let gateway = await startGateway();
        gateway.answer(method.approve);
        const shop = await servedShop(method, gateway);
        await shop.server.stop();
        try {
          for (const moment of MOMENTS) {
            if (moment.card && !method.amount) continue;
            if (moment.wrap && !tracing) {
              t.diagnostic(`${moment.name}: skipped, strace cannot trace here`);
              continue;
            }
            // Each moment has an answering gateway of its own.
            const fresh = await startGateway();
            fresh.answer(method.approve);
            if (method.amount) pointAt(...gatewayFile(method, shop), gateway.url, fresh.url);
            await gateway.stop();
            gateway = fresh;
            const [, number] = counters(shop.site).map(Number);
            const server = await serveAgain(shop, method, { wrap: moment.wrap ?? [] });
            const fields = orderFields(shop.site, cartCookie(HEADER, [HAT]));
            const key = Object.fromEntries(fields).order_key;
            const at = { method, gateway, server, shop, key };
            let posted;
            try {
              await moment.start?.(at);
              posted = postForm(server, fields).catch((error) => ({ error }));
              await until(() => moment.reached(at), `${name}: ${moment.name}`);
              killServer(shop.site);
            } finally {
              // The server's group goes too: a mail program it started holds
              // the shopper's connection open for as long as it runs.
              await server.stop();
            }
            await posted;
            assert.equal(keyRecord(shop.site, key)?.state, 'charging', moment.name);

            const again = await serveAgain(shop, method);
            try {
              const resent = await postForm(again, fields);
              assert.equal(resent.status, 303, `${moment.name}: ${resent.text}`);
              assert.equal(resent.location, `thanks.php?order=${key}&again=1`);
              assert.match(await shownPage(again, resent), /Your payment is being checked; the shop will confirm your order\./);
              // Once more: still not charged, and the merchant was told once.
              assert.equal((await postForm(again, fields)).status, 303);
              assert.equal(charges(method, gateway).length, method.amount ? 1 : 0, `${moment.name}: charged once`);
              const told = again.mails().map(parseMail);
              assert.deepEqual(told.map((mail) => mail.headers.to), [['merchant@example.com']], moment.name);
              assert.match(told[0].body, new RegExp(`Order key= ${key}`));
              assert.match(told[0].body, /7 hat\.jpg 4 x 6 @ 50\.00 x 10/);
              assert.doesNotMatch(told[0].body, /4111111111111111/);
              assert.match(again.log(), new RegExp(`the order ${key} was being charged when its script ended`));
              // The order's number was taken only once it was approved.
              assert.equal(counters(shop.site)[1], String(moment.card ? number : number + 1), moment.name);
            } finally {
              await again.stop();
            }
          }
        } finally {
          await shop.stop();
          await gateway.stop();
        }
      });
    }
  });
}
