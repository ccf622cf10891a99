// Honest numbers typed into the order form stay whole in the merchant's
// mail, in the PHP shop and the ASP shop: device and SIM numbers, IBANs
// in groups, parcel numbers, phone numbers with "+" and "00", EAN-13 and
// ISBN-13 codes, customer and order numbers, dates and sizes run together,
// random within each kind (from a seed), each in a field of its own. No
// IMEI, SIM or phone number is masked, and at most one in a hundred of the
// rest.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { recordsFolder, removeFolder } from '../lib/serve.mjs';
import { PLACED, aspShop, formScript, postAsp } from './asp-harness.mjs';
import { HONEST, assertHonestFigures, honestNumbers } from './card-numbers-harness.mjs';
import { cartCookie, runCart } from './checkout-harness.mjs';
import { startGateway } from './gateways-harness.mjs';
import { FLAT } from './money-carts.mjs';
import { PHP_COMPLAINTS, parseMail } from './orders-harness.mjs';
import { CARD, HAT, HEADER, ORDER_METHODS, SHOPPER, orderFields, servedShop } from './replay-harness.mjs';

// The fields the merchant's mail shows, in turn; a phone number goes into
// a phone or fax field every other time.
const FIELDS = ['BName', 'BStreet', 'BCity', 'BState', 'BZip', 'BCountry', 'Name', 'Street', 'City', 'State', 'Zip',
  'Country', 'theComments', 'CCdate'];
const PHONES = ['BPhone', 'BFax', 'Phone', 'Fax'];
const fieldOf = ({ kind }, at) => (kind.startsWith('phone') && at % 2 === 0 ? PHONES[(at / 2) % PHONES.length] : FIELDS[at % FIELDS.length]);
const HONEST_NUMBERS = honestNumbers(2026, 12);

const readable = (text) => text.replace(/\r\n?/g, '\n');

describe('PHP e-mail: honest numbers', () => {
  let gateway;
  let shop;
  before(async () => {
    gateway = await startGateway();
    shop = await servedShop(ORDER_METHODS[0], gateway);
  });
  after(async () => {
    await shop?.stop();
    await gateway?.stop();
  });

  test('reach the merchant whole', async (t) => {
    const masked = new Map(HONEST.map(({ kind }) => [kind, []]));
    for (const [at, value] of HONEST_NUMBERS.entries()) {
      fs.rmSync(path.join(recordsFolder(shop.site), 'limits'), { recursive: true, force: true });
      const field = fieldOf(value, at);
      const mails = shop.server.mails().length;
      const body = new URLSearchParams([...orderFields(shop.site, cartCookie(HEADER, [HAT])),
        ...Object.entries({ ...SHOPPER, ...CARD, [field]: value.text })]);
      const answer = await fetch(`${shop.server.url}/cat0/process.php`, { method: 'POST', body, redirect: 'manual' });
      assert.equal(answer.status, 303, `${field}: ${await answer.text()}`);
      const merchant = shop.server.mails().slice(mails).map(parseMail).find((mail) => mail.headers.to.includes('merchant@example.com'));
      assert.ok(merchant, `${field}: the merchant's mail`);
      if (!readable(merchant.body).includes(readable(value.text)) || /typed outside the card field/.test(merchant.body)) {
        masked.get(value.kind).push(`${field}: ${value.text}`);
      }
    }
    assertHonestFigures(t, HONEST_NUMBERS, masked);
    assert.doesNotMatch(shop.server.log(), PHP_COMPLAINTS);
  });
});

describe('ASP e-mail: honest numbers', () => {
  const settings = { ...FLAT, 'prefs.ClientEmail': 'true' };
  let shop;
  let form;
  before(() => {
    form = formScript(settings);
    shop = aspShop(settings, [HAT.slice(0, 4)]);
  });
  after(() => removeFolder(shop.site));

  test('reach the merchant whole', (t) => {
    const masked = new Map(HONEST.map(({ kind }) => [kind, []]));
    for (const [at, value] of HONEST_NUMBERS.entries()) {
      const field = fieldOf(value, at);
      const { fields } = runCart(form, cartCookie(HEADER, [HAT]));
      const response = postAsp(shop, fields, { shopper: { ...SHOPPER, ...CARD, [field]: value.text },
        address: `198.51.${100 + Math.floor(at / 250)}.${at % 250}` });
      assert.equal(response.status, PLACED, `${field}: ${response.text}`);
      const merchant = response.mails.find((mail) => mail.to === 'merchant@example.com');
      assert.ok(merchant, `${field}: the merchant's mail`);
      if (!readable(merchant.body).includes(readable(value.text)) || /typed outside the card field/.test(merchant.body)) {
        masked.get(value.kind).push(`${field}: ${value.text}`);
      }
    }
    assertHonestFigures(t, HONEST_NUMBERS, masked);
  });
});
