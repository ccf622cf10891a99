// A published ASP shop on IIS: its web.config judged path by path as IIS's
// request filtering judges a request, and its coupon box answered by the
// shop's own ASP coupon check (run by lib/vbscript.mjs), which answers as
// coupon.php does.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { removeFolder } from '../lib/serve.mjs';
import { couponFiles, publishedShop } from '../lib/shops.mjs';
import { AspHost } from '../lib/vbscript.mjs';

const ASP_SHOP = '<SelectedProcessType>2</SelectedProcessType><ASP_To_Address>merchant@example.com</ASP_To_Address>' +
  '<ASP_From_Address>shop@example.com</ASP_From_Address><ASP_Subject>Order</ASP_Subject>';

// The elements of an XML text as a tree: { name, attributes, children }.
// Enough XML for a configuration file; anything else is refused.
function parseXml(text) {
  const root = { name: '#document', attributes: {}, children: [] };
  const open = [root];
  const body = text.replace(/^<\?xml[^?]*\?>/, '').replace(/<!--[\s\S]*?-->/g, '');
  for (const [, closing, name, attributes, empty, rest] of body.matchAll(/<(\/?)([\w.:-]+)((?:\s+[\w.:-]+="[^"]*")*)\s*(\/?)>|([^<]+)/g)) {
    if (rest !== undefined) {
      assert.match(rest, /^\s*$/, 'text in a configuration element');
      continue;
    }
    if (closing) {
      assert.equal(open.pop().name, name, 'an element closed out of turn');
      continue;
    }
    const element = { name, attributes: Object.fromEntries([...attributes.matchAll(/([\w.:-]+)="([^"]*)"/g)].map((m) => [m[1], m[2]])), children: [] };
    open.at(-1).children.push(element);
    if (!empty) open.push(element);
  }
  assert.equal(open.length, 1, 'an element left open');
  return root;
}

// IIS's request filtering as a web.config sets it: the reason a request for
// the path is refused (404 in IIS's own terms), or null. The rules of the
// site's root apply everywhere; a <location> whose path is the start of the
// request's adds its own and removes those it names, as IIS merges them.
function iisRefuses(config, url) {
  const filteringOf = (node) => ['system.webServer', 'security', 'requestFiltering']
    .reduce((nodes, name) => nodes.flatMap((parent) => parent.children.filter((child) => child.name === name)), [node])[0];
  const [root] = config.children.filter((child) => child.name === 'configuration');
  assert.ok(filteringOf(root), 'web.config holds requestFiltering');
  const rules = { hiddenSegments: [], fileExtensions: [], denyUrlSequences: [] };
  const KEYS = { hiddenSegments: 'segment', fileExtensions: 'fileExtension', denyUrlSequences: 'sequence' };
  const merge = (filtering) => {
    for (const section of filtering.children) {
      assert.ok(section.name in rules, `a section judged here: ${section.name}`);
      for (const rule of section.children) {
        const key = KEYS[section.name];
        if (rule.name === 'remove') {
          rules[section.name] = rules[section.name].filter((kept) => kept[key].toLowerCase() !== rule.attributes[key].toLowerCase());
        } else {
          assert.equal(rule.name, 'add', `${section.name}: only added and removed rules are judged here`);
          rules[section.name].push(rule.attributes);
        }
      }
    }
  };
  const decoded = decodeURIComponent(url).toLowerCase();
  const segments = decoded.split('/').filter(Boolean);
  merge(filteringOf(root));
  for (const location of root.children.filter((child) => child.name === 'location')) {
    const within = location.attributes.path.toLowerCase().split('/').filter(Boolean);
    if (within.every((segment, i) => segments[i] === segment) && filteringOf(location)) merge(filteringOf(location));
  }
  for (const { sequence } of rules.denyUrlSequences) if (decoded.includes(sequence.toLowerCase())) return `sequence ${sequence}`;
  for (const { segment } of rules.hiddenSegments) if (segments.includes(segment.toLowerCase())) return `segment ${segment}`;
  const last = segments.at(-1) ?? '';
  const extension = last.includes('.') ? last.slice(last.lastIndexOf('.')) : '';
  for (const rule of rules.fileExtensions) {
    if (rule.allowed === 'false' && extension === rule.fileExtension.toLowerCase()) return `extension ${rule.fileExtension}`;
  }
  return null;
}

const CODES = ['SAVE5|Amount Off|5|06/30/2031', 'TEN|Percent Off|10|12/31/2030', 'a b&c|Percent Off|15|1/1/2032',
  'OLD|Amount Off|5|1/1/2020'];

describe('a published ASP shop', () => {
  let shop;
  let server;
  before(() => {
    shop = publishedShop('order-flow.txt', { settings: ASP_SHOP, userFiles: couponFiles(CODES) });
    server = { held: new Set() };
  });
  after(() => {
    removeFolder(shop.site);
    removeFolder(shop.folder);
  });

  test('its coupon list is in App_Data, and none at the root', () => {
    assert.ok(fs.existsSync(path.join(shop.site, 'App_Data', 'coupon.txt')));
    assert.ok(!fs.existsSync(path.join(shop.site, 'coupon.txt')));
  });

  test('its web.config keeps the list, the counters, the records and every dot-file from the web', () => {
    const config = parseXml(fs.readFileSync(path.join(shop.site, 'web.config'), 'utf8'));
    const refused = ['/coupon.txt', '/Coupon.TXT', '/cat0/coupon.txt', '/ordernum.dat', '/transaction.DAT',
      '/order-records/', '/order-records/asp/claims/0123456789abcdef0123456789abcdef.asp', '/Order-Records/asp',
      '/.htaccess', '/cat0/.hidden', '/%2Ehtaccess', '/order%2Drecords/x.asp',
      '/.well-known/coupon.txt', '/.well-known/x.dat', '/.well-known/order-records/x.asp', '/cat0/.well-known/x',
      '/.well-knownx/x', '/coupon.txt~', '/coupon.txt.bak', '/%23coupon.txt%23', '/.coupon.txt.swp', '/ordernum.dat.bak',
      '/cat0/process.asp.bak', '/price-book.asp.old', '/App_Data/coupon.txt', '/app_data/Coupon.txt',
      '/App_Data/order-records/claims/0123456789abcdef0123456789abcdef.asp', '/App_Data/coupon - Copy.txt',
      '/App_Data/Copy of coupon.txt', '/App_Data/coupon (2).txt', '/cat0/process.~asp', '/price-book.~ASP',
      '/PRICE-BOOK.ASP.BAK'];
    const served = ['/index.html', '/cat0/process.asp', '/cat0/thanks.asp', '/cat0/coupon.asp', '/price-book.asp',
      '/cat0/coupon.txt.html', '/records/order-records.html', '/.well-known/acme-challenge/x',
      '/.well-known/acme-challenge/Xy_z-09'];
    for (const url of refused) assert.ok(iisRefuses(config, url), `${url} is refused`);
    for (const url of served) assert.equal(iisRefuses(config, url), null, url);
  });

  test('its coupon box asks the ASP coupon check beside it, and no PHP', () => {
    const asking = [];
    const walk = (folder) => {
      for (const entry of fs.readdirSync(folder, { withFileTypes: true })) {
        const full = path.join(folder, entry.name);
        if (entry.isDirectory()) walk(full);
        else if (/\.(html|js)$/.test(entry.name) && fs.readFileSync(full, 'utf8').includes('function checkIt(')) asking.push(full);
      }
    };
    walk(shop.site);
    assert.ok(asking.length > 0, 'a page holds the coupon box');
    for (const page of asking) {
      assert.match(fs.readFileSync(page, 'utf8'), /new exfer\.ajax\.Http\("get", "coupon\.asp"/, page);
      assert.ok(fs.existsSync(path.join(path.dirname(page), 'coupon.asp')), `coupon.asp beside ${page}`);
    }
    assert.deepEqual(fs.readdirSync(shop.site, { recursive: true }).filter((name) => name.endsWith('coupon.php')), []);
  });

  // One request to cat0/coupon.asp.
  const ask = (query, address = '203.0.113.7') => {
    const host = new AspHost({
      files: { read: (name) => (fs.existsSync(name) ? fs.readFileSync(name) : null), exists: (name) => fs.existsSync(name) },
      scriptFolder: path.join(shop.site, 'cat0'), application: new Map(), held: server.held,
      request: { query, variables: { REQUEST_METHOD: 'GET', REMOTE_ADDR: address } },
    });
    host.runPage(fs.readFileSync(path.join(shop.site, 'cat0', 'coupon.asp'), 'utf8'));
    assert.equal(host.response.status, '200 OK');
    assert.equal(host.response.props.contenttype, 'text/plain');
    return host.response.body;
  };

  test('its coupon check holds no text outside its script blocks, which IIS would send before or after the answer', () => {
    const script = fs.readFileSync(path.join(shop.site, 'cat0', 'coupon.asp'), 'utf8');
    assert.match(script, /^<%@ CodePage=65001 %><%/);
    assert.equal(script.replace(/<%[\s\S]*?%>/g, ''), '');
  });

  test('its coupon check answers a known code with its line, anything else "invalid"', () => {
    const cases = [
      ['value=SAVE5', 'SAVE5,1,5,06/30/2031'],
      ['value=TEN', 'TEN,2,10,12/31/2030'],
      [`value=${encodeURIComponent('a b&c')}`, 'a b&c,2,15,1/1/2032'],
      ['value=OLD', 'OLD,1,5,1/1/2020'],
      ['value=NOPE', 'invalid'],
      ['value=ten', 'invalid'],
      ['value=', 'invalid'],
      ['', 'invalid'],
      ['value=SAVE5&value=TEN', 'invalid'],
      [`value=${encodeURIComponent('<script>alert(1)</script>')}`, 'invalid'],
    ];
    for (const [query, expected] of cases) assert.equal(ask(query, '203.0.113.1'), expected, query);
  });

  test('a list saved elsewhere, with a byte-order mark or other line ends, answers each code alone', () => {
    const list = path.join(shop.site, 'App_Data', 'coupon.txt');
    const kept = fs.readFileSync(list);
    try {
      for (const text of ['\uFEFFFIRST,1,5,1/1/2040\r\nSECOND,2,10,1/1/2040\r\n', 'FIRST,1,5,1/1/2040\nSECOND,2,10,1/1/2040\n',
        'FIRST,1,5,1/1/2040\rSECOND,2,10,1/1/2040']) {
        fs.writeFileSync(list, text);
        assert.equal(ask('value=FIRST', '203.0.113.2'), 'FIRST,1,5,1/1/2040', JSON.stringify(text));
        assert.equal(ask('value=SECOND', '203.0.113.2'), 'SECOND,2,10,1/1/2040', JSON.stringify(text));
      }
      fs.writeFileSync(list, '');
      assert.equal(ask('value=FIRST', '203.0.113.2'), 'invalid');
      fs.rmSync(list);
      assert.equal(ask('value=FIRST', '203.0.113.2'), 'invalid');
    } finally {
      fs.writeFileSync(list, kept);
    }
  });

  test('after ten unknown codes in an hour one visitor address is told to wait, a known code never called wrong', () => {
    for (let i = 0; i < 9; i++) assert.equal(ask(`value=GUESS${i}`), 'invalid');
    assert.equal(ask('value=TEN'), 'TEN,2,10,12/31/2030');
    for (let i = 0; i < 3; i++) assert.equal(ask('value=OLD'), 'OLD,1,5,1/1/2020');
    assert.equal(ask('value=GUESS9'), 'invalid');
    assert.equal(ask('value=TEN'), 'busy');
    assert.equal(ask('value=TEN', '203.0.113.8'), 'TEN,2,10,12/31/2030', 'another visitor has ten of their own');
  });

  // The cart page names its cart by its order key: guesses stop the cart
  // that made them, and the address only when they come as a flood.
  test('ten unknown codes from one cart stop that cart, another cart at the address keeps its coupon; a flood stops at the address\'s limit', () => {
    const address = '203.0.113.9';
    const cart = (n) => `ca${n.toString(16).padStart(30, '0')}`;
    const asked = (value, key) => ask(`value=${encodeURIComponent(value)}&cart=${key}`, address);
    for (let i = 0; i < 10; i++) assert.equal(asked(`GUESS${i}`, cart(1)), 'invalid', `guess ${i}`);
    assert.equal(asked('GUESS10', cart(1)), 'busy');
    assert.equal(asked('TEN', cart(1)), 'busy', 'the guessing cart is stopped, its good code too');
    assert.equal(asked('TEN', cart(2)), 'TEN,2,10,12/31/2030', 'another cart at the same address');
    assert.equal(asked('GUESS0', cart(2)), 'invalid');
    // Each guess from a cart of its own: the address's 500 an hour (eleven
    // of them counted above) end every answer of the address.
    const flood = Array.from({ length: 490 }, (_, i) => asked(`FLOOD${i}`, cart(100 + i)));
    assert.deepEqual([...new Set(flood.slice(0, 489))], ['invalid']);
    assert.equal(flood[489], 'busy');
    assert.equal(asked('TEN', cart(3)), 'busy');
  });
});
