// A card number typed into a field other than the card's own (as a browser
// that gives a reloaded form its text back by place puts it there) is
// masked wherever the order goes: the merchant's mail, which names the
// field, the shopper's copy, the server's log, the order's records and
// what a card gateway is sent. A number that fails the card check is the
// shopper's text and stays as typed.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { cartCookie } from './checkout-harness.mjs';
import { PHP_COMPLAINTS, parseMail } from './orders-harness.mjs';
import { startGateway } from './gateways-harness.mjs';
import { CARD, HAT, HEADER, METHODS, ORDER_METHODS, SHOPPER, orderFields, servedShop } from './replay-harness.mjs';

// Every field of the order form the shopper types into but the card's own.
const FIELDS = ['BName', 'BCompany', 'BStreet', 'BCity', 'BState', 'BZip', 'BCountry', 'BPhone', 'BFax', 'BEmail',
  'Name', 'Street', 'City', 'State', 'Zip', 'Country', 'Phone', 'Fax', 'theComments', 'CCdate', 'CCpass'];

// The texts typed there: `clear` the digits that must reach nothing, or
// null where the text is no card number and goes on as typed.
const TYPED = [
  { what: 'a card number', text: '4012888888881881', clear: /4012888888881881/ },
  { what: 'a card number in groups', text: '4012 8888 8888 1881', clear: /4012[ -]?8888[ -]?8888[ -]?1881/ },
  { what: 'a card number with dashes, among words', text: 'call 5555-5555-5555-4444 now', clear: /5555[ -]?5555[ -]?5555[ -]?4444/ },
  { what: 'sixteen digits that fail the card check', text: '4012888888881882', clear: null },
];

// Everything the order left on the server: its records and counters.
function filesOf(folder) {
  return fs.readdirSync(folder, { withFileTypes: true }).flatMap((entry) => {
    const file = path.join(folder, entry.name);
    return entry.isDirectory() ? filesOf(file) : [fs.readFileSync(file, 'latin1')];
  });
}

const approveAll = { '*': '1,1,1,This transaction has been approved.,AUTH01,Y,TX123\n' };

for (const method of [ORDER_METHODS[0], METHODS[0]]) {
  describe(`${method.name}: a card number outside the card field`, () => {
    let gateway;
    let shop;
    before(async () => {
      gateway = await startGateway();
      gateway.answer(method.approve ?? approveAll);
      shop = await servedShop(method, gateway);
    });
    after(async () => {
      await shop?.stop();
      await gateway?.stop();
    });

    for (const { what, text, clear } of TYPED) {
      test(`${what} in each other field`, async () => {
        for (const field of FIELDS) {
          // Each order in an hour of its own: the shop sends one visitor
          // address at most five copies an hour.
          fs.rmSync(path.join(shop.site, 'order-records', 'limits'), { recursive: true, force: true });
          const mails = shop.server.mails().length;
          const charges = gateway.received().length;
          const typed = { ...SHOPPER, ...CARD, [field]: text };
          const body = new URLSearchParams([...orderFields(shop.site, cartCookie(HEADER, [HAT])), ...Object.entries(typed)]);
          const answer = await fetch(`${shop.server.url}/cat0/process.php`, { method: 'POST', body, redirect: 'manual' });
          assert.equal(answer.status, 303, `${field}: ${await answer.text()}`);
          const sent = shop.server.mails().slice(mails).map(parseMail);
          const merchant = sent.find((mail) => mail.headers.to.includes('merchant@example.com'));
          assert.ok(merchant, `${field}: the merchant's mail`);
          if (method.amount) assert.equal(gateway.received().length - charges, 1, `${field}: one charge`);
          // The security code is never mailed at all, masked or not.
          if (clear === null) {
            if (field !== 'CCpass') assert.ok(merchant.body.includes(text), `${field}: the text as typed`);
            assert.doesNotMatch(merchant.body, /typed outside the card field/, field);
            continue;
          }
          const everywhere = [...sent.map((mail) => mail.body), shop.server.log(),
            ...gateway.received().slice(charges).map((request) => [...new URLSearchParams(request.body).values()].join('\n')),
            ...filesOf(path.join(shop.site, 'order-records'))];
          for (const [at, place] of everywhere.entries()) assert.doesNotMatch(place, clear, `${field}, place ${at}`);
          assert.match(merchant.body, new RegExp(`typed outside the card field \\(${field}\\)`), field);
          if (field !== 'CCpass') assert.match(merchant.body, new RegExp(`XXXXXXXXXXXX${text.replace(/\D/g, '').slice(-4)}`), field);
        }
        assert.doesNotMatch(shop.server.log(), PHP_COMPLAINTS);
      });
    }
  });
}
