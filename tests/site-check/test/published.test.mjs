// Every reference project, published by the program, passes the site check
// with every link it holds (hostile.txt's third category is empty); and the
// serving fixture hands PHP's mail to the test.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { checkSite, formatFailure } from '../lib/site-check.mjs';
import { publishProject, removeFolder, servePhp, temporaryFolder } from '../lib/serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const projects = path.join(here, '..', '..', 'golden', 'projects');
const pictures = path.join(here, '..', '..', 'golden', 'pictures');

// A reference project names the folder of its pictures "@PICTURES@", as the
// golden tests read it.
function referenceProject(name) {
  const text = fs.readFileSync(path.join(projects, name), 'utf8');
  if (!text.includes('@PICTURES@')) return { file: path.join(projects, name), folder: null };
  const folder = temporaryFolder('project');
  const file = path.join(folder, name);
  fs.writeFileSync(file, text.replaceAll('@PICTURES@', pictures));
  return { file, folder };
}

// A card gateway's golden shop without a project of its own, as the golden
// tests make it: the card shop with the elements of the gateway's
// descriptor (tests/fixtures/gateways/) and then its scenario's laid over
// it, a later element taking the place of an earlier one.
const gateways = path.join(here, '..', '..', 'fixtures', 'gateways');
function gatewayShops() {
  const shops = [];
  for (const file of fs.readdirSync(gateways).filter((n) => n.endsWith('.json')).sort()) {
    const { elements, golden = [] } = JSON.parse(fs.readFileSync(path.join(gateways, file), 'utf8'));
    for (const entry of golden) {
      const { name, project, elements: own = {} } = typeof entry === 'string' ? { name: entry } : entry;
      if (project || fs.existsSync(path.join(projects, `${name}.txt`))) continue;
      const laid = Object.entries({ ...elements, ...own }).map(([key, value]) => `<${key}>${value}</${key}>`);
      shops.push({ name: `${name}.txt`, text: `${fs.readFileSync(path.join(projects, 'card_shop.txt'), 'utf8')}${laid.join('')}\n` });
    }
  }
  return shops;
}

function passesTheSiteCheck(project) {
  const site = publishProject(project.file);
  try {
    assert.deepEqual(checkSite(site).map(formatFailure), []);
  } finally {
    removeFolder(site);
    if (project.folder) removeFolder(project.folder);
  }
}

for (const name of fs.readdirSync(projects).filter((n) => n.endsWith('.txt')).sort()) {
  test(`the published ${name} site passes the site check`, () => passesTheSiteCheck(referenceProject(name)));
}

for (const { name, text } of gatewayShops()) {
  test(`the published ${name} site, a card gateway's golden shop, passes the site check`, () => {
    const folder = temporaryFolder('project');
    const file = path.join(folder, name);
    fs.writeFileSync(file, text);
    passesTheSiteCheck({ file, folder });
  });
}

test('php -S serves the folder and captures the mail it sends', async () => {
  const root = temporaryFolder('mailsite');
  fs.writeFileSync(path.join(root, 'mail.php'),
    "<?php\n$ok = mail('shop@example.com', 'Order 7', \"Two hats\\r\\n\", 'From: web@example.com');\necho $ok ? 'sent' : 'failed';\n");
  const server = await servePhp(root);
  try {
    const answer = await (await fetch(`${server.url}/mail.php`)).text();
    assert.equal(answer, 'sent', server.log());
    const mails = server.mails();
    assert.equal(mails.length, 1);
    assert.match(mails[0], /^To: shop@example\.com$/m);
    assert.match(mails[0], /^Subject: Order 7$/m);
    assert.match(mails[0], /Two hats/);
  } finally {
    await server.stop();
    removeFolder(root);
  }
});

// The include files write the merchant's header and footer markup exactly,
// whatever quotes and backslashes it holds.
test('the include files compile and write the header and footer as typed', async () => {
  const vm = await import('node:vm');
  const site = publishProject(path.join(projects, 'hostile.txt'));
  try {
    const written = {};
    for (const name of ['above.js', 'below.js']) {
      const text = fs.readFileSync(path.join(site, 'includes', name), 'latin1');
      let out = '';
      vm.runInNewContext(text, { document: { write: (s) => { out += s; } } });
      written[name] = out;
    }
    assert.deepEqual(written, {
      'above.js': 'Kid\'s "Best" \\ <b>hats</b>',
      'below.js': 'Call "us" \\n now',
    });
  } finally {
    removeFolder(site);
  }
});
