// A driver's bundle required with V8's code cache. Node compiles every
// module afresh in each process, and a driver's bundle is megabytes of
// code, much of it run while it starts: each check's process paid that
// again. The code V8 made for a large file of the package is kept in a
// folder by the file's content and node's version and architecture, and
// read back by every later process of the run. A cache V8 refuses (another
// V8, a changed flag) is made anew.
import crypto from 'node:crypto';
import fs from 'node:fs';
import Module from 'node:module';
import path from 'node:path';
import vm from 'node:vm';

const CACHE = path.join(path.dirname(new URL(import.meta.url).pathname), '..', 'node_modules', '.cache', 'code');
// Only a file this large is worth a read of its cache.
const LARGE = 256 * 1024;

function cacheFile(folder, filename, content) {
  const key = crypto.createHash('sha256').update(`${process.version} ${process.arch}\0`).update(content).digest('hex');
  return path.join(folder, `${path.basename(filename)}-${key.slice(0, 32)}`);
}

// A process writes its own file and renames it into place, so a process
// beside it reads a whole cache or none.
function keep(file, data) {
  try {
    fs.mkdirSync(path.dirname(file), { recursive: true });
    const written = `${file}.${process.pid}`;
    fs.writeFileSync(written, data);
    fs.renameSync(written, file);
  } catch {
    // A cache that cannot be written costs the next process a compile.
  }
}

// `require`'s module `id`, its large files compiled from the cache in
// `folder`.
export function cachedRequire(require, id, folder = CACHE) {
  const own = Module.prototype._compile;
  const made = [];
  Module.prototype._compile = function compile(content, filename) {
    if (content.length < LARGE) return own.call(this, content, filename);
    const file = cacheFile(folder, filename, content);
    let cachedData;
    try {
      cachedData = fs.readFileSync(file);
    } catch {
      // None kept yet.
    }
    const script = new vm.Script(Module.wrap(content), { filename, cachedData });
    if (cachedData === undefined || script.cachedDataRejected) made.push({ script, file });
    const wrapper = script.runInThisContext({ displayErrors: true });
    return wrapper.call(this.exports, this.exports, Module.createRequire(filename), this, filename, path.dirname(filename));
  };
  let exported;
  try {
    exported = require(id);
  } finally {
    Module.prototype._compile = own;
  }
  // Made as the process ends, the cache holds the code of every function
  // the process ran, not only of the file's outer lines.
  if (made.length > 0) process.once('exit', () => { for (const { script, file } of made) keep(file, script.createCachedData()); });
  return exported;
}
