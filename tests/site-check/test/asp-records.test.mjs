// The ASP order records when requests meet, as IIS runs them: the scripts
// of lib/vbscript.mjs side by side (lib/asp-requests.mjs), with every file a
// script has open held from every other, read or written. A mail that
// cannot be made places nothing; a script stopped anywhere between its
// claim and its record never gets its order placed twice; the month's
// clean-up costs an order a few files; a placed key is known for months;
// replays and coupon checks of one address side by side: see
// asp-side-by-side.test.mjs.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { removeFolder } from '../lib/serve.mjs';
import { PLACED, SERVERS, aspShop, mailLine, orderKey, postAsp, recordsIn, requestAsp, sentHeaders } from './asp-harness.mjs';
import { COUPONS, FLAT, FORGERY_BOOK, HONEST_ORDER } from './money-carts.mjs';

const orderMails = (response) => response.mails.filter((mail) => mail.to === 'merchant@example.com' && mail.subject === 'Order');
const notices = (response) => response.mails.filter((mail) => mail.subject.startsWith('Order to confirm'));
const monthName = (at, back = 0) => {
  const month = new Date(at.getFullYear(), at.getMonth() - back, 1);
  return `placed-${month.getFullYear()}${String(month.getMonth() + 1).padStart(2, '0')}`;
};
const recordsRoot = (shop) => path.join(shop.site, 'App_Data', 'order-records');

describe('the ASP order mail is made before its key is claimed', () => {
  for (const server of SERVERS) {
    test(`${server.what}: a mail object that refuses its set-up places nothing; a Send that fails keeps the order and tells the merchant`, () => {
      const shop = aspShop(FLAT, FORGERY_BOOK, server);
      try {
        const key = orderKey();
        shop.mailSetUpFails = true;
        const refused = postAsp(shop, HONEST_ORDER, { key });
        shop.mailSetUpFails = false;
        assert.equal(refused.status, '503 Service Unavailable', refused.text);
        assert.match(refused.text, /Nothing was ordered/);
        assert.deepEqual(refused.mails, []);
        assert.deepEqual(recordsIn(shop, 'claims'), [], 'nothing stays claimed');
        assert.equal(refused.log.length, 1);
        assert.match(refused.log[0], /^order mail: /);
        const placed = postAsp(shop, HONEST_ORDER, { key });
        assert.deepEqual(sentHeaders(placed, 'Location'), [`thanks.asp?order=${key}`]);
        assert.equal(orderMails(placed).length, 1);
        // A Send that fails: where it may have failed after the mail server
        // took the message (every failure of CDONTS; CDO's own after it
        // reached the server) the order is kept, its text with it, and never
        // mailed again; where CDO says it reached no server, nothing was
        // ordered and the key is free.
        const cdo = server.lacking.includes('CDONTS.NewMail');
        for (const { fault, taken, refused } of [{ fault: 'mailFails', taken: 0, refused: cdo },
          { fault: 'mailFailsAfter', taken: 1, refused: false }]) {
          const unsure = orderKey();
          shop[fault] = true;
          const kept = postAsp(shop, HONEST_ORDER, { key: unsure });
          shop[fault] = false;
          assert.deepEqual(recordsIn(shop, 'claims'), [], `${fault}: nothing stays claimed`);
          if (refused) {
            assert.equal(kept.status, '503 Service Unavailable', `${fault}: ${kept.text}`);
            assert.match(kept.text, /Nothing was ordered/);
            assert.deepEqual(kept.mails, [], fault);
            assert.equal(postAsp(shop, HONEST_ORDER, { key: unsure }).status, PLACED, `${fault}: the key is free`);
            continue;
          }
          assert.deepEqual(sentHeaders(kept, 'Location'), [`thanks.asp?order=${unsure}`], `${fault}: ${kept.text}`);
          assert.equal(orderMails(kept).length, taken, fault);
          assert.equal(kept.mails.filter((mail) => mail.subject.startsWith('Order to confirm')).length, taken, fault);
          assert.ok(kept.log.includes(`order records: ${unsure} stopped mailing: kept as placed`), `${fault}: ${kept.log.join('\n')}`);
          assert.ok(kept.log.includes(`order records: ${unsure} mail unsure: text in unsent`), kept.log.join('\n'));
          if (!taken) assert.ok(kept.log.includes('order mail: the merchant could not be told'), kept.log.join('\n'));
          const text = fs.readFileSync(path.join(recordsRoot(shop), 'unsent', `${unsure}.asp`), 'latin1');
          assert.match(unescape(text.slice(text.indexOf('\r\n') + 2)), /Order Total +=/, fault);
          const again = postAsp(shop, HONEST_ORDER, { key: unsure });
          assert.deepEqual(sentHeaders(again, 'Location'), [`thanks.asp?order=${unsure}&again=1`], fault);
          assert.deepEqual(again.mails, [], `${fault}: not mailed again`);
        }
      } finally {
        removeFolder(shop.site);
      }
    });
  }
});

// An earlier release kept the records in "order-records\\asp" at the
// site's root, where an upload that mirrors the merchant's folder deletes
// them: the first script moves them into App_Data whole, and where a
// script holds one of them open it keeps them where they are for now.
test('records an earlier release kept at the site\'s root move into App_Data whole: a replay is still told it was placed', () => {
  for (const held of [false, true]) {
    const shop = aspShop(FLAT, FORGERY_BOOK);
    try {
      const key = orderKey();
      assert.equal(postAsp(shop, HONEST_ORDER, { key }).status, PLACED);
      const earlier = path.join(shop.site, 'order-records', 'asp');
      fs.mkdirSync(path.dirname(earlier));
      fs.renameSync(recordsRoot(shop), earlier);
      // Another script's record, open while this one runs.
      const open = path.join(earlier, 'other.asp');
      fs.writeFileSync(open, '');
      if (held) shop.held.take(open);
      const again = postAsp(shop, HONEST_ORDER, { key });
      if (held) shop.held.release(open);
      assert.deepEqual(sentHeaders(again, 'Location'), [`thanks.asp?order=${key}&again=1`], `${held}: ${again.text}`);
      assert.deepEqual(again.mails, [], String(held));
      assert.equal(fs.existsSync(earlier), held, `held ${held}`);
      assert.equal(fs.existsSync(recordsRoot(shop)), !held, `held ${held}`);
      if (held) assert.match(again.log.join('\n'), /order records: order-records\\asp cannot be moved to App_Data/);
    } finally {
      removeFolder(shop.site);
    }
  }
});

test('an ASP order stopped at any statement between its claim and its record is never placed twice', () => {
  const shop = aspShop(FLAT, FORGERY_BOOK);
  try {
    // Where the claim is made and where it goes, in statements of a post.
    const probe = orderKey();
    const claim = (key) => path.join(recordsRoot(shop), 'claims', `${key}.asp`);
    const steps = postAsp(shop, HONEST_ORDER, { key: probe }).fileSteps.filter(([, , file]) => file === claim(probe));
    const [first, last] = [steps[0][0], steps.at(-1)[0]];
    assert.ok(last - first > 20, `${first}..${last}`);
    const outcomes = { 'placed by the replay': 0, 'kept and told': 0 };
    for (let stop = first; stop <= last + 1; stop += 1) {
      const key = orderKey();
      const stopped = postAsp(shop, HONEST_ORDER, { key, stopAt: stop });
      assert.ok(stopped.stopped, `stopped at ${stop}`);
      const replays = [postAsp(shop, HONEST_ORDER, { key }), postAsp(shop, HONEST_ORDER, { key })];
      const mailed = [stopped, ...replays].flatMap(orderMails).length;
      const told = [stopped, ...replays].flatMap(notices);
      assert.ok(mailed <= 1, `stopped at ${stop}: placed ${mailed} times`);
      assert.ok(mailed + told.length >= 1, `stopped at ${stop}: the merchant heard nothing of it`);
      assert.ok(told.length <= 1, `stopped at ${stop}: told ${told.length} times`);
      assert.equal(replays[0].status, PLACED, `stopped at ${stop}: ${replays[0].text}`);
      assert.deepEqual(sentHeaders(replays[1], 'Location'), [`thanks.asp?order=${key}&again=1`], `stopped at ${stop}`);
      assert.deepEqual(replays[1].mails, []);
      if (told.length > 0) {
        assert.match(told[0].body, /Tea pot @ cost 50\.00 with 10 ordered/, 'the notice holds the order');
        outcomes['kept and told'] += 1;
      } else {
        outcomes['placed by the replay'] += mailed === 1 && orderMails(stopped).length === 0 ? 1 : 0;
      }
    }
    console.log(`stopped at statements ${first} to ${last + 1}: ${JSON.stringify(outcomes)}`);
    assert.ok(outcomes['kept and told'] > 0 && outcomes['placed by the replay'] > 0, JSON.stringify(outcomes));
  } finally {
    removeFolder(shop.site);
  }
});

test('an ASP order mailed but not recorded is kept by the next post of its key and told once', () => {
  const shop = aspShop(FLAT, FORGERY_BOOK);
  try {
    const key = orderKey();
    // A month's folder that cannot be made: the record cannot be written.
    fs.mkdirSync(recordsRoot(shop), { recursive: true });
    const blocked = path.join(recordsRoot(shop), monthName(new Date()));
    fs.writeFileSync(blocked, '');
    const first = postAsp(shop, HONEST_ORDER, { key });
    assert.equal(first.status, PLACED, first.text);
    assert.equal(orderMails(first).length, 1);
    assert.deepEqual(first.log, [`order records: ${key} mailed but not kept as placed`]);
    const unkept = postAsp(shop, HONEST_ORDER, { key });
    assert.equal(unkept.status, '503 Service Unavailable', 'still not kept: nothing placed');
    assert.deepEqual(unkept.mails, []);
    fs.rmSync(blocked);
    const kept = postAsp(shop, HONEST_ORDER, { key });
    assert.deepEqual(sentHeaders(kept, 'Location'), [`thanks.asp?order=${key}&again=1`]);
    assert.deepEqual(orderMails(kept), []);
    assert.equal(notices(kept).length, 1);
    assert.deepEqual(postAsp(shop, HONEST_ORDER, { key }).mails, [], 'told once');
    assert.equal(requestAsp(shop, 'thanks.asp', { query: `order=${key}` }).status, '200 OK');
  } finally {
    removeFolder(shop.site);
  }
});

describe('the months of placed ASP keys', () => {
  test('an order pays for a few old records, and the first of a month with 10,000 is as fast as any other', () => {
    const operations = new Map();
    const timed = (shop) => {
      const started = process.hrtime.bigint();
      const response = postAsp(shop, HONEST_ORDER);
      assert.equal(response.status, PLACED, response.text);
      operations.set(shop, response.fileSteps.length);
      return Number(process.hrtime.bigint() - started) / 1e6;
    };
    const plain = aspShop(FLAT, FORGERY_BOOK);
    const old = aspShop(FLAT, FORGERY_BOOK);
    try {
      const gone = path.join(recordsRoot(old), monthName(new Date(), 3));
      fs.mkdirSync(gone, { recursive: true });
      for (let n = 0; n < 10000; n += 1) fs.writeFileSync(path.join(gone, `${String(n).padStart(32, '0')}.asp`), 'x');
      const kept = path.join(recordsRoot(old), monthName(new Date(), 2));
      fs.mkdirSync(kept);
      fs.writeFileSync(path.join(kept, 'f'.repeat(32) + '.asp'), 'x');
      timed(plain);
      const first = timed(old);
      // Turn about, so that both meet the same load of a busy machine.
      const normals = [];
      const cleanings = [first];
      for (let n = 0; n < 8; n += 1) {
        normals.push(timed(plain));
        cleanings.push(timed(old));
      }
      const [normal, cleaning] = [Math.min(...normals), Math.min(...cleanings)];
      console.log(`an order: ${normal.toFixed(0)} ms, ${operations.get(plain)} file operations; with 10,000 old records: ` +
        `first ${first.toFixed(0)} ms, best ${cleaning.toFixed(0)} ms, ${operations.get(old)} file operations`);
      assert.ok(operations.get(old) - operations.get(plain) <= 4 * 8, 'a few files an order');
      // Listing a month of 10,000 names costs the first order a few
      // milliseconds of its own; taking them all away in one order would cost
      // it hundreds. The margin is for a busy machine's milliseconds.
      assert.ok(cleaning <= 3 * normal + 30, `${cleaning} ms against ${normal} ms`);
      assert.equal(fs.readdirSync(gone).length, 10000 - 9 * 8, 'eight old records go with each order');
      assert.deepEqual(fs.readdirSync(kept), ['f'.repeat(32) + '.asp'], 'two months back is kept');
      // A month of few records goes whole.
      fs.rmSync(gone, { recursive: true });
      fs.mkdirSync(gone);
      for (let n = 0; n < 10; n += 1) fs.writeFileSync(path.join(gone, `${n}.asp`), 'x');
      timed(old);
      timed(old);
      assert.ok(!fs.existsSync(gone));
    } finally {
      removeFolder(plain.site);
      removeFolder(old.site);
    }
  });

  test('a key placed on a month\'s last evening is known on the first of the month after next, and later', () => {
    const shop = aspShop(FLAT, FORGERY_BOOK);
    try {
      const key = orderKey();
      const placed = new Date(2026, 0, 31, 23, 59, 55);
      assert.equal(orderMails(postAsp(shop, HONEST_ORDER, { key, now: () => placed })).length, 1);
      for (const at of [new Date(2026, 2, 1, 0, 0, 5), new Date(2026, 2, 31, 23, 0, 0)]) {
        const again = postAsp(shop, HONEST_ORDER, { key, now: () => at });
        assert.deepEqual(sentHeaders(again, 'Location'), [`thanks.asp?order=${key}&again=1`], String(at));
        assert.deepEqual(again.mails, []);
      }
    } finally {
      removeFolder(shop.site);
    }
  });
});

test('the ASP mail of an order all taken off ships at 0.00, as its total says', () => {
  const shop = aspShop({ ...FLAT, ...COUPONS }, FORGERY_BOOK);
  try {
    const response = postAsp(shop, [...HONEST_ORDER.filter(([name]) => name !== 'total'), ['coupon', 'FREE100'],
      ['pdiscount', '500.00'], ['total', '0.00']]);
    assert.equal(response.status, PLACED, response.text);
    const [merchant] = orderMails(response);
    assert.equal(mailLine(merchant, 'Shipping Total'), 'Shipping Total       = 0.00');
    assert.equal(mailLine(merchant, 'Order Total'), 'Order Total             = 0.00');
  } finally {
    removeFolder(shop.site);
  }
});

test('a merchant\'s own CODEPAGE=1252 line gives up its code page: the subject is mailed as written', () => {
  for (const server of SERVERS) {
    const shop = aspShop({ ...FLAT, 'prefs.aspSubject': 'Bestellung für Zoë',
      'shoppingcart.PreprocessingText': '<%@ CODEPAGE=1252 %>' }, FORGERY_BOOK, server);
    try {
      const [merchant] = postAsp(shop, HONEST_ORDER).mails;
      assert.equal(merchant.subject, 'Bestellung für Zoë', server.what);
      assert.equal(merchant.charset, 'utf-8', server.what);
    } finally {
      removeFolder(shop.site);
    }
  }
});
