// The cart pages as the driver writes them, and a fake browser page to run
// their script in node: the cookie jar of cart-harness.mjs, document.write
// collected, reloads counted, and the form "form77" with its selects.
import fs from 'node:fs';
import path from 'node:path';
import vm from 'node:vm';
import { runKept } from '../lib/driver-store.mjs';
import { temporaryFolder } from '../lib/serve.mjs';

// Writes the cart pages for the factory settings with `settings` laid over
// into a new folder (copied where a check of the run had them written:
// runKept); returns the folder.
export function writeCartPages(settings = {}, { folder } = {}) {
  const driver = process.env.MERXLY_DRIVER;
  if (!driver) throw new Error('MERXLY_DRIVER names no test driver (run the checks through ctest)');
  const site = folder ?? temporaryFolder('cartpages');
  const args = ['cart-pages', '-', site];
  for (const [name, value] of Object.entries(settings)) args.push('--set', `${name}=${value}`);
  const run = runKept(driver, args, site, { ...process.env, QT_QPA_PLATFORM: 'offscreen' });
  if (run.status !== 0) throw new Error(`merxly-driver ${args.join(' ')} failed (${run.status}): ${run.stderr}`);
  return site;
}

export function readPage(site, name) {
  return fs.readFileSync(path.join(site, 'cat0', name), 'utf8');
}

// The page's own script block in its head.
export function headScript(page) {
  const match = /<script language="JavaScript" type="text\/javascript">\r<!-- \r([\s\S]*?)\/\/--> \r<\/script>/.exec(page);
  if (!match) throw new Error('no cart script in the page');
  return match[1];
}

function select(values, chosen = 0) {
  const options = values.map((value) => ({ value }));
  const field = { options, selectedIndex: chosen };
  Object.defineProperty(options, 'selectedIndex', {
    get() { return field.selectedIndex; },
    set(i) { field.selectedIndex = Number(i); },
  });
  Object.defineProperty(field, 'value', { get() { return options[field.selectedIndex]?.value ?? ''; } });
  return field;
}

// Runs the script as one page load in the jar. `shipValues` lists the
// entries of the shipping select, when the page has one.
export function loadPage(jar, script, { shipValues = [], href = 'http://shop.test/cat0/viewcart.html' } = {}) {
  const written = [];
  const alerts = [];
  const state = { reloads: 0 };
  const form77 = { Ship_cost: select(shipValues, -1), state_picked: select([]) };
  const elements = {};
  const document = {
    get cookie() { return jar.get(); },
    set cookie(text) { jar.set(text); },
    write: (text) => written.push(String(text)),
    form77,
    getElementById: (id) => (elements[id] ??= { textContent: '', value: '' }),
  };
  // The page loads itself again by going to its own address afresh.
  const window = { location: { href, reload() { state.reloads += 1; }, replace() { state.reloads += 1; } } };
  const context = vm.createContext({ document, window, crypto, alert: (m) => alerts.push(String(m)), navigator: { appName: 'Netscape' } });
  vm.runInContext(script, context);
  return {
    page: context, written, alerts, form77, elements,
    get reloads() { return state.reloads; },
    run(code) { return vm.runInContext(code, context); },
  };
}

// The cookie value of a cart: header fields, then the lines' fields.
export function cartCookie(header, lines) {
  return [...header, ...lines.flat()].map((f) => escape(String(f))).join('^~^') + '^~^';
}

// The hidden field `name` in what GetFromCart wrote.
export function hidden(written, name) {
  const match = new RegExp(`<input name="${name.replace(/[[\]]/g, '\\$&')}"\\s+type=hidden value="([^"]*)">`).exec(written.join(''));
  return match ? match[1] : undefined;
}
