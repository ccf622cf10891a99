// "Your payment is being checked": the gateway approved only after the
// order script gave up waiting (made 2 s for the test), so the shop cannot
// tell whether the card was charged and keeps the order "charging". The
// cart is never blocked for good by it: the page of that order, and the
// answer to a cart changed since and sent, name the order and offer the
// shopper's two ways on, and nothing is charged for its lines without the
// shopper's word. Taken out, the rest of the cart is ordered and charged
// alone; ordered again, knowing the first payment may still go through,
// the lines are charged once more and the merchant is told. The table is
// every card method of the gateway descriptors in both engines, with each
// choice; CMake runs unknown-outcome-browser.test.mjs as shards of it (see
// ../lib/shards.mjs).
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { ENGINES, closeBrowser, openBrowser, withSession } from '../lib/browser.mjs';
import { bmp } from '../lib/shops.mjs';
import { PHP_COMPLAINTS, parseMail } from './orders-harness.mjs';
import { answerWithin, answeredAll, notices } from './charge-harness.mjs';
import { startGateway } from './gateways-harness.mjs';
import { ORDER_METHODS, servedShop } from './replay-harness.mjs';
import {
  DAISY, ROSE, SHIPPING, add, flowerProject, linesOf, orderForm, page, placedSince, startCase, submit,
} from './cart-state-harness.mjs';

const BUTTON = bmp(145, 42, [255, 196, 57]);
const AGAIN_NOTICE = /^Subject: Ordered again: an earlier payment may still go through/m;
export const CHOICES = [
  { what: 'the cart changed and sent, its earlier lines taken out and the rest ordered', choice: 'take' },
  { what: 'ordered again from the order\'s page, knowing', choice: 'again' },
];

const bodyText = (tab) => tab.evaluate(() => document.body.textContent);
const choose = (tab, choice) => tab.navigating(() => tab.click(`button[name="choice"][value="${choice}"]`));

// Every card method of the descriptors in both engines, with each choice.
export const UNKNOWN_OUTCOME_CASES = ORDER_METHODS.filter((method) => method.amount)
  .flatMap((method) => ENGINES.flatMap((engine) => CHOICES.map((choice) => ({
    method, engine, ...choice, name: `${engine}, ${method.name}: an unknown outcome, then ${choice.what}`,
  }))));

export function unknownOutcomeChecks(rows) {
  const tools = { browsers: {}, gateways: [] };
  before(async () => {
    for (const engine of new Set(rows.map((row) => row.engine))) tools.browsers[engine] = await openBrowser(engine);
  });
  after(async () => {
    for (const browser of Object.values(tools.browsers)) await closeBrowser(browser);
    for (const gateway of tools.gateways) await gateway.stop();
  });
  for (const { method, engine, choice, name } of rows) {
    test(name, async () => {
      const gateway = await startGateway();
      tools.gateways.push(gateway);
      gateway.answer(method.approve);
      const shop = await servedShop(method, gateway, { elements: SHIPPING['a flat rate'], project: flowerProject,
        env: { PHP_CLI_SERVER_WORKERS: '4' } });
      try {
        answerWithin(shop, 2);
        const start = startCase(shop);
        await withSession(tools.browsers[engine], async (session) => {
          const tab = await session.tab();
          await tab.goto(page(shop, 'index.html'));
          await add(tab, ROSE, 2);
          await orderForm(tab, shop);
          gateway.hold();
          try {
            await submit(tab);
          } finally {
            gateway.release();
          }
          assert.match(await bodyText(tab), /Your payment is being checked; the shop will confirm your order\./);
          assert.equal(gateway.received().length, 1, 'the charge was asked');
          assert.equal(notices(shop.server.mails()).length, 1, 'the merchant is told to confirm it');
          // The same cart sent again, as with another card: nothing charged.
          await orderForm(tab, shop);
          await submit(tab);
          assert.match(await bodyText(tab), /Your payment is being checked/);
          assert.equal(gateway.received().length, 1, 'not charged again without the shopper\'s word');
          let ordered;
          if (choice === 'take') {
            await tab.goto(page(shop, 'index.html'));
            await add(tab, DAISY, 1);
            await orderForm(tab, shop);
            await submit(tab);
            const told = await bodyText(tab);
            assert.match(told, /This order was not placed, and nothing was charged: these lines of your cart are in an order whose payment is being checked/);
            assert.match(told, /may still go through/);
            assert.equal(gateway.received().length, 1, 'the changed cart is not charged');
            await choose(tab, 'take');
            ordered = { [DAISY]: 1 };
          } else {
            await choose(tab, 'again');
            ordered = { [ROSE]: 2 };
          }
          assert.deepEqual(await linesOf(session), ordered, 'the cart once the shopper chose');
          await orderForm(tab, shop);
          await submit(tab);
          assert.match(await bodyText(tab), /Thank you/i);
          assert.deepEqual(await linesOf(session), {});
          assert.equal(gateway.received().length, 2, 'one charge more, of what the shopper chose');
          assert.equal(placedSince(shop, start).orders, 1);
          const mails = shop.server.mails();
          const order = mails.map(parseMail).find((mail) => /^Product /m.test(mail.body));
          assert.deepEqual(Object.fromEntries([...order.body.matchAll(/^Product (\S+) .* with (\d+) ordered/gm)]
            .map(([, item, quantity]) => [item, Number(quantity)])), ordered);
          assert.equal(mails.filter((mail) => AGAIN_NOTICE.test(mail)).length, choice === 'again' ? 1 : 0,
            'the merchant is told of a payment that may go through twice');
        }, { images: { 'https://www.paypal.com/': BUTTON } });
        await answeredAll(shop.server);
        assert.doesNotMatch(shop.server.log(), PHP_COMPLAINTS);
      } finally {
        await shop.stop();
      }
    });
  }
}
