// A card number typed or pasted into a field other than the card's own (as
// a browser that gives a reloaded form its text back by place puts it
// there, or a shopper who wrote it in the wrong box) is masked wherever
// the order goes: the merchant's mail or printed copy and the shopper's
// copy, which both open with word of it naming the field, the server's
// log, the order's records and what a card gateway is sent; in the PHP
// shop and in the ASP shop alike. A number that fails the card check is
// the shopper's text and stays as typed. The table of writings (from
// card-numbers-harness.mjs) is long: CMake runs card-elsewhere.test.mjs as
// shards of it (see ../lib/shards.mjs), each writing in every field of
// every shop.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { recordsFolder, removeFolder } from '../lib/serve.mjs';
import { PLACED, aspShop, formScript, postAsp } from './asp-harness.mjs';
import { WRITINGS } from './card-numbers-harness.mjs';
import { cartCookie, runCart } from './checkout-harness.mjs';
import { FLAT } from './money-carts.mjs';
import { PHP_COMPLAINTS, parseMail, printerStandIn } from './orders-harness.mjs';
import { startGateway } from './gateways-harness.mjs';
import { CARD, HAT, HEADER, METHODS, ORDER_METHODS, SHOPPER, orderFields, servedShop } from './replay-harness.mjs';

// The writings, one case each.
export const CARD_ELSEWHERE_CASES = WRITINGS.map((writing) => ({ writing, name: writing.what }));

// Every field of the order form the shopper types into but the card's own.
const FIELDS = ['BName', 'BCompany', 'BStreet', 'BCity', 'BState', 'BZip', 'BCountry', 'BPhone', 'BFax', 'BEmail',
  'Name', 'Street', 'City', 'State', 'Zip', 'Country', 'Phone', 'Fax', 'theComments', 'CCdate', 'CCpass'];
const PHONE_FIELDS = ['BPhone', 'BFax', 'Phone', 'Fax'];

// The card field holds a card of its own, none of the table's, so that
// what a gateway is rightly sent is never taken for a table's card in
// clear.
const OWN_CARD = { ...CARD, CCnumber: '6011000990139424' };

// The digits of a writing's card numbers: every digit of its text, as
// plain digits, unless the table names them.
const cardsOf = ({ text, cards }) => cards
  ?? [text.replace(/[\uff10-\uff19]/g, (digit) => String(digit.charCodeAt(0) - 0xff10)).replace(/[^0-9]/g, '')];
// A card's digits in clear: each digit plain or full-width, with at most
// three marks of any kind between two.
const inClear = (card) => new RegExp([...card].map((digit) => `[${digit}${String.fromCharCode(0xff10 + Number(digit))}]`).join('\\D{0,3}'));
// A place's text as it would be read: \u escapes (the records' JSON) as
// the characters they stand for, any line end as LF.
const readable = (text) => text.replace(/\\u([0-9a-fA-F]{4})/g, (escape, code) => String.fromCharCode(parseInt(code, 16)))
  .replace(/\r\n?/g, '\n');

// Everything on the server's disk in the shop's records and counters, by
// file; and what one order changed there. The records grow by every order
// and are looked at around each, so a file is read again only where its
// status says it may have changed: any write moves its change time, except
// one within the clock tick (at most 10 ms) of the read before, so a file
// changed less than 100 ms before it was read is always read again.
const filesRead = new Map();
function fileText(file) {
  const now = fs.statSync(file, { bigint: true });
  const seen = [now.ino, now.size, now.ctimeNs].join(' ');
  const kept = filesRead.get(file);
  if (kept?.seen === seen && kept.settled) return kept.text;
  const readAt = BigInt(Date.now()) * 1000000n;
  const text = fs.readFileSync(file, 'utf8');
  filesRead.set(file, { seen, text, settled: now.ctimeNs < readAt - 100000000n });
  return text;
}
// The folders are walked one by one: a recursive readdirSync took twice as
// long over the same files.
function filesOf(folder) {
  const files = new Map();
  const walk = (at) => {
    for (const entry of fs.readdirSync(at, { withFileTypes: true })) {
      const name = `${at}/${entry.name}`;
      if (entry.isDirectory()) walk(name);
      else if (entry.isFile()) files.set(name, fileText(name));
    }
  };
  if (fs.existsSync(folder)) walk(folder);
  return files;
}
const changed = (before, now) => [...now].filter(([file, text]) => before.get(file) !== text).map(([, text]) => text);

const approveAll = { '*': '1,1,1,This transaction has been approved.,AUTH01,Y,TX123\n' };

// The word both copies of the order open with.
const noteOf = (field) => `A card number was typed outside the card field (${field}); it is masked in this order.`;

// What one order left: the merchant's copy (its mail, or what was
// printed), the shopper's copy (none where the typed text took the place of
// the shopper's address) and every other place the order's text reached.
// `unshown` are the fields the merchant's copy does not carry.
function assertOrder(field, writing, { merchant, shopper, places }, unshown) {
  assert.ok(merchant !== undefined, `${field}: the merchant's copy`);
  const copies = [merchant, ...(shopper === undefined ? [] : [shopper])].map(readable);
  if (field !== 'BEmail') assert.equal(copies.length, 2, `${field}: the shopper's copy`);
  const shown = PHONE_FIELDS.includes(field) && writing.phone !== undefined ? writing.phone : writing.masked;
  if (shown === null || shown === writing.text) {
    if (!unshown.includes(field)) assert.ok(copies[0].includes(readable(writing.text)), `${field}: the text as typed`);
    for (const copy of copies) assert.doesNotMatch(copy, /typed outside the card field/, field);
    return;
  }
  for (const card of cardsOf(writing)) {
    for (const [at, place] of [...copies, ...places.map(readable)].entries()) {
      assert.doesNotMatch(place, inClear(card), `${field}, place ${at}: ${place.slice(0, 2000)}`);
    }
  }
  for (const copy of copies) assert.ok(copy.startsWith(noteOf(field)), `${field}: ${copy.slice(0, 300)}`);
  if (!unshown.includes(field)) assert.ok(copies[0].includes(readable(shown)), `${field}: ${JSON.stringify(shown)} in ${copies[0]}`);
}

// The security code is never mailed or printed at all, masked or not.
const UNSHOWN = ['CCpass'];

// The shop takes its orders by e-mail, through a card gateway, or prints
// them (the Windows printer extension's stand-in keeps what it printed).
const PRINT = { name: 'PHP print', elements: { SelectedProcessType: 4 }, approve: {}, amount: null, prints: true };

// The checks of the writings of `cases`.
export function cardElsewhereChecks(cases) {
  const writings = cases.map((c) => c.writing);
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

      for (const writing of writings) {
        test(`${writing.what} in each other field`, async () => {
          for (const field of FIELDS) {
            // Each order in an hour of its own: the shop sends one visitor
            // address at most five copies an hour.
            fs.rmSync(path.join(recordsFolder(shop.site), 'limits'), { recursive: true, force: true });
            const mails = shop.server.mails().length;
            const charges = gateway.received().length;
            const printed = printer?.printed();
            const log = shop.server.log().length;
            const records = filesOf(recordsFolder(shop.site));
            const posted = { ...SHOPPER, ...OWN_CARD, [field]: writing.text };
            const body = new URLSearchParams([...orderFields(shop.site, cartCookie(HEADER, [HAT])), ...Object.entries(posted)]);
            const answer = await fetch(`${shop.server.url}/cat0/process.php`, { method: 'POST', body, redirect: 'manual' });
            assert.equal(answer.status, 303, `${field}: ${await answer.text()}`);
            const sent = shop.server.mails().slice(mails).map(parseMail);
            const mailTo = (address) => sent.find((mail) => mail.headers.to.includes(address))?.body;
            if (method.amount) assert.equal(gateway.received().length - charges, 1, `${field}: one charge`);
            if (printer) assert.equal(printer.printed() - printed, 1, `${field}: one print`);
            assertOrder(field, writing, {
              merchant: printer ? printer.texts().at(-1) : mailTo('merchant@example.com'),
              shopper: mailTo('ann@example.com'),
              places: [shop.server.log().slice(log), ...changed(records, filesOf(recordsFolder(shop.site))),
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

    for (const [round, writing] of writings.entries()) {
      test(`${writing.what} in each other field`, () => {
        for (const [n, field] of FIELDS.entries()) {
          // Each order from an order form of its own, with a key of its own.
          const { fields } = runCart(form, cartCookie(HEADER, [HAT]));
          const records = filesOf(path.join(shop.site, 'App_Data', 'order-records'));
          const response = postAsp(shop, fields, { shopper: { ...SHOPPER, ...OWN_CARD, [field]: writing.text },
            address: `198.51.100.${round * FIELDS.length + n}` });
          assert.equal(response.status, PLACED, `${field}: ${response.text}`);
          const mailTo = (address) => response.mails.find((mail) => mail.to === address)?.body;
          assertOrder(field, writing, {
            merchant: mailTo('merchant@example.com'),
            shopper: mailTo('ann@example.com'),
            places: [response.log.join('\n'),
              ...changed(records, filesOf(path.join(shop.site, 'App_Data', 'order-records'))).map((text) => unescape(text))],
          }, [...UNSHOWN, 'BCompany']);
        }
      });
    }
  });
}
