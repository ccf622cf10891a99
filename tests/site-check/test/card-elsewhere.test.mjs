// A card number typed into a field other than the card's own (as a browser
// that gives a reloaded form its text back by place puts it there) is
// masked wherever the order goes: the merchant's mail or printed copy and
// the shopper's copy, which both open with word of it naming the field,
// the server's log, the order's records and what a card gateway is sent;
// in the PHP shop and in the ASP shop alike. A number that fails the card
// check is the shopper's text and stays as typed.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { recordsFolder, removeFolder } from '../lib/serve.mjs';
import { PLACED, aspShop, formScript, postAsp } from './asp-harness.mjs';
import { cartCookie, runCart } from './checkout-harness.mjs';
import { FLAT } from './money-carts.mjs';
import { PHP_COMPLAINTS, parseMail, printerStandIn } from './orders-harness.mjs';
import { startGateway } from './gateways-harness.mjs';
import { CARD, HAT, HEADER, METHODS, ORDER_METHODS, SHOPPER, orderFields, servedShop } from './replay-harness.mjs';

// Every field of the order form the shopper types into but the card's own.
const FIELDS = ['BName', 'BCompany', 'BStreet', 'BCity', 'BState', 'BZip', 'BCountry', 'BPhone', 'BFax', 'BEmail',
  'Name', 'Street', 'City', 'State', 'Zip', 'Country', 'Phone', 'Fax', 'theComments', 'CCdate', 'CCpass'];

// The texts typed there: `clear` the digits that must reach nothing, or
// null where the text is no card number and goes on as typed; `shown` what
// the merchant reads where the text holds more than the card number.
const TYPED = [
  { what: 'a card number', text: '4012888888881881', clear: /4012888888881881/ },
  { what: 'a card number in groups', text: '4012 8888 8888 1881', clear: /4012[ -]?8888[ -]?8888[ -]?1881/ },
  { what: 'a card number with dashes, among words', text: 'call 5555-5555-5555-4444 now', clear: /5555[ -]?5555[ -]?5555[ -]?4444/ },
  {
    what: 'a card number beside other figures', text: 'qty 2 4012 8888 8888 1881 12 30',
    clear: /4012[ -]?8888[ -]?8888[ -]?1881/, shown: 'qty 2 XXXXXXXXXXXX1881 12 30',
  },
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

// The word both copies of the order open with.
const noteOf = (field) => `A card number was typed outside the card field (${field}); it is masked in this order.`;

// What one order left: the merchant's copy (its mail, or what was
// printed), the shopper's copy (none where the typed text took the place of
// the shopper's address) and every other place the order's text reached.
// `unshown` are the fields the merchant's copy does not carry.
function assertOrder(field, { text, clear, shown }, { merchant, shopper, places }, unshown) {
  assert.ok(merchant !== undefined, `${field}: the merchant's copy`);
  const copies = [merchant, ...(shopper === undefined ? [] : [shopper])];
  if (field !== 'BEmail') assert.equal(copies.length, 2, `${field}: the shopper's copy`);
  if (clear === null) {
    if (!unshown.includes(field)) assert.ok(merchant.includes(text), `${field}: the text as typed`);
    for (const copy of copies) assert.doesNotMatch(copy, /typed outside the card field/, field);
    return;
  }
  for (const [at, place] of [...copies, ...places].entries()) assert.doesNotMatch(place, clear, `${field}, place ${at}`);
  for (const copy of copies) assert.ok(copy.startsWith(noteOf(field)), `${field}: ${copy.slice(0, 300)}`);
  if (!unshown.includes(field)) {
    if (shown) assert.ok(merchant.includes(shown), `${field}: ${shown}`);
    else assert.match(merchant, new RegExp(`XXXXXXXXXXXX${text.replace(/\D/g, '').slice(-4)}`), field);
  }
}

// The security code is never mailed or printed at all, masked or not.
const UNSHOWN = ['CCpass'];

// The shop takes its orders by e-mail, through a card gateway, or prints
// them (the Windows printer extension's stand-in keeps what it printed).
const PRINT = { name: 'PHP print', elements: { SelectedProcessType: 4 }, approve: {}, amount: null, prints: true };

for (const method of [ORDER_METHODS[0], METHODS[0], PRINT]) {
  describe(`${method.name}: a card number outside the card field`, () => {
    let gateway;
    let printer;
    let shop;
    before(async () => {
      gateway = await startGateway();
      gateway.answer(method.approve ?? approveAll);
      if (method.prints) printer = printerStandIn();
      shop = await servedShop(method, gateway, { ini: printer ? [printer.prepend] : [] });
    });
    after(async () => {
      await shop?.stop();
      await gateway?.stop();
      printer?.remove();
    });

    for (const typed of TYPED) {
      test(`${typed.what} in each other field`, async () => {
        for (const field of FIELDS) {
          // Each order in an hour of its own: the shop sends one visitor
          // address at most five copies an hour.
          fs.rmSync(path.join(recordsFolder(shop.site), 'limits'), { recursive: true, force: true });
          const mails = shop.server.mails().length;
          const charges = gateway.received().length;
          const printed = printer?.printed();
          const posted = { ...SHOPPER, ...CARD, [field]: typed.text };
          const body = new URLSearchParams([...orderFields(shop.site, cartCookie(HEADER, [HAT])), ...Object.entries(posted)]);
          const answer = await fetch(`${shop.server.url}/cat0/process.php`, { method: 'POST', body, redirect: 'manual' });
          assert.equal(answer.status, 303, `${field}: ${await answer.text()}`);
          const sent = shop.server.mails().slice(mails).map(parseMail);
          const mailTo = (address) => sent.find((mail) => mail.headers.to.includes(address))?.body;
          if (method.amount) assert.equal(gateway.received().length - charges, 1, `${field}: one charge`);
          if (printer) assert.equal(printer.printed() - printed, 1, `${field}: one print`);
          assertOrder(field, typed, {
            merchant: printer ? printer.texts().at(-1) : mailTo('merchant@example.com'),
            shopper: mailTo('ann@example.com'),
            places: [shop.server.log(), ...filesOf(recordsFolder(shop.site)),
              ...gateway.received().slice(charges).map((request) => [...new URLSearchParams(request.body).values()].join('\n'))],
          }, UNSHOWN);
        }
        assert.doesNotMatch(shop.server.log(), PHP_COMPLAINTS);
      });
    }
  });
}

// The ASP shop, run by the VBScript interpreter as IIS would run it: its
// mails, its log and its records (which keep the order's text escaped).
// Its merchant's mail names no company.
describe('ASP e-mail: a card number outside the card field', () => {
  const settings = { ...FLAT, 'prefs.ClientEmail': 'true' };
  let shop;
  let form;
  before(() => {
    form = formScript(settings);
    shop = aspShop(settings, [HAT.slice(0, 4)]);
  });
  after(() => removeFolder(shop.site));

  for (const [round, typed] of TYPED.entries()) {
    test(`${typed.what} in each other field`, () => {
      for (const [n, field] of FIELDS.entries()) {
        // Each order from an order form of its own, with a key of its own.
        const { fields } = runCart(form, cartCookie(HEADER, [HAT]));
        const response = postAsp(shop, fields, { shopper: { ...SHOPPER, ...CARD, [field]: typed.text },
          address: `198.51.100.${round * FIELDS.length + n}` });
        assert.equal(response.status, PLACED, `${field}: ${response.text}`);
        const mailTo = (address) => response.mails.find((mail) => mail.to === address)?.body;
        assertOrder(field, typed, {
          merchant: mailTo('merchant@example.com'),
          shopper: mailTo('ann@example.com'),
          places: [response.log.join('\n'), ...filesOf(path.join(shop.site, 'App_Data', 'order-records')).map((text) => unescape(text))],
        }, [...UNSHOWN, 'BCompany']);
      }
    });
  }
});
