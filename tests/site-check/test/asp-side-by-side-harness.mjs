// ASP requests of one shop side by side, as IIS runs them: the scripts of
// lib/vbscript.mjs at once (lib/asp-requests.mjs), with every file a script
// has open held from every other, read or written. Replays, coupon checks
// and orders of one address meet without a refusal, and a lock that stays
// held answers as a busy shop. The rest of the ASP records' checks are in
// asp-records.test.mjs. CMake runs asp-side-by-side.test.mjs as shards of
// the table below (see ../lib/shards.mjs), the 80 replays alone in one.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { aspRequestsAtOnce } from '../lib/asp-requests.mjs';
import { removeFolder } from '../lib/serve.mjs';
import { couponFiles, publishedShop } from '../lib/shops.mjs';
import { PLACED, aspShop, bookFor, orderKey, postAsp, requestAsp, sentHeaders } from './asp-harness.mjs';
import { COUPONS, FLAT, FORGERY_BOOK, HONEST_ORDER, SHOPPER, TEA } from './money-carts.mjs';

const orderMails = (response) => response.mails.filter((mail) => mail.to === 'merchant@example.com' && mail.subject === 'Order');
const recordsRoot = (shop) => path.join(shop.site, 'App_Data', 'order-records');

// The shop published with the coupon check, which the cases that say
// `published` run beside the order script.
const published = {};

export const ASP_SIDE_BY_SIDE_CASES = [
  { name: '80 replays of a placed key at once are each told it was placed', weight: 2, run: async () => {
    const shop = aspShop(FLAT, FORGERY_BOOK);
    try {
      const key = orderKey();
      assert.equal(orderMails(postAsp(shop, HONEST_ORDER, { key })).length, 1);
      const form = [...HONEST_ORDER, ...Object.entries(SHOPPER), ['order_key', key]];
      const answers = await aspRequestsAtOnce(shop, Array.from({ length: 80 }, (_, n) => ['process.asp',
        { form, method: 'POST', address: `198.51.100.${n}` }]), { seed: 74 });
      const told = answers.map((answer) => answer.error
        ?? `${answer.status} ${answer.status === PLACED ? sentHeaders(answer, 'Location') : answer.text + answer.log}`);
      assert.deepEqual(told, Array(80).fill(`${PLACED} thanks.asp?order=${key}&again=1`));
      assert.deepEqual(answers.flatMap((answer) => answer.mails), []);
      assert.deepEqual(answers.flatMap((answer) => answer.log), []);
    } finally {
      removeFolder(shop.site);
    }
  } },

  { name: 'a visitor limit whose lock stays held answers as a busy shop, never as too many tries, and says so', run: async () => {
    const shop = aspShop({ ...COUPONS, 'prefs.ClientEmail': 'true' }, bookFor(TEA));
    try {
      const limits = path.join(recordsRoot(shop), 'limits');
      fs.mkdirSync(limits, { recursive: true });
      const order = [['n[0]', '1'], ['d[0]', 'Tea'], ['c[0]', '20'], ['q[0]', '3'], ['orderedtotal', '1'],
        ...Object.entries(SHOPPER)];
      // The tries of a coupon are its cart's (its order key's), and an
      // unknown code's the address's too.
      const key = orderKey();
      const CASES = [
        { what: 'a good coupon while its cart\'s tries are held', file: `coupon-cart-${key}.asp`,
          fields: [['coupon', 'SAVE'], ['pdiscount', '10'], ['total', '50.00']], status: '503 Service Unavailable',
          text: /the shop is busy just now/, copies: 0, log: [] },
        { what: 'an unknown code while the address\'s tries are held', file: 'coupon-flood-203.0.113.42.asp',
          fields: [['coupon', 'NOPE'], ['pdiscount', '10'], ['total', '50.00']], status: '503 Service Unavailable',
          text: /the shop is busy just now/, copies: 0, log: [] },
        { what: 'a shopper\'s copy while the lock of its limit is held', file: 'mail-203.0.113.42.asp.lock',
          fields: [['total', '60.00']], status: PLACED, copies: 0,
          log: ['order mail: no shopper\'s copy: the visitor limit is busy'] },
      ];
      for (const { what: kind, file, fields, status, text, copies, log } of CASES) {
        // Another request of the address holds the file for longer than a
        // script waits.
        const lock = path.join(limits, file);
        fs.writeFileSync(lock, '<%Response.End%>\r\n');
        shop.held.add(lock);
        const [answer] = await aspRequestsAtOnce(shop, [['process.asp',
          { form: [...order, ...fields, ['order_key', key]], method: 'POST', address: '203.0.113.42' }]]);
        shop.held.delete(lock);
        assert.equal(answer.error ?? answer.status, status, kind);
        if (text) assert.match(answer.text, text, kind);
        assert.equal(answer.mails.filter((mail) => mail.to === 'ann@example.com').length, copies, kind);
        assert.deepEqual(answer.log, log, kind);
      }
    } finally {
      removeFolder(shop.site);
    }
  } },

  // Coupon checks and orders of one address at once.
  { name: '40 at once: a good code is never told "busy", and every copy allowed is sent', published: true, run: async () => {
    const shop = aspShop({ ...COUPONS, 'prefs.ClientEmail': 'true' }, bookFor(TEA));
    try {
      // The shop's own coupon check, beside its order script.
      fs.copyFileSync(path.join(published.site, 'cat0', 'coupon.asp'), path.join(shop.site, 'cat0', 'coupon.asp'));
      const alone = requestAsp(shop, 'coupon.asp', { query: 'value=SAVE', address: '203.0.113.99' }).text;
      assert.match(alone, /^SAVE,1,10,12\/31\/2099/);
      const order = [['n[0]', '1'], ['d[0]', 'Tea'], ['c[0]', '20'], ['q[0]', '3'], ['orderedtotal', '1'],
        ['coupon', 'SAVE'], ['pdiscount', '10'], ['total', '50.00'], ...Object.entries(SHOPPER)];
      for (const seed of [1, 2, 3]) {
        const requests = Array.from({ length: 40 }, (_, n) => (n % 8 === 3
          ? ['process.asp', { form: [...order, ['order_key', orderKey()]], method: 'POST', address: '203.0.113.42' }]
          : ['coupon.asp', { query: 'value=SAVE', address: '203.0.113.42' }]));
        const answers = await aspRequestsAtOnce(shop, requests, { seed });
        const checks = answers.filter((_, n) => requests[n][0] === 'coupon.asp');
        const orders = answers.filter((_, n) => requests[n][0] === 'process.asp');
        assert.deepEqual(checks.map((answer) => answer.error ?? answer.text), Array(35).fill(alone), `seed ${seed}`);
        assert.deepEqual(orders.map((answer) => answer.error ?? answer.status), Array(5).fill(PLACED), `seed ${seed}`);
        const copies = orders.flatMap((answer) => answer.mails.filter((mail) => mail.to === 'ann@example.com'));
        assert.equal(copies.length, seed === 1 ? 5 : 0, `seed ${seed}: five copies an hour for the address`);
        const logged = orders.flatMap((answer) => answer.log);
        assert.deepEqual(logged, seed === 1 ? [] : Array(5).fill('order mail: no shopper\'s copy: the visitor limit is over'),
          `seed ${seed}: a copy not sent is logged`);
      }
    } finally {
      removeFolder(shop.site);
    }
  } },

  // Where the server's ADODB.Stream opens a file for itself alone, scripts
  // at once find the price book and the coupon list held by one another:
  // they read them again, as the records are read, and never call them
  // missing.
  { name: 'on a server whose streams open files alone, 24 at once all read the price book and the coupon list', published: true, run: async () => {
    const shop = aspShop({ ...COUPONS }, bookFor(TEA), { streamsAlone: true });
    try {
      fs.copyFileSync(path.join(published.site, 'cat0', 'coupon.asp'), path.join(shop.site, 'cat0', 'coupon.asp'));
      const alone = requestAsp(shop, 'coupon.asp', { query: 'value=SAVE', address: '203.0.113.99' }).text;
      assert.match(alone, /^SAVE,1,10,12\/31\/2099/);
      const order = [['n[0]', '1'], ['d[0]', 'Tea'], ['c[0]', '20'], ['q[0]', '3'], ['orderedtotal', '1'],
        ['coupon', 'SAVE'], ['pdiscount', '10'], ['total', '50.00'], ...Object.entries(SHOPPER)];
      for (const seed of [1, 2]) {
        const requests = Array.from({ length: 24 }, (_, n) => (n % 2 === 0
          ? ['process.asp', { form: [...order, ['order_key', orderKey()]], method: 'POST', address: `203.0.113.${n}` }]
          : ['coupon.asp', { query: 'value=SAVE', address: `203.0.113.${n}` }]));
        const answers = await aspRequestsAtOnce(shop, requests, { seed });
        const checks = answers.filter((_, n) => requests[n][0] === 'coupon.asp');
        const orders = answers.filter((_, n) => requests[n][0] === 'process.asp');
        assert.deepEqual(checks.map((answer) => answer.error ?? answer.text), Array(12).fill(alone), `seed ${seed}`);
        assert.deepEqual(orders.map((answer) => answer.error ?? `${answer.status} ${answer.status === PLACED ? '' : answer.text}`),
          Array(12).fill(`${PLACED} `), `seed ${seed}`);
      }
    } finally {
      removeFolder(shop.site);
    }
  } },
];

// Registers the cases of `cases`.
export function aspSideBySideChecks(cases) {
  describe('ASP requests of one shop side by side', () => {
    if (cases.some((c) => c.published)) {
      before(() => {
        Object.assign(published, publishedShop('order-flow.txt', {
          settings: '<SelectedProcessType>2</SelectedProcessType><ASP_To_Address>merchant@example.com</ASP_To_Address>' +
            '<ASP_From_Address>shop@example.com</ASP_From_Address><ASP_Subject>Order</ASP_Subject>',
          userFiles: couponFiles(['SAVE|Amount Off|10|12/31/2099']) }));
      });
      after(() => {
        removeFolder(published.site);
        removeFolder(published.folder);
      });
    }
    for (const { name, run } of cases) test(name, run);
  });
}
