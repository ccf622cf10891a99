// A coupon's last day as shoppers in the first and the last time zones live
// it, against a server whose clock runs on UTC: a shopper redeems a coupon
// on the shipping page of a published shop in Chromium, comes back (the
// same evening, the next day) and places the order through the published
// process.php. A coupon the page still counts is never refused by the
// server; one whose day has ended where the shopper is leaves the cart
// with a word why, and the order goes through at the full price.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { withPage } from '../lib/browser.mjs';
import { servePhp } from '../lib/serve.mjs';
import { serverClock } from '../lib/server-clock.mjs';
import { couponFiles, publishedShop } from '../lib/shops.mjs';
import { parseMail } from './orders-harness.mjs';
import { openPage, placeOrder, reloading, shopForTests } from './shopper-harness.mjs';

// The browser keeps the cart cookie by its own clock, so the shopper's days
// lie a little ahead of the real one: the expiry day is ten days from now.
const LAST = new Date(Date.now() + 10 * 86400000);
const EXPIRY = `${LAST.getUTCMonth() + 1}/${LAST.getUTCDate()}/${LAST.getUTCFullYear()}`;
const EXPIRED = `This Coupon expired on ${EXPIRY}`;
const LA = 'America/Los_Angeles';
const KIRITIMATI = 'Pacific/Kiritimati'; // UTC+14

// The moment a zone's clocks show `time` on the day `days` after the expiry
// day.
function local(zone, days, time) {
  const [hours, minutes] = time.split(':').map(Number);
  const wanted = Date.UTC(LAST.getUTCFullYear(), LAST.getUTCMonth(), LAST.getUTCDate() + days, hours, minutes);
  const shown = (moment) => {
    const parts = Object.fromEntries(new Intl.DateTimeFormat('en-US', { timeZone: zone, hourCycle: 'h23',
      year: 'numeric', month: 'numeric', day: 'numeric', hour: 'numeric', minute: 'numeric' })
      .formatToParts(moment).map(({ type, value }) => [type, Number(value)]));
    return Date.UTC(parts.year, parts.month - 1, parts.day, parts.hour, parts.minute);
  };
  let moment = wanted;
  for (let n = 0; n < 3; n += 1) moment += wanted - shown(moment);
  return new Date(moment).toISOString();
}

// Four hats of 2.50, Ground at 5.00; the coupon takes 1.00 off.
const WITH_COUPON = '14.00';
const FULL_PRICE = '15.00';

// When the shopper redeems the coupon and when the order is placed, as
// local times of the shopper's zone; whether the order keeps the coupon;
// whether the shopper goes back through the shipping page before the order
// form or straight to the order form.
const CASES = [
  { what: 'Los Angeles, the evening of the expiry day (the server is on the next day)', zone: LA,
    redeem: local(LA, 0, '19:00'), order: local(LA, 0, '21:30'), coupon: true, viaCart: true },
  { what: 'Kiritimati, the evening of the expiry day', zone: KIRITIMATI,
    redeem: local(KIRITIMATI, 0, '19:00'), order: local(KIRITIMATI, 0, '21:30'), coupon: true, viaCart: true },
  { what: 'Los Angeles, redeemed the day before, ordered late on the expiry day', zone: LA,
    redeem: local(LA, -1, '12:00'), order: local(LA, 0, '23:30'), coupon: true, viaCart: false },
  { what: 'Kiritimati, redeemed the day before, ordered late on the expiry day', zone: KIRITIMATI,
    redeem: local(KIRITIMATI, -1, '12:00'), order: local(KIRITIMATI, 0, '23:30'), coupon: true, viaCart: false },
  { what: 'Los Angeles, redeemed before expiry, ordered the day after', zone: LA,
    redeem: local(LA, 0, '09:00'), order: local(LA, 1, '08:00'), coupon: false, viaCart: true },
  // The server would still take the coupon here (its day has not ended in
  // UTC-12); the order form, reached without the cart pages, leaves it out
  // as they do.
  { what: 'Kiritimati, redeemed before expiry, ordered the day after', zone: KIRITIMATI,
    redeem: local(KIRITIMATI, 0, '09:00'), order: local(KIRITIMATI, 1, '08:00'), coupon: false, viaCart: false },
];


const shop = shopForTests(() => publishedShop('order-flow.txt', {
  userFiles: couponFiles([`LASTDAY|Amount Off|1|${EXPIRY}`]),
}), { serve: false });

const rows = (page) => page.evaluate(() =>
  [...document.querySelectorAll('tr')].map((r) => r.textContent.replace(/\s+/g, ' ').trim()));
const total = (page) => page.evaluate(() => document.form77.total.value);


describe('a coupon through its last day, wherever the shopper is', () => {
  for (const c of CASES) {
    test(c.what, async () => {
      const clock = serverClock(c.redeem);
      const server = await servePhp(shop.site, { env: clock.env, ini: ['error_reporting=-1'] });
      try {
        await withPage(shop.browser, async (page) => {
          await page.clock.setFixedTime(new Date(c.redeem));
          await openPage(page, `${server.url}/cat0/index.html`);
          const button = page.locator('[id="#a1"]');
          await button.locator('xpath=ancestor::tr[1]//select').selectOption('4');
          await button.click();
          await openPage(page, `${server.url}/cat0/checkout.html`);
          assert.equal(await total(page), FULL_PRICE);
          await page.fill('#t', 'LASTDAY');
          await reloading(page, () => page.click('button[onclick*="checkIt"]'));
          assert.equal(await total(page), WITH_COUPON, 'the coupon is taken before its day ends');

          clock.set(c.order);
          await page.clock.setFixedTime(new Date(c.order));
          if (c.viaCart) {
            await openPage(page, `${server.url}/cat0/checkout.html`);
            assert.equal((await rows(page)).includes(EXPIRED), !c.coupon, (await rows(page)).join('\n'));
            assert.equal(await total(page), c.coupon ? WITH_COUPON : FULL_PRICE);
            // Dropped once, with its word; the stored cart no longer holds it.
            await openPage(page, `${server.url}/cat0/viewcart.html`);
            assert.ok(!(await rows(page)).includes(EXPIRED));
            assert.equal(await total(page), c.coupon ? WITH_COUPON : FULL_PRICE);
          }
          await openPage(page, `${server.url}/cat0/checkout1.html`);
          assert.equal(await total(page), c.coupon ? WITH_COUPON : FULL_PRICE);
          if (!c.viaCart) assert.equal((await rows(page)).includes(EXPIRED), !c.coupon);
          await placeOrder(page);
        }, { timezoneId: c.zone });
        const mails = server.mails().map(parseMail);
        assert.equal(mails.length, 2, server.log());
        for (const mail of mails) {
          assert.match(mail.body, new RegExp(`Total Cost:= ${(c.coupon ? WITH_COUPON : FULL_PRICE).replace('.', '\\.')}\\b`));
          if (c.coupon) assert.match(mail.body, /\nCoupon= LASTDAY\n/);
          else assert.doesNotMatch(mail.body, /Coupon=/);
        }
      } finally {
        await server.stop();
        clock.remove();
      }
    });
  }
});
