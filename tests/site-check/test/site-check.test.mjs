// Each hand-written broken site makes the check fail naming the file and the
// line of its one fault; the good site passes, with every kind of link the
// check must skip or follow.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { checkSite, formatFailure } from '../lib/site-check.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const fixture = (name) => path.join(here, '..', 'fixtures', name);
const cli = path.join(here, '..', 'site-check.mjs');

test('a good site passes', () => {
  assert.deepEqual(checkSite(fixture('good')).map(formatFailure), []);
});

const broken = [
  { site: 'script-error', failure: /^index\.html:7: script does not compile/ },
  { site: 'js-file-error', failure: /^cart\.js:2: script does not compile/ },
  { site: 'php-error', failure: /^process\.php:\d+: php -l fails: .*Parse error/ },
  { site: 'missing-link', failure: /^index\.html:4: link "pics\/missing\.jpg" names "pics\/missing\.jpg", which does not exist$/ },
  { site: 'nested-form', failure: /^checkout\.html:5: a <form> inside a <form>$/ },
  { site: 'two-bodies', failure: /^index\.html:5: a second <body>$/ },
];

for (const { site, failure } of broken) {
  test(`site-check fails on ${site}, naming file and line`, () => {
    const run = spawnSync(process.execPath, [cli, fixture(site)], { encoding: 'utf8' });
    assert.equal(run.status, 1, run.stderr);
    const lines = run.stderr.trim().split('\n');
    assert.equal(lines.length, 1, run.stderr);
    assert.match(lines[0], failure);
  });
}

test('a missing target can be allowed by name or pattern', () => {
  for (const allowed of ['pics/missing.jpg', '/pics/missing.jpg', 'pics/*.jpg', '*/missing.jpg']) {
    assert.deepEqual(checkSite(fixture('missing-link'), { allowMissing: [allowed] }), [], allowed);
  }
  for (const other of ['missing.jpg', 'pics/missing', 'pics/*.png', '*.jpg']) {
    assert.equal(checkSite(fixture('missing-link'), { allowMissing: [other] }).length, 1, other);
  }
});

test('bad arguments show the usage', () => {
  for (const args of [[], ['a', 'b'], ['--nonsense', 'a']]) {
    const run = spawnSync(process.execPath, [cli, ...args], { encoding: 'utf8' });
    assert.equal(run.status, 2);
    assert.match(run.stderr, /usage: site-check DIR/);
  }
});

test('a folder that is not there fails', () => {
  const run = spawnSync(process.execPath, [cli, fixture('no-such-site')], { encoding: 'utf8' });
  assert.equal(run.status, 1);
  assert.match(run.stderr, /no such folder/);
});
