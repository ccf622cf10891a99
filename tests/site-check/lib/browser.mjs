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
import { createHash } from 'node:crypto';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { removeFolder, temporaryFolder } from './serve.mjs';

// Each driver is loaded when a browser of its engine is first launched:
// most files drive one engine, and loading the other's driver costs a file
// about as much CPU as a Chromium launch. Both are CommonJS bundles, taken
// by require: an import would first scan the whole bundle for its exports.
const require = createRequire(import.meta.url);
const playwright = async () => require('playwright-core').chromium;
const puppeteerDriver = async () => require('puppeteer-core');

export const ENGINES = ['chromium', 'firefox'];

// Playwright passes this by default; without it Chromium keeps pages it
// leaves, as it does for everyone else.
const NO_PAGE_CACHE = '--disable-back-forward-cache';

// Debian builds Chromium twice from one source: the browser (`chromium`)
// and its headless shell (`chromium-headless-shell`), the same Blink, V8
// and network stack without the browser's own layer, which costs a case
// about half the processor time. Where the browser is the shopper's hands
// (the money matrices, the order and cart checks) a check drives the
// shell: its cookies, dialogs, console, requests, routes and the fields it
// gives a page loaded again from its history are the browser's. It keeps
// no page in a back/forward cache, though (its embedder offers none:
// Chromium says BackForwardCacheDisabledForDelegate), and reads no profile
// preferences. So a browser refusing cookies is the full one
// (launchChromiumWithoutCookies), and the checks named here drive the full
// browser wherever it keeps its page cache: those that go Back to a page
// the cache keeps, the cache's own check, and the shop's pages, so that
// the browser shoppers have still runs the shop. Without its page cache
// the shell is the browser as such a shopper has it. A check is named by
// its file.
export const FULL_CHROMIUM_CHECKS = ['page-cache-browser', 'shop-pages-browser', 'cart-state-browser', 'cart-writes-browser',
  'shipping-choice-browser'];
const CHROMIUM_BROWSER = '/usr/bin/chromium';
const CHROMIUM_SHELL = '/usr/lib/chromium/chromium-headless-shell';
const checkHere = () => path.basename(process.argv[1] ?? '').replace(/\.test\.mjs$/, '');
const chromiumFor = (pageCache, check) => (pageCache && FULL_CHROMIUM_CHECKS.includes(check) ? CHROMIUM_BROWSER : CHROMIUM_SHELL);
// The shells launched with the page cache asked for: Back there would load
// the page anew where the check means the cache to bring it back, and pass
// on the path it did not mean to take, so Back refuses them and names the
// list the check belongs in.
const SHELLS_ASKED_FOR_A_CACHE = new WeakSet();
export function refuseBackWithoutItsCache(browser) {
  if (browser && SHELLS_ASKED_FOR_A_CACHE.has(browser)) {
    throw new Error(`${checkHere()} goes Back with the page cache on in Chromium's headless shell, which keeps no page: `
      + 'name it in FULL_CHROMIUM_CHECKS (lib/browser.mjs)');
  }
}

// `pageCache` false: the browser as a shopper has it whose back/forward
// cache keeps no page (a page with an unload handler, too little memory),
// so Back loads the page again from its history. Without a GPU the
// compositor still runs in a process of its own unless told otherwise,
// which costs every frame a round trip between processes.
const CHROMIUM = {
  headless: true,
  args: ['--no-sandbox', '--disable-gpu', '--in-process-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync'],
};

// `check` is the check the browser is for, by its file's name.
export async function launchChromium({ pageCache = true, check = checkHere() } = {}) {
  const executablePath = chromiumFor(pageCache, check);
  // Playwright starts the browser on a fresh temporary profile of its own.
  const browser = await (await playwright()).launch({
    ...CHROMIUM, executablePath, ignoreDefaultArgs: pageCache ? [NO_PAGE_CACHE] : [],
  });
  if (pageCache && executablePath === CHROMIUM_SHELL) SHELLS_ASKED_FOR_A_CACHE.add(browser);
  return browser;
}

// A Chromium whose cookie setting blocks every site, as a shopper sets it:
// a profile of its own, written before the browser starts, with one
// context, which the driver hands to the one session it serves.
async function launchChromiumWithoutCookies() {
  const profile = temporaryFolder('chromium-profile');
  fs.mkdirSync(path.join(profile, 'Default'));
  fs.writeFileSync(path.join(profile, 'Default', 'Preferences'),
    JSON.stringify({ profile: { default_content_setting_values: { cookies: 2 } } }));
  const context = await (await playwright()).launchPersistentContext(profile, {
    ...CHROMIUM, executablePath: CHROMIUM_BROWSER, ignoreDefaultArgs: [NO_PAGE_CACHE],
  });
  return {
    newContext: async () => context,
    close: async () => {
      await context.close();
      removeFolder(profile);
    },
  };
}

// Besides what puppeteer-core sets for every profile: nothing leaves the
// machine. Every proxied request goes to a closed loopback port (Firefox
// never proxies loopback itself), and the services that would call home
// of their own accord are off.
const FIREFOX_PREFERENCES = {
  'network.proxy.type': 1,
  'network.proxy.http': '127.0.0.1',
  'network.proxy.http_port': 9,
  'network.proxy.ssl': '127.0.0.1',
  'network.proxy.ssl_port': 9,
  'network.proxy.share_proxy_settings': true,
  'network.trr.mode': 5,
  'network.dns.disablePrefetch': true,
  'network.prefetch-next': false,
  'network.predictor.enabled': false,
  'network.captive-portal-service.enabled': false,
  'network.connectivity-service.enabled': false,
  'app.update.auto': false,
  'app.normandy.enabled': false,
  'app.shield.optoutstudies.enabled': false,
  'toolkit.telemetry.enabled': false,
  'toolkit.telemetry.unified': false,
  'toolkit.telemetry.archive.enabled': false,
  'toolkit.telemetry.server': '',
  'browser.ping-centre.telemetry': false,
  'browser.region.update.enabled': false,
  'browser.region.network.url': '',
  'browser.discovery.enabled': false,
  'browser.topsites.contile.enabled': false,
  'browser.newtabpage.activity-stream.feeds.snippets': false,
  'browser.safebrowsing.provider.mozilla.updateURL': '',
  'browser.safebrowsing.provider.google4.updateURL': '',
  'extensions.blocklist.enabled': false,
  'media.gmp-gmpopenh264.enabled': false,
  'geo.provider.network.url': '',
  'identity.fxaccounts.enabled': false,
  'dom.push.connection.enabled': false,
  'messaging-system.rsexperimentloader.enabled': false,
  'security.OCSP.enabled': 0,
  // puppeteer-core names a host that does not exist, through the proxy
  // above: every read of a list the browser keeps from that service (its
  // blocklists and the like) then tries to fetch it, through the proxy and
  // again past it, and fails, at each read since the list stays empty:
  // two or three hundredths of the browser's main thread in a case.
  // Firefox's own automation names this address, which fails at once.
  'services.settings.server': 'data:,#remote-settings-dummy/v1',
  // The address bar's host highlighting lays out the address again after
  // every load, a frame later; it is the browser's window, not the page.
  'browser.urlbar.formatting.enabled': false,
  // Reads BROWSER_WINDOW_STYLE below.
  'toolkit.legacyUserProfileCustomizations.stylesheets': true,
};

// The browser's own style sheet (userChrome.css), which styles its window
// only: no page sees it, and pages keep their own animations and the
// reduced-motion setting they read. The throbber of a tab whose page is
// still loading turns in the tab strip at 29 frames a second, each one a
// layout, paint and composite of the browser's window, for as long as the
// load lasts (a tab waiting on a held order cost the browser 0.9
// processor-s every 10 s): it is held still. And the tab strip and
// toolbars, painted again at each change of a tab's title, address or
// state (their paint, a tenth of the browser's main thread in a page load,
// seen by nobody, headless), are transparent: they keep their place, so a
// page gets the same size, and their controls stay as focusable as they
// were, but they are left out of every paint.
const BROWSER_WINDOW_STYLE = `.tab-throbber, .tab-throbber::before { animation: none !important; }
#navigator-toolbox { opacity: 0 !important; }
`;

const FIREFOX = '/usr/bin/firefox-esr';

// A Firefox profile's first start compiles the browser's own scripts into
// its startup cache and builds its databases, which costs more CPU than the
// cases of a short file. So every launch starts on a copy of a profile
// that was started once and closed: one for each build of the browser, of
// its driver and of the preferences above, made by the first file of a run
// that needs it and shared by the others (made aside and renamed into
// place, so a file sees a whole profile or none). It was started with
// these preferences alone and never visited a page, so a copy holds no
// cookie, history or cache of any site; the launch's own preferences
// (no page cache, no cookies) are written over it as into a fresh profile.
// A tab keeps the size of the browser's window: puppeteer-core would set
// each tab it opens to a viewport of its own, which costs the browser a
// resize of the tab for every session. The session hears of no request of
// its own accord: see NETWORK_EVENTS below.
const FIREFOX_SESSION = { protocol: 'webDriverBiDi', defaultViewport: null, networkEnabled: false };
const firefoxOptions = (extraPrefsFirefox, userDataDir) => ({
  browser: 'firefox', executablePath: FIREFOX, headless: true, extraPrefsFirefox, userDataDir, ...FIREFOX_SESSION,
});

function firefoxBuild() {
  const folder = path.dirname(fs.realpathSync(FIREFOX));
  const driver = JSON.parse(fs.readFileSync(new URL('../node_modules/puppeteer-core/package.json', import.meta.url))).version;
  return createHash('sha256').update(fs.readFileSync(path.join(folder, 'application.ini')))
    .update(driver).update(JSON.stringify(FIREFOX_PREFERENCES)).digest('hex').slice(0, 16);
}

// What a started profile holds that belongs to that one start.
const STARTED_ONLY = ['lock', '.parentlock', 'cache2', 'crashes', 'minidumps', 'sessionstore.jsonlz4', 'sessionstore-backups',
  'sessionCheckpoints.json', 'user.js.puppeteer', 'prefs.js.puppeteer'];

async function startedProfile() {
  const profile = path.join(os.tmpdir(), `merxly-firefox-profile-${os.userInfo().uid}-${firefoxBuild()}`);
  if (fs.existsSync(profile)) return profile;
  const making = temporaryFolder('firefox-profile');
  try {
    const browser = await (await puppeteerDriver()).launch(firefoxOptions(FIREFOX_PREFERENCES, making));
    await browser.close();
    for (const name of STARTED_ONLY) fs.rmSync(path.join(making, name), { recursive: true, force: true });
    fs.renameSync(making, profile);
  } catch (error) {
    removeFolder(making);
    // Another file of the run put its profile in place first.
    if (!fs.existsSync(profile)) throw error;
  }
  return profile;
}

// A Firefox on a profile of its own, which the caller removes once the
// browser has ended.
export async function startFirefox({ pageCache = true, cookies = true } = {}) {
  const profile = temporaryFolder('firefox');
  try {
    fs.cpSync(await startedProfile(), profile, { recursive: true });
    fs.mkdirSync(path.join(profile, 'chrome'), { recursive: true });
    fs.writeFileSync(path.join(profile, 'chrome', 'userChrome.css'), BROWSER_WINDOW_STYLE);
    const browser = await (await puppeteerDriver()).launch(firefoxOptions({
      ...FIREFOX_PREFERENCES,
      ...(pageCache ? {} : { 'browser.sessionhistory.max_total_viewers': 0 }),
      ...(cookies ? {} : { 'network.cookie.cookieBehavior': 2 }),
    }, profile));
    return { browser, profile };
  } catch (error) {
    removeFolder(profile);
    throw error;
  }
}

async function launchFirefox(options = {}) {
  const leased = await leaseFirefox(options);
  if (leased) return leased;
  const { browser, profile } = await startFirefox(options);
  // puppeteer-core removes only the profiles it made itself; this one
  // goes once the browser has ended.
  const close = browser.close.bind(browser);
  browser.close = async () => {
    try {
      await close();
    } finally {
      removeFolder(profile);
    }
  };
  return browser;
}

// The run's Firefox pool (lib/browser-pool.mjs), when the run has one: a
// Firefox of the kind asked for is lent to this file for as long as the
// connection the lease was asked on stays open, and given back when the
// file closes it. Without the pool, or should it fail to lend one, the file
// starts a browser of its own as above. The connection does not keep the
// file running: a file that ends without giving the browser back ends its
// lease, and the pool closes that browser.
async function lease(kind) {
  const pool = process.env.MERXLY_BROWSER_POOL;
  if (!pool) return null;
  const socket = net.connect(pool);
  const answer = await new Promise((resolve) => {
    let text = '';
    socket.setEncoding('utf8');
    socket.on('error', () => resolve(null));
    socket.on('close', () => resolve(null));
    socket.on('data', (chunk) => {
      text += chunk;
      if (text.includes('\n')) resolve(JSON.parse(text.slice(0, text.indexOf('\n'))));
    });
    socket.write(`${JSON.stringify({ lease: kind })}\n`);
  });
  if (!answer?.endpoint) {
    socket.destroy();
    return null;
  }
  socket.unref();
  return {
    endpoint: answer.endpoint,
    // A browser given back with a context or tab of the file still open
    // is not lent again.
    release: (clean) => new Promise((resolve) => {
      socket.ref();
      socket.on('close', resolve);
      socket.end(`${JSON.stringify({ release: clean ? 'clean' : 'dirty' })}\n`);
    }),
  };
}

// puppeteer-core's session with a leased Firefox; its close() ends the
// session and gives the browser back (Firefox serves one session at a
// time, so the next file can then open its own).
async function leaseFirefox({ pageCache = true, cookies = true }) {
  const held = await lease({ engine: 'firefox', pageCache, cookies });
  if (!held) return null;
  let browser;
  try {
    browser = await (await puppeteerDriver()).connect({ browserWSEndpoint: held.endpoint, ...FIREFOX_SESSION });
  } catch {
    await held.release(false);
    return null;
  }
  // Firefox's own containers are contexts too; the file leaves as many as
  // it found, and the browser's first tab.
  const openings = async () => [browser.browserContexts().length, (await browser.defaultBrowserContext().pages()).length];
  const found = await openings();
  browser.close = async () => {
    let clean = browser.connected;
    try {
      if (clean) clean = String(await openings()) === String(found);
    } catch {
      clean = false;
    }
    try {
      await browser.disconnect();
    } finally {
      await held.release(clean);
    }
  };
  return browser;
}

// Chromium asks every site for an icon of its own accord and reports the
// answer "not found" as the page's error; the pages name none, so its
// absence is no fault of theirs. The report is passed over rather than the
// request answered for the browser: a route pauses every request of its
// context on the driver and turns off the browser's HTTP cache, which
// shoppers have on.
function askedForIcon(message) {
  try {
    return new URL(message.location().url).pathname === '/favicon.ico';
  } catch {
    return false;
  }
}

// Every console error of a Chromium page goes to `errors`.
const reportConsoleErrors = (page, errors) => page.on('console', (message) => {
  if (message.type() === 'error' && !askedForIcon(message)) errors.push(`console: ${message.text()} (${message.location().url})`);
});

// contextOptions as Playwright's newContext takes them (timezoneId).
export async function withPage(browser, body, contextOptions = {}) {
  const context = await browser.newContext(contextOptions);
  const errors = [];
  try {
    const page = await context.newPage();
    reportConsoleErrors(page, errors);
    page.on('pageerror', (error) => errors.push(`page error: ${error.message}`));
    await body(page);
  } finally {
    await context.close();
  }
  if (errors.length > 0) throw new Error(`the page reported errors:\n${errors.join('\n')}`);
}

// Whether the document in a tab is shown: set by every pageshow, cleared
// by every pagehide, before the page's own scripts run. A page the
// back/forward cache brings back keeps its window, so the flag that says
// "left" is set on the page being left and must be gone on the one shown;
// a page shown again (one that goes on to the next page of its history)
// is shown, not left.
const SHOWN_FLAG = () => {
  addEventListener('pageshow', (event) => {
    window.__merxlyShown = true;
    window.__merxlyLeft = false;
    window.__merxlyRestored = event.persisted;
  });
  addEventListener('pagehide', () => { window.__merxlyShown = false; });
};
// The page shown again and settled: a shop page that loads itself anew to
// show a cart changed meanwhile says so (cartReloading) until the new
// document replaces it.
const shownAgain = () => window.__merxlyShown === true && !window.__merxlyLeft && document.readyState === 'complete'
  && window.cartReloading !== true;

// Resolves with what `expression` gives in the page once it is not null;
// asked again and again, since the document asked may be replaced
// meanwhile (a driver's own wait ends with the document it began in).
export async function untilPage(page, expression) {
  for (;;) {
    try {
      const value = await page.evaluate(expression);
      if (value !== null && value !== undefined) return value;
    } catch (error) {
      // The document went while asked; a closed tab has none to come.
      if (page.isClosed()) throw error;
    }
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}

// A page of the shop loaded by a driver's own wait (Playwright's goto,
// waitForNavigation) and settled: loaded, and not on its way to replace
// itself with the load of a changed cart.
export const pageSettled = (page) => untilPage(page,
  "(document.readyState === 'complete' && window.cartReloading !== true) || null");

// Boxes of `page` (either driver's) filled one after another as a tab's
// fill() fills a box in Firefox, in one round trip rather than one for
// each: `boxes` as [[selector, text]]. A box missing, disabled, read-only
// or not shown fails, as Playwright refuses to type into it.
export async function fillBoxes(page, boxes) {
  if (boxes.length === 0) return;
  await page.evaluate((pairs) => {
    for (const [selector, text] of pairs) {
      const box = document.querySelector(selector);
      if (!box) throw new Error(`no box ${selector}`);
      if (box.disabled || box.readOnly || box.type === 'hidden' || box.getClientRects().length === 0) {
        throw new Error(`the box ${selector} cannot be typed into`);
      }
      box.focus();
      box.value = text;
      box.dispatchEvent(new Event('input', { bubbles: true }));
      box.dispatchEvent(new Event('change', { bubbles: true }));
    }
  }, boxes);
}

// Firefox tells its driver of every request and response of every tab
// once any session listens for them, each with its headers and timings: in
// a changed-cart case, two thirds of the bytes the protocol carried and a
// seventh of the browser's main thread. So a session records its tabs' requests only when it asks to
// (withSession's `requests`). In a session that did not, a tab's requests
// and request() refuse, and so do the page's own waits for a request or a
// response, rather than wait for what never comes or find no request sent.
const NETWORK_EVENTS = ['network'];
const NOT_RECORDED = 'this session does not record its requests: open it with { requests: true }';
function refuseNetworkWaits(page) {
  const refuse = () => { throw new Error(NOT_RECORDED); };
  for (const wait of ['waitForRequest', 'waitForResponse', 'waitForNetworkIdle']) page[wait] = refuse;
  for (const listen of ['on', 'once']) {
    const own = page[listen].bind(page);
    page[listen] = (event, handler) => (/^request|^response/.test(event) ? refuse() : own(event, handler));
  }
}

// Run in the page: the point a click on the element `css` names lands on,
// as puppeteer-core finds it: the element scrolled to the middle of the
// view unless wholly in it, then the middle of its first box of at least a
// pixel each way once cut to the document's client area. A page scrolled
// is painted before the answer, as the browser aims the click by what it
// last painted. As Playwright's click does, it waits, a painted frame at a
// time, until the element is there, shown, enabled and the one the point
// hits (not a box laid over it), and fails after Playwright's 30 s.
async function CLICKABLE_POINT(css) {
  const painted = () => new Promise((resolve) => { requestAnimationFrame(() => requestAnimationFrame(resolve)); });
  const width = () => document.documentElement.clientWidth;
  const height = () => document.documentElement.clientHeight;
  const cut = (rect) => {
    const box = { x: rect.x, y: rect.y };
    box.width = Math.max(rect.x >= 0 ? Math.min(width() - rect.x, rect.width) : Math.min(width(), rect.width + rect.x), 0);
    box.height = Math.max(rect.y >= 0 ? Math.min(height() - rect.y, rect.height) : Math.min(height(), rect.height + rect.y), 0);
    box.x = Math.max(box.x, 0);
    box.y = Math.max(box.y, 0);
    return box;
  };
  const until = Date.now() + 30000;
  let missing = `No element found for selector: ${css}`;
  while (Date.now() < until) {
    const element = document.querySelector(css);
    if (element) {
      const seen = await new Promise((resolve) => {
        const observer = new IntersectionObserver((entries) => {
          resolve(entries[0].intersectionRatio);
          observer.disconnect();
        });
        observer.observe(element);
      });
      if (seen !== 1) {
        element.scrollIntoView({ block: 'center', inline: 'center', behavior: 'instant' });
        await painted();
      }
      const box = [...element.getClientRects()].map(cut).find((b) => b.width >= 1 && b.height >= 1);
      const point = box && { x: box.x + box.width / 2, y: box.y + box.height / 2 };
      if (!point) missing = `the element ${css} is not shown where a click could reach it`;
      else if (element.matches(':disabled')) missing = `the element ${css} is disabled`;
      else if (!element.contains(document.elementFromPoint(point.x, point.y))) missing = `another element lies over ${css}`;
      else return point;
    }
    await painted();
  }
  throw new Error(missing);
}

// Run in the page: the option `value` of the list `css` chosen, as both
// drivers choose it.
function SELECT_OPTION([css, chosen]) {
  const list = document.querySelector(css);
  if (!list) throw new Error(`No element found for selector: ${css}`);
  if (!(list instanceof HTMLSelectElement)) throw new Error('Element is not a <select> element.');
  for (const option of list.options) option.selected = false;
  const option = [...list.options].find((o) => o.value === chosen);
  if (!option) throw new Error(`the list ${css} has no option "${chosen}"`);
  option.selected = true;
  list.dispatchEvent(new Event('input', { bubbles: true }));
  list.dispatchEvent(new Event('change', { bubbles: true }));
}

// A Firefox page's element `selector` clicked with the mouse, as its tab
// does (a Chromium page's click is clickInChromium below).
async function clickInFirefox(page, selector) {
  const point = await page.evaluate(CLICKABLE_POINT, selector);
  await page.mouse.click(point.x, point.y);
}

// A page's (either driver's) list `selector` set to the option `value`.
export async function chooseOption(page, selector, value) {
  await page.evaluate(SELECT_OPTION, [selector, value]);
}

// Playwright's click on a Chromium page costs its first use in a document
// about as much processor time as the load, since it builds its selector
// engine there; and every Add to cart or Submit is a first click in a new
// document. Its mouse alone does not wait, as its click does, for a load
// the click asked for to commit: a check would then go on (close the
// context, read the page) while the old document is on its way out. So a
// Chromium page's click is the point found in the page, the mouse there,
// and then Playwright's own wait: the renderer asks the browser for every
// load it starts (Page.frameRequestedNavigation, the event Playwright
// watches); a round trip on the same session after the click brings every
// such request the click made; the last one for the tab's own document
// is waited on until its document commits (Page.frameNavigated), the page
// moves within itself, or the load ends without one (a failed or empty
// answer). The watch is one DevTools session of the page's own, opened at
// its first click.
const NAVIGATION_WATCHES = new WeakMap();
async function navigationWatch(page) {
  if (!NAVIGATION_WATCHES.has(page)) {
    NAVIGATION_WATCHES.set(page, (async () => {
      const session = await page.context().newCDPSession(page);
      const watch = { session, events: [], wake: null };
      const heard = (kind) => (event) => {
        watch.events.push({ kind, event });
        watch.wake?.();
      };
      for (const kind of ['frameRequestedNavigation', 'frameNavigated', 'navigatedWithinDocument', 'frameStartedLoading',
        'frameStoppedLoading']) session.on(`Page.${kind}`, heard(kind));
      await session.send('Page.enable');
      watch.mainFrame = (await session.send('Page.getFrameTree')).frameTree.frame.id;
      page.once('close', () => watch.wake?.());
      return watch;
    })());
  }
  return NAVIGATION_WATCHES.get(page);
}

// Whether the events after `from` end the load the tab's document asked
// for at `from`: its new document committed, the page moved within
// itself, or the load stopped after it started.
function loadEnded(watch, from) {
  let started = false;
  for (const { kind, event } of watch.events.slice(from)) {
    const own = (event.frame?.parentId === undefined && event.frame?.id === watch.mainFrame) || event.frameId === watch.mainFrame;
    if (!own) continue;
    if (kind === 'frameNavigated' || kind === 'navigatedWithinDocument') return true;
    if (kind === 'frameStartedLoading') started = true;
    if (kind === 'frameStoppedLoading' && started) return true;
  }
  return false;
}

export async function clickInChromium(page, selector) {
  const watch = await navigationWatch(page);
  const point = await page.evaluate(CLICKABLE_POINT, selector);
  const from = watch.events.length;
  await page.mouse.click(point.x, point.y);
  await watch.session.send('Page.enable');
  const asked = watch.events.findLastIndex(({ kind, event }, index) => index >= from && kind === 'frameRequestedNavigation'
    && event.frameId === watch.mainFrame && event.disposition === 'currentTab');
  if (asked < 0) return;
  while (!page.isClosed() && !loadEnded(watch, asked + 1)) await new Promise((wake) => { watch.wake = wake; });
  watch.wake = null;
}

// One tab of a session, the same steps in either engine. Selectors are CSS.
class Tab {
  constructor(engine, page, { requests = false } = {}) {
    this.engine = engine;
    this.page = page;
    // Every alert the page showed, its text; each is answered OK.
    this.dialogs = [];
    this.recording = requests;
    this.recorded = [];
    if (requests || engine === 'chromium') {
      page.on('request', (request) => this.recorded.push({ url: request.url(), method: request.method() }));
    } else {
      refuseNetworkWaits(page);
    }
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

  // Settles after a load the page's own script started: the document
  // loaded and shown, and not on its way to be replaced by the load of a
  // changed cart (the coupon check's answer and a cart page shown again
  // both reload the page that way). The page itself says so; waiting for
  // the network to fall idle would cost a quiet spell after every load.
  async settled() {
    await untilPage(this.page, `(${shownAgain})() || null`);
  }

  async goto(url) {
    await this.page.goto(url, { waitUntil: 'load' });
  }

  // Runs `action`, which makes the page load another (or the same)
  // document, and waits for that document and its own requests.
  async navigating(action) {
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
    if (this.engine === 'chromium') await clickInChromium(this.page, selector);
    else await clickInFirefox(this.page, selector);
  }

  // As Playwright fills a box: the text put in at once, then the events
  // typing would end with.
  async fill(selector, value) {
    await fillBoxes(this.page, [[selector, value]]);
  }

  async fillAll(boxes) {
    await fillBoxes(this.page, boxes);
  }

  // As both drivers select, in the one round trip that finds the list.
  async select(selector, value) {
    await chooseOption(this.page, selector, value);
  }

  // The browser's Back: returns when the earlier page is shown again,
  // whether from the back/forward cache or loaded anew; true when it came
  // from the cache (and stayed).
  async back() {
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
    await this.page.reload({ waitUntil: 'load' });
  }

  // `fn` runs in the page with `arg`.
  async evaluate(fn, arg) {
    return this.page.evaluate(fn, arg);
  }

  // Waits until `fn` (in the page, with `arg`) returns a true value.
  async waitFor(fn, arg) {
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

// Runs body(session) in a fresh context of `browser` (its own cookies and
// history); session.tab() opens a tab, session.cookies() gives the
// context's cookies as { name: value }; session.pageCache says whether
// the browser keeps pages in its back/forward cache. A console error or
// page error in any of its tabs fails the test. `images` maps an address prefix off the
// machine to the picture Chromium is given for it (a gateway's button the
// pages show); Firefox reaches no such address and loads the page without
// it, as it would with the gateway down. `requests`: each tab records the
// requests it makes (tab.requests, tab.request()), as NETWORK_EVENTS says.
export async function withSession(browser, body, { images = {}, requests = false } = {}) {
  const chromiumEngine = browser.engine === 'chromium';
  const context = chromiumEngine ? await browser.driver.newContext() : await browser.driver.createBrowserContext();
  const errors = [];
  // Firefox: the subscriptions to the network events of this session's
  // tabs, and the driver's session they were made on.
  const subscriptions = [];
  let driverSession = null;
  const tab = async () => {
    const page = await context.newPage();
    if (chromiumEngine) {
      await page.addInitScript(SHOWN_FLAG);
      reportConsoleErrors(page, errors);
    } else {
      await page.evaluateOnNewDocument(SHOWN_FLAG);
      page.on('console', (message) => {
        if (message.type() === 'error') errors.push(`console: ${message.text()}`);
      });
      if (requests) {
        const { browsingContext } = page.mainFrame();
        driverSession = browsingContext.userContext.browser.session;
        const { result } = await driverSession.send('session.subscribe', { events: NETWORK_EVENTS, contexts: [browsingContext.id] });
        subscriptions.push(result.subscription);
      }
    }
    page.on('pageerror', (error) => errors.push(`page error: ${error.message}`));
    return new Tab(browser.engine, page, { requests });
  };
  const cookies = async () => Object.fromEntries((await context.cookies()).map((c) => [c.name, c.value]));
  try {
    if (chromiumEngine) {
      for (const [prefix, picture] of Object.entries(images)) {
        await context.route(`${prefix}**`, (route) => route.fulfill({ status: 200, contentType: 'image/bmp', body: picture }));
      }
    }
    await body({ engine: browser.engine, pageCache: browser.pageCache !== false, tab, cookies });
  } finally {
    // The browser stops watching the network once no tab is listened to.
    if (subscriptions.length > 0 && browser.driver.connected) {
      await driverSession.send('session.unsubscribe', { subscriptions });
    }
    await context.close();
  }
  if (errors.length > 0) throw new Error(`the page reported errors:\n${errors.join('\n')}`);
}
