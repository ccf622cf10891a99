// A host that confines PHP by taking functions away (disable_functions), as
// shared hosts do with those that start programs or change the process, or
// by keeping scripts to some folders (open_basedir): an order by e-mail is
// placed as anywhere, an encrypted one mails the merchant the notice that
// it could not be encrypted (never the plain order), and a charge through
// the curl program is refused before any card is charged, with the reason
// and no PHP warning. (A host without mail(): charge-records.)
import assert from 'node:assert/strict';
import os from 'node:os';
import { describe, test } from 'node:test';
import { cartCookie } from './checkout-harness.mjs';
import { PHP_COMPLAINTS, parseMail } from './orders-harness.mjs';
import { startGateway } from './gateways-harness.mjs';
import { HAT, HEADER, ORDER_METHODS, counters, orderFields, servedShop } from './replay-harness.mjs';
import { charges, keyRecord, postForm } from './charge-harness.mjs';

const CONFINED = 'disable_functions=exec,passthru,shell_exec,system,proc_open,popen,putenv,ignore_user_abort,set_time_limit';
const byName = (name) => ORDER_METHODS.find((row) => row.name === name);

const CASES = [
  { what: 'an order by e-mail is placed', method: byName('PHP e-mail'), placed: true },
  { what: 'an encrypted order mails the merchant that it could not be encrypted', method: byName('PHP e-mail'),
    elements: { PHPSecure: 'true', PGP: 'false' }, placed: true, notice: true },
  { what: 'a charge through the curl program is refused before the card is charged', method: byName('Authorize.net'),
    elements: { AuthorizeNetCurl: 'true', CURLPath: '/usr/bin/curl' }, placed: false,
    refusal: /The payment could not be completed and the card was not charged: this server lets no script start the cURL program \(proc_open is disabled\)\. No order was placed\./ },
  { what: 'a charge through a curl program outside the folders a script may read is refused before the card is charged',
    method: byName('Authorize.net'), elements: { AuthorizeNetCurl: 'true', CURLPath: '/usr/bin/curl' }, placed: false,
    ini: `open_basedir=${os.tmpdir()}`,
    refusal: /The payment could not be completed and the card was not charged: this server cannot find the cURL program\. No order was placed\./ },
];

describe('a host that takes functions away', { concurrency: CASES.length }, () => {
  for (const { what, method, elements = {}, placed, notice, ini = CONFINED, refusal } of CASES) {
    test(what, async () => {
      const gateway = await startGateway();
      gateway.answer(method.approve);
      const shop = await servedShop(method, gateway, { elements, ini: [ini] });
      try {
        const [, number] = counters(shop.site).map(Number);
        const fields = orderFields(shop.site, cartCookie(HEADER, [HAT]));
        const key = Object.fromEntries(fields).order_key;
        const answer = await postForm(shop.server, fields);
        const mails = shop.server.mails().map(parseMail);
        if (!placed) {
          assert.match(answer.text, refusal);
          assert.doesNotMatch(answer.text, PHP_COMPLAINTS);
          assert.equal(charges(method, gateway).length, 0);
          assert.deepEqual(mails, []);
          assert.equal(keyRecord(shop.site, key), null, 'the key is free for the form once the host allows it');
          assert.equal(counters(shop.site)[1], String(number));
          return;
        }
        assert.equal(answer.status, 303, answer.text);
        assert.equal(answer.location, `thanks.php?order=${key}`);
        assert.deepEqual(mails.map((mail) => mail.headers.to), [['merchant@example.com'], ['ann@example.com']]);
        assert.equal(counters(shop.site)[1], String(number + 1));
        if (notice) {
          assert.match(mails[0].body, /An order was taken, but it could not be encrypted, so its text is not in this mail\./);
          assert.doesNotMatch(mails[0].body, /Ann Buyer|4111/);
          assert.match(shop.server.log(), /the order could not be encrypted: this server lets no script start a program \(exec is disabled\)/);
        }
        assert.doesNotMatch(shop.server.log(), PHP_COMPLAINTS);
      } finally {
        await shop.stop();
        await gateway.stop();
      }
    });
  }
});
