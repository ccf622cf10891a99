// A Firefox the run's pool lends again shows the next file nothing of the
// one before: neither the cookies a page and its server set, nor its
// storage, nor what the browser cached, nor its history. A browser whose
// lease ended unclean (a context left open, or the file killed holding it)
// is closed, never lent again. The check starts a pool of its own, so that
// no other file of the run takes the browser between its two leases.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import http from 'node:http';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { ask, start, stop } from '../lib/browser-pool.mjs';
import { closeBrowser, openBrowser } from '../lib/browser.mjs';
import { removeFolder, temporaryFolder } from '../lib/serve.mjs';

const BROWSER_LIB = fileURLToPath(new URL('../lib/browser.mjs', import.meta.url));

// The requests the server was asked, as { path, cookie }.
const asked = [];
const PAGE = '<!DOCTYPE html><html><head><title>pool</title><script src="kept.js"></script></head><body></body></html>';
let server;
let origin;
let folder;
let socket;
before(async () => {
  server = http.createServer((request, response) => {
    asked.push({ path: request.url, cookie: request.headers.cookie ?? '' });
    if (request.url === '/kept.js') {
      response.writeHead(200, { 'content-type': 'text/javascript', 'cache-control': 'max-age=3600' });
      response.end('window.kept = true;');
    } else if (request.url === '/favicon.ico') {
      response.writeHead(204);
      response.end();
    } else {
      response.writeHead(200, { 'content-type': 'text/html', 'set-cookie': 'served=1; Max-Age=3600; Path=/' });
      response.end(PAGE);
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  origin = `http://127.0.0.1:${server.address().port}`;
  folder = temporaryFolder('browser-pool');
  socket = path.join(folder, 'pool.sock');
  await start(socket);
  process.env.MERXLY_BROWSER_POOL = socket;
});
after(async () => {
  if (socket) await stop(socket);
  server?.close();
  if (folder) removeFolder(folder);
});

// What a page of `origin` finds in a fresh context of `browser` (as
// openBrowser gives it), which `body(page)` may then use.
async function visit(browser, body) {
  const context = await browser.driver.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.goto(`${origin}/page.html`);
    const found = await page.evaluate(() => ({
      cookie: document.cookie,
      storage: [localStorage.getItem('left'), sessionStorage.getItem('left')],
      history: history.length,
      kept: window.kept === true,
    }));
    found.cookies = Object.fromEntries((await context.cookies()).map((cookie) => [cookie.name, cookie.value]));
    await body?.(page);
    return found;
  } finally {
    await context.close();
  }
}

// The engine the pool keeps.
const POOLED = ['firefox'];

// How many browsers the pool started, and how many it has lent now.
const pool = async () => {
  const { launched, lent } = await ask(socket, { ping: true });
  return { launched, lent };
};
const launchedSoFar = async () => (await pool()).launched;

for (const engine of POOLED) {
  test(`${engine}: a browser lent again keeps nothing of the file before`, async () => {
    const launched = await launchedSoFar();
    asked.length = 0;
    const first = await openBrowser(engine);
    let seen;
    try {
      seen = await visit(first, async (page) => {
        await page.evaluate(() => {
          document.cookie = 'set=1; max-age=3600; path=/';
          localStorage.setItem('left', 'yes');
          sessionStorage.setItem('left', 'yes');
        });
        await page.goto(`${origin}/page.html?again`);
      });
    } finally {
      await closeBrowser(first);
    }
    const scripts = () => asked.filter((request) => request.path === '/kept.js');
    // The first file's second page took the script from the cache.
    assert.deepEqual(scripts(), [{ path: '/kept.js', cookie: 'served=1' }]);

    const second = await openBrowser(engine);
    try {
      // Connected to the browser the first file gave back: for Firefox, the
      // first file's session ended, or the second could open none.
      assert.deepEqual(await pool(), { launched: launched + 1, lent: 1 });
      const found = await visit(second);
      assert.deepEqual(found, { ...seen, cookie: 'served=1', storage: [null, null], cookies: { served: '1' } });
      // Sent no cookie of the first file, and fetched the script anew.
      assert.deepEqual(asked.filter((request) => request.path.startsWith('/page.html')).map((request) => request.cookie),
        ['', 'served=1; set=1', '']);
      assert.equal(scripts().length, 2);
    } finally {
      await closeBrowser(second);
    }
  });
}

// A file that leaves its page open, and one killed while it holds its
// browser: either way the pool closes that browser and the next file gets
// another.
const UNCLEAN = [
  {
    name: 'a context left open',
    end: async (engine) => {
      const browser = await openBrowser(engine);
      const context = await browser.driver.createBrowserContext();
      await context.newPage();
      await closeBrowser(browser);
    },
  },
  {
    name: 'the file killed',
    end: async (engine) => {
      const file = spawn(process.execPath, ['--input-type=module', '-e', `
        import { openBrowser } from ${JSON.stringify(BROWSER_LIB)};
        await openBrowser(${JSON.stringify(engine)});
        process.stdout.write('held\\n');
        setInterval(() => {}, 1000);
      `], { stdio: ['ignore', 'pipe', 'inherit'], env: process.env });
      await new Promise((resolve) => file.stdout.once('data', resolve));
      const ended = new Promise((resolve) => file.once('exit', resolve));
      file.kill('SIGKILL');
      await ended;
    },
  },
];

for (const engine of POOLED) {
  for (const { name, end } of UNCLEAN) {
    test(`${engine}: a browser given back after ${name} is not lent again`, async () => {
      await end(engine);
      // Until the pool has seen the lease end, it holds the browser lent.
      while ((await ask(socket, { ping: true })).lent > 0) await new Promise((resolve) => setTimeout(resolve, 20));
      const launched = await launchedSoFar();
      const next = await openBrowser(engine);
      try {
        assert.equal((await visit(next)).kept, true);
      } finally {
        await closeBrowser(next);
      }
      assert.equal(await launchedSoFar(), launched + 1);
    });
  }
}

