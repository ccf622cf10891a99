// The fixture shops of tests/fixtures/shops/ with their pictures drawn here,
// published by the program.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { runKept } from './driver-store.mjs';
import { publishProject, recordsFolder, removeFolder, temporaryFolder } from './serve.mjs';

// A 24-bit BMP of one colour: the smallest picture format the program reads
// that node can write without a library.
export function bmp(width, height, [r, g, b]) {
  const row = Math.ceil((width * 3) / 4) * 4;
  const size = 54 + row * height;
  const data = Buffer.alloc(size);
  data.write('BM', 0, 'latin1');
  data.writeUInt32LE(size, 2);
  data.writeUInt32LE(54, 10);
  data.writeUInt32LE(40, 14);
  data.writeInt32LE(width, 18);
  data.writeInt32LE(height, 22);
  data.writeUInt16LE(1, 26);
  data.writeUInt16LE(24, 28);
  data.writeUInt32LE(row * height, 34);
  for (let y = 0; y < height; y += 1) {
    for (let x = 0; x < width; x += 1) {
      const at = 54 + y * row + x * 3;
      data[at] = b; data[at + 1] = g; data[at + 2] = r;
    }
  }
  return data;
}

const fixtures = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', '..', 'fixtures', 'shops');

// The fixture project with its pictures drawn into `folder`, each in a
// colour of its own; returns the project file to publish. `settings`
// (element lines) are added at its end, where a later element wins.
export function projectWithPictures(name, folder, settings = '') {
  const pictures = path.join(folder, 'pictures');
  fs.mkdirSync(pictures, { recursive: true });
  const text = fs.readFileSync(path.join(fixtures, name), 'utf8');
  let colour = 0;
  for (const [, picture] of text.matchAll(/@PICTURES@\/([^<]+)/g)) {
    colour += 1;
    fs.writeFileSync(path.join(pictures, picture), bmp(160, 120, [(colour * 40) % 256, 80, (colour * 90) % 256]));
  }
  const file = path.join(folder, name);
  fs.writeFileSync(file, text.replaceAll('@PICTURES@', pictures) + settings);
  return file;
}

// The fixture shop published; `folder` holds its project and pictures and
// `site` the site, both for the caller to remove. Options as publishProject's;
// a shop published earlier in the run with the same inputs is copied.
export function publishedShop(name, options = {}) {
  const folder = temporaryFolder('shop');
  try {
    return { folder, site: publishProject(projectWithPictures(name, folder, options.settings), { kept: true, ...options }) };
  } catch (error) {
    removeFolder(folder);
    throw error;
  }
}

// The coupon files as the merchant's coupon window leaves them in the
// program's per-user folder, from where publishing copies them.
export function couponFiles(coupons) {
  const folder = temporaryFolder('coupons');
  try {
    // Copied where a check of the run had the same coupons written (runKept).
    const run = runKept(process.env.MERXLY_DRIVER, ['coupon-files', folder,
      ...coupons.flatMap((coupon) => ['--coupon', coupon])], folder, { ...process.env, QT_QPA_PLATFORM: 'offscreen' });
    if (run.status !== 0) throw new Error(`merxly-driver coupon-files: ${run.stderr}`);
    return {
      'coupon.php': fs.readFileSync(path.join(folder, 'cat0', 'coupon.php')),
      'coupon.txt': fs.readFileSync(path.join(folder, 'coupon.txt')),
    };
  } finally {
    removeFolder(folder);
  }
}

// A coupon list's text put into a PHP shop's site as the publish puts it
// there, in the form its scripts read ("coupon-list.php" at the root).
export function writeCouponList(site, text) {
  const run = spawnSync(process.env.MERXLY_DRIVER, ['coupon-list', path.join(site, 'coupon-list.php')],
    { input: text, env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' } });
  if (run.status !== 0) throw new Error(`merxly-driver coupon-list: ${run.stderr}`);
}

// The numbers a PHP shop's order counters gave last, as its records keep
// them ([transaction, order], as text), or where they start (the start
// numbers' file) while none was given.
export function counterNumbers(site) {
  const record = path.join(recordsFolder(site), 'counters.php');
  const kept = fs.existsSync(record) ? JSON.parse(fs.readFileSync(record, 'utf8').replace(/^<\?php exit; \?>\n/, '')) : {};
  return ['transaction', 'ordernum'].map((name) => String(kept[name] ?? counterStarts(site)[name]));
}

// The start numbers a published PHP shop's counters-start.php gives, by
// counter name.
export function counterStarts(site) {
  const text = fs.readFileSync(path.join(site, 'counters-start.php'), 'utf8');
  return Object.fromEntries([...text.matchAll(/^([a-z]+)=([0-9]+)$/gm)].map(([, name, start]) => [name, start]));
}
