// The ASP order script run as IIS would run it, by the VBScript interpreter
// of lib/vbscript.mjs: a published ASP shop, the server it lands on, and
// one request to one of its pages.
import assert from 'node:assert/strict';
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { aspRequest } from '../lib/asp-requests.mjs';
import { DiskHolds } from '../lib/vbscript.mjs';
import { formScriptFor } from './checkout-harness.mjs';
import { orderSite } from './orders-harness.mjs';
import { COUPON_LIST, SHOPPER } from './money-carts.mjs';

export const ASP_EMAIL = { 'prefs.BevelASPEmail': 'true', 'prefs.aspTo': 'merchant@example.com',
  'prefs.aspFrom': 'shop@example.com', 'prefs.aspSubject': 'Order' };

export const bookFor = (lines) => lines.map(([item, description, cost, ship]) => [item, description, cost, ship]);

// A published ASP shop: its order script, its price books and its coupon
// list, one application state and one set of the files its running scripts
// hold open for all of its requests, and the server's components
// (lacking: the ProgIDs it does not have); `earlier` as orderSite takes it.
export function aspShop(settings, book, server = {}, earlier = []) {
  const site = orderSite({ ...ASP_EMAIL, ...settings }, { priceBook: book, earlier });
  fs.mkdirSync(path.join(site, 'App_Data'), { recursive: true });
  fs.writeFileSync(path.join(site, 'App_Data', 'coupon.txt'), COUPON_LIST);
  return { site, application: new Map(), held: serverHolds(site), ...server };
}

// The files a new server's running scripts hold open, kept beside the site
// so that scripts in other threads see them.
const serverHolds = (site) => new DiskHolds(fs.mkdtempSync(path.join(site, '.server-holds-')));

// The servers an ASP shop may land on.
export const SERVERS = [
  { what: 'a server with CDONTS', lacking: [] },
  { what: 'a server with CDO.Message alone', lacking: ['CDONTS.NewMail'] },
];
export const NO_MAIL = { lacking: ['CDONTS.NewMail', 'CDO.Message'] };

// The server restarted: its application state gone, and every file its
// scripts held open closed.
export function restart(shop) {
  shop.application = new Map();
  shop.held = serverHolds(shop.site);
}

// The answer of a placed order: the way to its thank-you page.
export const PLACED = '303 See Other';
export const orderKey = () => crypto.randomBytes(16).toString('hex');

// One request to a page of cat0: the status, the page text, the headers
// sent, the mails and the server's log.
export const requestAsp = aspRequest;

// An order posted to cat0/process.asp, under a key of its own unless the
// fields carry one (or key is null: a form without it).
export function postAsp(shop, fields, { key = orderKey(), shopper = SHOPPER, method = 'POST', ...options } = {}) {
  const keyed = key === null || fields.some(([name]) => name === 'order_key') ? [] : [['order_key', key]];
  return requestAsp(shop, 'process.asp', { form: [...fields, ...Object.entries(shopper), ...keyed], method, ...options });
}

export const sentHeaders = (response, name) => response.headers.filter(([k]) => k === name).map(([, v]) => v);

// The order form's script for the settings, as the ASP shop's form is
// written (once for each set of settings).
export const formScript = (settings) => formScriptFor({ ...ASP_EMAIL, ...settings });

export const mailLine = (mail, label) => mail.body.split('\r\n').find((text) => text.startsWith(label));
// The files in a folder of the shop's ASP records; none where it is missing.
export function recordsIn(shop, folder) {
  const where = path.join(shop.site, 'App_Data', 'order-records', folder);
  return fs.existsSync(where) ? fs.readdirSync(where) : [];
}

// The answer to a cart of the shared table posted as the order form counted
// it: a cart the server counts otherwise is refused with nothing mailed;
// any other is placed and mailed at the form's own figures.
export function assertCountedAlike(cart, fields, response) {
  if (cart.total === null) {
    assert.equal(response.status, '409 Conflict', response.text);
    assert.match(response.text, /Your cart changed/);
    assert.equal(response.mails.length, 0);
    return;
  }
  assert.equal(Object.fromEntries(fields).total, cart.total);
  assert.match(Object.fromEntries(fields).order_key, /^[0-9a-f]{32}$/, 'the form carries its one-time key');
  assert.equal(response.status, PLACED, response.text);
  const merchant = response.mails.find((mail) => mail.to === 'merchant@example.com');
  assert.ok(merchant, 'the merchant is mailed');
  assert.equal(merchant.charset, 'utf-8');
  assert.equal(mailLine(merchant, 'Order Total'), `Order Total             = ${cart.total}`);
  if (cart.method) assert.equal(mailLine(merchant, 'Shipping Method'), `Shipping Method      = ${cart.method}`);
  if (cart.discount) assert.equal(mailLine(merchant, 'Discount= '), `Discount= ${cart.discount}`);
  if (cart.coupon !== undefined) {
    assert.equal(mailLine(merchant, 'Coupon= '), cart.coupon === null ? undefined : `Coupon= ${cart.coupon}`);
  }
}
