// The full Chromium opens no page of its own beside a site's: the address
// bar's lists of suggestions are drawn by its own views, not by pages in
// renderers of their own. Every feature Playwright turns off stays off in
// it, as in the headless shell, which is given Playwright's list as it is.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { test } from 'node:test';
import { BROWSER_UI_PAGES, launchChromium, launchChromiumWithoutCookies } from '../lib/chromium.mjs';

// The arguments of the browser this process started (one at a time).
function browserArguments() {
  for (const pid of fs.readdirSync('/proc').filter((name) => /^[0-9]+$/.test(name))) {
    try {
      const parent = Number(fs.readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ')[1]);
      const args = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8').split('\0').slice(0, -1);
      if (parent === process.pid && /\/chromium(-headless-shell)?$/.test(args[0])) return args;
    } catch {
      // The process ended while read.
    }
  }
  throw new Error('no browser started by this process');
}
const featuresOff = (args) => {
  const lists = args.filter((arg) => arg.startsWith('--disable-features='));
  assert.equal(lists.length, 1, `one list of features turned off: ${lists.join(' ')}`);
  return lists[0].slice('--disable-features='.length).split(',').sort();
};

test('the full Chromium shows a site in a window that holds no page of the browser\'s own', async () => {
  const browser = await launchChromium({ pageCache: true, check: 'page-cache-browser' });
  try {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto('data:text/html,<title>shop</title>');
    const { targetInfos } = await (await browser.newBrowserCDPSession()).send('Target.getTargets');
    assert.deepEqual(targetInfos.map(({ type, url }) => `${type} ${url}`), ['page data:text/html,<title>shop</title>']);
  } finally {
    await browser.close();
  }
});

test('the full Chromium, with or without cookies, turns off what the shell does and the browser\'s own pages', async () => {
  const shell = await launchChromium({ pageCache: false });
  let asShell;
  try {
    asShell = featuresOff(browserArguments());
  } finally {
    await shell.close();
  }
  assert.ok(asShell.includes('ThirdPartyStoragePartitioning'), asShell.join(','));
  for (const open of [() => launchChromium({ pageCache: true, check: 'page-cache-browser' }), launchChromiumWithoutCookies]) {
    const browser = await open();
    try {
      assert.deepEqual(featuresOff(browserArguments()), [...asShell, ...BROWSER_UI_PAGES].sort());
    } finally {
      await browser.close();
    }
  }
});
