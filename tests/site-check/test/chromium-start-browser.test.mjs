// A Chromium that dies of a signal while it starts is started again, twice
// at most, and said so; a browser that fails to start any other way fails
// the check at once. Driven through a stand-in executable that dies as
// told for its first starts, then runs the headless shell.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { test } from 'node:test';
import { started } from '../lib/chromium.mjs';
import { removeFolder, temporaryFolder } from '../lib/serve.mjs';

const { chromium } = createRequire(import.meta.url)('playwright-core');
const SHELL = '/usr/lib/chromium/chromium-headless-shell';

// A stand-in that counts its starts and ends the first `first` of them by
// `end` (a shell command), then runs the shell.
function standIn(folder, first, end) {
  const file = path.join(folder, 'chromium');
  const count = path.join(folder, 'starts');
  fs.writeFileSync(file, `#!/bin/sh
n=$(($(cat '${count}' 2>/dev/null || echo 0) + 1))
echo $n > '${count}'
if [ $n -le ${first} ]; then ${end}; fi
exec ${SHELL} "$@"
`, { mode: 0o755 });
  return { file, starts: () => Number(fs.readFileSync(count, 'utf8')) };
}

const CASES = [
  { what: 'dies of SIGSEGV at its first start', first: 1, end: 'kill -SEGV $$', starts: 2, said: 1, opens: true },
  { what: 'dies of SIGSEGV at its first two starts', first: 2, end: 'kill -SEGV $$', starts: 3, said: 2, opens: true },
  { what: 'dies of SIGSEGV at every start', first: 9, end: 'kill -SEGV $$', starts: 3, said: 2, opens: false },
  { what: 'exits with a status at its first start', first: 1, end: 'exit 1', starts: 1, said: 0, opens: false },
];

for (const { what, first, end, starts, said, opens } of CASES) {
  test(`a Chromium that ${what}`, async () => {
    const folder = temporaryFolder('chromium-start');
    const notes = [];
    try {
      const fake = standIn(folder, first, end);
      const launch = started(() => chromium.launch({ executablePath: fake.file, headless: true, args: ['--no-sandbox'] }),
        { say: (text) => notes.push(text) });
      if (opens) {
        const browser = await launch;
        try {
          const page = await browser.newPage();
          await page.goto('data:text/html,<p>started</p>');
          assert.equal(await page.textContent('p'), 'started');
        } finally {
          await browser.close();
        }
      } else {
        await assert.rejects(launch, (error) => /^browserType\.launch:/.test(error.message));
      }
      assert.equal(fake.starts(), starts, 'the starts made');
      assert.equal(notes.length, said);
      for (const note of notes) assert.match(note, /^Chromium died of SIGSEGV while starting \(start \d of 3\); started again$/);
    } finally {
      removeFolder(folder);
    }
  });
}
