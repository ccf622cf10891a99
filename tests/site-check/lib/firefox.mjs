// Firefox ESR as the site checks drive it, over WebDriver BiDi by
// puppeteer-core: launched on a copy of a started profile, or lent by the
// run's pool, and the steps a tab takes in one round trip where the
// driver's own take several.
import { createHash } from 'node:crypto';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { CLICKABLE_POINT, SHOWN_FLAG } from './page-steps.mjs';
import { removeFolder, temporaryFolder } from './serve.mjs';

// The driver is loaded when a Firefox is first launched: most files drive
// one engine. It is a CommonJS bundle, taken by require: an import would
// first scan the whole bundle for its exports.
const require = createRequire(import.meta.url);
const puppeteerDriver = async () => require('puppeteer-core');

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

export async function launchFirefox(options = {}) {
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
// Firefox tells its driver of every request and response of every tab
// once any session listens for them, each with its headers and timings: in
// a changed-cart case, two thirds of the bytes the protocol carried and a
// seventh of the browser's main thread. So a session records its tabs' requests only when it asks to
// (withSession's `requests`). In a session that did not, a tab's requests
// and request() refuse, and so do the page's own waits for a request or a
// response, rather than wait for what never comes or find no request sent.
export const NETWORK_EVENTS = ['network'];
export const NOT_RECORDED = 'this session does not record its requests: open it with { requests: true }';
export function refuseNetworkWaits(page) {
  const refuse = () => { throw new Error(NOT_RECORDED); };
  for (const wait of ['waitForRequest', 'waitForResponse', 'waitForNetworkIdle']) page[wait] = refuse;
  for (const listen of ['on', 'once']) {
    const own = page[listen].bind(page);
    page[listen] = (event, handler) => (/^request|^response/.test(event) ? refuse() : own(event, handler));
  }
}
// A Firefox page's element `selector` clicked with the mouse, as its tab
// does (a Chromium page's click is chromium.mjs's clickInChromium).
export async function clickInFirefox(page, selector) {
  const point = await page.evaluate(CLICKABLE_POINT, selector);
  await page.mouse.click(point.x, point.y);
}

// A fresh context of a Firefox for withSession: page() opens a tab whose
// console errors go to `errors`, cookies() gives the context's cookies as
// { name: value }. `requests`: each tab's network events are subscribed
// to, as NETWORK_EVENTS says, until the session closes.
export async function firefoxSession(browser, errors, { requests = false } = {}) {
  const context = await browser.createBrowserContext();
  // The subscriptions to the network events of this session's tabs, and
  // the driver's session they were made on.
  const subscriptions = [];
  let driverSession = null;
  return {
    page: async () => {
      const page = await context.newPage();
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
      return page;
    },
    cookies: async () => Object.fromEntries((await context.cookies()).map((c) => [c.name, c.value])),
    close: async () => {
      try {
        // The browser stops watching the network once no tab is listened to.
        if (subscriptions.length > 0 && browser.connected) {
          await driverSession.send('session.unsubscribe', { subscriptions });
        }
      } finally {
        await context.close();
      }
    },
  };
}
