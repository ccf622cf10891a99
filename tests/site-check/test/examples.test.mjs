// The example projects that "Load Example Sites" offers publish into sites
// that pass the site check, and carry their own pictures.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { checkSite, formatFailure } from '../lib/site-check.mjs';
import { publishProject, removeFolder } from '../lib/serve.mjs';

const examples = process.env.MERXLY_EXAMPLES;

test('the build made two example projects', () => {
  assert.ok(examples, 'MERXLY_EXAMPLES names no folder (run the checks through ctest)');
  const files = fs.readdirSync(examples).filter((n) => /\.txt$/i.test(n)).sort();
  assert.deepEqual(files, ['Craft Studio.txt', 'Garden Shop.txt']);
});

for (const name of examples ? fs.readdirSync(examples).filter((n) => /\.txt$/i.test(n)).sort() : []) {
  test(`the example ${name} names pictures that exist and publishes cleanly`, () => {
    const project = path.join(examples, name);
    const text = fs.readFileSync(project, 'utf8');
    const pictures = [...text.matchAll(/<Img\d+_Path>([^<]*)<\/Img\d+_Path>/g)].map((m) => m[1]);
    assert.ok(pictures.length >= 5, `${name} has too few products`);
    for (const picture of pictures) {
      const bytes = fs.readFileSync(picture);
      assert.equal(bytes.subarray(0, 3).toString('hex'), 'ffd8ff', `${picture} is not a JPEG`);
    }
    const site = publishProject(project);
    try {
      assert.deepEqual(checkSite(site).map(formatFailure), []);
      const index = fs.readFileSync(path.join(site, 'index.html'), 'utf8');
      assert.match(index, /cat0\//);
      assert.match(index, /cat1\//);
      for (const page of ['cat0/index.html', 'cat0/albums.html', 'cat1/index.html', 'cat0/checkout1.html'])
        assert.ok(fs.existsSync(path.join(site, page)), `${name}: ${page} was not written`);
    } finally {
      removeFolder(site);
    }
  });
}
