// Published shops as a shopper meets them in headless Chromium over php -S:
// the Enter key in the cart's own fields, a browser without JavaScript, the
// names pictures carry for those who cannot see them, the recommend page
// opened bare, the Home button of a Google Checkout order page, and the
// order form posted to a form-mail script; and the ASP thank-you link.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { launchChromium, pageSettled, withPage } from '../lib/browser.mjs';
import { publishProject, removeFolder, servePhp, temporaryFolder } from '../lib/serve.mjs';
import { couponFiles, projectWithPictures } from '../lib/shops.mjs';
import { parseMail } from './orders-harness.mjs';

// The order-flow shop with some of its settings replaced (element name to
// text); published, with its folder and site for the caller to remove.
function shopWith(settings) {
  const folder = temporaryFolder('pages');
  const file = projectWithPictures('order-flow.txt', folder);
  let text = fs.readFileSync(file, 'utf8');
  for (const [name, value] of Object.entries(settings)) {
    const element = new RegExp(`<${name}>[^<]*</${name}>`);
    const replacement = `<${name}>${value}</${name}>`;
    text = element.test(text) ? text.replace(element, replacement) : `${text}\n${replacement}`;
  }
  fs.writeFileSync(file, text);
  try {
    return { folder, site: publishProject(file, { userFiles: couponFiles(['TAKE15|Percent Off|15|12/31/2099']) }) };
  } catch (error) {
    removeFolder(folder);
    throw error;
  }
}

let browser;
before(async () => { browser = await launchChromium(); });
after(async () => { await browser?.close(); });

// Serves a shop for the tests of one block.
function servedShop(settings) {
  const shop = { };
  before(async () => {
    Object.assign(shop, shopWith(settings));
    shop.server = await servePhp(shop.site, { ini: ['error_reporting=-1'] });
  });
  after(async () => {
    await shop.server?.stop();
    if (shop.site) removeFolder(shop.site);
    if (shop.folder) removeFolder(shop.folder);
  });
  return shop;
}

async function addToCart(page, item, quantity) {
  const button = page.locator(`[id="#a${item}"]`);
  await button.locator('xpath=ancestor::tr[1]//select').selectOption(String(quantity));
  await button.click();
}

describe('a shop with a search box, coupons and e-mail-a-friend', () => {
  const shop = servedShop({ searchbox: 'true', EAF: 'true', EAFfromEmail: 'shop@example.com' });

  test('Enter in a quantity field changes that quantity, and in the coupon field checks the code', async () => {
    await withPage(browser, async (page) => {
      await page.goto(`${shop.server.url}/cat0/index.html`);
      await addToCart(page, 1, 2);
      for (const cart of ['viewcart.html', 'checkout.html']) {
        await page.goto(`${shop.server.url}/cat0/${cart}`);
        await pageSettled(page);
        await page.fill('input[name=t1]', '5');
        await Promise.all([page.waitForNavigation(), page.press('input[name=t1]', 'Enter')]);
        await pageSettled(page);
        assert.ok(page.url().endsWith(`/cat0/${cart}`), page.url());
        assert.equal(await page.inputValue('input[name=t1]'), '5');

        await page.fill('#t', 'NO-SUCH-CODE');
        await page.press('#t', 'Enter');
        await page.waitForFunction(() => document.getElementById('adiv').textContent === 'This value is incorrect');
        assert.ok(page.url().endsWith(`/cat0/${cart}`), page.url());
      }
    });
  });

  test('without JavaScript the cart pages, the order form and the search page say what is needed', async () => {
    const context = await browser.newContext({ javaScriptEnabled: false });
    try {
      const page = await context.newPage();
      for (const file of ['cat0/viewcart.html', 'cat0/checkout.html', 'cat0/checkout1.html', 'cat0/search.html',
        'cat0/index.html']) {
        await page.goto(`${shop.server.url}/${file}`);
        assert.match(await page.locator('body').innerText(), /requires JavaScript and cookies/, file);
      }
    } finally {
      await context.close();
    }
  });

  test('pictures carry names and pages their language', async () => {
    await withPage(browser, async (page) => {
      for (const [file, names] of [['index.html', ['Hats', 'Socks']], ['cat0/index.html', ['hat', 'cap']]]) {
        await page.goto(`${shop.server.url}/${file}`);
        assert.equal(await page.getAttribute('html', 'lang'), 'en', file);
        const alts = await page.evaluate(() => [...document.images].map((image) => image.getAttribute('alt')));
        assert.ok(alts.every((alt) => alt !== null && alt.trim() !== ''), `${file}: ${alts}`);
        for (const name of names) assert.ok(alts.includes(name), `${file}: ${name} in ${alts}`);
      }
    });
  });

  test('the recommend page opened without a product shows no broken picture', async () => {
    await withPage(browser, async (page) => {
      const response = await page.goto(`${shop.server.url}/cat0/pages/EmailMe.php`);
      assert.equal(response.status(), 200);
      await pageSettled(page);
      assert.equal(await page.locator('img[src$="/images/"]').count(), 0);
    });
  });
});

describe('a shop taking its orders through Google Checkout', () => {
  const shop = servedShop({ SelectedProcessType: '10', 'shoppingcart.GoogleID': '1234567890' });

  test('the order page\'s Home button leads home', async () => {
    await withPage(browser, async (page) => {
      // The service is long gone; its button pictures are not the page's fault.
      await page.route('**://checkout.google.com/**', (route) => route.fulfill({ status: 204 }));
      await page.goto(`${shop.server.url}/cat0/index.html`);
      const home = page.locator('[onclick*="OpenIn"]').first();
      await Promise.all([page.waitForURL(`${shop.server.url}/index.html`), home.click()]);
    });
  });
});

describe('a shop whose order form posts to a form-mail script', () => {
  const shop = servedShop({ SelectedProcessType: '7', FormMailURL: '/formmail.php', FormMailTo: 'orders@example.com',
    FormMailFrom: 'web@example.com' });

  test('the script mails the order to the merchant\'s address', async () => {
    // What form-mail scripts do: mail the posted fields to "recipient".
    fs.writeFileSync(path.join(shop.site, 'formmail.php'), `<?php
$to = $_POST['recipient'] ?? '';
$ok = filter_var($to, FILTER_VALIDATE_EMAIL) && mail($to, 'Order', 'Total ' . ($_POST['total'] ?? ''),
  'From: ' . ($_POST['email'] ?? ''));
echo $ok ? 'sent' : 'no recipient';
`);
    await withPage(browser, async (page) => {
      await page.goto(`${shop.server.url}/cat0/index.html`);
      await addToCart(page, 1, 2);
      await page.goto(`${shop.server.url}/cat0/checkout1.html`);
      await pageSettled(page);
      for (const [name, value] of Object.entries({ BName: 'Ann Buyer', BStreet: '1 Main St', BEmail: 'ann@example.com' })) {
        await page.fill(`[name="${name}"]`, value);
      }
      await Promise.all([page.waitForURL('**/formmail.php'), page.click('[name="Submit Order"]')]);
      assert.equal(await page.locator('body').innerText(), 'sent');
    });
    const mails = shop.server.mails().map(parseMail);
    assert.equal(mails.length, 1, shop.server.log());
    assert.deepEqual(mails[0].headers.to, ['orders@example.com']);
  });
});

test('the ASP thank-you page links the shop\'s main page', () => {
  const shop = shopWith({ SelectedProcessType: '2', ASP_To_Address: 'merchant@example.com',
    ASP_From_Address: 'shop@example.com', ASP_Subject: 'Order' });
  try {
    const script = fs.readFileSync(path.join(shop.site, 'cat0', 'thanks.asp'), 'utf8');
    const link = /If not then <a href="([^"]+)">click here/.exec(script);
    assert.ok(link, 'the thank-you link');
    const target = path.resolve(shop.site, 'cat0', decodeURIComponent(link[1]));
    assert.equal(target, path.join(shop.site, 'index.html'));
    assert.ok(fs.existsSync(target));
  } finally {
    removeFolder(shop.site);
    removeFolder(shop.folder);
  }
});
