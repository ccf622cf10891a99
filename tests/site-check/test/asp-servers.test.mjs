// The ASP order script on the servers it may land on, run by the VBScript
// interpreter of lib/vbscript.mjs: Windows has had no CDONTS since Server
// 2003, so the order table runs on a server with CDO.Message alone, and on
// one with no mail object (nothing claimed, counted or mailed); a server
// whose mail service takes no mail; and a form posted as UTF-8 read and
// mailed in UTF-8 whatever the server's own code page.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { describe, test } from 'node:test';
import { removeFolder } from '../lib/serve.mjs';
import { cartCookie, runCart } from './checkout-harness.mjs';
import { CARTS, FLAT, FORGERY_BOOK, HONEST_ORDER, SHOPPER } from './money-carts.mjs';
import {
  NO_MAIL, PLACED, SERVERS, aspShop, assertCountedAlike, bookFor, formScript, mailLine, orderKey, postAsp, recordsIn, requestAsp, sentHeaders,
} from './asp-harness.mjs';

describe('the order form and the ASP script count each cart alike on servers without CDONTS', () => {
  const noMail = { what: 'a server without a mail object', ...NO_MAIL };
  const servers = [SERVERS[1], noMail];
  for (const [server, cart] of servers.flatMap((s) => CARTS.map((c) => [s, c]))) {
    test(`${server.what}: ${cart.what}`, () => {
      const { fields } = runCart(formScript(cart.settings), cartCookie(cart.header, cart.lines));
      const shop = aspShop(cart.settings, bookFor(cart.lines), server);
      try {
        const response = postAsp(shop, fields);
        if (server === noMail) {
          // Nothing claimed, counted or mailed: the key is free.
          assert.equal(response.status, '503 Service Unavailable', response.text);
          assert.equal(response.mails.length, 0);
          const key = Object.fromEntries(fields).order_key;
          assert.equal(requestAsp(shop, 'thanks.asp', { query: `order=${key}` }).status, '404 Not Found');
          assert.ok(!fs.existsSync(path.join(shop.site, 'App_Data', 'order-records')), 'no record made');
          return;
        }
        assertCountedAlike(cart, fields, response);
      } finally {
        removeFolder(shop.site);
      }
    });
  }
});

describe('an ASP shop on a server that cannot mail', () => {
  const cases = [
    { what: 'without any mail object', server: NO_MAIL, status: '503 Service Unavailable',
      text: /this server has no way to send the order/ },
    // CDO says when it reached no mail server; CDONTS's failure may come
    // after the message went (asp-records.test.mjs).
    { what: 'with CDO.Message alone, whose mail server cannot be reached', server: { ...SERVERS[1], mailFails: true },
      status: '503 Service Unavailable', text: /mail server did not take the order/ },
  ];
  for (const { what, server, status, text } of cases) {
    for (const copy of [false, true]) {
      test(`${what}${copy ? ', with the shopper\'s copy' : ''}: the order is refused, its key free, nothing counted`, () => {
        const shop = aspShop({ ...FLAT, ...(copy ? { 'prefs.ClientEmail': 'true' } : {}) }, FORGERY_BOOK, server);
        try {
          const key = orderKey();
          const response = postAsp(shop, HONEST_ORDER, { key });
          assert.equal(response.status, status, response.text);
          assert.match(response.text, text);
          assert.equal(response.mails.length, 0);
          assert.equal(requestAsp(shop, 'thanks.asp', { query: `order=${key}` }).status, '404 Not Found', 'the key is free');
          assert.deepEqual(recordsIn(shop, 'claims'), []);
          assert.deepEqual(recordsIn(shop, 'limits'), [], 'no visitor limit spent');
          // The same form on the same shop once it can mail is placed.
          delete shop.lacking;
          delete shop.mailFails;
          const placed = postAsp(shop, HONEST_ORDER, { key });
          assert.deepEqual(sentHeaders(placed, 'Location'), [`thanks.asp?order=${key}`]);
          assert.equal(placed.mails.filter((mail) => mail.to === 'merchant@example.com').length, 1);
          assert.equal(placed.mails.filter((mail) => mail.to === 'ann@example.com').length, copy ? 1 : 0);
        } finally {
          removeFolder(shop.site);
        }
      });
    }
  }
});

describe('shopper text posted as UTF-8 is read and mailed as UTF-8', () => {
  const NAME = 'Zoë & Søn';
  for (const server of SERVERS) {
    test(server.what, () => {
      const shop = aspShop({ ...FLAT, 'prefs.ClientEmail': 'true' }, FORGERY_BOOK, server);
      try {
        // The bytes a browser posts for the order form, which is UTF-8.
        const fields = [...HONEST_ORDER, ...Object.entries({ ...SHOPPER, BName: NAME }), ['order_key', orderKey()]];
        const body = Buffer.from(new URLSearchParams(fields).toString(), 'latin1');
        assert.match(body.toString('latin1'), /BName=Zo%C3%AB\+%26\+S%C3%B8n/);
        const response = requestAsp(shop, 'process.asp', { body, method: 'POST' });
        assert.equal(response.status, PLACED, response.text);
        assert.deepEqual(response.mails.map((mail) => [mail.to, mail.charset]),
          [['merchant@example.com', 'utf-8'], ['ann@example.com', 'utf-8']]);
        for (const mail of response.mails) assert.equal(mailLine(mail, 'Billing Name'), `Billing Name              = ${NAME}`);
      } finally {
        removeFolder(shop.site);
      }
    });
  }
});

