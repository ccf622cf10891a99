// The browsers the site checks drive, Debian's own, headless, each on a
// temporary profile of its own; no browser is ever downloaded. The back/forward
// cache stays on, as shoppers have it. Each test gets a fresh context, and
// a console error or an uncaught page error fails it.
//
// Chromium is driven by playwright-core, Firefox ESR over WebDriver BiDi by
// puppeteer-core. Tests written against one engine's driver use
// launchChromium and withPage; a test that runs unchanged in both uses
// openBrowser and withSession, whose tabs offer the few steps a shopper
// takes.
import {
  chromiumSession, clickInChromium, launchChromium, launchChromiumWithoutCookies, refuseBackWithoutItsCache,
} from './chromium.mjs';
import { NOT_RECORDED, clickInFirefox, firefoxSession, launchFirefox, refuseNetworkWaits } from './firefox.mjs';
import { chooseOption, fillBoxes, shownAgain, untilPage } from './page-steps.mjs';

export { FULL_CHROMIUM_CHECKS, clickInChromium, launchChromium, refuseBackWithoutItsCache, withPage } from './chromium.mjs';
export { startFirefox } from './firefox.mjs';
export { chooseOption, fillBoxes, pageSettled, untilPage } from './page-steps.mjs';

export const ENGINES = ['chromium', 'firefox'];

// One tab of a session, the same steps in either engine. Selectors are CSS.
class Tab {
  constructor(engine, page, { requests = false, window = { front: null } } = {}) {
    this.engine = engine;
    this.page = page;
    // The tabs of one browser share its window, in which one is in front:
    // a tab opens in front.
    this.window = window;
    window.front = this;
    // Every alert the page showed, its text; each is answered OK.
    this.dialogs = [];
    this.recording = requests;
    this.recorded = [];
    // A page listened to for its requests has the driver tell it each one,
    // so only a session that reads them asks.
    if (requests) page.on('request', (request) => this.recorded.push({ url: request.url(), method: request.method() }));
    else if (engine === 'firefox') refuseNetworkWaits(page);
    page.on('dialog', async (dialog) => {
      this.dialogs.push(dialog.message());
      await dialog.accept();
    });
  }

  // Every request the tab made, as { url, method }.
  get requests() {
    if (!this.recording) throw new Error(NOT_RECORDED);
    return this.recorded;
  }

  // A shopper's step is taken in the tab in front: the shopper looks at
  // the tab they click, type into or load. Headless Firefox shows only the
  // tab in front, and runs a tab behind it at a frame a second, so a click
  // there waits seconds for the frames that aim it; every tab of the
  // headless Chromium shell is shown.
  async inFront() {
    if (this.engine !== 'firefox' || this.window.front === this) return;
    await this.page.bringToFront();
    this.window.front = this;
  }

  // Settles after a load the page's own script started: the document
  // loaded and shown, and not on its way to be replaced by the load of a
  // changed cart (the coupon check's answer and a cart page shown again
  // both reload the page that way). The page itself says so; waiting for
  // the network to fall idle would cost a quiet spell after every load.
  async settled() {
    await untilPage(this.page, `(${shownAgain})() || null`);
  }

  async goto(url) {
    await this.inFront();
    await this.page.goto(url, { waitUntil: 'load' });
  }

  // Runs `action`, which makes the page load another (or the same)
  // document, and waits for that document and its own requests.
  async navigating(action) {
    await this.inFront();
    await Promise.all([this.page.waitForNavigation({ waitUntil: 'load' }), action()]);
    await this.settled();
  }

  // A mouse click at the middle of the element's first box in view,
  // scrolled into view first. In Firefox the page finds the element and
  // that point in one round trip, then the mouse clicks there as
  // puppeteer-core's own click would: its click costs the tab six round
  // trips, and its selector engine sends every document its own script and
  // two bindings that then run again in every later document. Chromium's
  // tab does the same and then waits, as Playwright's click would, for a
  // load the click asked for to commit (clickInChromium). Lists and boxes
  // are set by the page in either engine: Playwright's first action in a
  // document builds its selector engine there, about as much processor
  // time as the load.
  async click(selector) {
    await this.inFront();
    if (this.engine === 'chromium') await clickInChromium(this.page, selector);
    else await clickInFirefox(this.page, selector);
  }

  // As Playwright fills a box: the text put in at once, then the events
  // typing would end with.
  async fill(selector, value) {
    await this.inFront();
    await fillBoxes(this.page, [[selector, value]]);
  }

  async fillAll(boxes) {
    await this.inFront();
    await fillBoxes(this.page, boxes);
  }

  // As both drivers select, in the one round trip that finds the list.
  async select(selector, value) {
    await this.inFront();
    await chooseOption(this.page, selector, value);
  }

  // The browser's Back: returns when the earlier page is shown again,
  // whether from the back/forward cache or loaded anew; true when it came
  // from the cache (and stayed).
  async back() {
    await this.inFront();
    await this.page.evaluate(() => { window.__merxlyLeft = true; });
    // Neither driver's own wait for a load ends for a page the cache
    // brings back (it fires no load), so the traversal is waited on here.
    if (this.engine === 'chromium') {
      refuseBackWithoutItsCache(this.page.context().browser());
      await this.page.goBack({ waitUntil: 'commit' });
    } else {
      await this.page.mainFrame().browsingContext.traverseHistory(-1);
    }
    return untilPage(this.page, `(${shownAgain})() ? window.__merxlyRestored === true : null`);
  }

  async reload() {
    await this.inFront();
    await this.page.reload({ waitUntil: 'load' });
  }

  // `fn` runs in the page with `arg`.
  async evaluate(fn, arg) {
    return this.page.evaluate(fn, arg);
  }

  // Waits until `fn` (in the page, with `arg`) returns a true value.
  async waitFor(fn, arg) {
    await this.inFront();
    if (this.engine === 'chromium') await this.page.waitForFunction(fn, arg);
    else await this.page.waitForFunction(fn, {}, arg);
  }

  // Resolves when the tab sends a request `matches(url, method)` accepts.
  async request(matches) {
    if (!this.recording) throw new Error(NOT_RECORDED);
    await this.page.waitForRequest((request) => matches(request.url(), request.method()));
  }

  async url() {
    return this.evaluate(() => location.href);
  }

  async close() {
    if (this.window.front === this) this.window.front = null;
    await this.page.close();
  }
}

// A browser of `engine` ('chromium' or 'firefox'), for withSession; its
// back/forward cache on unless `pageCache` is false, and keeping cookies
// unless `cookies` is false (a Chromium refusing them serves one session).
export async function openBrowser(engine, { pageCache = true, cookies = true } = {}) {
  if (engine === 'chromium') {
    return { engine, pageCache, driver: cookies ? await launchChromium({ pageCache }) : await launchChromiumWithoutCookies() };
  }
  if (engine === 'firefox') return { engine, pageCache, driver: await launchFirefox({ pageCache, cookies }) };
  throw new Error(`no browser engine "${engine}"`);
}

export async function closeBrowser(browser) {
  await browser?.driver.close();
}

// The window a browser's tabs share, whichever session opened them.
const windows = new WeakMap();
function windowOf(browser) {
  if (!windows.has(browser.driver)) windows.set(browser.driver, { front: null });
  return windows.get(browser.driver);
}

// Runs body(session) in a fresh context of `browser` (its own cookies and
// history); session.tab() opens a tab, session.cookies() gives the
// context's cookies as { name: value }; session.pageCache says whether
// the browser keeps pages in its back/forward cache. A console error or
// page error in any of its tabs fails the test. `images` maps an address prefix off the
// machine to the picture Chromium is given for it (a gateway's button the
// pages show); Firefox reaches no such address and loads the page without
// it, as it would with the gateway down. `requests`: each tab records the
// requests it makes (tab.requests, tab.request()), as firefox.mjs's
// NETWORK_EVENTS says.
export async function withSession(browser, body, { images = {}, requests = false } = {}) {
  const errors = [];
  const session = browser.engine === 'chromium' ? await chromiumSession(browser.driver, errors, { images })
    : await firefoxSession(browser.driver, errors, { requests });
  const tab = async () => {
    const page = await session.page();
    page.on('pageerror', (error) => errors.push(`page error: ${error.message}`));
    return new Tab(browser.engine, page, { requests, window: windowOf(browser) });
  };
  try {
    await body({ engine: browser.engine, pageCache: browser.pageCache !== false, tab, cookies: session.cookies });
  } finally {
    await session.close();
  }
  if (errors.length > 0) throw new Error(`the page reported errors:\n${errors.join('\n')}`);
}
