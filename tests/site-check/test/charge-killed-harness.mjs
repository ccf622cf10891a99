// A worker killed while it takes an order - while the gateway's call waits,
// after the approval while the mail goes, during the last write of the
// order's record - and then, after the server is started again, the same
// form sent again: the order is charged at most once, the re-sent form is
// told the payment is being checked, and the merchant is told once.
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import { describe, test } from 'node:test';
import { cartCookie } from './checkout-harness.mjs';
import { parseMail } from './orders-harness.mjs';
import { pointAt, startGateway } from './gateways-harness.mjs';
import { HAT, HEADER, ORDER_METHODS, counters, orderFields, servedShop } from './replay-harness.mjs';
import { serveAgain, charges, gatewayFile, keyRecord, keyTemporaries, killServer, mailProgramsOf, phpServerOf,
  postForm, shownPage, until } from './charge-harness.mjs';

// strace attached to a running server: each rename it makes from then on
// waits a minute on its way in, which the server's kill cuts short. Settles
// once the tracer holds the server.
async function holdRenames(pid) {
  const tracer = spawn('strace', ['-f', '-o', '/dev/null', '-e', 'trace=rename',
    '-e', 'inject=rename:delay_enter=60000000', '-p', String(pid)], { stdio: ['ignore', 'ignore', 'pipe'] });
  let said = '';
  await new Promise((resolve, reject) => {
    tracer.stderr.on('data', (data) => {
      said += data;
      if (said.includes(`Process ${pid} attached`)) resolve();
    });
    tracer.on('exit', () => reject(new Error(`strace ended before it held the server: ${said}`)));
  });
  return { stop: () => tracer.kill('SIGKILL') };
}
// Attaching to a process this one did not start takes a ptrace scope that
// allows it (and strace able to trace at all).
const scope = Number(fs.existsSync('/proc/sys/kernel/yama/ptrace_scope')
  ? fs.readFileSync('/proc/sys/kernel/yama/ptrace_scope', 'utf8') : 0);
const tracing = spawnSync('strace', ['-f', '-qq', '-o', '/dev/null', 'true']).status === 0
  && (scope === 0 || (process.getuid?.() === 0 && scope < 3));

// Each moment: what the order is held by, and when it is reached the
// server is killed. The last write of the record comes after the order's
// mail: once the mail is held, every rename is held from then on, the mail
// is let go, and the order stops at the rename of its record's temporary.
const MOMENTS = [
  { name: 'while the gateway call waits', card: true,
    start: async ({ gateway }) => gateway.hold(),
    reached: ({ method, gateway }) => charges(method, gateway).length === 1 },
  { name: 'after the approval, while the mail goes',
    start: async ({ server }) => server.holdMail(),
    reached: ({ shop }) => mailProgramsOf(shop.site).length > 0 },
  { name: 'during the record\'s rename', traced: true,
    start: async ({ server }) => server.holdMail(),
    midway: async (at) => {
      await until(() => at.server.mailsHeld() > 0, `${at.method.name}: the order's mail held`);
      at.tracer = await holdRenames(phpServerOf(at.shop.site).pid);
      at.server.releaseMail();
    },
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
            if (moment.traced && !tracing) {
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
            const server = await serveAgain(shop, method);
            const fields = orderFields(shop.site, cartCookie(HEADER, [HAT]));
            const key = Object.fromEntries(fields).order_key;
            const at = { method, gateway, server, shop, key };
            let posted;
            try {
              await moment.start?.(at);
              posted = postForm(server, fields).catch((error) => ({ error }));
              await moment.midway?.(at);
              await until(() => moment.reached(at), `${name}: ${moment.name}`);
              killServer(shop.site);
            } finally {
              // The tracer goes once the server is killed (a process killed
              // while held never makes its rename), or it would keep the
              // killed server to the end of the hold.
              at.tracer?.stop();
              // The server's group goes too: a mail program it started holds
              // the shopper's connection open for as long as it runs.
              await server.stop();
              gateway.release();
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
