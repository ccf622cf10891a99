// Chromium as the site checks drive it, by playwright-core: the browser or
// its headless shell, launched on a fresh profile, and the steps a tab
// takes where Playwright's own would cost a document its selector engine.
import fs from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { cachedRequire } from './cached-require.mjs';
import { CLICKABLE_POINT, SHOWN_FLAG } from './page-steps.mjs';
import { removeFolder, temporaryFolder } from './serve.mjs';

// The driver is loaded when a Chromium is first launched: most files drive
// one engine. It is a CommonJS bundle, taken by require: an import would
// first scan the whole bundle for its exports. Its code comes from V8's
// cache once a process of the run has made it (cached-require.mjs).
const require = createRequire(import.meta.url);
const playwright = async () => cachedRequire(require, 'playwright-core').chromium;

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

// The full browser gives every window two pages of its own, the address
// bar's lists of suggestions (chrome://omnibox-popup.top-chrome/), each in
// a renderer of its own: about a third of a full-Chromium check's
// processor time, for lists a headless window never shows. Without these
// features Chromium draws the lists in its own views, as it did before it
// had them; no page of a site sees the difference. Chromium reads the last
// --disable-features only, and Playwright passes a list of its own, so the
// browser is given Playwright's list with these added.
export const BROWSER_UI_PAGES = ['WebUIOmniboxPopup', 'WebUIOmniboxAimPopup'];
const DISABLED = '--disable-features=';
function featuresOff(chromium) {
  // The in-process driver tells the arguments it would pass.
  const own = chromium._connection.toImpl?.(chromium)?._innerDefaultArgs?.({ headless: true, args: [] })
    ?.find((arg) => arg.startsWith(DISABLED));
  if (own === undefined) throw new Error(`playwright-core no longer tells its own ${DISABLED}: pass its list with BROWSER_UI_PAGES another way`);
  return { ignoreDefaultArgs: [own], args: [`${own},${BROWSER_UI_PAGES.join(',')}`] };
}
const browserArgs = (chromium, executablePath, ignored) => {
  if (executablePath !== CHROMIUM_BROWSER) return { ...CHROMIUM, executablePath, ignoreDefaultArgs: ignored };
  const off = featuresOff(chromium);
  return { ...CHROMIUM, executablePath, args: [...CHROMIUM.args, ...off.args], ignoreDefaultArgs: [...ignored, ...off.ignoreDefaultArgs] };
};

// Chromium now and then dies of a signal while it starts, on a loaded
// machine, before the driver has reached it: nothing of the check has run
// then, so that start alone is made again, twice at most, and said so. A
// browser that started, and any other failure, are the check's.
const STARTS = 3;
const DIED_STARTING = /^browserType\.launch(?:PersistentContext)?:[^]*<process did exit: exitCode=null, signal=(SIG[A-Z]+)>/;
export async function started(launch, { tries = STARTS, say = (text) => process.stderr.write(`${text}\n`) } = {}) {
  for (let start = 1; ; start += 1) {
    try {
      return await launch();
    } catch (error) {
      const died = DIED_STARTING.exec(error?.message ?? '');
      if (!died || start >= tries) throw error;
      say(`Chromium died of ${died[1]} while starting (start ${start} of ${tries}); started again`);
    }
  }
}

// `check` is the check the browser is for, by its file's name.
export async function launchChromium({ pageCache = true, check = checkHere() } = {}) {
  const executablePath = chromiumFor(pageCache, check);
  const chromium = await playwright();
  // Playwright starts the browser on a fresh temporary profile of its own.
  const browser = await started(() => chromium.launch(browserArgs(chromium, executablePath, pageCache ? [NO_PAGE_CACHE] : [])));
  if (pageCache && executablePath === CHROMIUM_SHELL) SHELLS_ASKED_FOR_A_CACHE.add(browser);
  return browser;
}

// A Chromium whose cookie setting blocks every site, as a shopper sets it:
// a profile of its own, written before the browser starts, with one
// context, which the driver hands to the one session it serves.
export async function launchChromiumWithoutCookies() {
  const profile = temporaryFolder('chromium-profile');
  fs.mkdirSync(path.join(profile, 'Default'));
  fs.writeFileSync(path.join(profile, 'Default', 'Preferences'),
    JSON.stringify({ profile: { default_content_setting_values: { cookies: 2 } } }));
  const chromium = await playwright();
  const context = await started(() => chromium.launchPersistentContext(profile, browserArgs(chromium, CHROMIUM_BROWSER, [NO_PAGE_CACHE])));
  return {
    newContext: async () => context,
    close: async () => {
      await context.close();
      removeFolder(profile);
    },
  };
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
export const reportConsoleErrors = (page, errors) => page.on('console', (message) => {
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
// A DevTools session of the page's own besides the driver's, one a page:
// each session is told the events of every domain it enables, so the
// pictures a tab is given and its navigation watch share one.
const OWN_SESSIONS = new WeakMap();
function ownSession(page) {
  if (!OWN_SESSIONS.has(page)) OWN_SESSIONS.set(page, page.context().newCDPSession(page));
  return OWN_SESSIONS.get(page);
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
// answer). The watch is on the page's own DevTools session (ownSession),
// from its first click.
const NAVIGATION_WATCHES = new WeakMap();
async function navigationWatch(page) {
  if (!NAVIGATION_WATCHES.has(page)) {
    NAVIGATION_WATCHES.set(page, (async () => {
      const session = await ownSession(page);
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

// The pictures of `images` (an address prefix off the machine, and the
// picture the browser is given for it) answered to the page by its own
// DevTools session, which pauses only the requests for those prefixes:
// Playwright's route would pause every request of the context on the
// driver and turn off the browser's HTTP cache, which shoppers have on.
const FETCH_WILDCARDS = /[*?\\]/g;
async function answerPictures(page, images) {
  const pictures = Object.entries(images).map(([prefix, picture]) => [prefix, Buffer.from(picture).toString('base64')]);
  const session = await ownSession(page);
  session.on('Fetch.requestPaused', ({ requestId, request }) => {
    const [, body] = pictures.find(([prefix]) => request.url.startsWith(prefix));
    const answered = session.send('Fetch.fulfillRequest', {
      requestId, responseCode: 200, responseHeaders: [{ name: 'Content-Type', value: 'image/bmp' }], body,
    });
    // A tab closed while its picture was asked for has no page to answer.
    answered.catch(() => {});
  });
  await session.send('Fetch.enable', {
    patterns: pictures.map(([prefix]) => ({ urlPattern: `${prefix.replace(FETCH_WILDCARDS, '\\$&')}*`, requestStage: 'Request' })),
  });
}

// A fresh context of a Chromium for withSession: page() opens a tab whose
// console errors go to `errors`, cookies() gives the context's cookies as
// { name: value }. `images` maps an address prefix off the machine to the
// picture the browser is given for it.
export async function chromiumSession(browser, errors, { images = {} } = {}) {
  const context = await browser.newContext();
  return {
    page: async () => {
      const page = await context.newPage();
      if (Object.keys(images).length > 0) await answerPictures(page, images);
      await page.addInitScript(SHOWN_FLAG);
      reportConsoleErrors(page, errors);
      return page;
    },
    cookies: async () => Object.fromEntries((await context.cookies()).map((c) => [c.name, c.value])),
    close: () => context.close(),
  };
}
