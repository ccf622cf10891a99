// What the test driver wrote, kept for the rest of a ctest run under the
// folder MERXLY_DRIVER_STORE names (CMake gives it to every site check and
// empties it before the first), so that a publish a later check asks for
// again with the same inputs is copied instead of run again: most checks
// publish the same few shops, and the driver is a debug build.
//
// A kept folder is keyed by everything the driver reads: the driver binary
// itself (a rebuilt driver never meets an older one's output), its
// arguments and standard input, the environment it is given, the files it
// is handed, and the folder it runs in. Callers name the files; a call
// whose inputs cannot all be named this way is not kept. Without the
// variable (a check run by hand) nothing is kept.
import { spawnSync } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';

export const storeFolder = () => process.env.MERXLY_DRIVER_STORE || null;

// Variables of the checks' own that the driver never reads, and those a
// call replaces with folders of its own (its home): left out of the key, so
// that the shards of one check and the checks beside it share what they
// publish.
const NOT_READ = new Set(['MERXLY_SHARD', 'MERXLY_MATRIX_SHARDS', 'MERXLY_BROWSER_POOL', 'MERXLY_DRIVER_STORE']);

// The key's parts are each written with their length, so that no two
// different lists of parts read the same.
export class StoreKey {
  constructor(kind) {
    this.hash = crypto.createHash('sha256');
    this.add(kind);
  }

  add(part) {
    const bytes = Buffer.isBuffer(part) ? part : Buffer.from(String(part), 'utf8');
    this.hash.update(`${bytes.length}:`);
    this.hash.update(bytes);
    return this;
  }

  // The driver binary by its path, size and modification time, and so
  // each library of the build it loads (a rebuilt library need not relink
  // it).
  driver(file) {
    for (const name of [path.resolve(file), ...buildLibraries(file)]) {
      const info = fs.statSync(name, { bigint: true });
      this.add(name).add(info.size).add(info.mtimeNs);
    }
    return this;
  }

  // The environment the driver runs with, less the variables named in
  // `replaced` (those the call sets to folders of its own) and the checks'
  // own, and the folder it runs in.
  environment(env, replaced = []) {
    const left = Object.entries(env).filter(([name]) => !NOT_READ.has(name) && !replaced.includes(name))
      .sort(([a], [b]) => (a < b ? -1 : a > b ? 1 : 0));
    this.add(left.length);
    for (const [name, value] of left) this.add(name).add(value);
    return this.add(process.cwd());
  }

  // Every file under `folder` but those named in `except` (the folder
  // itself left out of the names), with its content; false when one of
  // them is neither a file nor a folder.
  folder(folder, except = []) {
    const names = [];
    const walk = (relative) => {
      for (const entry of fs.readdirSync(path.join(folder, relative), { withFileTypes: true })) {
        const name = path.join(relative, entry.name);
        if (except.includes(name)) continue;
        if (entry.isDirectory()) walk(name);
        else if (entry.isFile()) names.push(name);
        else throw new Error(`${name} is neither a file nor a folder`);
      }
    };
    try {
      walk('');
    } catch {
      return false;
    }
    names.sort();
    this.add(names.length);
    for (const name of names) this.add(name).add(fs.readFileSync(path.join(folder, name)));
    return true;
  }

  // The files an absolute path in `text` names, with their contents; false
  // when one names a folder, whose files the key would not cover. What
  // reads like a path and names nothing (a date, a closing tag) is none.
  namedFiles(text) {
    const named = [...new Set(text.match(/(?:\/[\w.@+~%-]+)+/g) ?? [])].sort();
    for (const name of named) {
      let info;
      try {
        info = fs.statSync(name);
      } catch {
        continue;
      }
      if (!info.isFile()) return false;
      this.add(name).add(fs.readFileSync(name));
    }
    return true;
  }

  toString() {
    return this.hash.digest('hex');
  }
}

// `from` copied into the folder `to` (which exists): every file, dot-files
// too, with its mode; ext4 has no cheaper copy that a check may write to.
export function copyFolder(from, to) {
  for (const entry of fs.readdirSync(from, { withFileTypes: true })) {
    const source = path.join(from, entry.name);
    const target = path.join(to, entry.name);
    if (entry.isDirectory()) {
      fs.mkdirSync(target);
      copyFolder(source, target);
      fs.chmodSync(target, fs.statSync(source).mode & 0o7777);
    } else if (entry.isSymbolicLink()) {
      fs.symlinkSync(fs.readlinkSync(source), target);
    } else {
      fs.copyFileSync(source, target);
    }
  }
}

// The libraries the driver loads from outside the system's folders, as
// the loader finds them; asked once a process. A script in the driver's
// place (one that logs each call) loads none and is keyed by itself.
const librariesOf = new Map();
function buildLibraries(driver) {
  if (!librariesOf.has(driver)) {
    const run = spawnSync('ldd', [driver], { encoding: 'utf8' });
    if (run.error) throw run.error;
    librariesOf.set(driver, [...(run.status === 0 ? run.stdout : '').matchAll(/=> (\/\S+)/g)].map(([, name]) => name)
      .filter((name) => !/^\/(usr\/)?lib(32|64|x32)?\//.test(name)).sort());
  }
  return librariesOf.get(driver);
}

const keptFolder = (key) => path.join(storeFolder(), String(key));

// Copies what is kept for `key` into the folder `to` and says whether
// there was any. A kept folder is whole once it has its name (keep()), and
// is never written again.
export function copyKept(key, to) {
  const kept = keptFolder(key);
  if (!fs.existsSync(kept)) return false;
  copyFolder(kept, to);
  return true;
}

// Whether a file under `folder` names it: a copy elsewhere would then not
// be what the driver writes there.
function namesItself(folder) {
  const name = Buffer.from(path.resolve(folder));
  const look = (at) => fs.readdirSync(at, { withFileTypes: true }).some((entry) => {
    const full = path.join(at, entry.name);
    if (entry.isDirectory()) return look(full);
    return entry.isFile() && fs.readFileSync(full).includes(name);
  });
  return look(folder);
}

// Keeps a copy of the folder `from` for `key`: written under a name of its
// own and renamed, so that no caller ever copies half of it; where another
// process kept the same key first, its copy stays. A folder whose files
// name it is not kept.
export function keep(key, from) {
  if (namesItself(from)) return;
  const kept = keptFolder(key);
  fs.mkdirSync(storeFolder(), { recursive: true });
  const writing = `${kept}.${process.pid}.${crypto.randomBytes(4).toString('hex')}.writing`;
  fs.mkdirSync(writing);
  try {
    copyFolder(from, writing);
    fs.renameSync(writing, kept);
  } catch (error) {
    fs.rmSync(writing, { recursive: true, force: true });
    if (!['ENOTEMPTY', 'EEXIST'].includes(error.code)) throw error;
  }
}

// The driver run with `args`, writing into `output`, a new empty folder
// named among them, for a command whose output is that folder alone (its
// standard output is not kept): copied from an earlier run of the same
// arguments, environment and driver where there was one. `replaced` names
// the variables of `env` the call set to folders of its own, which the
// driver leaves as it found them. Answers as spawnSync does.
export function runKept(driver, args, output, env, replaced = []) {
  let key = null;
  if (storeFolder() && fs.readdirSync(output).length === 0) {
    const laid = args.map((arg) => (arg === output ? '\0' : arg));
    const candidate = new StoreKey('run').driver(driver).environment(env, replaced).add(laid.length);
    for (const arg of laid) candidate.add(arg);
    if (candidate.namedFiles(laid.join('\n'))) key = String(candidate);
  }
  if (key && copyKept(key, output)) return { status: 0, signal: null, stdout: '', stderr: '' };
  const run = spawnSync(driver, args, { encoding: 'utf8', env });
  if (key && run.status === 0) keep(key, output);
  return run;
}
