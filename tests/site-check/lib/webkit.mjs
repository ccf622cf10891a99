// WebKitGTK, as Debian's webkit2gtk-driver drives it: WebKitWebDriver on a
// loopback port, speaking the classic (HTTP) WebDriver protocol only, each
// session a MiniBrowser of its own on a virtual X display of its own (the
// GTK MiniBrowser has no headless mode). The back/forward cache and the
// cookie policy are MiniBrowser's own settings, given on its command line.
//
// Classic WebDriver reports no requests, console messages or page errors
// and runs no script before a page's own. So every session goes through a
// recording proxy on loopback: it notes each request the browser makes,
// answers the icon the browser asks for, lets nothing leave the machine,
// and puts the same first script into every page the shop serves that the
// other engines' drivers add: the flags that tell a page shown again from
// one loaded anew, and a report of every console error and uncaught error.
//
// The browser and its sessions offer what openBrowser and withSession of
// browser.mjs offer, with tabs of the same steps.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { freePort, removeFolder, temporaryFolder } from './serve.mjs';

const DRIVER = '/usr/bin/WebKitWebDriver';
const MINIBROWSER = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const XVFB = '/usr/bin/Xvfb';
// A MiniBrowser starts in about a second; one that has not in this time
// will not.
const SESSION_START = 30000;
// How long a step waits for the page, as the other engines' drivers do.
const WAIT = 30000;

// Where the page's first script reports what would fail the test; the
// proxy answers it and passes it on to no server.
const REPORT_PATH = '/__merxly-webkit-report';

// The first script of every page: the flags of browser.mjs's SHOWN_FLAG,
// and the page's console errors and uncaught errors sent to the proxy at
// once (a synchronous request, so that none is lost to a page that goes).
const FIRST_SCRIPT = `<script>(() => {
  addEventListener('pageshow', (event) => {
    window.__merxlyShown = true;
    window.__merxlyLeft = false;
    window.__merxlyRestored = event.persisted;
  });
  addEventListener('pagehide', () => { window.__merxlyShown = false; });
  const report = (text) => {
    try {
      const request = new XMLHttpRequest();
      request.open('POST', '${REPORT_PATH}', false);
      request.send(text);
    } catch {
      // a document on its way out
    }
  };
  const consoleError = console.error.bind(console);
  console.error = (...parts) => {
    report('console: ' + parts.map(String).join(' ') + ' (' + location.href + ')');
    consoleError(...parts);
  };
  addEventListener('error', (event) => report('page error: ' + event.message));
  addEventListener('unhandledrejection', (event) => report('page error: ' + event.reason));
})();</script>`;

// The first script goes in at the start of the head, after the doctype,
// so that the page keeps its rendering mode.
function withFirstScript(html) {
  const head = /<head(\s[^>]*)?>/i.exec(html);
  if (head) return html.slice(0, head.index + head[0].length) + FIRST_SCRIPT + html.slice(head.index + head[0].length);
  const doctype = /^\s*<!doctype[^>]*>/i.exec(html);
  const at = doctype ? doctype[0].length : 0;
  return html.slice(0, at) + FIRST_SCRIPT + html.slice(at);
}

const isLoopback = (host) => /^(127\.\d+\.\d+\.\d+|localhost|\[::1\])(:\d+)?$/.test(host);

// The recording proxy of one session. requests: every request the browser
// made, as { url, method }; reports: what the pages reported.
async function startProxy(images) {
  const proxy = { requests: [], reports: [] };
  const server = http.createServer((request, response) => {
    const url = new URL(request.url);
    if (url.pathname === REPORT_PATH) {
      let text = '';
      request.setEncoding('utf8');
      request.on('data', (part) => { text += part; });
      request.on('end', () => {
        proxy.reports.push(text);
        response.writeHead(204).end();
      });
      return;
    }
    proxy.requests.push({ url: request.url, method: request.method });
    const picture = Object.entries(images).find(([prefix]) => request.url.startsWith(prefix));
    if (picture) {
      response.writeHead(200, { 'content-type': 'image/bmp', 'content-length': picture[1].length }).end(picture[1]);
      return;
    }
    // The pages name no icon; nothing else goes off the machine.
    if (url.pathname === '/favicon.ico' || !isLoopback(url.host)) {
      response.writeHead(url.pathname === '/favicon.ico' ? 204 : 502).end();
      return;
    }
    const headers = { ...request.headers };
    delete headers['accept-encoding'];
    delete headers['proxy-connection'];
    const upstream = http.request(request.url, { method: request.method, headers }, (answer) => {
      const type = answer.headers['content-type'] ?? '';
      if (!/^text\/html/i.test(type)) {
        response.writeHead(answer.statusCode, answer.headers);
        answer.pipe(response);
        return;
      }
      const parts = [];
      answer.on('data', (part) => parts.push(part));
      answer.on('end', () => {
        const body = Buffer.from(withFirstScript(Buffer.concat(parts).toString('latin1')), 'latin1');
        const out = { ...answer.headers, 'content-length': body.length };
        delete out['transfer-encoding'];
        response.writeHead(answer.statusCode, out).end(body);
      });
    });
    upstream.on('error', () => response.destroy());
    request.pipe(upstream);
  });
  // A secure address would be tunnelled; none leaves the machine.
  server.on('connect', (_, socket) => socket.end('HTTP/1.1 502 Bad Gateway\r\n\r\n'));
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  proxy.address = `127.0.0.1:${server.address().port}`;
  proxy.stop = () => new Promise((resolve) => {
    server.closeAllConnections();
    server.close(resolve);
  });
  return proxy;
}

// The key under which WebDriver names an element.
const ELEMENT = 'element-6066-11e4-a52e-4f735466cecf';

// The X server and the driver each run in a process group of their own,
// so that stopping the driver also stops the browsers it started; none
// outlives this process.
const running = new Set();
const stopGroup = (child) => {
  if (!running.delete(child)) return;
  try { process.kill(-child.pid, 'SIGKILL'); } catch { /* already gone */ }
};
process.on('exit', () => { for (const child of [...running]) stopGroup(child); });
const startGroup = (command, args, options) => {
  const child = spawn(command, args, { ...options, detached: true });
  running.add(child);
  child.on('exit', () => running.delete(child));
  return child;
};

const delay = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A virtual X display on a number the X server picks itself among the
// free ones, so that files running at once never meet.
async function startDisplay() {
  const server = startGroup(XVFB, ['-displayfd', '3', '-nolisten', 'tcp', '-screen', '0', '1280x1024x24'],
    { stdio: ['ignore', 'ignore', 'pipe', 'pipe'] });
  let complaint = '';
  server.stderr.on('data', (part) => { complaint += part; });
  const number = await new Promise((resolve, reject) => {
    let text = '';
    server.stdio[3].on('data', (part) => {
      text += part;
      if (text.includes('\n')) resolve(text.trim());
    });
    server.on('exit', (code) => reject(new Error(`Xvfb ended (${code}): ${complaint.trim()}`)));
  });
  return { display: `:${number}`, stop: () => stopGroup(server) };
}

// WebKitWebDriver on a free loopback port, once it answers its status.
async function startDriver(env) {
  for (let attempt = 0; ; attempt += 1) {
    const port = await freePort();
    const driver = startGroup(DRIVER, [`--port=${port}`, '--host=127.0.0.1'], { env, stdio: ['ignore', 'ignore', 'pipe'] });
    let complaint = '';
    driver.stderr.on('data', (part) => { complaint += part; });
    let exited = false;
    driver.on('exit', () => { exited = true; });
    const base = `http://127.0.0.1:${port}`;
    while (!exited) {
      try {
        // Ready, and still running: a driver that found its port taken
        // ends at once.
        const status = await (await fetch(`${base}/status`)).json();
        if (status.value?.ready && !exited) return { base, stop: () => stopGroup(driver) };
      } catch {
        // not listening yet
      }
      await delay(50);
    }
    // Another program took the port between its choice and the start.
    if (attempt === 2) throw new Error(`WebKitWebDriver ended before it listened: ${complaint.trim()}`);
  }
}

class WebDriverError extends Error {
  constructor(answer, what) {
    super(`${what}: ${answer.error}${answer.message ? `: ${answer.message}` : ''}`);
    this.code = answer.error;
    this.data = answer.data;
  }
}

// WebKit cannot be driven here: its driver or browser is not installed,
// or does not start; the message says which and why.
export class WebKitUnavailable extends Error {}

// Why WebKit cannot be driven on this machine, or null.
export function webkitMissing() {
  for (const [file, what] of [[DRIVER, 'webkit2gtk-driver'], [MINIBROWSER, 'its MiniBrowser'], [XVFB, 'xvfb']]) {
    if (!fs.existsSync(file)) return `WebKitGTK is not driven here: ${file} (${what}) is not installed`;
  }
  return null;
}

// The WebKit browser of withWebKitSession: its X display and driver,
// started now; each session starts a MiniBrowser of its own with its own
// cookies and history. `pageCache` false: the back/forward cache keeps no
// page; `cookies` false: the cookie policy refuses every site's cookies
// (MiniBrowser's policy knows no single site).
export async function openWebKit({ pageCache = true, cookies = true } = {}) {
  const missing = webkitMissing();
  if (missing) throw new WebKitUnavailable(missing);
  const home = temporaryFolder('webkit');
  let display;
  try {
    display = await startDisplay();
  } catch (error) {
    removeFolder(home);
    throw new WebKitUnavailable(`WebKitGTK is not driven here: no X display for it (${error.message})`);
  }
  // The X display has no graphics card: in its compositing mode WebKit
  // paints every layer through GL emulated on the processor (Mesa's
  // llvmpipe), which costs a session more CPU than its pages. It paints
  // them itself instead, as it does on a machine without GL; scripts,
  // layout, events, history and the back/forward cache are the same.
  const env = { ...process.env, DISPLAY: display.display, XDG_DATA_HOME: path.join(home, 'data'),
    XDG_CACHE_HOME: path.join(home, 'cache'), XDG_CONFIG_HOME: path.join(home, 'config'),
    WEBKIT_DISABLE_COMPOSITING_MODE: '1' };
  let driver;
  try {
    driver = await startDriver(env);
  } catch (error) {
    display.stop();
    removeFolder(home);
    throw new WebKitUnavailable(`WebKitGTK is not driven here: ${error.message}`);
  }
  const args = ['--automation', `--enable-page-cache=${pageCache}`, ...(cookies ? [] : ['--cookies-policy=never'])];
  const browser = {
    engine: 'webkit', pageCache, driver, args,
    // A driver left waiting for a browser that never came is stopped with
    // that browser, and another started in its place.
    restartDriver: async () => {
      browser.driver.stop();
      browser.driver = await startDriver(env);
    },
    close: async () => {
      browser.driver.stop();
      display.stop();
      removeFolder(home);
    },
  };
  return browser;
}

// One classic WebDriver session: its commands, each answering an alert
// that stands in its way (noted in the tabs' dialogs) and asking again.
class Session {
  constructor(base, id) {
    this.url = `${base}/session/${id}`;
    this.current = null;
    this.tabs = new Map();
  }

  async raw(method, route, body) {
    const answer = await fetch(`${this.url}${route}`, {
      method, headers: { 'content-type': 'application/json; charset=utf-8' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    return (await answer.json()).value;
  }

  async command(method, route, body) {
    for (;;) {
      const value = await this.raw(method, route, body);
      if (value?.error === 'unexpected alert open') {
        await this.answerAlert(value.data?.text ?? '');
        continue;
      }
      if (value?.error) throw new WebDriverError(value, `${method} ${route}`);
      return value;
    }
  }

  // An alert the current window shows: its text noted, OK pressed.
  async answerAlert(text) {
    this.tabs.get(this.current)?.dialogs.push(text);
    await this.raw('POST', '/alert/accept', {});
  }

  async alertShown() {
    const text = await this.raw('GET', '/alert/text');
    if (typeof text === 'string') await this.answerAlert(text);
  }

  async switchTo(handle) {
    if (this.current === handle) return;
    await this.command('POST', '/window', { handle });
    this.current = handle;
  }
}

// `fn` (a function or an expression's text) run in the page with `arg`,
// as a WebDriver script; a promise it returns is waited on.
const scriptOf = (fn) => (typeof fn === 'function' ? `return (${fn}).apply(null, arguments);` : `return (${fn});`);

// One tab of a WebKit session, with the steps of browser.mjs's tabs.
// requests are the session's: classic WebDriver tells no tab's own, and
// the table's steps make requests in one tab at a time.
class WebKitTab {
  constructor(session, handle, proxy) {
    this.engine = 'webkit';
    this.session = session;
    this.handle = handle;
    this.proxy = proxy;
    this.dialogs = [];
    this.requests = proxy.requests;
    session.tabs.set(handle, this);
  }

  async command(method, route, body) {
    await this.session.switchTo(this.handle);
    return this.session.command(method, route, body);
  }

  async evaluate(fn, arg) {
    return this.command('POST', '/execute/sync', { script: scriptOf(fn), args: arg === undefined ? [] : [arg] });
  }

  // Asked again and again until the document is loaded and shown and
  // `ready` (in the page) holds; the document asked may be replaced
  // meanwhile.
  async shown(ready = 'true') {
    const deadline = Date.now() + WAIT;
    for (;;) {
      try {
        const result = await this.evaluate(`window.__merxlyShown === true && document.readyState === 'complete'
          && window.cartReloading !== true && (${ready}) ? { restored: window.__merxlyRestored === true } : null`);
        if (result !== null) return result;
      } catch (error) {
        if (!(error instanceof WebDriverError)) throw error;
        // the document went while asked
      }
      if (Date.now() > deadline) throw new Error(`the page at ${await this.url()} was not shown within ${WAIT / 1000} s`);
      await delay(20);
    }
  }

  // Settles after a load the page's own script started, as the other
  // engines' tabs do: the page itself says when it is shown and not on its
  // way to be replaced by the load of a changed cart, where waiting for
  // the network to fall idle would cost a quiet spell after every load.
  async settled() {
    await this.shown('window.__merxlyLeft !== true');
  }

  async goto(url) {
    await this.command('POST', '/url', { url });
    await this.shown();
  }

  // Runs `action`, which makes the page load another (or the same)
  // document, and waits for that document, shown and settled.
  async navigating(action) {
    await this.evaluate(() => { window.__merxlyLeaving = true; });
    await action();
    await this.shown('window.__merxlyLeaving !== true && window.__merxlyLeft !== true');
  }

  async element(selector) {
    const found = await this.command('POST', '/element', { using: 'css selector', value: selector });
    return found[ELEMENT];
  }

  // A real click; an alert it opens is answered at once, as the other
  // engines' drivers do. The element is first scrolled to the middle of
  // the window: WebKitWebDriver's own scrolling of an element at the
  // window's edge clicks where the element was before it scrolled.
  async click(selector) {
    const element = await this.element(selector);
    await this.evaluate((target) => target.scrollIntoView({ block: 'center', inline: 'center' }),
      { [ELEMENT]: element });
    await this.command('POST', `/element/${element}/click`, {});
    await this.session.alertShown();
  }

  // As Playwright fills a box: the text put in at once, then the events
  // typing would end with.
  async fill(selector, value) {
    await this.evaluate(([target, text]) => {
      const box = document.querySelector(target);
      box.focus();
      box.value = text;
      box.dispatchEvent(new Event('input', { bubbles: true }));
      box.dispatchEvent(new Event('change', { bubbles: true }));
    }, [selector, value]);
  }

  // A run of boxes typed in, in their order, as the other drivers' tabs do.
  async fillAll(boxes) {
    for (const [selector, value] of boxes) await this.fill(selector, value);
  }

  // As the other drivers choose an option: selected, then input and change.
  async select(selector, value) {
    await this.evaluate(([target, option]) => {
      const list = document.querySelector(target);
      list.value = option;
      list.dispatchEvent(new Event('input', { bubbles: true }));
      list.dispatchEvent(new Event('change', { bubbles: true }));
    }, [selector, value]);
    await this.session.alertShown();
  }

  // The browser's Back: returns when the earlier page is shown again,
  // whether from the back/forward cache or loaded anew; true when it came
  // from the cache (and stayed).
  async back() {
    await this.evaluate(() => { window.__merxlyLeft = true; });
    await this.command('POST', '/back', {});
    return (await this.shown('window.__merxlyLeft !== true')).restored;
  }

  async reload() {
    await this.command('POST', '/refresh', {});
    await this.shown();
  }

  // Waits until `fn` (in the page, with `arg`) returns a true value; fails
  // after 30 s, as the other drivers' waits do.
  async waitFor(fn, arg) {
    const deadline = Date.now() + WAIT;
    while (!(await this.evaluate(fn, arg))) {
      if (Date.now() > deadline) throw new Error(`waited ${WAIT / 1000} s in vain for ${fn}`);
      await delay(50);
    }
  }

  // Resolves when the session sends a request `matches(url, method)`
  // accepts, from now on.
  async request(matches) {
    const from = this.requests.length;
    const deadline = Date.now() + WAIT;
    while (!this.requests.slice(from).some((request) => matches(request.url, request.method))) {
      if (Date.now() > deadline) throw new Error(`no request in ${WAIT / 1000} s that ${matches} accepts`);
      await delay(20);
    }
  }

  async url() {
    return this.evaluate(() => location.href);
  }

  async close() {
    await this.command('DELETE', '/window');
    this.session.tabs.delete(this.handle);
    this.session.current = null;
  }
}

// Runs body(session) in a new MiniBrowser of `browser`, as withSession of
// browser.mjs does: session.tab() opens a tab, session.cookies() gives the
// cookies as { name: value }; a console error or uncaught error of any
// page fails the test. `images` maps an address prefix off the machine to
// the picture the proxy answers for it.
export async function withWebKitSession(browser, body, { images = {} } = {}) {
  const proxy = await startProxy(images);
  let session;
  try {
    // A browser that cannot start leaves the driver waiting for it. On a
    // machine busy starting servers a browser has now and then not come up
    // within the limit while the next one did: such a start is tried once
    // more, on a new driver, as the driver's own start is.
    const create = () => fetch(`${browser.driver.base}/session`, {
      method: 'POST', headers: { 'content-type': 'application/json' }, signal: AbortSignal.timeout(SESSION_START),
      body: JSON.stringify({ capabilities: { alwaysMatch: {
        unhandledPromptBehavior: 'ignore',
        pageLoadStrategy: 'normal',
        timeouts: { pageLoad: WAIT, script: WAIT },
        proxy: { proxyType: 'manual', httpProxy: proxy.address, sslProxy: proxy.address },
        'webkitgtk:browserOptions': { binary: MINIBROWSER, args: browser.args },
      } } }),
    }).then((answer) => answer.json());
    const created = await create().catch(async (error) => {
      if (error.name !== 'TimeoutError') throw error;
      await browser.restartDriver();
      return create();
    }).catch((error) => {
      throw new WebKitUnavailable(`WebKitWebDriver starts no session: ${error.name === 'TimeoutError'
        ? `its browser did not start within ${SESSION_START / 1000} s, twice` : error.message}`);
    });
    if (created.value?.error) {
      throw new WebKitUnavailable(`WebKitWebDriver starts no session: ${created.value.error}: ${created.value.message}`);
    }
    session = new Session(browser.driver.base, created.value.sessionId);
    let first = (await session.command('GET', '/window/handles'))[0];
    const tab = async () => {
      let handle = first;
      first = null;
      if (handle === null) handle = (await session.command('POST', '/window/new', { type: 'tab' })).handle;
      return new WebKitTab(session, handle, proxy);
    };
    const cookies = async () => Object.fromEntries((await session.command('GET', '/cookie')).map((c) => [c.name, c.value]));
    await body({ engine: 'webkit', pageCache: browser.pageCache !== false, tab, cookies });
  } finally {
    if (session) await session.raw('DELETE', '').catch(() => {});
    await proxy.stop();
  }
  if (proxy.reports.length > 0) throw new Error(`the page reported errors:\n${proxy.reports.join('\n')}`);
}
