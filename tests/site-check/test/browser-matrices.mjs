// The browser checks of the money paths as tables of cases built from the
// program's own tables: the order methods from the gateway descriptors
// (ORDER_METHODS), the shipping modes, the engines, the changed-cart and
// cart-state rows. CMake runs each table's file as shards of it (see
// ../lib/shards.mjs), so a new method, mode or row is driven in every
// table without a file being written.
import { describe } from 'node:test';
import { ENGINES } from '../lib/browser.mjs';
import { ORDER_METHODS } from './replay-harness.mjs';
import { SHIPPING, WEBKIT, cartStateRows, methodChecks } from './cart-state-harness.mjs';
import { CART_STATE_ROWS } from './cart-state-table.mjs';
import { CHANGED_CARTS, LOST_THANKS_ROWS, changedCartChecks, lostThanksChecks } from './same-cart-harness.mjs';

const MODES = Object.keys(SHIPPING);

// Every order way, for each order method under each shipping mode, in one
// engine: the engines by turns, so that each method and each mode is driven
// in both.
export const ORDER_WAYS = ORDER_METHODS.flatMap((method, m) => MODES.map((shipping, s) => ({
  method: m, shipping, engine: ENGINES[(m * MODES.length + s) % ENGINES.length],
  name: `${method.name}, ${shipping}`,
})));

// A cart changed in another tab while its order waits, for each order
// method under each shipping mode in both engines, the changes a few at a
// time.
const CHANGES_AT_ONCE = 3;
export const CHANGED_CART_CASES = ORDER_METHODS.flatMap((method, m) => MODES.flatMap((shipping) => ENGINES.flatMap((engine) => {
  const parts = [];
  for (let from = 0; from < CHANGED_CARTS; from += CHANGES_AT_ONCE) {
    const to = Math.min(CHANGED_CARTS, from + CHANGES_AT_ONCE);
    parts.push({ method: m, shipping, engine, changes: [from, to], name: `${method.name}, ${shipping}, ${engine}, changes ${from + 1} to ${to}` });
  }
  return parts;
})));

// The cart-state rows in Chromium, Firefox ESR and WebKitGTK with the
// page cache on, and the rows that depend on it once more without.
export const CART_STATE_ENGINES = [...ENGINES, WEBKIT];
export const CART_STATE_CASES = CART_STATE_ENGINES.flatMap((engine) => [true, false].flatMap((pageCache) => CART_STATE_ROWS
  .map((row, r) => ({ row: r, engine, pageCache, weight: row.weight ?? row.shipping?.length ?? 1,
    name: `${engine}${pageCache ? '' : ' without its page cache'}: ${row.what}` }))
  .filter(({ row }) => pageCache || CART_STATE_ROWS[row].bothCaches)));

// Consecutive cases that share what `same` compares run as one group, so a
// shard opens one browser for them.
function groups(cases, same) {
  const out = [];
  for (const c of cases) {
    const last = out.at(-1);
    if (last && same(last[0], c)) last.push(c);
    else out.push([c]);
  }
  return out;
}

export function orderWaysChecks(cases) {
  for (const c of cases) describe(c.name, () => methodChecks(c.method, [c.shipping], c.engine));
}

export function changedCartCaseChecks(cases) {
  for (const group of groups(cases, (a, b) => a.method === b.method && a.shipping === b.shipping && a.engine === b.engine
    && a.changes[1] <= b.changes[0])) {
    const [first] = group;
    describe(group.map((c) => c.name).join('; '), () => changedCartChecks([first.engine], first.shipping,
      (index) => index === first.method, [first.changes[0], group.at(-1).changes[1]]));
  }
}

export function cartStateChecks(cases) {
  for (const group of groups(cases, (a, b) => a.engine === b.engine && a.pageCache === b.pageCache)) {
    const [first] = group;
    describe(`${first.engine}${first.pageCache ? '' : ' without its page cache'}`, () => cartStateRows(first.engine,
      group.map((c) => CART_STATE_ROWS[c.row]), first.pageCache ? {} : { pageCache: false }));
  }
}

// A thank-you page that never loaded, then the same product bought again,
// for each order method under each shipping mode in both engines; the rows
// of one engine stand together, so a shard opens one browser.
export const LOST_THANKS_CASES = LOST_THANKS_ROWS;

export function lostThanksCaseChecks(cases) {
  for (const group of groups(cases, (a, b) => a.engine === b.engine)) {
    describe(group[0].engine, () => lostThanksChecks(group));
  }
}

// The tables by the name of the file that runs them.
export const MATRICES = {
  'order-ways-browser': { cases: ORDER_WAYS, run: orderWaysChecks },
  'same-cart-changed-browser': { cases: CHANGED_CART_CASES, run: changedCartCaseChecks },
  'cart-state-browser': { cases: CART_STATE_CASES, run: cartStateChecks },
  'same-cart-lost-browser': { cases: LOST_THANKS_CASES, run: lostThanksCaseChecks },
};
