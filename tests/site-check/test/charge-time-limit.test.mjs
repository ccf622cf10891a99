// A host whose PHP stops a script after a few seconds, counting the time
// the gateway takes to answer, as PHP on Windows (IIS) counts it: an order
// asks for the time its charge needs where the host lets it, and where the
// host does not, the order stopped while its payment was asked is never
// charged again by a second post of its form. The wait is a Payflow Pro
// stand-in that spends its time on the processor after the gateway took the
// charge, since on Linux only that counts against the limit.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { describe, test } from 'node:test';
import { cartCookie } from './checkout-harness.mjs';
import { parseMail } from './orders-harness.mjs';
import { startGateway } from './gateways-harness.mjs';
import { HAT, HEADER, ORDER_METHODS, counters, orderFields, payflowProExtension, servedShop } from './replay-harness.mjs';
import { charges, keyRecord, postForm, serveAgain, shownPage } from './charge-harness.mjs';

const LIMIT_SECONDS = 2;
const ANSWER_CPU_SECONDS = 3;

// Payflow Pro's extension, taking its time over the gateway's reply.
const slowExtension = (gatewayUrl) => payflowProExtension(gatewayUrl, { afterReply: `
  $spent = function () { $r = getrusage(); return $r['ru_utime.tv_sec'] + $r['ru_utime.tv_usec'] / 1e6 + $r['ru_stime.tv_sec'] + $r['ru_stime.tv_usec'] / 1e6; };
  for ($from = $spent(); $spent() - $from < ${ANSWER_CPU_SECONDS};) {}
` });

const HOSTS = [
  { what: 'a script may ask for more time: the order is placed', ini: [], placed: true },
  { what: 'no script may ask for more: the order stays to be confirmed, never charged again',
    ini: ['disable_functions=set_time_limit'], placed: false },
];

describe('a host that stops scripts after a few seconds, the gateway\'s wait counted', { concurrency: HOSTS.length }, () => {
  const method = ORDER_METHODS.find((row) => row.name === 'Payflow Pro');
  for (const host of HOSTS) {
    test(host.what, async () => {
      const gateway = await startGateway();
      gateway.answer(method.approve);
      const shop = await servedShop(method, gateway);
      await shop.server.stop();
      fs.writeFileSync(path.join(shop.work, 'pfpro.php'), slowExtension(gateway.url));
      const server = await serveAgain(shop, method, { ini: [`max_execution_time=${LIMIT_SECONDS}`, ...host.ini] });
      try {
        const [, number] = counters(shop.site).map(Number);
        const fields = orderFields(shop.site, cartCookie(HEADER, [HAT]));
        const key = Object.fromEntries(fields).order_key;
        const answer = await postForm(server, fields);
        assert.equal(charges(method, gateway).length, 1);
        if (host.placed) {
          assert.equal(answer.status, 303, answer.text);
          assert.equal(answer.location, `thanks.php?order=${key}`);
          assert.equal(keyRecord(shop.site, key).state, 'placed');
          assert.deepEqual(server.mails().map(parseMail).map((mail) => mail.headers.to),
            [['merchant@example.com'], ['ann@example.com']]);
          assert.equal(counters(shop.site)[1], String(number + 1));
          return;
        }
        assert.match(answer.text, /Maximum execution time/);
        assert.equal(keyRecord(shop.site, key).state, 'charging');
        assert.match(server.log(), new RegExp(`the server's time limit stopped the script of the order ${key} before its payment was known`));
        const resent = await postForm(server, fields);
        assert.equal(resent.status, 303, resent.text);
        assert.equal(resent.location, `thanks.php?order=${key}&again=1`);
        assert.match(await shownPage(server, resent), /Your payment is being checked; the shop will confirm your order\./);
        assert.equal(charges(method, gateway).length, 1, 'charged once');
        assert.deepEqual(server.mails().map(parseMail).map((mail) => mail.headers.to), [['merchant@example.com']]);
        assert.equal(counters(shop.site)[1], String(number));
      } finally {
        await server.stop();
        await shop.stop();
        await gateway.stop();
      }
    });
  }
});
