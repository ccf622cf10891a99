// What the order form tests share: the page and its files written by the
// test driver into a site folder, and the page's script run in node.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import vm from 'node:vm';
import { runKept } from '../lib/driver-store.mjs';
import { removeFolder, temporaryFolder } from '../lib/serve.mjs';
import { CookieJar } from './cart-harness.mjs';

export function orderFormSite(settings = {}) {
  const driver = process.env.MERXLY_DRIVER;
  if (!driver) throw new Error('MERXLY_DRIVER names no test driver (run the checks through ctest)');
  const site = temporaryFolder('checkout');
  const home = temporaryFolder('checkout-home');
  const args = ['order-form-page', '-', site];
  for (const [name, value] of Object.entries(settings)) args.push('--set', `${name}=${value}`);
  // Copied where a check of the run had the same page written (runKept).
  const run = runKept(driver, args, site,
    { ...process.env, HOME: home, XDG_CONFIG_HOME: path.join(home, 'config'), QT_QPA_PLATFORM: 'offscreen' },
    ['HOME', 'XDG_CONFIG_HOME']);
  removeFolder(home);
  if (run.status !== 0) {
    removeFolder(site);
    throw new Error(`merxly-driver ${args.join(' ')} failed (${run.status}): ${run.stderr}`);
  }
  return site;
}

export function pageFile(site) {
  const folder = path.join(site, 'cat0');
  const name = fs.readdirSync(folder).find((file) => file.startsWith('checkout1.'));
  return path.join(folder, name);
}

// The page's own script element (the first one), without its tags.
export function pageScript(page) {
  const match = /<script language="JavaScript"  type="text\/javascript">\r([\s\S]*?)<\/script>\r/.exec(page);
  if (!match) throw new Error('the page has no script element');
  // The server block leaves the script as it reads without it.
  return match[1].replace(/<\?php[\s\S]*?\?>/g, '');
}

// The order form's script for the settings, its page written once for each
// set of settings: the checks ask for a few settings again and again.
const formScripts = new Map();
export function formScriptFor(settings) {
  const key = JSON.stringify(Object.entries(settings).map(([name, value]) => `${name}=${value}`));
  if (!formScripts.has(key)) {
    const site = orderFormSite(settings);
    try {
      formScripts.set(key, pageScript(fs.readFileSync(pageFile(site), 'utf8')));
    } finally {
      removeFolder(site);
    }
  }
  return formScripts.get(key);
}

// The cart text as the cart script stores it: every field escaped, each
// followed by the separator.
export function cartCookie(header, lines) {
  return [...header, ...lines.flat()].map((field) => `${escape(String(field))}^~^`).join('');
}

// Runs the page script for a cart cookie and returns what GetFromCart wrote
// and, after it, the cart's fields the page writes below the shopper's;
// the posted fields in that text (name to value, in order) and the page the
// script sent the browser to instead, if any. The cookies live in `jar`
// (a CookieJar), a new one unless given.
export function runCart(script, cookieValue, cookieName = 'NewMxc2', jar = new CookieJar('/cat0/checkout1.html')) {
  let written = '';
  let sentTo;
  if (cookieValue !== undefined) jar.set(`${cookieName}=${cookieValue}; path=/`);
  const document = {
    get cookie() { return jar.get(); },
    set cookie(text) { jar.set(text); },
    write: (text) => { written += text; },
    form77: {},
  };
  const window = { location: { replace: (address) => { sentTo = address; } } };
  const context = vm.createContext({ document, window, escape, unescape, Date, Math, String, crypto, alert: () => {} });
  vm.runInContext(script, context);
  vm.runInContext('GetFromCart(); WriteCartFields();', context);
  return { written, fields: hiddenFields(written), sentTo };
}

const entities = { amp: '&', lt: '<', gt: '>', quot: '"', '#39': "'" };
export function unentity(text) {
  return text.replace(/&(amp|lt|gt|quot|#39);/g, (_, name) => entities[name]);
}

export function hiddenFields(html) {
  const fields = [];
  const pattern = /<input name="([^"]+)"\s+type=hidden value=(?:"([^"]*)"|'([^']*)')>/g;
  for (const match of html.matchAll(pattern)) fields.push([match[1], unentity(match[2] ?? match[3])]);
  return fields;
}

// The first cart line each add-to-cart button of a category's order pages
// puts into the cart, as its click handler hands it over.
export function cartLinesOf(categoryFolder) {
  const lines = [];
  const pages = fs.readdirSync(categoryFolder).filter((name) => /^index\d*\.html$/.test(name)).sort();
  for (const name of pages) {
    const page = fs.readFileSync(path.join(categoryFolder, name), 'utf8');
    for (const [, handler] of page.matchAll(/onClick="(setCookie\([^"]*)"/gi)) {
      // Every form field the handler reads holds 1.
      const field = new Proxy(() => {}, {
        get: (_, key) => (key === Symbol.toPrimitive ? () => '1' : key === 'selectedIndex' ? 0 : field),
      });
      const context = vm.createContext({ document: field, setCookie: (...args) => lines.push(args) });
      vm.runInContext(`(function () { ${unentity(handler)} })()`, context);
    }
  }
  return lines;
}

export function bookData(site) {
  const run = spawnSync('php', ['-r', 'echo json_encode(include $argv[1]);', path.join(site, 'price-book.php')],
    { encoding: 'utf8' });
  assert.equal(run.status, 0, run.stderr);
  return JSON.parse(run.stdout);
}
