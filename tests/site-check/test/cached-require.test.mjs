// A package required through V8's code cache runs as Node's own require
// runs it, its large file's cache made by the first process and read by
// the next ones untouched; a cache V8 refuses is made anew.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { after, test } from 'node:test';
import { removeFolder, temporaryFolder } from '../lib/serve.mjs';

const LIBRARY = new URL('../lib/cached-require.mjs', import.meta.url).pathname;
const folder = temporaryFolder('cached-require');
after(() => removeFolder(folder));

// A package whose main file is large enough to be cached: it requires a
// small file beside it and names where it was loaded from.
const pkg = path.join(folder, 'node_modules', 'big');
fs.mkdirSync(pkg, { recursive: true });
fs.writeFileSync(path.join(pkg, 'package.json'), JSON.stringify({ name: 'big', main: 'big.js' }));
fs.writeFileSync(path.join(pkg, 'small.js'), 'module.exports = { parent: module.parent?.filename };\n');
fs.writeFileSync(path.join(pkg, 'big.js'), `${Array.from({ length: 20000 }, (_, i) => `function f${i}() { return ${i}; }`).join('\n')}
module.exports = { dirname: __dirname, filename: __filename, small: require('./small'),
  sum: f7() + f19999(), same: module.exports === exports };
`);
const cache = path.join(folder, 'cache');
const loaded = () => JSON.parse(execFileSync(process.execPath, ['--input-type=module', '-e', `
  import { createRequire } from 'node:module';
  import { cachedRequire } from ${JSON.stringify(LIBRARY)};
  const require = createRequire(${JSON.stringify(path.join(folder, 'here.js'))});
  process.stdout.write(JSON.stringify(cachedRequire(require, 'big', ${JSON.stringify(cache)})));
`], { encoding: 'utf8' }));
const kept = () => fs.readdirSync(cache).map((name) => {
  const file = path.join(cache, name);
  return { name, size: fs.statSync(file).size, changed: fs.statSync(file).mtimeMs };
});

test('a large file is run from a cache the first process made, as require runs it, and a refused cache is made anew', () => {
  const plain = execFileSync(process.execPath, ['-e', `process.stdout.write(JSON.stringify(require(${JSON.stringify(pkg)})))`],
    { encoding: 'utf8' });
  const first = loaded();
  assert.deepEqual(first, JSON.parse(plain));
  assert.equal(first.sum, 20006);
  const made = kept();
  assert.equal(made.length, 1, 'one cache, for the large file only');
  assert.match(made[0].name, /^big\.js-[0-9a-f]{32}$/);

  assert.deepEqual(loaded(), first);
  assert.deepEqual(kept(), made, 'a cache V8 took is not written again');

  fs.writeFileSync(path.join(cache, made[0].name), 'not a code cache');
  assert.deepEqual(loaded(), first);
  const remade = kept();
  assert.equal(remade.length, 1);
  assert.ok(remade[0].size > 100, 'the refused cache was made anew');
});
