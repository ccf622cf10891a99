// A clock for the php -S server that the test sets: libfaketime (Debian's
// faketime package) preloaded into the server reads the time from a file,
// so the server's clock moves when the shopper's does. The server runs on
// UTC, as a rented host usually does.
import fs from 'node:fs';
import path from 'node:path';
import { removeFolder, temporaryFolder } from './serve.mjs';

const LIBRARY = '/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1';

export function serverClock(start) {
  if (!fs.existsSync(LIBRARY)) throw new Error(`${LIBRARY} is missing (scripts/setup.sh installs faketime)`);
  const folder = temporaryFolder('clock');
  const file = path.join(folder, 'now');
  const set = (moment) => {
    const utc = new Date(moment).toISOString().replace('T', ' ').replace(/\.\d+Z$/, '');
    fs.writeFileSync(file, `@${utc}\n`);
  };
  set(start);
  return {
    // The server's environment: the clock read from the file at every call.
    env: { LD_PRELOAD: LIBRARY, FAKETIME_TIMESTAMP_FILE: file, FAKETIME_NO_CACHE: '1',
      FAKETIME_DONT_FAKE_MONOTONIC: '1', TZ: 'UTC' },
    set,
    remove: () => removeFolder(folder),
  };
}
