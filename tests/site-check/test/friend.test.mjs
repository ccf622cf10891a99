// The e-mail-a-friend pages where they run: php -l, and the form and the
// sending page under php -S with the mails captured.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { removeFolder, servePhp, temporaryFolder } from '../lib/serve.mjs';
import { strictlyParsed } from '../lib/strict-mail.mjs';

const COMPLAINTS = /(Warning|Notice|Deprecated|Fatal error|Parse error)\b/;

function friendSite(settings) {
  const site = temporaryFolder('friend');
  const args = ['friend-pages', '-', site];
  for (const [name, value] of Object.entries(settings)) args.push('--set', `${name}=${value}`);
  const run = spawnSync(process.env.MERXLY_DRIVER, args, { encoding: 'utf8', env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' } });
  if (run.status !== 0) throw new Error(`merxly-driver ${args.join(' ')}: ${run.stderr}`);
  return site;
}

async function withServer(settings, body) {
  const site = friendSite(settings);
  // The product page a recommendation links to.
  fs.writeFileSync(path.join(site, 'cat0/pages/p001.html'), '<html><body>Rose</body></html>');
  let server;
  try {
    server = await servePhp(site, { ini: ['error_reporting=-1', 'display_errors=1'] });
    await body(site, server);
  } finally {
    await server?.stop();
    removeFolder(site);
  }
}

const SHOP = { 'shoppingcart.EAFfromEmail': 'shop@example.com', 'shoppingcart.EAFsubjectEmail': 'It\'s "$x" \\' };

test('both pages lint clean', () => {
  const site = friendSite({ ...SHOP, 'shoppingcart.EAFbcc': 'true', 'shoppingcart.EAFbccEmail': "b'c@example.com" });
  try {
    for (const file of ['EmailMe.php', 'SentMe.php']) {
      const lint = spawnSync('php', ['-l', path.join(site, 'cat0/pages', file)], { encoding: 'utf8' });
      assert.equal(lint.status, 0, `${file}: ${lint.stdout}${lint.stderr}`);
    }
  } finally {
    removeFolder(site);
  }
});

test('the recommend form shows request values as text', async () => {
  await withServer(SHOP, async (site, server) => {
    const evil = '"><script>alert(1)</script>\'';
    const response = await fetch(`${server.url}/cat0/pages/EmailMe.php?img=${encodeURIComponent(evil)}&desc=${encodeURIComponent(evil)}`,
      { headers: { Referer: 'x"><b>' } });
    const text = await response.text();
    assert.equal(response.status, 200);
    assert.doesNotMatch(text, /<script>alert/);
    assert.doesNotMatch(text, /x"><b>/);
    assert.match(text, /&quot;&gt;&lt;script&gt;alert\(1\)&lt;\/script&gt;&#0?39;/);
    assert.doesNotMatch(text + server.log(), COMPLAINTS);
  });
});

async function send(server, fields, headers = {}) {
  const own = `${server.url}/cat0/pages/p001.html`;
  const form = new URLSearchParams({ rname: 'Bo', remail: 'friend@example.org', sname: 'Ann', semail: '', optmsg: 'Look',
    itemImg: 'a.jpg', itemDesc: 'd', itemName: own, ...fields });
  const response = await fetch(`${server.url}/cat0/pages/SentMe.php`, { method: 'POST', body: form, headers });
  return { status: response.status, text: await response.text(), own };
}

test('a valid send mails once, escaped, with the headers', async () => {
  await withServer(SHOP, async (site, server) => {
    const r = await send(server, { sname: 'Ann <b>', optmsg: '<i>hi</i> & "q"' });
    assert.equal(r.status, 200);
    assert.doesNotMatch(r.text + server.log(), COMPLAINTS);
    assert.match(r.text, /Ann &lt;b&gt; \s+is sending you/);
    const mails = server.mails();
    assert.equal(mails.length, 1);
    const mail = mails[0];
    assert.match(mail, /^To: friend@example\.org$/m);
    assert.match(mail, /^Subject: It's "\$x" \\$/m);
    assert.match(mail, /^From: shop@example\.com$/m);
    assert.doesNotMatch(mail, /^bcc:/im);
    assert.match(mail, /^Ann &lt;b&gt; is sending you this email to recommend the below product\. Just click the URL below to see the product<BR>$/m);
    assert.match(mail, /^&lt;i&gt;hi&lt;\/i&gt; &amp; &quot;q&quot;<BR>$/m);
    assert.ok(mail.includes(`<a href="${r.own}">${r.own}</a>`));
    const boundary = /boundary="(==[0-9a-f]{32}==)"/.exec(mail)[1];
    assert.match(mail.trimEnd(), new RegExp(`--${boundary}--$`));
  });
});

test('a doubtful request mails nothing and says so', async () => {
  const cases = {
    'two addresses': { remail: 'a@example.org, b@example.org' },
    'a header smuggled in': { remail: 'a@example.org\r\nBcc: b@example.org' },
    'a trailing line feed': { remail: 'a@example.org\n' },
    'a display name': { remail: 'A <a@example.org>' },
    'no address': { remail: '' },
    'an outside link': { itemName: 'http://evil.example/x' },
    'a script link': { itemName: 'javascript:alert(1)' },
    'a page that is not in the site': { itemName: 'http://127.0.0.1/cat0/pages/nothing.html' },
    'a way out of the site': { itemName: 'http://127.0.0.1/cat0/pages/../../../../etc/passwd' },
  };
  await withServer(SHOP, async (site, server) => {
    for (const [name, fields] of Object.entries(cases)) {
      const r = await send(server, fields);
      assert.match(r.text, /was not accepted/, name);
      assert.doesNotMatch(r.text + server.log(), COMPLAINTS, name);
    }
    assert.equal(server.mails().length, 0);
  });
  // Without its From address the shop says it cannot send.
  await withServer({}, async (site, server) => {
    const r = await send(server, {});
    assert.match(r.text, /This shop cannot send e-mail: its sender address is not set/);
    assert.equal(server.mails().length, 0);
    const form = await (await fetch(`${server.url}/cat0/pages/EmailMe.php?img=a&desc=d`)).text();
    assert.match(form, /This shop cannot send e-mail: its sender address is not set/);
  });
});

test('a forged Host header cannot put a foreign host into the link', async () => {
  await withServer(SHOP, async (site, server) => {
    const r = await send(server, { itemName: 'http://evil.example/cat0/pages/p001.html' }, { Host: 'evil.example' });
    assert.match(r.text, /was not accepted/);
    assert.equal(server.mails().length, 0);
  });
});

test('one visitor address sends at most five recommendations an hour', async () => {
  await withServer(SHOP, async (site, server) => {
    for (let i = 0; i < 12; i++) {
      const r = await send(server, { remail: `victim${i}@example.org` });
      assert.equal(r.status, 200);
      if (i >= 5) assert.match(r.text, /Too many messages were sent from your address/);
    }
    assert.equal(server.mails().length, 5);
  });
});

test('the mail is well formed: its headers, an encoded subject and the parts in the body', async () => {
  const subjects = {
    plain: 'It\'s "$x" \\',
    accented: 'Un café pour vous',
    long: 'Ein schöner Gruß aus dem Café — 日本の帽子 — ' + 'ü'.repeat(40),
  };
  for (const [name, subject] of Object.entries(subjects)) {
    await withServer({ ...SHOP, 'shoppingcart.EAFsubjectEmail': subject, 'shoppingcart.EAFbcc': 'true',
      'shoppingcart.EAFbccEmail': 'copy@example.com' }, async (site, server) => {
      const r = await send(server, { sname: 'Zoë', optmsg: 'Schön' });
      assert.equal(r.status, 200, name);
      const [mail] = server.mails();
      const parsed = strictlyParsed(mail);
      assert.deepEqual(parsed.defects, [], name);
      const names = parsed.headers.map(([header]) => header);
      assert.deepEqual(names, ['To', 'Subject', 'From', 'Bcc', 'Date', 'MIME-Version', 'Content-Type', 'X-Mailer'], name);
      const header = Object.fromEntries(parsed.headers);
      assert.equal(header.Subject, subject, name);
      assert.match(header.Date, /^\w{3}, \d{1,2} \w{3} \d{4} \d\d:\d\d:\d\d [+-]\d{4}$/, name);
      // Every line of the header block is ASCII; each encoded word fits.
      const block = mail.slice(0, mail.indexOf('\n\n'));
      assert.doesNotMatch(block, /[^\x00-\x7f]/, name);
      for (const word of block.match(/=\?[^?]+\?B\?[^?]*\?=/g) ?? []) assert.ok(word.length <= 75, word);
      assert.equal(parsed.preamble.trim(), 'This is a multi-part message in MIME format.', name);
      assert.equal(parsed.parts.length, 1, name);
      assert.deepEqual([parsed.parts[0].type, parsed.parts[0].charset], ['text/html', 'utf-8'], name);
      assert.match(parsed.parts[0].text, /^Zoë is sending you this email/, name);
      assert.match(parsed.parts[0].text, /Schön<BR>/, name);
    });
  }
});
