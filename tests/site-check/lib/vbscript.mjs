// A small VBScript interpreter for the classic ASP order script: no IIS and
// no cscript run here, so the generated VBScript is run by this instead.
// It knows the part of the language and of the ASP objects those scripts
// use, and it is strict where VBScript is: an unknown name called, a
// reserved word used as a name, an index out of range, a string that is no
// number in arithmetic all fail the run, so a script that passes here has
// no such fault. What it does not know fails too, loudly.

import fs from 'node:fs';
import path from 'node:path';

export class VbError extends Error {
  constructor(message, number = 5) {
    super(message);
    this.number = number;
  }
}
class EndOfResponse {}
// The server ended the script where it stood (a time-out, a recycled
// application): no line after runs, and its objects are freed.
class ScriptStopped {}
class ExitSignal {
  constructor(kind) { this.kind = kind; }
}

const RESERVED = new Set(['and', 'as', 'byref', 'byval', 'call', 'case', 'class', 'const', 'dim', 'do', 'each', 'else',
  'elseif', 'empty', 'end', 'eqv', 'exit', 'false', 'for', 'function', 'get', 'goto', 'if', 'imp', 'in', 'is', 'let',
  'loop', 'mod', 'new', 'next', 'not', 'nothing', 'null', 'on', 'option', 'or', 'preserve', 'private', 'public',
  'redim', 'rem', 'resume', 'select', 'set', 'step', 'sub', 'then', 'to', 'true', 'until', 'wend', 'while', 'with',
  'xor', 'error']);

// ---- values -----------------------------------------------------------------

export class VbArray {
  constructor(items) { this.items = items; }
}
const EMPTY = undefined;
const NULL = null;

function primitive(v) {
  if (v && typeof v === 'object' && !(v instanceof VbArray) && typeof v.defaultValue === 'function') {
    return v.defaultValue();
  }
  return v;
}

function isNumber(v) { return typeof v === 'number'; }

export function toNumber(v) {
  v = primitive(v);
  if (v === EMPTY) return 0;
  if (v === NULL) throw new VbError('Invalid use of Null', 94);
  if (typeof v === 'boolean') return v ? -1 : 0;
  if (typeof v === 'number') return v;
  if (typeof v === 'string') {
    const s = v.trim();
    if (/^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$/.test(s)) return Number(s);
    if (/^&H[0-9A-Fa-f]+$/i.test(s)) return parseInt(s.slice(2), 16);
    throw new VbError(`Type mismatch: "${v}"`, 13);
  }
  if (v instanceof Date) return v.getTime();
  throw new VbError('Type mismatch', 13);
}

export function toStr(v) {
  v = primitive(v);
  if (v === EMPTY) return '';
  if (v === NULL) throw new VbError('Invalid use of Null', 94);
  if (typeof v === 'boolean') return v ? 'True' : 'False';
  if (typeof v === 'number') return numberText(v);
  if (typeof v === 'string') return v;
  throw new VbError('Type mismatch', 13);
}

// A double as VBScript writes it: fifteen significant digits, no trailing
// zeros, and an exponent ("1E+16", "1E-05") where C's %G would use one.
function numberText(v) {
  if (Number.isInteger(v) && Math.abs(v) < 1e15) return String(v === 0 ? 0 : v);
  if (!Number.isFinite(v)) throw new VbError('Overflow', 6);
  const [mantissa, power] = Math.abs(v).toExponential(14).split('e');
  const exponent = Number(power);
  const digits = mantissa.replace('.', '').replace(/0+$/, '') || '0';
  const sign = v < 0 ? '-' : '';
  if (exponent < -4 || exponent >= 15) {
    const shown = digits.length > 1 ? `${digits[0]}.${digits.slice(1)}` : digits;
    return `${sign}${shown}E${exponent < 0 ? '-' : '+'}${String(Math.abs(exponent)).padStart(2, '0')}`;
  }
  if (exponent < 0) return `${sign}0.${'0'.repeat(-exponent - 1)}${digits}`;
  const whole = digits.slice(0, exponent + 1).padEnd(exponent + 1, '0');
  const fraction = digits.slice(exponent + 1);
  return sign + whole + (fraction ? `.${fraction}` : '');
}

// A pattern of VBScript's RegExp in JavaScript's terms: its \s is
// [ \f\n\r\t\v] (JavaScript's also takes the no-break space and the other
// Unicode spaces), and its dot stops only at LF.
function vbPattern(pattern) {
  const SPACE = ' \\f\\n\\r\\t\\v';
  let out = '';
  let inClass = false;
  for (let k = 0; k < pattern.length; k++) {
    const c = pattern[k];
    if (c === '\\') {
      const next = pattern[k + 1] ?? '';
      k++;
      if (next === 's') out += inClass ? SPACE : `[${SPACE}]`;
      else if (next === 'S') out += inClass ? '\\x00-\\x08\\x0e-\\x1f\\x21-\\uffff' : `[^${SPACE}]`;
      else out += c + next;
    } else if (c === '[' && !inClass) {
      inClass = true;
      out += c;
      if (pattern[k + 1] === '^') { out += '^'; k++; }
      if (pattern[k + 1] === ']') { out += '\\]'; k++; }
    } else if (c === ']' && inClass) {
      inClass = false;
      out += c;
    } else if (c === '.' && !inClass) {
      out += '[^\\n]';
    } else {
      out += c;
    }
  }
  return out;
}

function toBool(v) {
  v = primitive(v);
  if (typeof v === 'boolean') return v;
  return toNumber(v) !== 0;
}

function compare(a, b) {
  a = primitive(a);
  b = primitive(b);
  if (a === NULL || b === NULL) return null;
  if (a === EMPTY) a = typeof b === 'string' ? '' : 0;
  if (b === EMPTY) b = typeof a === 'string' ? '' : 0;
  if (typeof a === 'boolean') a = a ? -1 : 0;
  if (typeof b === 'boolean') b = b ? -1 : 0;
  if (typeof a === 'string' && typeof b === 'string') return a < b ? -1 : a > b ? 1 : 0;
  if (typeof a === 'number' && typeof b === 'number') return a < b ? -1 : a > b ? 1 : 0;
  // A number against a string: VBScript orders every number before every
  // string; the scripts must never rely on it.
  throw new VbError(`Comparing a number with a string: ${a} and "${b}"`, 13);
}

// ---- the ASP objects --------------------------------------------------------

class VbObject {
  get(name) { throw new VbError(`Object doesn't support this property or method: ${name}`, 438); }
  set(name) { throw new VbError(`Object doesn't support this property or method: ${name}`, 438); }
  call(name, args) {
    if (args.length === 0) return this.get(name);
    throw new VbError(`Object doesn't support this property or method: ${name}`, 438);
  }
}

class Dictionary extends VbObject {
  constructor() { super(); this.map = new Map(); }
  key(k) { k = primitive(k); return typeof k === 'number' ? `#n${k}` : `#s${toStr(k)}`; }
  invoke(args) { return this.call('item', args); }
  assign(args, value) { this.map.set(this.key(args[0]), [primitive(args[0]), value]); }
  get(name) {
    if (name === 'count') return this.map.size;
    return super.get(name);
  }
  call(name, args) {
    switch (name) {
      case 'item': {
        const entry = this.map.get(this.key(args[0]));
        if (entry) return entry[1];
        this.map.set(this.key(args[0]), [primitive(args[0]), EMPTY]);
        return EMPTY;
      }
      case 'exists': return this.map.has(this.key(args[0]));
      case 'add':
        if (this.map.has(this.key(args[0]))) throw new VbError('This key is already associated', 457);
        this.map.set(this.key(args[0]), [primitive(args[0]), args[1]]);
        return EMPTY;
      case 'keys': return new VbArray([...this.map.values()].map((e) => e[0]));
      case 'items': return new VbArray([...this.map.values()].map((e) => e[1]));
      case 'remove': this.map.delete(this.key(args[0])); return EMPTY;
      default: return super.call(name, args);
    }
  }
}

class RegExpObject extends VbObject {
  constructor() { super(); this.pattern = ''; this.global = false; this.ignorecase = false; }
  regex(flags = '') {
    return new RegExp(vbPattern(this.pattern), (this.global ? 'g' : '') + (this.ignorecase ? 'i' : '') + flags);
  }
  get(name) {
    if (name === 'pattern') return this.pattern;
    if (name === 'global') return this.global;
    if (name === 'ignorecase') return this.ignorecase;
    return super.get(name);
  }
  set(name, value) {
    if (name === 'pattern') this.pattern = toStr(value);
    else if (name === 'global') this.global = toBool(value);
    else if (name === 'ignorecase') this.ignorecase = toBool(value);
    else super.set(name);
  }
  call(name, args) {
    switch (name) {
      case 'test': return new RegExp(vbPattern(this.pattern), this.ignorecase ? 'i' : '').test(toStr(args[0]));
      // The replacement taken as it stands: "$" in it escaped for
      // JavaScript, which then replaces without a call for each match.
      case 'replace': return toStr(args[0]).replace(this.regex(), toStr(args[1]).replace(/\$/g, '$$$$'));
      case 'execute': {
        const text = toStr(args[0]);
        const found = this.global ? text.matchAll(this.regex()) : [text.match(this.regex())].filter(Boolean);
        return new Matches(found);
      }
      default: return super.call(name, args);
    }
  }
}

// The matches are found as the script reads them, as a list of the text's
// own: a For Each left early, or an Item near the start, costs only what
// it read (VBScript's collection is made natively, at a cost the script
// never sees).
class Matches extends VbObject {
  constructor(found) { super(); this.rest = found[Symbol.iterator](); this.found = []; }
  upTo(at) {
    while (this.rest && this.found.length <= at) {
      const next = this.rest.next();
      if (next.done) this.rest = null;
      else this.found.push(new Match(next.value));
    }
  }
  invoke(args) {
    this.upTo(toNumber(args[0]));
    return this.found[toNumber(args[0])];
  }
  get(name) {
    if (name !== 'count') return super.get(name);
    this.upTo(Infinity);
    return this.found.length;
  }
  call(name, args) { return name === 'item' ? this.invoke(args) : super.call(name, args); }
  *each() {
    for (let at = 0; ; at++) {
      this.upTo(at);
      if (at >= this.found.length) return;
      yield this.found[at];
    }
  }
}

class Match extends VbObject {
  constructor(m) { super(); this.m = m; }
  defaultValue() { return this.m[0]; }
  get(name) {
    if (name === 'value') return this.m[0];
    if (name === 'firstindex') return this.m.index;
    if (name === 'length') return this.m[0].length;
    return super.get(name);
  }
  call(name, args) {
    if (name === 'submatches') {
      if (args.length === 0) return new VbArray(this.m.slice(1).map((s) => s ?? EMPTY));
      const group = this.m[toNumber(args[0]) + 1];
      return group === undefined ? EMPTY : group;
    }
    return super.call(name, args);
  }
}

// Paths as the scripts build them on Windows, read on this machine.
const posix = (p) => toStr(p).replace(/\\/g, '/');

// The files the running scripts of one server hold open. Windows' pages on
// the FileSystemObject say nothing of the sharing OpenTextFile and
// CreateTextFile ask for, so the stricter is taken: an open file, read or
// written, can be neither opened again nor deleted nor moved until its
// stream closes. take() is whole: of two scripts taking one file at once,
// one gets it. A Set does for scripts run one after another; DiskHolds for
// scripts of one server run side by side (in worker threads).
export class DiskHolds {
  constructor(folder) { this.folder = folder; fs.mkdirSync(folder, { recursive: true }); }
  marker(p) { return path.join(this.folder, Buffer.from(p).toString('base64url')); }
  take(p) {
    try {
      fs.mkdirSync(this.marker(p));
      return true;
    } catch (e) {
      if (e.code === 'EEXIST') return false;
      throw e;
    }
  }
  release(p) {
    try {
      fs.rmdirSync(this.marker(p));
    } catch (e) {
      if (e.code !== 'ENOENT') throw e;
    }
  }
  has(p) { return fs.existsSync(this.marker(p)); }
  add(p) { this.take(p); return this; }
  delete(p) { this.release(p); }
  * [Symbol.iterator]() {
    for (const name of fs.readdirSync(this.folder)) yield Buffer.from(name, 'base64url').toString();
  }
}

function holdsOf(held) {
  if (typeof held.take === 'function') return held;
  return {
    take: (p) => (held.has(p) ? false : (held.add(p), true)),
    release: (p) => held.delete(p),
    has: (p) => held.has(p),
    [Symbol.iterator]: () => held[Symbol.iterator](),
  };
}

// Files as Windows keeps them: a file a running script holds open (a
// TextStream not yet closed) is held as DiskHolds says; MoveFile,
// MoveFolder and CreateTextFile without overwrite never replace a file; a
// folder is made one level at a time. disk.holds are the open files of every script of one
// server; disk.owned the streams of this script, closed when the script
// ends, as ASP frees its objects. disk.step(what, path) runs before every
// operation: where scripts run side by side, another may go on there.
class FileSystem extends VbObject {
  constructor(files, disk) { super(); this.files = files; this.disk = disk; }
  stat(p) { try { return fs.statSync(p); } catch { return null; } }
  open(p, writing) {
    if (!this.disk.holds.take(p)) throw new VbError('Permission denied', 70);
    return new TextStream(this.disk, p, writing);
  }
  // Runs change on the file while no script holds it.
  whileFree(p, change) {
    if (!this.disk.holds.take(p)) throw new VbError('Permission denied', 70);
    try {
      change();
    } finally {
      this.disk.holds.release(p);
    }
  }
  call(name, args) {
    const p = args.length ? posix(args[0]) : '';
    this.disk.step(name, p);
    switch (name) {
      case 'fileexists': return this.files.exists(p);
      case 'gettempname': return `rad${Math.floor(Math.random() * 0x100000).toString(16).toUpperCase().padStart(5, '0')}.tmp`;
      case 'folderexists': return Boolean(this.stat(p)?.isDirectory());
      case 'getfolder':
        if (!this.stat(p)?.isDirectory()) throw new VbError('Path not found', 76);
        return new Folder(p);
      case 'createfolder':
        if (this.stat(p)) throw new VbError('File already exists', 58);
        if (!this.stat(path.dirname(p))?.isDirectory()) throw new VbError('Path not found', 76);
        try {
          fs.mkdirSync(p);
        } catch (e) {
          if (e.code === 'EEXIST') throw new VbError('File already exists', 58);
          throw e;
        }
        return EMPTY;
      case 'deletefolder':
        if (!this.stat(p)?.isDirectory()) throw new VbError('Path not found', 76);
        for (const held of this.disk.holds) if (held.startsWith(`${p}/`)) throw new VbError('Permission denied', 70);
        fs.rmSync(p, { recursive: true, force: true });
        return EMPTY;
      case 'deletefile':
        if (!this.stat(p)?.isFile()) throw new VbError('File not found', 53);
        this.whileFree(p, () => {
          if (!this.stat(p)?.isFile()) throw new VbError('File not found', 53);
          fs.unlinkSync(p);
        });
        return EMPTY;
      case 'movefolder': {
        // Windows moves no folder onto one that is there, nor one holding a
        // file a script has open.
        const to = posix(args[1]);
        if (!this.stat(p)?.isDirectory()) throw new VbError('Path not found', 76);
        if (this.stat(to)) throw new VbError('File already exists', 58);
        for (const held of this.disk.holds) if (held.startsWith(`${p}/`)) throw new VbError('Permission denied', 70);
        fs.renameSync(p, to);
        return EMPTY;
      }
      case 'movefile': {
        const to = posix(args[1]);
        if (!this.stat(p)?.isFile()) throw new VbError('File not found', 53);
        this.whileFree(p, () => {
          if (this.stat(to)) throw new VbError('File already exists', 58);
          fs.renameSync(p, to);
        });
        return EMPTY;
      }
      case 'createtextfile': {
        const overwrite = args.length > 1 ? toBool(args[1]) : true;
        if (args.length > 2 && toBool(args[2])) throw new VbError('Unicode text files are not modelled');
        if (!this.stat(path.dirname(p))?.isDirectory()) throw new VbError('Path not found', 76);
        const there = this.stat(p);
        if (there && (!overwrite || there.isDirectory())) throw new VbError('File already exists', 58);
        const stream = this.open(p, true);
        try {
          fs.writeFileSync(p, '', { flag: overwrite ? 'w' : 'wx' });
        } catch (e) {
          stream.close();
          if (e.code === 'EEXIST') throw new VbError('File already exists', 58);
          throw e;
        }
        return stream;
      }
      case 'opentextfile': {
        const mode = args.length > 1 ? toNumber(args[1]) : 1;
        const create = args.length > 2 ? toBool(args[2]) : false;
        if (args.length > 3) throw new VbError('OpenTextFile in a format is not modelled');
        if (![1, 2, 8].includes(mode)) throw new VbError('Invalid procedure call or argument', 5);
        if (!this.stat(p) && !(create && mode !== 1)) throw new VbError('File not found', 53);
        const stream = this.open(p, mode !== 1);
        const there = this.stat(p);
        if (!there && mode === 1) {
          stream.close();
          throw new VbError('File not found', 53);
        }
        if (mode === 2 || !there) fs.writeFileSync(p, '');
        return stream;
      }
      case 'getparentfoldername': {
        const p = toStr(args[0]).replace(/[\\/]+$/, '');
        const cut = Math.max(p.lastIndexOf('/'), p.lastIndexOf('\\'));
        return cut <= 0 ? '' : p.slice(0, cut);
      }
      default: return super.call(name, args);
    }
  }
}

// A folder's Files, as For Each walks them: each file's Name and Path, read
// from the folder one at a time as the loop goes on (as the FileSystemObject
// finds them one after another), so a loop left early reads no more.
class Folder extends VbObject {
  constructor(p) { super(); this.path = p; }
  get(name) {
    if (name === 'files') {
      const folder = this.path;
      const files = new VbObject();
      files.each = function* walk() {
        const listing = fs.opendirSync(folder);
        try {
          for (let entry = listing.readSync(); entry !== null; entry = listing.readSync()) {
            if (!entry.isFile()) continue;
            const file = new VbObject();
            const { name: fileName } = entry;
            file.get = (n) => (n === 'name' ? fileName : n === 'path' ? `${folder}/${fileName}`
              : VbObject.prototype.get.call(file, n));
            yield file;
          }
        } finally {
          listing.closeSync();
        }
      };
      return files;
    }
    return super.get(name);
  }
}

// A text file opened by the FileSystemObject, in the server's ANSI code
// page: only ASCII is written, so that no code page can change it.
class TextStream extends VbObject {
  constructor(disk, file, writing) {
    super();
    this.disk = disk;
    this.file = file;
    this.writing = writing;
    this.open = true;
    disk.owned.add(this);
  }
  close() {
    if (this.open) { this.disk.holds.release(this.file); this.disk.owned.delete(this); }
    this.open = false;
  }
  write(text) {
    if (!this.open || !this.writing) throw new VbError('Bad file mode', 54);
    if (/[^\x00-\x7f]/.test(text)) throw new VbError('Text beyond ASCII written in the ANSI code page');
    fs.appendFileSync(this.file, text);
  }
  call(name, args) {
    this.disk.step(name, this.file);
    switch (name) {
      case 'write': this.write(toStr(args[0])); return EMPTY;
      case 'writeline': this.write(`${toStr(args[0] ?? '')}\r\n`); return EMPTY;
      case 'readall': {
        if (!this.open || this.writing) throw new VbError('Bad file mode', 54);
        const text = fs.readFileSync(this.file, 'latin1');
        if (text === '') throw new VbError('Input past end of file', 62);
        return text;
      }
      case 'close': this.close(); return EMPTY;
      default: return super.call(name, args);
    }
  }
}

// ADODB.Stream. Where the server's stream opens a file alone (disk.alone),
// LoadFromFile holds the file while it reads, and a file another script
// holds cannot be opened.
class Stream extends VbObject {
  constructor(files, disk) { super(); this.files = files; this.disk = disk; this.props = {}; this.text = null; }
  get(name) { return this.props[name]; }
  set(name, value) { this.props[name] = value; }
  call(name, args) {
    switch (name) {
      case 'open': return EMPTY;
      case 'close': return EMPTY;
      case 'loadfromfile': {
        if (toStr(this.props.charset).toLowerCase() !== 'utf-8' || toNumber(this.props.type) !== 2) {
          throw new VbError('The stream is not set up to read UTF-8 text');
        }
        const p = posix(args[0]);
        let bytes;
        if (this.disk.alone) {
          if (!this.disk.holds.take(p)) throw new VbError('File could not be opened.', 3002);
          try {
            this.disk.step('loadfromfile', p);
            bytes = this.files.read(p);
          } finally {
            this.disk.holds.release(p);
          }
        } else {
          bytes = this.files.read(p);
        }
        if (bytes === null) throw new VbError('File could not be opened.', 3004);
        let text = bytes.toString('utf8');
        if (text.charCodeAt(0) === 0xfeff) text = text.slice(1);
        this.text = text;
        return EMPTY;
      }
      case 'readtext': return this.text;
      default: return super.call(name, args);
    }
  }
}

// CDONTS.NewMail, which sends once. Its text goes out in the code page
// SetLocaleIDs names, else in the server's ANSI code page; a mail service
// that is down (mail.fails) makes Send fail, and one that fails to answer
// once it has taken the message (mail.failsAfter) makes Send fail after it.
class Mailer extends VbObject {
  constructor(mail) { super(); this.mail = mail; this.props = {}; this.codePage = 1252; this.used = false; }
  get(name) { return this.props[name]; }
  set(name, value) { this.props[name] = value; }
  call(name, args) {
    if (name === 'setlocaleids') {
      if (this.mail.setUpFails) throw new VbError('Invalid procedure call or argument: SetLocaleIDs', 5);
      this.codePage = toNumber(args[0]);
      return EMPTY;
    }
    if (name === 'send') {
      if (this.used) throw new VbError('CDONTS.NewMail sends once', 440);
      this.used = true;
      if (this.mail.fails) throw new VbError('The mail could not be handed to the server', 440);
      this.mail.sent.push({ from: toStr(this.props.from), to: toStr(this.props.to), subject: toStr(this.props.subject),
        body: toStr(this.props.body), charset: this.codePage === 65001 ? 'utf-8' : 'windows-1252' });
      if (this.mail.failsAfter) throw new VbError('The mail server did not answer after the message', 440);
      return EMPTY;
    }
    return super.call(name, args);
  }
}

// CDO.Message (CDOSYS): TextBody in the charset of its BodyPart (the
// server's ANSI code page unless set).
class CdoMessage extends VbObject {
  constructor(mail) {
    super();
    this.mail = mail;
    this.props = {};
    const part = new VbObject();
    part.charset = 'windows-1252';
    part.get = (n) => (n === 'charset' ? part.charset : VbObject.prototype.get.call(part, n));
    part.set = (n, v) => {
      if (n !== 'charset') return VbObject.prototype.set.call(part, n);
      if (mail.setUpFails) throw new VbError('The requested body part charset is not supported', -2147221026);
      part.charset = toStr(v).toLowerCase();
      return EMPTY;
    };
    this.part = part;
  }
  get(name) {
    if (name === 'bodypart') return this.part;
    if (['from', 'to', 'subject', 'textbody'].includes(name)) return this.props[name];
    return super.get(name);
  }
  set(name, value) {
    if (['from', 'to', 'subject', 'textbody'].includes(name)) this.props[name] = value;
    else super.set(name);
  }
  call(name, args) {
    if (name === 'send') {
      if (this.mail.fails) throw new VbError('The transport failed to connect to the server.', -2147220973);
      this.mail.sent.push({ from: toStr(this.props.from), to: toStr(this.props.to), subject: toStr(this.props.subject),
        body: toStr(this.props.textbody), charset: this.part.charset });
      if (this.mail.failsAfter) throw new VbError('The transport lost its connection to the server.', -2147220975);
      return EMPTY;
    }
    return super.call(name, args);
  }
}

// A posted field as Request.Form gives it: the values joined by ", ", with
// their count.
class FormField extends VbObject {
  constructor(values) { super(); this.values = values; }
  defaultValue() { return this.values.length ? this.values.join(', ') : EMPTY; }
  get(name) { return name === 'count' ? this.values.length : super.get(name); }
}

// Request.Form or Request.QueryString itself: For Each walks the names
// posted, each once, in the order they first came, spelt as they first
// came; an item is the field of that name.
class FormCollection extends VbObject {
  constructor(pairs) { super(); this.pairs = pairs; }
  names() {
    const seen = new Map();
    for (const [k] of this.pairs) if (!seen.has(k.toLowerCase())) seen.set(k.toLowerCase(), k);
    return [...seen.values()];
  }
  invoke(args) {
    if (typeof primitive(args[0]) !== 'string') throw new VbError('A form field by its number is not modelled');
    const wanted = toStr(args[0]).toLowerCase();
    return new FormField(this.pairs.filter(([k]) => k.toLowerCase() === wanted).map(([, v]) => v));
  }
  get(name) { return name === 'count' ? this.names().length : super.get(name); }
  call(name, args) { return name === 'item' ? this.invoke(args) : super.call(name, args); }
  each() { return this.names(); }
}

// Form or query text as ASP reads it: each name and value's escapes taken
// as bytes, and the bytes read in the page's code page, fixed when the
// collection is first read.
function decodedPairs(encoded, codePage) {
  const decoder = new TextDecoder(codePage === 65001 ? 'utf-8' : 'windows-1252');
  const text = (part) => {
    const bytes = [];
    const plain = part.replace(/\+/g, ' ');
    for (let k = 0; k < plain.length; k++) {
      if (plain[k] === '%' && /^[0-9A-Fa-f]{2}$/.test(plain.slice(k + 1, k + 3))) {
        bytes.push(parseInt(plain.slice(k + 1, k + 3), 16));
        k += 2;
      } else {
        // The one byte latin1 makes of a UTF-16 unit: its low eight bits.
        bytes.push(plain.charCodeAt(k) & 0xff);
      }
    }
    return decoder.decode(Uint8Array.from(bytes));
  };
  return encoded.split('&').filter((pair) => pair !== '').map((pair) => {
    const cut = pair.indexOf('=');
    return cut < 0 ? [text(pair), ''] : [text(pair.slice(0, cut)), text(pair.slice(cut + 1))];
  });
}

class Request extends VbObject {
  // request.body: the posted bytes (a browser's form, encoded as UTF-8, when
  // only request.form is given); request.query: the query string.
  constructor(request, host) {
    super();
    this.request = request;
    this.host = host;
    this.body = request.body ?? Buffer.from(new URLSearchParams(request.form ?? []).toString(), 'latin1');
    if (/[^\x00-\x7f]/.test(this.body.toString('latin1'))) throw new VbError('A posted form is ASCII, its escapes aside');
    this.collections = {};
  }
  collection(which) {
    if (!this.collections[which]) {
      const encoded = which === 'form' ? this.body.toString('latin1') : this.request.query ?? '';
      this.collections[which] = decodedPairs(encoded, this.host.codePage);
    }
    return this.collections[which];
  }
  call(name, args) {
    switch (name) {
      case 'form':
      case 'querystring': {
        const fields = new FormCollection(this.collection(name));
        return args.length === 0 ? fields : fields.invoke(args);
      }
      // HTTP_COOKIE is the cookies as the browser sent them, undecoded.
      case 'servervariables': {
        const wanted = toStr(args[0]).toUpperCase();
        if (wanted === 'HTTP_COOKIE' && this.request.variables[wanted] === undefined) {
          return Object.entries(this.request.cookies ?? {}).map(([k, v]) => `${k}=${v}`).join('; ');
        }
        return this.request.variables[wanted] ?? '';
      }
      // A cookie the browser sent, "" when it sent none by that name.
      case 'cookies': return this.request.cookies?.[toStr(args[0])] ?? '';
      case 'totalbytes': return this.request.totalBytes ?? this.body.length;
      default: return super.call(name, args);
    }
  }
  get(name) { return name === 'totalbytes' ? this.request.totalBytes ?? this.body.length : super.get(name); }
}

class Response extends VbObject {
  // headers holds the last value of each name; every header sent, repeats
  // (Set-Cookie) included, is in sent. CodePage is the page's.
  constructor(host) { super(); this.host = host; this.status = '200 OK'; this.body = ''; this.headers = {}; this.sent = []; this.props = {}; }
  get(name) {
    if (name === 'codepage') return this.host.codePage;
    return name === 'status' ? this.status : this.props[name];
  }
  set(name, value) {
    if (name === 'status') this.status = toStr(value);
    else if (name === 'codepage') this.host.codePage = toNumber(value);
    else this.props[name] = value;
  }
  call(name, args) {
    switch (name) {
      case 'write': this.body += toStr(args[0]); return EMPTY;
      case 'clear': this.body = ''; return EMPTY;
      // The server's log of the request, whose fields commas part.
      // ASP takes at most 80 characters a call, and no comma.
      case 'appendtolog':
        if (toStr(args[0]).includes(',')) throw new VbError('Response.AppendToLog takes no comma');
        if (toStr(args[0]).length > 80) throw new VbError(`Response.AppendToLog takes at most 80 characters: ${toStr(args[0])}`);
        this.host.log.push(toStr(args[0]));
        return EMPTY;
      case 'addheader':
        this.headers[toStr(args[0])] = toStr(args[1]);
        this.sent.push([toStr(args[0]), toStr(args[1])]);
        return EMPTY;
      case 'end': throw new EndOfResponse();
      default: return super.call(name, args);
    }
  }
}

class Application extends VbObject {
  constructor(state) { super(); this.state = state; this.locked = false; }
  invoke(args) { return this.state.get(toStr(args[0]).toLowerCase()); }
  assign(args, value) {
    if (!this.locked) throw new VbError('Application state written without its lock');
    this.state.set(toStr(args[0]).toLowerCase(), value);
  }
  call(name, args) {
    if (name === 'lock') { this.locked = true; return EMPTY; }
    if (name === 'unlock') { this.locked = false; return EMPTY; }
    return super.call(name, args);
  }
}

class Server extends VbObject {
  constructor(host) { super(); this.host = host; }
  call(name, args) {
    switch (name) {
      case 'mappath': {
        const p = toStr(args[0]);
        if (p !== '.') throw new VbError(`MapPath of "${p}" is not modelled`);
        return this.host.scriptFolder;
      }
      case 'createobject': return this.host.create(toStr(args[0]));
      case 'htmlencode':
        return toStr(args[0]).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');
      default: return super.call(name, args);
    }
  }
}

// WMI's date object, the one way VBScript has to the clock in UTC. A VBScript
// date holds no zone: here it is a Date whose local fields are the wall
// clock, so going between the server's zone and UTC moves the instant by
// the zone's offset at that moment.
class SWbemDateTime extends VbObject {
  constructor() { super(); this.instant = null; }
  call(name, args) {
    switch (name) {
      case 'setvardate': {
        if (!(args[0] instanceof Date)) throw new VbError('Type mismatch: SetVarDate', 13);
        const wall = args[0];
        this.instant = toBool(args[1] ?? true) ? new Date(wall.getTime())
          : new Date(wall.getTime() - wall.getTimezoneOffset() * 60000);
        return EMPTY;
      }
      case 'getvardate': {
        if (this.instant === null) throw new VbError('SWbemDateTime: no date set');
        if (toBool(args[0] ?? true)) return new Date(this.instant.getTime());
        return new Date(this.instant.getTime() + this.instant.getTimezoneOffset() * 60000);
      }
      default: return super.call(name, args);
    }
  }
}

class ErrObject extends VbObject {
  constructor() { super(); this.number = 0; this.description = ''; }
  get(name) { return name === 'number' ? this.number : name === 'description' ? this.description : super.get(name); }
  call(name, args) {
    if (name === 'clear') { this.number = 0; this.description = ''; return EMPTY; }
    return super.call(name, args);
  }
}

// ---- tokens -----------------------------------------------------------------

function tokenize(source) {
  const tokens = [];
  let i = 0;
  const push = (type, value) => tokens.push({ type, value });
  while (i < source.length) {
    const c = source[i];
    if (c === ' ' || c === '\t') { i++; continue; }
    if (c === '_' && /^_[ \t]*(\r\n|\r|\n)/.test(source.slice(i))) {
      i += source.slice(i).match(/^_[ \t]*(\r\n|\r|\n)/)[0].length;
      continue;
    }
    if (c === '\r' || c === '\n' || c === ':') {
      if (c === '\r' && source[i + 1] === '\n') i++;
      i++;
      push('eol');
      continue;
    }
    if (c === "'") {
      while (i < source.length && source[i] !== '\r' && source[i] !== '\n') i++;
      continue;
    }
    if (c === '"') {
      let s = '';
      i++;
      for (;;) {
        if (i >= source.length || source[i] === '\r' || source[i] === '\n') throw new VbError('Unterminated string constant', 1033);
        if (source[i] === '"') {
          if (source[i + 1] === '"') { s += '"'; i += 2; continue; }
          i++;
          break;
        }
        s += source[i++];
      }
      push('str', s);
      continue;
    }
    if (c === '#') {
      const end = source.indexOf('#', i + 1);
      const [m, d, y] = source.slice(i + 1, end).split('/').map(Number);
      push('date', new Date(y, m - 1, d));
      i = end + 1;
      continue;
    }
    if (/[0-9]/.test(c) || (c === '.' && /[0-9]/.test(source[i + 1] ?? ''))) {
      const m = source.slice(i).match(/^(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?/);
      push('num', Number(m[0]));
      i += m[0].length;
      continue;
    }
    if (c === '&' && /^&H[0-9A-Fa-f]+/i.test(source.slice(i))) {
      const m = source.slice(i).match(/^&H([0-9A-Fa-f]+)/i);
      push('num', parseInt(m[1], 16));
      i += m[0].length;
      continue;
    }
    if (/[A-Za-z]/.test(c)) {
      const m = source.slice(i).match(/^[A-Za-z][A-Za-z0-9_]*/);
      const word = m[0].toLowerCase();
      i += m[0].length;
      if (word === 'rem') {
        while (i < source.length && source[i] !== '\r' && source[i] !== '\n') i++;
        continue;
      }
      push('id', word);
      continue;
    }
    const two = source.slice(i, i + 2);
    if (two === '<>' || two === '<=' || two === '>=') { push('op', two); i += 2; continue; }
    if ('&+-*/\\^=<>(),.'.includes(c)) { push('op', c); i++; continue; }
    throw new VbError(`Invalid character "${c}"`, 1032);
  }
  push('eol');
  push('eof');
  return tokens;
}

// ---- parser -----------------------------------------------------------------

class Parser {
  constructor(tokens) { this.t = tokens; this.p = 0; }
  peek(offset = 0) { return this.t[this.p + offset]; }
  next() { return this.t[this.p++]; }
  isId(word, offset = 0) { const k = this.peek(offset); return k.type === 'id' && k.value === word; }
  isOp(op) { const k = this.peek(); return k.type === 'op' && k.value === op; }
  acceptId(word) { if (this.isId(word)) { this.p++; return true; } return false; }
  acceptOp(op) { if (this.isOp(op)) { this.p++; return true; } return false; }
  expectId(word) { if (!this.acceptId(word)) this.fail(`expected ${word}`); }
  expectOp(op) { if (!this.acceptOp(op)) this.fail(`expected "${op}"`); }
  fail(what) {
    const near = this.t.slice(this.p, this.p + 6).map((k) => k.value ?? k.type).join(' ');
    throw new VbError(`Syntax error: ${what} near: ${near}`, 1002);
  }
  name() {
    const k = this.next();
    if (k.type !== 'id') { this.p--; this.fail('expected a name'); }
    if (RESERVED.has(k.value)) { this.p--; this.fail(`reserved word used as a name: ${k.value}`); }
    return k.value;
  }
  skipEols() { while (this.peek().type === 'eol') this.p++; }
  endOfStatement() { return this.peek().type === 'eol' || this.peek().type === 'eof' || this.isId('else'); }

  program() {
    const body = this.block(() => this.peek().type === 'eof');
    return body;
  }
  block(stop) {
    const statements = [];
    for (;;) {
      this.skipEols();
      if (this.peek().type === 'eof' && !stop()) this.fail('unexpected end of script');
      if (stop()) return statements;
      statements.push(this.statement());
    }
  }
  statement() {
    if (this.acceptId('dim')) {
      const names = [];
      do {
        const name = this.name();
        let bounds = null;
        if (this.acceptOp('(')) {
          bounds = this.isOp(')') ? [] : this.args();
          this.expectOp(')');
        }
        names.push({ name, bounds });
      } while (this.acceptOp(','));
      return { kind: 'dim', names };
    }
    if (this.acceptId('redim')) {
      const preserve = this.acceptId('preserve');
      const names = [];
      do {
        const name = this.name();
        this.expectOp('(');
        const bounds = this.args();
        this.expectOp(')');
        names.push({ name, bounds });
      } while (this.acceptOp(','));
      return { kind: 'redim', names, preserve };
    }
    if (this.isId('function') || this.isId('sub')) {
      const type = this.next().value;
      const name = this.name();
      const params = [];
      if (this.acceptOp('(')) {
        if (!this.isOp(')')) {
          do {
            this.acceptId('byval');
            this.acceptId('byref');
            params.push(this.name());
          } while (this.acceptOp(','));
        }
        this.expectOp(')');
      }
      const body = this.block(() => this.isId('end') && this.isId(type, 1));
      this.expectId('end');
      this.expectId(type);
      return { kind: 'procedure', type, name, params, body };
    }
    if (this.acceptId('if')) {
      const condition = this.expression();
      this.expectId('then');
      if (this.peek().type !== 'eol') {
        // One line: statements up to the line's end, maybe an Else part.
        const then = [];
        const otherwise = [];
        let into = then;
        for (;;) {
          if (this.acceptId('else')) { into = otherwise; continue; }
          if (this.peek().type === 'eof') break;
          if (this.peek().type === 'eol') {
            // A colon continues the line; a line end ends it.
            const k = this.peek();
            this.p++;
            if (k.source !== ':') break;
            continue;
          }
          into.push(this.statement());
        }
        return { kind: 'if', branches: [{ condition, body: then }], otherwise };
      }
      const branches = [];
      let otherwise = [];
      let current = condition;
      for (;;) {
        const body = this.block(() => this.isId('elseif') || this.isId('else') || (this.isId('end') && this.isId('if', 1)));
        branches.push({ condition: current, body });
        if (this.acceptId('elseif')) {
          current = this.expression();
          this.expectId('then');
          continue;
        }
        if (this.acceptId('else')) {
          otherwise = this.block(() => this.isId('end') && this.isId('if', 1));
        }
        this.expectId('end');
        this.expectId('if');
        return { kind: 'if', branches, otherwise };
      }
    }
    if (this.acceptId('for')) {
      if (this.acceptId('each')) {
        const variable = this.name();
        this.expectId('in');
        const list = this.expression();
        const body = this.block(() => this.isId('next'));
        this.expectId('next');
        return { kind: 'foreach', variable, list, body };
      }
      const variable = this.name();
      this.expectOp('=');
      const from = this.expression();
      this.expectId('to');
      const to = this.expression();
      const step = this.acceptId('step') ? this.expression() : null;
      const body = this.block(() => this.isId('next'));
      this.expectId('next');
      return { kind: 'for', variable, from, to, step, body };
    }
    if (this.acceptId('do')) {
      let pre = null;
      if (this.acceptId('while')) pre = { until: false, condition: this.expression() };
      else if (this.acceptId('until')) pre = { until: true, condition: this.expression() };
      const body = this.block(() => this.isId('loop'));
      this.expectId('loop');
      let post = null;
      if (this.acceptId('while')) post = { until: false, condition: this.expression() };
      else if (this.acceptId('until')) post = { until: true, condition: this.expression() };
      return { kind: 'do', pre, post, body };
    }
    if (this.acceptId('exit')) {
      const what = this.next().value;
      return { kind: 'exit', what };
    }
    if (this.acceptId('on')) {
      this.expectId('error');
      if (this.acceptId('resume')) { this.expectId('next'); return { kind: 'onerror', resume: true }; }
      this.expectId('goto');
      this.next();
      return { kind: 'onerror', resume: false };
    }
    if (this.acceptId('set')) {
      const target = this.reference();
      this.expectOp('=');
      return { kind: 'assign', target, value: this.expression(), set: true };
    }
    if (this.acceptId('call')) {
      return { kind: 'call', target: this.reference(), args: null };
    }
    const target = this.reference();
    if (this.acceptOp('=')) return { kind: 'assign', target, value: this.expression(), set: false };
    if (this.endOfStatement()) {
      if (target.kind === 'apply' && target.args.length > 1) {
        this.fail('a call statement with its arguments in parentheses');
      }
      return { kind: 'call', target, args: null };
    }
    const args = this.args();
    return { kind: 'call', target, args };
  }
  args() {
    const list = [this.expression()];
    while (this.acceptOp(',')) list.push(this.expression());
    return list;
  }
  // A name with its members and argument lists: x, x(1), a.b, a.b(c).d
  reference() {
    let node = { kind: 'name', name: this.name() };
    for (;;) {
      if (this.isOp('(')) {
        this.p++;
        const args = this.isOp(')') ? [] : this.args();
        this.expectOp(')');
        node = { kind: 'apply', target: node, args };
      } else if (this.isOp('.')) {
        this.p++;
        const k = this.next();
        if (k.type !== 'id') this.fail('expected a member');
        node = { kind: 'member', target: node, name: k.value };
      } else {
        return node;
      }
    }
  }
  expression() { return this.orExpr(); }
  orExpr() {
    let left = this.andExpr();
    while (this.acceptId('or')) left = { kind: 'binary', op: 'or', left, right: this.andExpr() };
    return left;
  }
  andExpr() {
    let left = this.notExpr();
    while (this.acceptId('and')) left = { kind: 'binary', op: 'and', left, right: this.notExpr() };
    return left;
  }
  notExpr() {
    if (this.acceptId('not')) return { kind: 'not', operand: this.notExpr() };
    return this.comparison();
  }
  comparison() {
    let left = this.concat();
    for (;;) {
      const k = this.peek();
      if (k.type === 'op' && ['=', '<>', '<', '>', '<=', '>='].includes(k.value)) {
        this.p++;
        left = { kind: 'binary', op: k.value, left, right: this.concat() };
      } else if (this.acceptId('is')) {
        left = { kind: 'binary', op: 'is', left, right: this.concat() };
      } else {
        return left;
      }
    }
  }
  concat() {
    let left = this.additive();
    while (this.acceptOp('&')) left = { kind: 'binary', op: '&', left, right: this.additive() };
    return left;
  }
  additive() {
    let left = this.modulo();
    for (;;) {
      if (this.acceptOp('+')) left = { kind: 'binary', op: '+', left, right: this.modulo() };
      else if (this.acceptOp('-')) left = { kind: 'binary', op: '-', left, right: this.modulo() };
      else return left;
    }
  }
  modulo() {
    let left = this.intDivision();
    while (this.acceptId('mod')) left = { kind: 'binary', op: 'mod', left, right: this.intDivision() };
    return left;
  }
  intDivision() {
    let left = this.multiplicative();
    while (this.acceptOp('\\')) left = { kind: 'binary', op: '\\', left, right: this.multiplicative() };
    return left;
  }
  multiplicative() {
    let left = this.unary();
    for (;;) {
      if (this.acceptOp('*')) left = { kind: 'binary', op: '*', left, right: this.unary() };
      else if (this.acceptOp('/')) left = { kind: 'binary', op: '/', left, right: this.unary() };
      else return left;
    }
  }
  unary() {
    if (this.acceptOp('-')) return { kind: 'negate', operand: this.unary() };
    if (this.acceptOp('+')) return this.unary();
    return this.power();
  }
  power() {
    let left = this.primary();
    while (this.acceptOp('^')) {
      const right = this.isOp('-') ? (this.p++, { kind: 'negate', operand: this.primary() }) : this.primary();
      left = { kind: 'binary', op: '^', left, right };
    }
    return left;
  }
  primary() {
    const k = this.peek();
    if (k.type === 'num' || k.type === 'str' || k.type === 'date') { this.p++; return { kind: 'literal', value: k.value }; }
    if (this.acceptOp('(')) {
      const inner = this.expression();
      this.expectOp(')');
      return inner;
    }
    if (this.acceptId('true')) return { kind: 'literal', value: true };
    if (this.acceptId('false')) return { kind: 'literal', value: false };
    if (this.acceptId('null')) return { kind: 'literal', value: NULL };
    if (this.acceptId('empty')) return { kind: 'literal', value: EMPTY };
    if (this.acceptId('nothing')) return { kind: 'literal', value: NOTHING };
    if (this.acceptId('new')) return { kind: 'new', name: this.name() };
    if (k.type === 'id') return this.reference();
    this.fail('expected a value');
  }
}

const NOTHING = { nothing: true };

// ---- the run ----------------------------------------------------------------

class Frame {
  constructor(procedure) {
    this.procedure = procedure;
    this.vars = new Map();
    this.resumeNext = false;
  }
}

// The text functions give Null for Null, as VBScript's do.
const nullable = (f) => (a) => (primitive(a[0]) === NULL ? NULL : f(a));

// Text compared as the compare argument asks: 0 (binary) or 1 (text,
// without regard to case).
function compareMode(value) {
  const mode = value === undefined ? 0 : toNumber(value);
  if (mode !== 0 && mode !== 1) throw new VbError('Invalid procedure call or argument: compare', 5);
  return mode;
}
const folded = (text, mode) => (mode === 1 ? text.toLowerCase() : text);

const BUILTINS = {
  len: nullable((a) => toStr(a[0]).length),
  mid: (a) => {
    const s = toStr(a[0]);
    const start = toNumber(a[1]);
    if (start < 1) throw new VbError('Invalid procedure call or argument: Mid', 5);
    return a.length > 2 ? s.substr(start - 1, toNumber(a[2])) : s.slice(start - 1);
  },
  left: (a) => toStr(a[0]).slice(0, Math.max(0, toNumber(a[1]))),
  right: (a) => { const s = toStr(a[0]); const n = toNumber(a[1]); return n <= 0 ? '' : s.slice(Math.max(0, s.length - n)); },
  instr: (a) => {
    if (a.length >= 3) {
      const mode = compareMode(a[3]);
      return folded(toStr(a[1]), mode).indexOf(folded(toStr(a[2]), mode), toNumber(a[0]) - 1) + 1;
    }
    return toStr(a[0]).indexOf(toStr(a[1])) + 1;
  },
  // InStrRev(text, sought, start, compare): the last match that ends at or
  // before start (-1: the end); 0 when start lies past the text.
  instrrev: (a) => {
    const mode = compareMode(a[3]);
    const text = folded(toStr(a[0]), mode);
    const sought = folded(toStr(a[1]), mode);
    const start = a.length > 2 ? toNumber(a[2]) : -1;
    if (start === 0 || start < -1) throw new VbError('Invalid procedure call or argument: InStrRev', 5);
    const end = start === -1 ? text.length : start;
    if (end > text.length) return 0;
    if (sought === '') return end;
    if (end < sought.length) return 0;
    return text.lastIndexOf(sought, end - sought.length) + 1;
  },
  trim: nullable((a) => toStr(a[0]).replace(/^ +| +$/g, '')),
  // The text's UTF-16 units in the other order, as VBScript's gives them.
  strreverse: nullable((a) => toStr(a[0]).split('').reverse().join('')),
  // Only the spaces at the text's end, counted from there: a long run of
  // spaces inside the text costs nothing.
  rtrim: nullable((a) => {
    const s = toStr(a[0]);
    let end = s.length;
    while (end > 0 && s[end - 1] === ' ') end--;
    return s.slice(0, end);
  }),
  // Replace(text, sought, by, start, count, compare): what is left from
  // start on, with at most count matches (-1: all) replaced.
  replace: (a) => {
    if (primitive(a[0]) === NULL) return NULL;
    const text = toStr(a[0]);
    const sought = toStr(a[1]);
    const by = toStr(a[2]);
    const start = a.length > 3 ? toNumber(a[3]) : 1;
    let count = a.length > 4 ? toNumber(a[4]) : -1;
    const mode = compareMode(a[5]);
    if (start < 1 || count < -1) throw new VbError('Invalid procedure call or argument: Replace', 5);
    const rest = text.slice(start - 1);
    if (sought === '' || count === 0) return rest;
    const haystack = folded(rest, mode);
    const needle = folded(sought, mode);
    let out = '';
    let at = 0;
    for (;;) {
      const found = haystack.indexOf(needle, at);
      if (found < 0 || count === 0) break;
      out += rest.slice(at, found) + by;
      at = found + sought.length;
      if (count > 0) count -= 1;
    }
    return out + rest.slice(at);
  },
  lcase: nullable((a) => toStr(a[0]).toLowerCase()),
  // VBScript's Escape and Unescape are JScript's escape and unescape.
  escape: nullable((a) => escape(toStr(a[0]))),
  unescape: nullable((a) => unescape(toStr(a[0]))),
  ucase: nullable((a) => toStr(a[0]).toUpperCase()),
  // Split(text, mark, count): at most count pieces (-1: all), the last
  // holding the rest of the text.
  split: (a) => {
    const s = toStr(a[0]);
    if (s === '') return new VbArray([]);
    const mark = a.length > 1 ? toStr(a[1]) : ' ';
    const count = a.length > 2 ? toNumber(a[2]) : -1;
    if (count < 0 || mark === '') return new VbArray(count === 0 ? [] : s.split(mark));
    const pieces = [];
    let from = 0;
    while (pieces.length < count - 1) {
      const at = s.indexOf(mark, from);
      if (at < 0) break;
      pieces.push(s.slice(from, at));
      from = at + mark.length;
    }
    if (count > 0) pieces.push(s.slice(from));
    return new VbArray(pieces);
  },
  join: (a) => a[0].items.map(toStr).join(a.length > 1 ? toStr(a[1]) : ' '),
  ubound: (a) => {
    if (!(a[0] instanceof VbArray)) throw new VbError('Type mismatch: UBound', 13);
    return a[0].items.length - 1;
  },
  array: (a) => new VbArray([...a]),
  isnull: (a) => primitive(a[0]) === NULL,
  isarray: (a) => a[0] instanceof VbArray,
  isempty: (a) => primitive(a[0]) === EMPTY,
  cstr: (a) => toStr(a[0]),
  cdbl: (a) => toNumber(a[0]),
  clng: (a) => {
    const v = toNumber(a[0]);
    const r = Math.round(v);
    const even = Math.abs(v % 1) === 0.5 ? (r % 2 === 0 ? r : r - 1) : r;
    if (even > 2147483647 || even < -2147483648) throw new VbError('Overflow: CLng', 6);
    return even;
  },
  cint: (a) => {
    const v = BUILTINS.clng(a);
    if (v > 32767 || v < -32768) throw new VbError('Overflow: CInt', 6);
    return v;
  },
  int: (a) => Math.floor(toNumber(a[0])),
  fix: (a) => Math.trunc(toNumber(a[0])),
  abs: (a) => Math.abs(toNumber(a[0])),
  chr: (a) => String.fromCharCode(toNumber(a[0])),
  chrw: (a) => {
    const n = toNumber(a[0]);
    if (n < -32768 || n > 65535) throw new VbError('Invalid procedure call or argument: ChrW', 5);
    return String.fromCharCode(n < 0 ? n + 65536 : n);
  },
  asc: (a) => toStr(a[0]).charCodeAt(0),
  ascw: (a) => {
    const s = toStr(a[0]);
    if (s === '') throw new VbError('Invalid procedure call or argument: AscW', 5);
    return s.charCodeAt(0);
  },
  string: (a) => toStr(a[1])[0].repeat(Math.max(0, toNumber(a[0]))),
  year: (a) => a[0].getFullYear(),
  month: (a) => a[0].getMonth() + 1,
  day: (a) => a[0].getDate(),
  hour: (a) => a[0].getHours(),
  minute: (a) => a[0].getMinutes(),
  monthname: (a) => ['January', 'February', 'March', 'April', 'May', 'June', 'July', 'August', 'September', 'October',
    'November', 'December'][toNumber(a[0]) - 1],
  dateadd: (a) => {
    if (!(a[2] instanceof Date)) throw new VbError('Type mismatch: DateAdd', 13);
    // Seconds as DateDiff counts them here.
    if (toStr(a[0]) === 's') return new Date(a[2].getTime() + toNumber(a[1]) * 1000);
    if (toStr(a[0]) !== 'h') throw new VbError('DateAdd: only hours and seconds are modelled');
    // Wall-clock hours, as VBScript counts them: no zone moves them.
    const moved = new Date(a[2].getTime());
    moved.setHours(moved.getHours() + toNumber(a[1]));
    return moved;
  },
  datediff: (a) => {
    if (toStr(a[0]) !== 's') throw new VbError('DateDiff: only seconds are modelled');
    return Math.floor((a[2].getTime() - a[1].getTime()) / 1000);
  },
};

// Seconds since midnight by the machine's own clock.
export function clockTimer() {
  const clock = new Date();
  return (clock.getTime() - new Date(clock).setHours(0, 0, 0, 0)) / 1000;
}

// The components a Windows server may lack; a server made without one
// answers Server.CreateObject for it with error 429, as IIS does.
export const COMPONENTS = ['CDONTS.NewMail', 'CDO.Message'];

export class AspHost {
  // files: { read(path) -> Buffer|null, exists(path) -> bool }; held: the
  // files the server's running scripts hold open (one Set or DiskHolds per
  // server); lacking: the ProgIDs of COMPONENTS this server does not have;
  // mailFails: its mail service takes no mail; mailFailsAfter: it takes the
  // mail, then Send fails all the same; streamsAlone: its ADODB.Stream opens
  // a file for itself alone while it loads it; mailSetUpFails: its mail
  // object refuses the code page it is given; codePage: the server's ANSI
  // code page, which a page's CodePage replaces; stopAt: the server stops
  // the script before its statement of that number (steps counts them);
  // step(what, path, host): called before each file operation and each
  // read of the Timer, where another script may go on (it may return
  // 'stop' to stop this one there); timer: the seconds since midnight that
  // Timer gives (the machine's clock, unless scripts take turns).
  constructor({ files, scriptFolder, request, application, now = () => new Date(), held = new Set(), lacking = [],
    mailFails = false, mailFailsAfter = false, streamsAlone = false, mailSetUpFails = false, codePage = 1252, stopAt = 0, step = () => {}, timer = clockTimer }) {
    this.files = files;
    this.scriptFolder = scriptFolder;
    this.now = now;
    this.mails = [];
    this.log = [];
    this.mail = { sent: this.mails, fails: mailFails, failsAfter: mailFailsAfter, setUpFails: mailSetUpFails };
    this.lacking = new Set(lacking.map((name) => name.toLowerCase()));
    for (const name of this.lacking) {
      if (!COMPONENTS.some((known) => known.toLowerCase() === name)) throw new Error(`No component ${name} is modelled`);
    }
    this.steps = 0;
    this.stopAt = stopAt;
    this.stopped = false;
    // Each file operation as [statement number, operation, path].
    this.fileSteps = [];
    this.disk = { holds: holdsOf(held), owned: new Set(), step: (what, p) => this.step(what, p), alone: streamsAlone };
    this.onStep = step;
    this.timer = timer;
    this.codePage = codePage;
    this.response = new Response(this);
    this.err = new ErrObject();
    this.globals = new Map();
    this.procedures = new Map();
    this.objects = {
      request: new Request(request, this),
      response: this.response,
      server: new Server(this),
      application: new Application(application),
      err: this.err,
    };
  }

  step(what, p) {
    this.fileSteps.push([this.steps, what, p]);
    if (this.onStep(what, p, this) === 'stop') throw new ScriptStopped();
  }

  create(progId) {
    if (this.lacking.has(progId.toLowerCase())) throw new VbError(`ActiveX component can't create object: ${progId}`, 429);
    switch (progId.toLowerCase()) {
      case 'scripting.dictionary': return new Dictionary();
      case 'scripting.filesystemobject': return new FileSystem(this.files, this.disk);
      case 'adodb.stream': return new Stream(this.files, this.disk);
      case 'cdonts.newmail': return new Mailer(this.mail);
      case 'cdo.message': return new CdoMessage(this.mail);
      case 'wbemscripting.swbemdatetime': return new SWbemDateTime();
      default: throw new VbError(`ActiveX component can't create object: ${progId}`, 429);
    }
  }

  // Runs a script block's statements (`source` its text, or its statements
  // as parsePage gives them); returns when the script ends, its open files
  // closed.
  run(source) {
    const program = typeof source === 'string' ? new Parser(tokenizeWithColons(source)).program() : source;
    this.hoist(program, null);
    try {
      this.execBlock(program, null);
    } catch (e) {
      if (e instanceof ScriptStopped) this.stopped = true;
      else if (!(e instanceof EndOfResponse)) throw e;
    } finally {
      for (const stream of [...this.disk.owned]) stream.close();
    }
  }

  // Runs an ASP page: its @ directive's CodePage, then its script blocks and
  // its text. `parsed`, where given, is what parsePage gave for the page.
  runPage(page, parsed = parsePage(page, this.codePage)) {
    this.codePage = parsed.codePage;
    this.run(parsed.program);
  }

  hoist(statements, frame) {
    for (const s of statements) {
      if (s.kind === 'procedure') {
        if (this.procedures.has(s.name)) throw new VbError(`Name redefined: ${s.name}`, 1041);
        this.procedures.set(s.name, s);
      } else if (s.kind === 'dim' && frame === null) {
        for (const { name } of s.names) {
          if (this.globals.has(name)) throw new VbError(`Name redefined: ${name}`, 1041);
          this.globals.set(name, EMPTY);
        }
      }
    }
  }

  execBlock(statements, frame) {
    for (const s of statements) {
      if (frame && frame.resumeNext) {
        try {
          this.exec(s, frame);
        } catch (e) {
          if (!(e instanceof VbError)) throw e;
          this.err.number = e.number || 5;
          this.err.description = e.message;
        }
      } else {
        this.exec(s, frame);
      }
    }
  }

  scopeOf(name, frame) {
    if (frame && frame.vars.has(name)) return frame.vars;
    if (this.globals.has(name)) return this.globals;
    return null;
  }

  bounds(values) {
    return values.map((v) => toNumber(v));
  }

  makeArray(dims, old) {
    if (dims.length !== 1) throw new VbError('Only one dimension is modelled');
    const size = dims[0] + 1;
    if (size < 0) throw new VbError('Subscript out of range', 9);
    const items = new Array(size).fill(EMPTY);
    if (old) for (let i = 0; i < Math.min(size, old.items.length); i++) items[i] = old.items[i];
    return new VbArray(items);
  }

  exec(s, frame) {
    this.steps += 1;
    if (this.steps === this.stopAt) throw new ScriptStopped();
    switch (s.kind) {
      case 'procedure':
        if (frame) throw new VbError('A procedure inside a procedure');
        return;
      case 'dim':
        for (const { name, bounds } of s.names) {
          const value = bounds && bounds.length ? this.makeArray(this.bounds(bounds.map((b) => this.eval(b, frame))))
            : bounds ? new VbArray([]) : EMPTY;
          if (frame) {
            if (frame.vars.has(name)) throw new VbError(`Name redefined: ${name}`, 1041);
            frame.vars.set(name, value);
          } else {
            this.globals.set(name, value);
          }
        }
        return;
      case 'redim':
        for (const { name, bounds } of s.names) {
          let scope = this.scopeOf(name, frame);
          if (!scope) {
            scope = frame ? frame.vars : this.globals;
          }
          const old = scope.get(name);
          scope.set(name, this.makeArray(this.bounds(bounds.map((b) => this.eval(b, frame))), s.preserve ? old : null));
        }
        return;
      case 'assign': {
        const value = this.eval(s.value, frame);
        if (s.set && !(value && typeof value === 'object' && !(value instanceof VbArray))) {
          throw new VbError('Object required in Set', 424);
        }
        if (!s.set && value instanceof VbObject) {
          // Without Set an object gives its default value, if it has one.
          if (typeof value.defaultValue !== 'function') throw new VbError('An object assigned without Set', 450);
          this.assign(s.target, primitive(value), frame);
          return;
        }
        this.assign(s.target, value, frame);
        return;
      }
      case 'call': {
        if (s.args === null) {
          this.eval(s.target, frame, true);
        } else {
          const args = s.args.map((a) => this.eval(a, frame));
          this.invoke(s.target, args, frame, true);
        }
        return;
      }
      case 'if': {
        for (const branch of s.branches) {
          const c = primitive(this.eval(branch.condition, frame));
          if (c === NULL ? false : toBool(c)) return this.execBlock(branch.body, frame);
        }
        return this.execBlock(s.otherwise, frame);
      }
      case 'for': {
        const from = toNumber(this.eval(s.from, frame));
        const to = toNumber(this.eval(s.to, frame));
        const step = s.step ? toNumber(this.eval(s.step, frame)) : 1;
        this.setVar(s.variable, from, frame);
        try {
          let v = from;
          for (; step > 0 ? v <= to : v >= to; v += step) {
            this.setVar(s.variable, v, frame);
            this.execBlock(s.body, frame);
            v = toNumber(this.getVar(s.variable, frame));
          }
          // A loop that runs to its end leaves its counter one step past
          // it, as VBScript's does.
          this.setVar(s.variable, v, frame);
        } catch (e) {
          if (!(e instanceof ExitSignal && e.kind === 'for')) throw e;
        }
        return;
      }
      case 'foreach': {
        const list = this.eval(s.list, frame);
        let items;
        if (list instanceof VbArray) items = list.items;
        else if (list instanceof Matches || typeof list?.each === 'function') items = list.each();
        else throw new VbError('Object not a collection', 451);
        try {
          for (const item of Array.isArray(items) ? [...items] : items) {
            this.setVar(s.variable, item, frame);
            this.execBlock(s.body, frame);
          }
        } catch (e) {
          if (!(e instanceof ExitSignal && e.kind === 'for')) throw e;
        }
        return;
      }
      case 'do': {
        const holds = (test) => {
          if (!test) return true;
          const c = toBool(this.eval(test.condition, frame));
          return test.until ? !c : c;
        };
        try {
          let guard = 0;
          while (holds(s.pre)) {
            if (++guard > 1e7) throw new VbError('A loop that does not end');
            this.execBlock(s.body, frame);
            if (!holds(s.post)) break;
          }
        } catch (e) {
          if (!(e instanceof ExitSignal && e.kind === 'do')) throw e;
        }
        return;
      }
      case 'exit':
        throw new ExitSignal(s.what);
      case 'onerror':
        if (!frame) throw new VbError('On Error at script level is not modelled');
        frame.resumeNext = s.resume;
        if (!s.resume) { this.err.number = 0; }
        return;
      default:
        throw new VbError(`Statement ${s.kind} is not modelled`);
    }
  }

  getVar(name, frame) {
    if (frame && frame.procedure.type === 'function' && name === frame.procedure.name && !frame.vars.has(name)) {
      throw new VbError(`A function's own name read inside it: ${name}`, 450);
    }
    const scope = this.scopeOf(name, frame);
    if (scope) return scope.get(name);
    return undefined;
  }

  setVar(name, value, frame) {
    if (frame && frame.procedure.type === 'function' && name === frame.procedure.name) {
      frame.result = value;
      return;
    }
    if (RESERVED.has(name)) throw new VbError(`Reserved word assigned: ${name}`, 1002);
    const scope = this.scopeOf(name, frame);
    if (scope) { scope.set(name, value); return; }
    if (this.procedures.has(name) || BUILTINS[name] || this.objects[name]) {
      throw new VbError(`Illegal assignment: ${name}`, 501);
    }
    (frame ? frame.vars : this.globals).set(name, value);
  }

  assign(target, value, frame) {
    if (target.kind === 'name') return this.setVar(target.name, value, frame);
    if (target.kind === 'member') {
      const object = this.eval(target.target, frame);
      if (!(object instanceof VbObject)) throw new VbError(`Object required: ${target.name}`, 424);
      return object.set(target.name, value);
    }
    if (target.kind === 'apply') {
      const args = target.args.map((a) => this.eval(a, frame));
      if (target.target.kind === 'name') {
        const holder = this.getVar(target.target.name, frame);
        if (holder instanceof VbArray) return this.store(holder, args, value);
        const object = holder ?? this.objects[target.target.name];
        if (object && typeof object.assign === 'function') return object.assign(args, value);
      } else {
        const object = this.eval(target.target, frame);
        if (object instanceof VbArray) return this.store(object, args, value);
        if (object && typeof object.assign === 'function') return object.assign(args, value);
      }
      throw new VbError('Type mismatch in assignment', 13);
    }
    throw new VbError('Cannot assign');
  }

  store(array, args, value) {
    const i = toNumber(args[0]);
    if (args.length !== 1 || i < 0 || i >= array.items.length || !Number.isInteger(i)) {
      throw new VbError('Subscript out of range', 9);
    }
    array.items[i] = value;
  }

  index(array, args) {
    const i = Math.round(toNumber(args[0]));
    if (args.length !== 1 || i < 0 || i >= array.items.length) throw new VbError('Subscript out of range', 9);
    return array.items[i];
  }

  // A reference read as a value (statement: as a call).
  eval(node, frame, asStatement = false) {
    switch (node.kind) {
      case 'literal': return node.value instanceof Date ? new Date(node.value) : node.value;
      case 'new':
        if (node.name !== 'regexp') throw new VbError(`Class not defined: ${node.name}`, 506);
        return new RegExpObject();
      case 'not': {
        const v = primitive(this.eval(node.operand, frame));
        if (v === NULL) return NULL;
        return typeof v === 'boolean' ? !v : ~toNumber(v);
      }
      case 'negate': {
        const v = primitive(this.eval(node.operand, frame));
        return v === NULL ? NULL : -toNumber(v);
      }
      case 'binary': return this.binary(node, frame);
      case 'name': return this.invoke(node, [], frame, asStatement, true);
      case 'member': {
        const object = this.eval(node.target, frame);
        if (!(object instanceof VbObject)) throw new VbError(`Object required: ${node.name}`, 424);
        return object.call(node.name, []);
      }
      case 'apply': {
        const args = node.args.map((a) => this.eval(a, frame));
        return this.invoke(node.target, args, frame, asStatement);
      }
      default: throw new VbError(`Expression ${node.kind} is not modelled`);
    }
  }

  invoke(target, args, frame, asStatement, bare = false) {
    if (target.kind === 'member') {
      const object = this.eval(target.target, frame);
      if (!(object instanceof VbObject)) throw new VbError(`Object required: ${target.name}`, 424);
      return object.call(target.name, args);
    }
    if (target.kind === 'apply') {
      const holder = this.eval(target, frame);
      if (holder instanceof VbArray) return this.index(holder, args);
      if (holder && typeof holder.invoke === 'function') return holder.invoke(args);
      throw new VbError('Type mismatch: not callable', 13);
    }
    const name = target.name;
    if (frame && frame.procedure.type === 'function' && name === frame.procedure.name && !frame.vars.has(name)) {
      // VBScript calls the function again here; a script never means that.
      throw new VbError(`A function's own name read inside it: ${name}`, 450);
    }
    const scope = this.scopeOf(name, frame);
    if (scope) {
      const value = scope.get(name);
      if (bare) return value;
      if (value instanceof VbArray) return this.index(value, args);
      if (value && typeof value.invoke === 'function') return value.invoke(args);
      throw new VbError(`Type mismatch: ${name}`, 13);
    }
    if (this.procedures.has(name)) return this.callProcedure(this.procedures.get(name), args, asStatement);
    if (name === 'executeglobal') {
      const program = new Parser(tokenizeWithColons(toStr(args[0]))).program();
      this.hoist(program.filter((s) => s.kind === 'procedure'), null);
      for (const s of program) if (s.kind !== 'procedure') this.exec(s, null);
      return EMPTY;
    }
    if (name === 'vbcr') return '\r';
    if (name === 'vblf') return '\n';
    if (name === 'vbcrlf') return '\r\n';
    if (name === 'date') return new Date(this.now().toDateString());
    if (name === 'now') return this.now();
    // A script waiting for another reads the Timer as time goes on (now()
    // may stand still).
    if (name === 'timer') {
      this.step('timer', '');
      return this.timer();
    }
    if (this.objects[name]) {
      const object = this.objects[name];
      if (bare) return object;
      if (typeof object.invoke === 'function') return object.invoke(args);
      throw new VbError(`${name} takes no index`, 13);
    }
    if (BUILTINS[name]) return BUILTINS[name](args);
    if (bare && !asStatement) {
      // An undeclared variable reads as Empty.
      return EMPTY;
    }
    throw new VbError(`Type mismatch: unknown name ${name}`, 13);
  }

  callProcedure(procedure, args, asStatement) {
    if (args.length !== procedure.params.length) {
      throw new VbError(`Wrong number of arguments: ${procedure.name}`, 450);
    }
    if (procedure.type === 'sub' && !asStatement) throw new VbError(`A Sub used as a value: ${procedure.name}`, 13);
    const frame = new Frame(procedure);
    procedure.params.forEach((p, i) => frame.vars.set(p, args[i]));
    frame.result = EMPTY;
    for (const s of procedure.body) {
      if (s.kind === 'dim') this.exec(s, frame);
    }
    try {
      this.execBlock(procedure.body.filter((s) => s.kind !== 'dim'), frame);
    } catch (e) {
      if (!(e instanceof ExitSignal && e.kind === procedure.type)) throw e;
    }
    return frame.result;
  }

  binary(node, frame) {
    const op = node.op;
    const a = this.eval(node.left, frame);
    const b = this.eval(node.right, frame);
    // Null in arithmetic gives Null; & takes it for "" unless both are Null;
    // And and Or follow the three-valued logic.
    if (['+', '-', '*', '/', '\\', 'mod', '^'].includes(op) && (primitive(a) === NULL || primitive(b) === NULL)) {
      return NULL;
    }
    if ((op === 'and' || op === 'or') && (primitive(a) === NULL || primitive(b) === NULL)) {
      const other = primitive(a) === NULL ? primitive(b) : primitive(a);
      if (other === NULL) return NULL;
      if (typeof other !== 'boolean') throw new VbError('Null with a number in And or Or is not modelled');
      if (op === 'and') return other === false ? false : NULL;
      return other === true ? true : NULL;
    }
    switch (op) {
      case '&': {
        const x = primitive(a);
        const y = primitive(b);
        if (x === NULL && y === NULL) return NULL;
        return (x === NULL ? '' : toStr(x)) + (y === NULL ? '' : toStr(y));
      }
      case '+': {
        const x = primitive(a);
        const y = primitive(b);
        if (typeof x === 'string' && typeof y === 'string') return x + y;
        if ((typeof x === 'string' && y === EMPTY) || (x === EMPTY && typeof y === 'string')) return (x ?? '') + (y ?? '');
        return toNumber(x) + toNumber(y);
      }
      case '-': return toNumber(a) - toNumber(b);
      case '*': return toNumber(a) * toNumber(b);
      case '/': {
        const d = toNumber(b);
        if (d === 0) throw new VbError('Division by zero', 11);
        return toNumber(a) / d;
      }
      case '\\': return Math.trunc(Math.round(toNumber(a)) / Math.round(toNumber(b)));
      case 'mod': return Math.round(toNumber(a)) % Math.round(toNumber(b));
      case '^': {
        const r = Math.pow(toNumber(a), toNumber(b));
        if (!Number.isFinite(r)) throw new VbError('Overflow', 6);
        return r;
      }
      case 'and':
      case 'or': {
        const x = primitive(a);
        const y = primitive(b);
        if (typeof x === 'boolean' && typeof y === 'boolean') return op === 'and' ? x && y : x || y;
        const r = op === 'and' ? toNumber(x) & toNumber(y) : toNumber(x) | toNumber(y);
        return typeof x === 'boolean' || typeof y === 'boolean' ? r !== 0 : r;
      }
      case 'is': return a === b;
      default: {
        const c = compare(a, b);
        if (c === null) return NULL;
        return { '=': c === 0, '<>': c !== 0, '<': c < 0, '>': c > 0, '<=': c <= 0, '>=': c >= 0 }[op];
      }
    }
  }
}

// The tokens, with each statement end marked by what made it, so that a
// one-line If knows a colon from a line end.
function tokenizeWithColons(source) {
  const tokens = tokenize(source);
  // tokenize() cannot mark them itself without growing; mark by rescanning.
  let i = 0;
  let inString = false;
  let inComment = false;
  const ends = [];
  for (let p = 0; p < source.length; p++) {
    const c = source[p];
    if (inComment) { if (c === '\r' || c === '\n') { inComment = false; ends.push(c); if (c === '\r' && source[p + 1] === '\n') p++; } continue; }
    if (inString) { if (c === '"') inString = false; continue; }
    if (c === '"') { inString = true; continue; }
    if (c === "'") { inComment = true; continue; }
    if (c === '_' && /^_[ \t]*(\r\n|\r|\n)/.test(source.slice(p)) && !/[A-Za-z0-9_]/.test(source[p - 1] ?? ' ')) {
      p += source.slice(p).match(/^_[ \t]*(\r\n|\r|\n)/)[0].length - 1;
      continue;
    }
    if (c === '#') { p = source.indexOf('#', p + 1); continue; }
    if (c === '\r' || c === '\n' || c === ':') { ends.push(c); if (c === '\r' && source[p + 1] === '\n') p++; }
  }
  for (const t of tokens) {
    if (t.type === 'eol' && i < ends.length) t.source = ends[i++];
  }
  return tokens;
}

// An ASP page as a host whose ANSI code page is `codePage` reads it: the
// code page its @ directive names (else that one) and its statements, to
// run with AspHost.runPage. Scripts that run one page many times side by
// side read it once.
export function parsePage(page, codePage = 1252) {
  const directive = page.match(/^<%@([^%]*)%>/);
  if (directive) {
    for (const [, name, value] of directive[1].matchAll(/(\w+)\s*=\s*"?([^\s"]+)"?/g)) {
      if (name.toLowerCase() === 'codepage') codePage = Number(value);
      else if (name.toLowerCase() !== 'language' || value.toLowerCase() !== 'vbscript') {
        throw new VbError(`The directive ${name} is not modelled`);
      }
    }
  } else if (page.includes('<%@')) {
    throw new VbError('An @ directive that is not the first thing on the page', 140);
  }
  // The page's file is read in that code page: its UTF-8 text holds only
  // where the page names 65001.
  if (codePage !== 65001 && /[^\x00-\x7f]/.test(page)) {
    page = new TextDecoder('windows-1252').decode(Buffer.from(page, 'utf8'));
  }
  return { codePage, program: new Parser(tokenizeWithColons(scriptOf(page))).program() };
}

// The statements of an ASP page, as IIS runs it: its script blocks joined,
// the text between and around them written to the response where it stands
// (so text after a page's last block is sent, unless the page ended first),
// "<%= x %>" written as x, and the page's directives left out.
export function scriptOf(page) {
  const parts = [];
  const text = (t) => {
    if (t === '') return;
    const pieces = t.split(/(\r|\n)/).filter((piece) => piece !== '')
      .map((piece) => (piece === '\r' ? 'vbCr' : piece === '\n' ? 'vbLf' : `"${piece.replace(/"/g, '""')}"`));
    parts.push(`Response.Write ${pieces.join(' & ')}`);
  };
  let at = 0;
  for (;;) {
    const open = page.indexOf('<%', at);
    if (open < 0) break;
    text(page.slice(at, open));
    const close = page.indexOf('%>', open + 2);
    if (close < 0) throw new VbError('A script block that does not close');
    const block = page.slice(open + 2, close);
    if (block.startsWith('=')) parts.push(`Response.Write ${block.slice(1)}`);
    else if (!block.startsWith('@')) parts.push(block);
    at = close + 2;
  }
  text(page.slice(at));
  return parts.join('\n');
}
