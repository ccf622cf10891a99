// What every card gateway does with the three answers a gateway can give,
// each a shop published by the program and served by php -S, its gateway a
// recording stand-in: an approved card places the order and sends the
// shopper on to the thank-you page; a declined card, or a gateway that
// cannot be reached, places no order. The table of methods is held against
// the program's own table, so a new card gateway without its descriptor
// (tests/fixtures/gateways/) fails.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { after, before, test } from 'node:test';
import { cartCookie } from './checkout-harness.mjs';
import { PHP_COMPLAINTS, parseMail } from './orders-harness.mjs';
import { deadAddress, startGateway } from './gateways-harness.mjs';
import { CARD, HAT, HEADER, METHODS, SHOPPER, counters, orderFields, servedShop } from './replay-harness.mjs';

test('every order method that charges a card has a row in the table of methods', () => {
  const run = spawnSync(process.env.MERXLY_DRIVER, ['order-methods'], { encoding: 'utf8' });
  assert.equal(run.status, 0, run.stderr);
  const rows = JSON.parse(run.stdout).filter((row) => row.chargesCard);
  assert.ok(rows.length > 0);
  for (const row of rows) {
    const covered = METHODS.filter(({ elements }) => Number(elements.SelectedProcessType) === row.number
      && (row.payflowPro < 0 || elements.VerPro === (row.payflowPro === 1 ? 'true' : 'false')));
    assert.equal(covered.length, 1, `${row.caption} (${row.number}, Payflow Pro ${row.payflowPro}): `
      + 'one file of tests/fixtures/gateways/ must choose it by its elements (README, "Adding a card gateway")');
  }
  assert.equal(METHODS.length, rows.length, 'a row of the table names no card method');
});

let gateway;
before(async () => { gateway = await startGateway(); });
after(async () => { await gateway?.stop(); });

// The honest order of one cart, with the form's own one-time key, posted as
// the browser posts it; the redirect is left for the test to follow.
async function placeOrder(shop) {
  const fields = orderFields(shop.site, cartCookie(HEADER, [HAT]));
  assert.match(Object.fromEntries(fields).order_key ?? '', /^[0-9a-f]{32}$/);
  const response = await fetch(`${shop.server.url}/cat0/process.php`, {
    method: 'POST', redirect: 'manual',
    body: new URLSearchParams([...fields, ...Object.entries(SHOPPER), ...Object.entries(CARD)]),
  });
  return { status: response.status, location: response.headers.get('location'), cookie: response.headers.get('set-cookie'),
    text: await response.text() };
}

// The page a refused order ends on: PayPal Pro's refusals are shown by its
// error page, in the session the order started.
async function refusalPage(shop, response) {
  if (response.location !== 'APIError.php') return response.text;
  const page = await fetch(`${shop.server.url}/cat0/APIError.php`, {
    headers: { cookie: (response.cookie ?? '').split(';')[0] } });
  return page.text();
}

// Every run of five digits of the card: a text that holds none shows at
// most its last four.
const CARD_RUNS = Array.from({ length: CARD.CCnumber.length - 4 }, (_, at) => CARD.CCnumber.slice(at, at + 5));
const showsMoreOfTheCard = (text) => CARD_RUNS.some((run) => text.includes(run));

// `unreachable`: the shop's gateway address is one on which nothing listens.
// `says`: what the refusal tells the shopper, by method.
const OUTCOMES = [
  { what: 'an approved card places the order and sends the shopper on', answer: (method) => method.approve,
    placed: true },
  { what: 'a declined card places no order and says why, if the gateway did', answer: (method) => method.decline,
    placed: false, says: (method) => method.declined },
  { what: 'a gateway that cannot be reached places no order and asks to try again', unreachable: true,
    placed: false, says: () => /The payment could not be completed and the card was not charged: the payment service did not give its answer\. No order was placed\. Please try again/ },
];

for (const method of METHODS) {
  for (const outcome of OUTCOMES) {
    test(`${method.name}: ${outcome.what}`, async () => {
      const target = outcome.unreachable ? { url: await deadAddress() } : gateway;
      if (!outcome.unreachable) gateway.answer(outcome.answer(method));
      const asked = gateway.received().length;
      const shop = await servedShop(method, target);
      try {
        const [, number] = counters(shop.site).map(Number);
        const response = await placeOrder(shop);
        assert.doesNotMatch(response.text, PHP_COMPLAINTS);
        if (!outcome.unreachable) assert.equal(gateway.received().length - asked, 1, 'the gateway was asked once');
        if (outcome.placed) {
          assert.equal(response.status, 303, response.text);
          assert.match(response.location, /^thanks\.php\?order=[0-9a-f]{32}$/);
          const thanks = await fetch(`${shop.server.url}/cat0/${response.location}`);
          const page = await thanks.text();
          assert.equal(thanks.status, 200);
          assert.doesNotMatch(page, PHP_COMPLAINTS);
          assert.match(page, /Product 7 .* with 10 ordered/);
          assert.ok(!showsMoreOfTheCard(page), page);
          const mails = shop.server.mails().map(parseMail);
          assert.deepEqual(mails.map((mail) => mail.headers.to), [['merchant@example.com'], ['ann@example.com']]);
          for (const mail of mails) assert.ok(!showsMoreOfTheCard(mail.body), mail.body);
          assert.equal(counters(shop.site)[1], String(number + 1));
        } else {
          assert.ok(!(response.location ?? '').startsWith('thanks.php'), response.location);
          assert.deepEqual(shop.server.mails(), []);
          assert.equal(counters(shop.site)[1], String(number));
          // The shopper is not thanked for an order that was not placed,
          // and no page shows more of the card than its last four digits.
          const page = await refusalPage(shop, response);
          assert.doesNotMatch(page, /Thank you for your order/);
          assert.ok(!showsMoreOfTheCard(page), page);
          // Each as a number of its own: the order's random invoice number
          // the page names may hold the same digits.
          assert.doesNotMatch(page, /(?<!\d)12\/?(20)?30(?!\d)|(?<!\d)123(?!\d)/, 'neither the expiry nor the security code');
          const says = outcome.says?.(method);
          if (says) assert.match(page, says);
        }
        assert.doesNotMatch(shop.server.log(), PHP_COMPLAINTS);
      } finally {
        await shop.stop();
      }
    });
  }
}
