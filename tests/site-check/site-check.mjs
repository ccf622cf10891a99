#!/usr/bin/env node
// site-check DIR [--allow-missing PATH]...
// Prints one line "file:line: reason" per failure; exit code 0 when the site
// passes, 1 when it fails, 2 on bad arguments.
import { checkSite, formatFailure } from './lib/site-check.mjs';

const args = process.argv.slice(2);
const allowMissing = [];
const folders = [];
let unknown = false;
for (let i = 0; i < args.length; i++) {
  if (args[i] === '--allow-missing' && i + 1 < args.length) allowMissing.push(args[++i]);
  else if (args[i].startsWith('--')) unknown = true;
  else folders.push(args[i]);
}
if (unknown || folders.length !== 1) {
  console.error('usage: site-check DIR [--allow-missing PATH]...');
  process.exit(2);
}
const failures = checkSite(folders[0], { allowMissing });
for (const failure of failures) console.error(formatFailure(failure));
process.exit(failures.length === 0 ? 0 : 1);
