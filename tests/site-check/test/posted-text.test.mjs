// The one reader of the request's values that every PHP page of the site
// pastes, under php -S with raw requests as a forger sends them: whatever
// arrives, the page gets a string and PHP says nothing.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { removeFolder, servePhp, temporaryFolder } from '../lib/serve.mjs';

const HELPER = fs.readFileSync(
  path.join(path.dirname(fileURLToPath(import.meta.url)), '../../../src/site/templates/posted-text.php'), 'utf8');

// A page as the PayPal return page is made: the helper in a block of its
// own, then a second page with its own copy included, as ReviewOrder.php
// includes GetExpressCheckoutDetails.php.
const PAGE = `<?php\n${HELPER}?>\n<?php\nrequire __DIR__ . '/included.php';\n` +
  "header('Content-Type: application/json');\n" +
  "echo json_encode(['post' => posted_text('v'), 'request' => posted_text('v', $_REQUEST),\n" +
  "  'get' => posted_text('v', $_GET), 'method' => posted_text('REQUEST_METHOD', $_SERVER),\n" +
  "  'again' => $again], JSON_THROW_ON_ERROR | JSON_INVALID_UTF8_SUBSTITUTE);\n";
const INCLUDED = `<?php\n${HELPER}$again = posted_text('v');\n`;

describe('a request value read as text', () => {
  let site;
  let server;
  before(async () => {
    site = temporaryFolder('posted');
    fs.writeFileSync(path.join(site, 'page.php'), PAGE);
    fs.writeFileSync(path.join(site, 'included.php'), INCLUDED);
    server = await servePhp(site, { ini: ['error_reporting=-1', 'display_errors=1'] });
  });
  after(async () => {
    await server?.stop();
    removeFolder(site);
  });

  async function read(query, body) {
    const response = await fetch(`${server.url}/page.php${query}`, body === undefined ? {} : {
      method: 'POST', headers: { 'Content-Type': 'application/x-www-form-urlencoded' }, body });
    const text = await response.text();
    assert.equal(response.status, 200, text);
    return JSON.parse(text);
  }

  // The query, the raw post (undefined: a GET), and what the page reads from
  // the post, the whole request and the query.
  const CASES = [
    ['nothing sent', '', undefined, { post: '', request: '', get: '', method: 'GET' }],
    ['nothing posted', '', 'other=1', { post: '', request: '', get: '', method: 'POST' }],
    ['an empty value', '', 'v=', { post: '', request: '', get: '', method: 'POST' }],
    ['a list', '', 'v[]=a&v[]=b', { post: '', request: '', get: '', method: 'POST' }],
    ['a keyed list', '', 'v[x][y]=a', { post: '', request: '', get: '', method: 'POST' }],
    ['quotes, a NUL and a line break', '', 'v=It%27s+%22x%22%00y%0D%0Az',
      { post: 'It\'s "x"\u0000y\r\nz', request: 'It\'s "x"\u0000y\r\nz', get: '', method: 'POST' }],
    ['UTF-8 text', '', 'v=caf%C3%A9+%F0%9F%8C%BC', { post: 'café 🌼', request: 'café 🌼', get: '', method: 'POST' }],
    ['the query only', '?v=EC-1', undefined, { post: '', request: 'EC-1', get: 'EC-1', method: 'GET' }],
    ['a list in the query', '?v[]=EC-1', undefined, { post: '', request: '', get: '', method: 'GET' }],
    ['the query and the post', '?v=EC-1', 'v=p', { post: 'p', request: 'p', get: 'EC-1', method: 'POST' }],
  ];
  for (const [label, query, body, expected] of CASES) {
    test(label, async () => {
      const seen = await read(query, body);
      assert.deepEqual(seen, { ...expected, again: expected.post });
      assert.doesNotMatch(server.log(), /(Warning|Notice|Deprecated|Fatal error)\b/);
    });
  }
});
