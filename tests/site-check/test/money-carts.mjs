// The money cases both order scripts are held to: the settings of each
// rule, and one table of carts with the total the order form shows and the
// server must mail (null where it must refuse the order).
import { randomBytes } from 'node:crypto';
export const SHOPPER = {
  BName: 'Ann Buyer', BStreet: '1 Main St', BCity: 'Springfield', BState: 'IL', BZip: '62701', BCountry: 'USA',
  BPhone: '555-0100', BEmail: 'ann@example.com', Name: 'Ann Buyer', Bill_Type: 'Visa',
};

export const line = (item, description, cost, quantity, ship = '0') => [item, description, cost, ship, quantity];
export const header = (ship, { coupon = '0', method = 'ground', region = '' } = {}) => [ship, region, '0', coupon, method];

export const FLAT = { 'prefs.NoShip': 'false', 'prefs.oneship': 'true', 'prefs.GroundBox': 'true', 'prefs.Ground': 'Post',
  'prefs.S1Text': '5', 'prefs.twodaybox': 'true', 'prefs.twoday': 'Express', 'prefs.S2Text': '12.5',
  'prefs.zeroshipbox': 'true', 'prefs.zeroshiptext': 'Pick-up' };
export const BY_COUNT = { 'prefs.NoShip': 'false', 'prefs.SomeShip': 'true', 'prefs.GroundBox': 'true', 'prefs.M1Text': '3',
  'prefs.M2Text': '10', 'prefs.M3Text': '', 'prefs.M11Text': '4', 'prefs.M21Text': '7' };
export const BY_SUBTOTAL = { 'prefs.NoShip': 'false', 'shoppingcart.SomeShip2': 'true', 'prefs.GroundBox': 'true',
  'prefs.M1Text': '50', 'prefs.M2Text': '100', 'prefs.M3Text': '1000', 'prefs.M11Text': '5', 'prefs.M21Text': '8',
  'prefs.M31Text': '10' };
export const PER_ITEM = { 'prefs.indship': 'true' };
export const PICK_UP = { 'prefs.zeroshipbox': 'true', 'prefs.zeroshiptext': 'Pick-up' };
export const FEE = { 'shoppingcart.ProcessFee': 'true', 'shoppingcart.ProcessFeeAmt': '2.5' };
export const TAX = { 'prefs.SalesBox': 'true', 'prefs.SalesValue': '8.25' };
export const TAX_REGIONS = { ...TAX, 'shoppingcart.SalesExempt': '<select>',
  'shoppingcart.salesExemptList': 'if ((SaleTotal > 0 && X1=="NY")) {\r' };
export const PERCENT_RULE = { 'shoppingcart.Discount': 'true', 'shoppingcart.DiscountType1': 'true',
  'shoppingcart.Discountstart': '50', 'shoppingcart.DiscountLevel': '10', 'shoppingcart.DiscountUnit': '0' };
export const AMOUNT_RULE = { ...PERCENT_RULE, 'shoppingcart.DiscountUnit': '1' };
export const QUANTITY_RULE = { 'shoppingcart.Discount': 'true', 'shoppingcart.DiscountType1': 'false',
  'shoppingcart.DiscountType2': 'true', 'shoppingcart.Discountstart': '2', 'shoppingcart.DiscountLevel': '5',
  'shoppingcart.DiscountUnit': '1' };
export const TIERED_RULE = { 'shoppingcart.Discount': 'true', 'shoppingcart.DiscountType1': 'false',
  'shoppingcart.DiscountType3': 'true', 'shoppingcart.discountstart1': '50', 'shoppingcart.DiscountLevel1': '5',
  'shoppingcart.DiscountUnit1': '0', 'shoppingcart.discountstart2': '100', 'shoppingcart.DiscountLevel2': '7',
  'shoppingcart.DiscountUnit2': '1' };
export const COUPONS = { 'shoppingcart.CouponsEnabled': 'true' };
export const today = new Date();
export const TODAY = `${today.getMonth() + 1}/${today.getDate()}/${today.getFullYear()}`;
export const COUPON_LIST = `SAVE,1,10,12/31/2099\r\nTEN,2,10,12/31/2099\r\nOLD,1,5,01/01/2001\r\nDAY,1,3,${TODAY}\r\n` +
  'CAF\u00c9,1,4,12/31/2099\r\nLASTDAY,1,3,06/15/2026\r\nOFF5,1,5,12/31/2099\r\nFREE100,2,100,12/31/2099\r\n' +
  'FIVE,1,5,12/31/2099\r\n';

// The order of three teas with the coupon LASTDAY, as the order form posts
// it while the coupon counts, and the moments around the end of its day in
// UTC-12 (noon UTC the next day), judged by servers in three zones.
export const LAST_DAY_ORDER = [['n[0]', '1'], ['d[0]', 'Tea'], ['c[0]', '20'], ['q[0]', '3'], ['orderedtotal', '1'],
  ['coupon', 'LASTDAY'], ['pdiscount', '3'], ['total', '57.00']];
export const LAST_DAY_CLOCK = ['UTC', 'Pacific/Kiritimati', 'America/Los_Angeles'].flatMap((zone) => [
  { zone, at: '2026-06-15T00:00:00+14:00', taken: true },
  { zone, at: '2026-06-16T11:59:59Z', taken: true },
  { zone, at: '2026-06-16T12:00:00Z', taken: false },
  { zone, at: '2026-06-17T09:00:00Z', taken: false },
]);

export const TEA = [line('1', 'Tea', '20', '3')];

// A shop where every rule meets: tiers by subtotal with pick-up, tax, a fee
// of 1.50, 10 % off over 50, and coupons.
export const MONEY_SHOP = { ...BY_SUBTOTAL, ...PICK_UP, ...TAX, 'shoppingcart.ProcessFee': 'true',
  'shoppingcart.ProcessFeeAmt': '1.5', ...PERCENT_RULE, ...COUPONS };

// Each row: the settings, the cart, and the total the order form shows and
// the server mails; null where the server must refuse the order. The
// shipping method's caption, the discount and the coupon the mail names,
// where given.
export const CARTS = [
  { what: 'flat, first method', settings: FLAT, header: header('5'), lines: TEA, total: '65.00', method: 'Post' },
  { what: 'flat, second method', settings: FLAT, header: header('12.5', { method: 'twoday' }), lines: TEA,
    total: '72.50', method: 'Express' },
  { what: 'flat, pick-up', settings: FLAT, header: header('999', { method: 'zeroship' }), lines: TEA, total: '60.00',
    method: 'Pick-up' },
  { what: 'per-item shipping', settings: PER_ITEM, header: header('0'),
    lines: [line('1', 'Tea', '20', '3', '1.5'), line('2', 'Pot', '7.25', '1', '2')], total: '73.75' },
  { what: 'count tier at its bound', settings: BY_COUNT, header: header('4'), lines: TEA, total: '64.00' },
  { what: 'count tier above its bound', settings: BY_COUNT, header: header('7'), lines: [line('1', 'Tea', '20', '4')],
    total: '87.00' },
  { what: 'subtotal tier at its bound', settings: BY_SUBTOTAL, header: header('5'), lines: [line('1', 'Vase', '50', '1')],
    total: '55.00' },
  { what: 'subtotal tier a cent above', settings: BY_SUBTOTAL, header: header('8'),
    lines: [line('1', 'Vase', '50.01', '1')], total: '58.01' },
  { what: 'processing fee', settings: FEE, header: header('0'), lines: TEA, total: '62.50' },
  { what: 'tax everywhere', settings: TAX, header: header('0'), lines: TEA, total: '64.95' },
  { what: 'tax in a taxed region', settings: TAX_REGIONS, header: header('0', { region: 'NY' }), lines: TEA,
    total: '64.95' },
  { what: 'no tax elsewhere', settings: TAX_REGIONS, header: header('0', { region: 'OH' }), lines: TEA, total: '60.00' },
  { what: 'percentage rule', settings: PERCENT_RULE, header: header('0'), lines: TEA, total: '54.00', discount: '6.00' },
  { what: 'amount rule', settings: AMOUNT_RULE, header: header('0'), lines: TEA, total: '50.00', discount: '10.00' },
  { what: 'quantity rule', settings: QUANTITY_RULE, header: header('0'), lines: TEA, total: '55.00' },
  { what: 'tiered rule', settings: TIERED_RULE, header: header('0'), lines: TEA, total: '57.00' },
  { what: 'amount coupon', settings: COUPONS, header: header('0', { coupon: 'SAVE,1,10,12/31/2099' }), lines: TEA,
    total: '50.00', coupon: 'SAVE' },
  { what: 'percent coupon', settings: COUPONS, header: header('0', { coupon: 'TEN,2,10,12/31/2099' }), lines: TEA,
    total: '54.00', coupon: 'TEN' },
  { what: 'coupon on its expiry day', settings: COUPONS, header: header('0', { coupon: `DAY,1,3,${TODAY}` }),
    lines: TEA, total: '57.00', coupon: 'DAY' },
  { what: 'a coupon code beyond ASCII', settings: COUPONS, header: header('0', { coupon: 'CAF\u00c9,1,4,12/31/2099' }),
    lines: TEA, total: '56.00', coupon: 'CAF\u00c9' },
  { what: 'everything together', settings: { ...FLAT, ...FEE, ...TAX, ...PERCENT_RULE, ...COUPONS },
    header: header('12.5', { method: 'twoday', coupon: 'TEN,2,10,12/31/2099' }), lines: TEA, total: '73.39' },
  { what: 'quantity 1 and 9,999', settings: FLAT, header: header('5'),
    lines: [line('1', 'Tea', '20', '1'), line('2', 'Pin', '0.01', '9999')], total: '124.99' },
  // A coupon redeemed before it expired stays in the cookie: the order form
  // leaves it out, as the server does.
  { what: 'an expired coupon left in the cart', settings: COUPONS, header: header('0', { coupon: 'OLD,1,5,1/1/2001' }),
    lines: TEA, total: '60.00' },
  // A category page stores the default cost (999 with pick-up offered) and
  // keeps the method: the method stays the shopper's, priced for the tier.
  { what: 'a stored cost reset by a category page', settings: { ...BY_SUBTOTAL, ...PICK_UP },
    header: header('999', { method: 'ground' }), lines: [line('1', 'Vase', '60', '1')], total: '68.00',
    method: 'Ground' },
  { what: 'pick-up chosen in a tiered shop', settings: { ...BY_SUBTOTAL, ...PICK_UP },
    header: header('999', { method: 'zeroship' }), lines: [line('1', 'Vase', '60', '1')], total: '60.00',
    method: 'Pick-up' },
  // Discounts that take the whole order: in cents, and capped at the order
  // in cents, they leave 0.00, with nothing shipped or taxed, not -0.01
  // (0.335 + 1.50 is 1.835, above its cents) nor a half cent that ships
  // (0.675 is shown and counted as 0.68, so the order is 2.18, not 2.175).
  { what: 'money off beyond an order of half a cent, picked up', settings: MONEY_SHOP,
    header: header('999', { method: 'zeroship', coupon: 'OFF5,1,5,12/31/2099' }), lines: [line('5', 'Item 5', '0.335', '1')],
    total: '0.00', discount: '1.84', coupon: 'OFF5', method: 'Pick-up' },
  { what: 'all off an order a half cent above its cents', settings: MONEY_SHOP,
    header: header('5', { coupon: 'FREE100,2,100,12/31/2099' }), lines: [line('5', 'Item 5', '0.335', '3')],
    total: '0.00', discount: '2.51', coupon: 'FREE100' },
  { what: 'all off an order a half cent below its cents', settings: MONEY_SHOP,
    header: header('5', { coupon: 'FREE100,2,100,12/31/2099' }), lines: [line('6', 'Item 6', '0.675', '1')],
    total: '0.00', discount: '2.18', coupon: 'FREE100' },
  // Each line is counted in the cents it is shown in: three at 3.335 show
  // 10.00 and count 10.00, so with 5.00 shipping the total is the 15.00
  // the figures add up to (not 15.01).
  { what: 'a half-cent price three times', settings: FLAT, header: header('5'), lines: [line('1', 'Seed', '3.335', '3')],
    total: '15.00' },
  // A coupon worth less than the rule leaves the rule's discount: the order
  // costs what it costs without the coupon, and the mail names no coupon.
  { what: 'a coupon worth less than the rule', settings: MONEY_SHOP,
    header: header('10', { coupon: 'FIVE,1,5,12/31/2099' }), lines: [line('1', 'Vase', '200', '1')],
    total: '206.31', discount: '20.15', coupon: null },
  { what: 'the same order without the coupon', settings: MONEY_SHOP, header: header('10'),
    lines: [line('1', 'Vase', '200', '1')], total: '206.31', discount: '20.15' },
  { what: 'an unknown coupon', settings: COUPONS, header: header('0', { coupon: 'FREE,2,100,12/31/2099' }),
    lines: TEA, total: null },
];

// The forged orders' shop: two items, and the honest order of ten pots the
// forgeries change.
export const FORGERY_BOOK = [['7', 'Tea pot', '50.00', '0'], ['8', 'Cup', '4.00', '0']];
export const HONEST_ORDER = [['n[0]', '7'], ['d[0]', 'Tea pot'], ['c[0]', '50.00'], ['q[0]', '10'],
  ['orderedtotal', '1'], ['ship_type_name', 'ground'], ['shiptotal', '5.00'], ['total', '505.00']];
// The honest order with fields replaced, added, or (undefined) left out,
// sent from an order form of its own (a key of its own).
export function changedOrder(changes) {
  const fields = HONEST_ORDER.filter(([name]) => !(name in changes));
  for (const [name, value] of Object.entries(changes)) if (value !== undefined) fields.push([name, value]);
  if (!('order_key' in changes)) fields.push(['order_key', randomBytes(16).toString('hex')]);
  return fields;
}

// A shop whose lines are named as carts give them back: a name with quotes,
// markup and a lone "%", one with an escape left after the page's own
// unescaping, which the cart unescapes again when it reads its cookie, and
// a line break, which a browser posts as CR LF, and a pull-down's entry,
// which carries its price in its name.
export const NAMES_BOOK = [['7', 'Tea pot', '50.00', '0'], ['8', 'Caf\u00e9 "Noir" & <i>fils</i>, 100%', '4.00', '0'],
  ['9', 'Mug%252C large\rblue', '6.00', '0'], ['11', 'Ring, size 7 @ $12.00', '12.00', '0']];
// The line the tea pot's page offered before the publish that is writing it
// again, which the book keeps meanwhile.
export const NAMES_EARLIER = [['7', 'Tea pot, the old one', '45.00', '0']];
// Orders of NAMES_BOOK's shop ([item, description, cost, quantity] lines,
// shipped by ground at 5.00, and the total the order form sent): the shop's
// own lines, placed as they come or, at a price changed since they went
// into the cart, refused with the total the shop counts (`counted`); and
// lines of another shop whose cart shares this shop's cookie (two shops on
// one host), named as not sold here (`notSold`) before any total is
// compared. A line is another shop's only when neither its name nor its
// price is that of the line this shop sells under its number.
export const NAMED_LINES = [
  { what: 'the shop\'s line as the cart holds it', lines: [['7', 'Tea pot', '50.00', '1']], total: '55.00', placed: true },
  { what: 'a product renamed since it went into the cart', lines: [['7', 'Old tea pot', '50.00', '1']], total: '55.00',
    placed: true },
  { what: 'a price changed since', lines: [['7', 'Tea pot', '40.00', '1']], total: '45.00', counted: '55.00' },
  { what: 'a name with quotes, markup and a percent sign, its price changed',
    lines: [['8', 'Caf\u00e9 "Noir" & <i>fils</i>, 100%', '3.00', '2']], total: '11.00', counted: '13.00' },
  { what: 'a name the cart read unescaped, with a line break, its price changed',
    lines: [['9', 'Mug, large\r\nblue', '5.00', '1']], total: '10.00', counted: '11.00' },
  { what: 'a line its page offered before this publish', lines: [['7', 'Tea pot, the old one', '45.00', '1']], total: '50.00',
    placed: true },
  { what: 'a line its page offered before this publish, its price changed since',
    lines: [['7', 'Tea pot, the old one', '40.00', '1']], total: '45.00', counted: '55.00' },
  { what: 'a pull-down\'s entry', lines: [['11', 'Ring, size 7 @ $12.00', '12.00', '1']], total: '17.00', placed: true },
  { what: 'a pull-down\'s entry, its price changed', lines: [['11', 'Ring, size 7 @ $10.00', '10.00', '1']],
    total: '15.00', counted: '17.00' },
  { what: 'another shop\'s line under this shop\'s number', lines: [['7', 'Red rose', '3.50', '2']], total: '12.00',
    notSold: 'Red rose' },
  { what: 'another shop\'s line whose total this shop would count alike',
    lines: [['7', 'Red rose', '3.50', '10']], total: '505.00', notSold: 'Red rose' },
  { what: 'another shop\'s pull-down entry under this shop\'s number', lines: [['11', 'Ring, size 9 @ $20.00', '20.00', '1']],
    total: '25.00', notSold: 'Ring, size 9 @ $20.00' },
  { what: 'a line of this shop beside one of another shop and one this shop has no number for',
    lines: [['7', 'Tea pot', '50.00', '1'], ['8', 'Tulip', '2.00', '3'], ['99', 'Vase <b>tall</b>', '9.00', '1']],
    total: '70.00', notSold: 'Tulip; Vase tall' },
];
// The order form's fields for an order of NAMED_LINES, with a key of its
// own.
export function namedLinesOrder({ lines, total }) {
  return [...lines.flatMap(([item, description, cost, quantity], k) => [[`n[${k}]`, item], [`d[${k}]`, description],
    [`c[${k}]`, cost], [`q[${k}]`, quantity]]), ['orderedtotal', String(lines.length)], ['ship_type_name', 'ground'],
  ['shiptotal', '5.00'], ['total', total], ['order_key', randomBytes(16).toString('hex')]];
}
