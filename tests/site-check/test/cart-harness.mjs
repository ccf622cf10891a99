// What the cart tests share: the generated scripts, printed by the test
// driver, and a fake browser for node: a cookie jar that keeps expiry and
// path as a browser does, and a form whose fields behave like the page's
// text boxes and selects.
import { spawnSync } from 'node:child_process';
import vm from 'node:vm';

export function cartScript(kind, { settings = {}, page, start, productNumber, index, field } = {}) {
  const driver = process.env.MERXLY_DRIVER;
  if (!driver) throw new Error('MERXLY_DRIVER names no test driver (run the checks through ctest)');
  const args = ['cart-script', kind];
  for (const [name, value] of Object.entries(settings)) args.push('--set', `${name}=${value}`);
  if (page !== undefined) args.push('--page', page);
  if (start !== undefined) args.push('--start', String(start));
  if (productNumber !== undefined) args.push('--product-number', String(productNumber));
  if (index !== undefined) args.push('--index', String(index));
  if (field !== undefined) args.push('--field', field);
  const run = spawnSync(driver, args, { encoding: 'utf8', env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' } });
  if (run.status !== 0) throw new Error(`merxly-driver ${args.join(' ')} failed (${run.status}): ${run.stderr}`);
  return run.stdout;
}

// The script inside a product page's block, without its tags.
export function blockBody(block) {
  const match = /^<script[^>]*>\r([\s\S]*)<\/script>\r$/.exec(block);
  if (!match) throw new Error(`not a script block: ${block.slice(0, 80)}`);
  return match[1];
}

// Cookies as a browser keeps them for a page at `pagePath`: one per name
// and path, gone once expired, visible to the page when their path is a
// prefix of its own. Every write is logged.
export class CookieJar {
  constructor(pagePath = '/cat0/index.html') {
    this.pagePath = pagePath;
    this.cookies = new Map();
    this.writes = [];
  }

  set(text) {
    const [pair, ...attributes] = text.split(';');
    const equals = pair.indexOf('=');
    const name = pair.slice(0, equals).trim();
    const value = pair.slice(equals + 1).trim();
    let path = '/';
    let expires = null;
    for (const attribute of attributes) {
      const [key, ...rest] = attribute.split('=');
      const k = key.trim().toLowerCase();
      if (k === 'path') path = rest.join('=').trim();
      if (k === 'expires') expires = new Date(rest.join('=').trim());
    }
    this.writes.push({ name, value, path, expires });
    const key = `${path}\u0000${name}`;
    if (expires && expires.getTime() <= Date.now()) this.cookies.delete(key);
    else this.cookies.set(key, { name, value, path });
  }

  visible() {
    return [...this.cookies.values()].filter((c) => this.pagePath.startsWith(c.path));
  }

  get() {
    return this.visible().map((c) => `${c.name}=${c.value}`).join('; ');
  }

  value(name) {
    return this.visible().find((c) => c.name === name)?.value;
  }

  names() {
    return this.visible().map((c) => c.name).sort();
  }
}

function textField(name, value = '') {
  return { name, type: 'text', value, defaultValue: value, focus() {} };
}

// An entry of a list, as `new Option(text, value)` makes it.
class FakeOption {
  constructor(text = '', value = text) {
    this.text = String(text);
    this.value = String(value);
    this.defaultSelected = false;
    this.attributes = {};
  }

  setAttribute(name, value) { this.attributes[name] = String(value); }

  getAttribute(name) { return this.attributes[name] ?? null; }
}

// A select offering `values`, with the first entry chosen as the page
// writes it; entries can be chosen by index or value, added and removed.
function selectField(name, values) {
  const entries = values.map((v, i) => Object.assign(new FakeOption(v), { defaultSelected: i === 0 }));
  const select = { name, type: 'select-one', selectedIndex: 0, focus() {} };
  const options = new Proxy(entries, {
    get(target, key) {
      if (key === 'selectedIndex') return select.selectedIndex;
      return target[key];
    },
    set(target, key, value) {
      if (key === 'selectedIndex') select.selectedIndex = Number(value);
      else target[key] = value;
      return true;
    },
  });
  select.options = options;
  select.remove = (i) => { entries.splice(i, 1); };
  Object.defineProperty(select, 'length', { get: () => entries.length });
  Object.defineProperty(select, 'value', {
    get() { return entries[select.selectedIndex]?.value ?? ''; },
    set(v) { select.selectedIndex = entries.findIndex((e) => e.value === String(v)); },
  });
  // select[i] is its entry i, as in a page.
  return new Proxy(select, {
    get: (target, key) => (typeof key === 'string' && /^\d+$/.test(key) ? entries[Number(key)] : target[key]),
  });
}

// The form "form" of a page: fields given as { name: ['text', value] } or
// { name: ['select', [values]] }.
export function makeForm(fields) {
  const form = { elements: [] };
  for (const [name, [kind, shape]] of Object.entries(fields)) {
    const field = kind === 'select' ? selectField(name, shape) : textField(name, shape ?? '');
    form.elements.push(field);
    form[name] = field;
  }
  return form;
}

// Runs the scripts as one page in the jar; returns the page's globals and
// the alerts it showed.
export function openPage(jar, scripts, form = makeForm({})) {
  const alerts = [];
  const document = {
    get cookie() { return jar.get(); },
    set cookie(text) { jar.set(text); },
    form,
  };
  const context = vm.createContext({
    document,
    crypto,
    navigator: { appName: 'Netscape', appVersion: '5.0 (X11)' },
    alert: (message) => alerts.push(String(message)),
    Option: FakeOption,
  });
  for (const script of [].concat(scripts)) vm.runInContext(script, context);
  return { page: context, alerts, form };
}
