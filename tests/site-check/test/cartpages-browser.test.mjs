// The cart pages in headless Chromium over php -S: a merchant's own page
// fills the cart through the add-and-redirect block, the cart view page
// changes and deletes lines, the shipping-options page takes each shipping
// method, the coupon box asks the generated coupon look-up, and the cart is
// emptied; every amount to the cent.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { after, before, test } from 'node:test';
import { launchChromium, pageSettled, withPage } from '../lib/browser.mjs';
import { removeFolder, servePhp } from '../lib/serve.mjs';
import { writeCartPages } from './cartpages-harness.mjs';

const settings = {
  'prefs.dollars': '$', 'prefs.NoShip': 'false', 'prefs.oneship': 'true',
  'prefs.GroundBox': 'true', 'prefs.twodaybox': 'true', 'prefs.zeroshipbox': 'true',
  'prefs.S1Text': '5', 'prefs.S2Text': '12.5',
  'shoppingcart.CouponsEnabled': 'true', 'shoppingcart.CouponsText': 'Have a coupon?',
  'shoppingcart.CouponsButtontext': 'Apply',
};

let site;
let server;
let browser;

before(async () => {
  site = writeCartPages(settings);
  const run = spawnSync(process.env.MERXLY_DRIVER, ['coupon-files', site,
    '--coupon', 'SAVE5|Amount Off|5|12/31/2099', '--coupon', 'TEN|Percent Off|10|12/31/2099',
    '--coupon', 'OLD|Amount Off|5|01/01/2001'], { encoding: 'utf8', env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' } });
  if (run.status !== 0) throw new Error(`merxly-driver coupon-files: ${run.stderr}`);
  server = await servePhp(site);
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  await server?.stop();
  if (site) removeFolder(site);
});

// Waits for a click or choice that reloads the page, and for any reload
// the page's own checks start.
async function reloading(page, action) {
  await Promise.all([page.waitForNavigation(), action()]);
  await pageSettled(page);
}

const total = (page) => page.evaluate(() => document.form77.total.value);
const shipping = (page) => page.evaluate(() => document.form77.stotal?.value);
const rows = (page) => page.evaluate(() => [...document.querySelectorAll('tr')].map((r) => r.textContent.replace(/\s+/g, ' ').trim()));

test('fill, change, ship, apply coupons and empty the cart', async () => {
  await withPage(browser, async (page) => {
    const url = (name) => `${server.url}/cat0/${name}`;
    await page.goto(url('own.html'));
    await reloading(page, () => page.click('#addLamp'));
    assert.match(page.url(), /\/cat0\/viewcart\.html$/);
    await page.goto(url('own.html'));
    await reloading(page, () => page.click('#addShade'));
    // The second add kept the first line: the cart is read before adding.
    // A new cart ships by the first paid method.
    assert.equal(await shipping(page), '5');
    assert.equal(await total(page), '24.00');
    assert.ok((await rows(page)).some((r) => r.includes('Desk lamp')));
    assert.ok((await rows(page)).some((r) => r.includes('Lamp shade')));

    // Three lamps: the shipping choice starts again from Ground.
    await page.fill('input[name=t1]', '3');
    await reloading(page, () => page.click('input[type=button][onclick*="setCookie2(\'201\'"]'));
    assert.equal(await shipping(page), '5');
    assert.equal(await total(page), '49.00');

    await reloading(page, () => page.click('input[type=button][onclick*="deleteItem(\'202\'"]'));
    assert.ok(!(await rows(page)).some((r) => r.includes('Lamp shade')));
    assert.equal(await total(page), '42.50');

    await page.goto(url('checkout.html'));
    await pageSettled(page);
    assert.equal(await page.evaluate(() => document.form77.Ship_cost.value), 'ground');
    const methods = [['twoday', '12.5', '50.00'], ['zeroship', '0', '37.50'], ['ground', '5', '42.50']];
    for (const [method, cost, sum] of methods) {
      await reloading(page, () => page.selectOption('select[name=Ship_cost]', method));
      assert.equal(await page.evaluate(() => document.form77.Ship_cost.value), method);
      assert.equal(await shipping(page), cost, method);
      assert.equal(await total(page), sum, method);
    }

    const coupon = async (code) => {
      await page.fill('#t', code);
      await page.click('button[onclick*="checkIt"]');
    };
    await coupon('NOPE');
    await page.waitForFunction(() => document.getElementById('adiv').textContent.trim() !== '');
    assert.equal(await page.textContent('#adiv'), 'This value is incorrect');
    await coupon('OLD');
    await page.waitForFunction(() => document.getElementById('adiv').textContent.startsWith('This Coupon expired on'));
    assert.equal(await total(page), '42.50');

    await reloading(page, () => coupon('SAVE5'));
    assert.ok((await rows(page)).some((r) => /^- \$5\.00$/.test(r)), (await rows(page)).join('\n'));
    assert.equal(await total(page), '37.50');
    // The reload that shows the discount keeps the answer; the next one
    // shows the box empty again, the coupon still taken.
    const answer = () => page.evaluate(() => document.getElementById('adiv').textContent.trim());
    assert.equal(await answer(), 'This coupon is good for $5 off the total order');
    await page.reload();
    await pageSettled(page);
    assert.equal(await answer(), '');
    assert.equal(await total(page), '37.50');
    // Choosing shipping keeps the coupon.
    await reloading(page, () => page.selectOption('select[name=Ship_cost]', 'twoday'));
    assert.equal(await total(page), '45.00');
    await reloading(page, () => coupon('TEN'));
    assert.equal(await total(page), '46.25');
    assert.equal(await answer(), 'This coupon is good for 10% off the total order');

    await page.goto(url('viewcart.html'));
    await pageSettled(page);
    await reloading(page, () => page.click('input[type=button][onclick*="EmptyCart"]'));
    assert.ok((await rows(page)).some((r) => r === 'Your cart is empty'));
    assert.equal(await total(page), '0.00');
    assert.equal(await page.evaluate(() => getallCookie()), '');
  });
});
