// The browser matrices, and the other checks that take a table of cases by
// shards, as CMake registers them: every case of each table runs in exactly
// one shard, no shard is empty, and each table drives every order method,
// shipping mode, engine, change, row and writing the program's tables hold,
// so a method or row added elsewhere cannot fall out of them.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { test } from 'node:test';
import { ENGINES } from '../lib/browser.mjs';
import { shareOf, shardOf } from '../lib/shards.mjs';
import { CART_STATE_CASES, CART_STATE_ENGINES, CHANGED_CART_CASES, LOST_THANKS_CASES, MATRICES, ORDER_WAYS } from './browser-matrices.mjs';
import { ORDER_METHODS } from './replay-harness.mjs';
import { SHIPPING } from './cart-state-harness.mjs';
import { CART_STATE_ROWS } from './cart-state-table.mjs';
import { CHANGED_CARTS, SAME_CART_CASES } from './same-cart-harness.mjs';
import { CHOICES, UNKNOWN_OUTCOME_CASES } from './unknown-outcome-harness.mjs';
import { HANG_CASES } from './gateway-hang-harness.mjs';
import { CARD_ELSEWHERE_CASES } from './card-elsewhere-harness.mjs';
import { ASP_SIDE_BY_SIDE_CASES } from './asp-side-by-side-harness.mjs';
import { WRITINGS } from './card-numbers-harness.mjs';
import { orderMethodRows } from './orders-harness.mjs';

// "name=N,name=N", from the build's registration of the shards.
const registered = Object.fromEntries((process.env.MERXLY_MATRIX_SHARDS ?? '').split(',').filter(Boolean)
  .map((entry) => entry.split('=')).map(([name, count]) => [name, Number(count)]));
const MODES = Object.keys(SHIPPING);

// Every table run by shards, by the name of the file that runs it.
const TABLES = {
  ...Object.fromEntries(Object.entries(MATRICES).map(([name, { cases }]) => [name, cases])),
  'unknown-outcome-browser': UNKNOWN_OUTCOME_CASES,
  'gateway-hang': HANG_CASES,
  'same-cart-browser': SAME_CART_CASES,
  'card-elsewhere': CARD_ELSEWHERE_CASES,
  'asp-side-by-side': ASP_SIDE_BY_SIDE_CASES,
};

test('each matrix file is registered as shards, and each file registered so exists', () => {
  for (const name of Object.keys(TABLES)) assert.ok(name in registered, `${name} in MERXLY_MATRIX_SHARDS (tests/CMakeLists.txt)`);
  for (const name of Object.keys(registered)) {
    assert.ok(fs.existsSync(new URL(`./${name}.test.mjs`, import.meta.url)), `${name}.test.mjs`);
  }
});

test('every case runs in exactly one shard, and no shard is empty', () => {
  for (const [name, cases] of Object.entries(TABLES)) {
    const count = registered[name];
    assert.ok(Number.isInteger(count) && count >= 1, `${name}: a shard count`);
    const runs = new Map(cases.map((c) => [c, 0]));
    for (let index = 1; index <= count; index++) {
      const share = shareOf(cases, { index, count });
      assert.ok(share.length > 0, `${name}: shard ${index} of ${count} is empty`);
      for (const c of share) runs.set(c, runs.get(c) + 1);
    }
    for (const [c, times] of runs) assert.equal(times, 1, `${name}: ${c.name} runs in ${times} shards`);
  }
});

test('a shard is named k/N', () => {
  assert.deepEqual(shardOf('3/7'), { index: 3, count: 7 });
  assert.equal(shardOf(''), null);
  for (const text of ['0/3', '4/3', '3', 'a/b', '1/0']) assert.throws(() => shardOf(text), new RegExp(text));
});

const keys = (cases, key) => new Set(cases.map(key));
const every = (...lists) => lists.reduce((all, list) => all.flatMap((a) => list.map((b) => [...a, b])), [[]])
  .map((parts) => parts.join('|'));

test('the order ways drive every method under every mode, and every method and mode in both engines', () => {
  const methods = ORDER_METHODS.map((_, m) => m);
  assert.deepEqual([...keys(ORDER_WAYS, (c) => `${c.method}|${c.shipping}`)].sort(), every(methods, MODES).sort());
  for (const m of methods) assert.deepEqual([...keys(ORDER_WAYS.filter((c) => c.method === m), (c) => c.engine)].sort(), [...ENGINES].sort(), ORDER_METHODS[m].name);
  for (const s of MODES) assert.deepEqual([...keys(ORDER_WAYS.filter((c) => c.shipping === s), (c) => c.engine)].sort(), [...ENGINES].sort(), s);
});

test('the changed carts drive every change for every method and mode in both engines', () => {
  const driven = new Set(CHANGED_CART_CASES.flatMap((c) => Array.from({ length: c.changes[1] - c.changes[0] },
    (_, i) => `${c.method}|${c.shipping}|${c.engine}|${c.changes[0] + i}`)));
  const changes = Array.from({ length: CHANGED_CARTS }, (_, i) => i);
  assert.deepEqual([...driven].sort(), every(ORDER_METHODS.map((_, m) => m), MODES, ENGINES, changes).sort());
});

test('the cart states drive every row in every engine, and the rows that need it without the page cache too', () => {
  const rows = CART_STATE_ROWS.map((_, r) => r);
  const cached = CART_STATE_CASES.filter((c) => c.pageCache);
  assert.deepEqual([...keys(cached, (c) => `${c.engine}|${c.row}`)].sort(), every(CART_STATE_ENGINES, rows).sort());
  const uncached = CART_STATE_CASES.filter((c) => !c.pageCache);
  const needing = rows.filter((r) => CART_STATE_ROWS[r].bothCaches);
  assert.ok(needing.length > 0);
  assert.deepEqual([...keys(uncached, (c) => `${c.engine}|${c.row}`)].sort(), every(CART_STATE_ENGINES, needing).sort());
});

test('the lost thank-you pages drive every method under every mode in both engines', () => {
  assert.deepEqual([...keys(LOST_THANKS_CASES, (c) => `${ORDER_METHODS.indexOf(c.method)}|${c.shipping}|${c.engine}`)].sort(),
    every(ORDER_METHODS.map((_, m) => m), MODES, ENGINES).sort());
});

test('the unknown outcomes drive every card method in both engines with each choice', () => {
  const cardMethods = ORDER_METHODS.filter((method) => method.amount).map((method) => method.name);
  assert.ok(cardMethods.length > 0);
  assert.deepEqual([...keys(UNKNOWN_OUTCOME_CASES, (c) => `${c.method.name}|${c.engine}|${c.choice}`)].sort(),
    every(cardMethods, ENGINES, CHOICES.map((c) => c.choice)).sort());
});

test('the hanging gateways drive every method of the program\'s table that charges a card', () => {
  const charging = orderMethodRows().filter((row) => row.chargesCard);
  assert.ok(charging.length > 0);
  assert.deepEqual(HANG_CASES.map((c) => c.row), charging);
});

test('one cart sent twice is driven for every order method, and a card elsewhere for every writing', () => {
  assert.deepEqual(SAME_CART_CASES.map((c) => c.method), ORDER_METHODS);
  assert.deepEqual(CARD_ELSEWHERE_CASES.map((c) => c.writing), WRITINGS);
});
