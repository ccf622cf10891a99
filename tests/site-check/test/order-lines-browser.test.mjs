// An order in headless Chromium from a shop whose picture names, short
// descriptions and option names hold quotes, "&" and "<", and whose option
// costs a third of a cent more than its cents: the merchant's mail and the
// shopper's copy show every line as plain text (no thumbnail markup, tags
// taken out, a "<" that opens no tag kept) at the unit cost the shop priced.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { pageSettled, withPage } from '../lib/browser.mjs';
import { publishProject, temporaryFolder } from '../lib/serve.mjs';
import { bmp } from '../lib/shops.mjs';
import { PHP_COMPLAINTS, parseMail } from './orders-harness.mjs';
import { BILLING, fillForm, shopForTests } from './shopper-harness.mjs';

const PRODUCTS = [
  { picture: 'say "hi".jpg', sdesc: 'A hat', options: '1' },
  { picture: 'a&b <c>.jpg', sdesc: 'A cap', options: '1' },
  { picture: 'gift.jpg', sdesc: 'Gift <b>card</b>', options: '01' },
];

const shop = shopForTests(() => {
  const work = temporaryFolder('odd-names');
  const pictures = path.join(work, 'pictures');
  fs.mkdirSync(pictures);
  const products = PRODUCTS.map((p, i) => {
    fs.writeFileSync(path.join(pictures, p.picture), bmp(160, 120, [40 * i, 90, 200]));
    return `<Img${i}_Name>${p.picture}</Img${i}_Name><Img${i}_SDesc>${p.sdesc}</Img${i}_SDesc>`
      + `<Img${i}_Desc>${p.sdesc}</Img${i}_Desc><Img${i}_Options>${p.options}</Img${i}_Options>`
      + `<Img${i}_Path>${path.join(pictures, p.picture)}</Img${i}_Path><Img${i}_Rotation>0</Img${i}_Rotation>`;
  });
  const project = path.join(work, 'shop.txt');
  fs.writeFileSync(project, '<Roll0>0</Roll0> <Roll0_name>Odd names</Roll0_name> <Roll0_startnumber>1</Roll0_startnumber>'
    + `${products.join('')}<outfield></outfield><EventName>Shop</EventName><Window_Title>Shop</Window_Title>`
    + '<spanPop>5</spanPop><ShoppingCartDescType>1</ShoppingCartDescType>'
    + '<OptionField0>Penny</OptionField0><CostField0>2.50</CostField0>'
    + '<OptionField1>Bag <5kg</OptionField1><CostField1>0.335</CostField1>'
    + '<SelectedProcessType>3</SelectedProcessType><PHP_To_Address>merchant@example.com</PHP_To_Address>'
    + '<PHP_From_Address>shop@example.com</PHP_From_Address><PHP_Subject>Order</PHP_Subject>'
    + '<SendClientEmail>true</SendClientEmail><noship>true</noship>');
  return { folder: work, site: publishProject(project) };
});


async function waitForMails(count) {
  for (let waited = 0; shop.server.mails().length < count && waited < 5000; waited += 50) {
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  return shop.server.mails();
}

test('the mails of an order show each line as plain text at the cost the shop priced', async () => {
  // The descriptions as the cart shows them (text, thumbnail apart), and as
  // the mails must show them.
  const lines = [
    { shown: 'say "hi".jpg Penny A hat', mailed: 'say "hi".jpg Penny A hat', cost: '2.50', quantity: 1 },
    { shown: 'a&b <c>.jpg Penny A cap', mailed: 'a&b .jpg Penny A cap', cost: '2.50', quantity: 2 },
    { shown: 'gift.jpg Bag <5kg Gift <b>card</b>', mailed: 'gift.jpg Bag <5kg Gift card', cost: '0.335', quantity: 3 },
  ];
  await withPage(shop.browser, async (page) => {
    await page.goto(`${shop.server.url}/cat0/index.html`);
    await pageSettled(page);
    const buttons = page.locator('[id^="#a"]');
    assert.equal(await buttons.count(), lines.length);
    for (let i = 0; i < lines.length; i += 1) {
      await buttons.nth(i).locator('xpath=ancestor::tr[1]//select').selectOption(String(lines[i].quantity));
      await buttons.nth(i).click();
    }
    await page.goto(`${shop.server.url}/cat0/checkout1.html`);
    await pageSettled(page);
    const table = await page.evaluate(() => [...document.querySelectorAll('table.COMainTable tr')]
      .map((r) => r.textContent.replace(/\s+/g, ' ').trim()));
    for (const line of lines) assert.ok(table.some((r) => r.includes(line.shown)), `${line.shown} in ${table.join('\n')}`);
    await fillForm(page, BILLING);
    await Promise.all([page.waitForNavigation(), page.click('[name="Submit Order"]')]);
    await pageSettled(page);
    assert.doesNotMatch(await page.content(), PHP_COMPLAINTS);
  });

  const mails = (await waitForMails(2)).map(parseMail);
  assert.equal(mails.length, 2, shop.server.log());
  assert.deepEqual(mails.map((mail) => mail.headers.to[0]).sort(), ['ann@example.com', 'merchant@example.com']);
  for (const mail of mails) {
    const products = mail.body.split('\n').filter((text) => text.startsWith('Product '));
    assert.deepEqual(products, lines.map((line, i) =>
      `Product ${i + 1} ${line.mailed} @ cost ${line.cost} with ${line.quantity} ordered`), mail.body);
    assert.doesNotMatch(mail.body, /<img|thumbnails|<b>|<\/b>/);
  }
});
