// Checks a published site folder the way its runtimes read it: every script
// must compile, every PHP file must pass `php -l`, every page must parse with
// one body and no form inside a form, and every relative link must name a
// file of the site. Returns the failures; an empty list means the site passed.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import vm from 'node:vm';
import { parse } from 'parse5';

const pageExtensions = new Set(['.html', '.htm', '.php']);
const scriptTypes = new Set(['', 'text/javascript', 'application/javascript', 'module',
  'text/ecmascript', 'application/x-javascript']);

function filesUnder(root) {
  const found = [];
  const walk = (dir) => {
    for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
      const full = path.join(dir, entry.name);
      if (entry.isDirectory()) walk(full);
      else if (entry.isFile()) found.push(full);
    }
  };
  walk(root);
  return found.sort();
}

// Line breaks as HTML and PHP count them: CR LF, CR and LF alike.
function lineAt(text, offset) {
  let line = 1;
  for (let i = 0; i < offset && i < text.length; i++) {
    const c = text[i];
    if (c === '\n' || (c === '\r' && text[i + 1] !== '\n')) line++;
  }
  return line;
}

// Replaces a span by blanks, keeping its line breaks so lines still count.
function blank(text, pattern) {
  return text.replace(pattern, (span) => span.replace(/[^\r\n]/g, ' '));
}

function syntaxErrorLine(error, fallback) {
  const match = /:(\d+)\r?\n/.exec(String(error.stack || ''));
  return match ? Number(match[1]) : fallback;
}

function compileScript(code, file, firstLine) {
  try {
    new vm.Script(code, { filename: file, lineOffset: firstLine - 1 });
    return null;
  } catch (error) {
    return { line: syntaxErrorLine(error, firstLine), message: `script does not compile: ${error.message}` };
  }
}

function phpLint(file) {
  const result = spawnSync('php', ['-n', '-d', 'display_errors=1', '-l', file], { encoding: 'utf8' });
  if (result.error) return { line: 1, message: `php -l could not run: ${result.error.message}` };
  if (result.status === 0) return null;
  const output = `${result.stdout}\n${result.stderr}`;
  const match = /on line (\d+)/.exec(output);
  const reason = output.split(/\r?\n/).find((l) => /error/i.test(l)) || output.trim();
  return { line: match ? Number(match[1]) : 1, message: `php -l fails: ${reason.trim()}` };
}

function attribute(node, name) {
  return (node.attrs || []).find((a) => a.name === name);
}

function isOutsideTarget(target) {
  return target === '' || target.startsWith('#') || target.startsWith('//') ||
    /^[a-z][a-z0-9+.-]*:/i.test(target);
}

export function checkSite(root, { allowMissing = [] } = {}) {
  const failures = [];
  const siteRoot = path.resolve(root);
  // Allowed missing targets are site-relative paths; "*" stands for any
  // part of one name.
  const allowed = allowMissing.map((p) => new RegExp(`^${path.posix.normalize(p.replace(/^\/+/, ''))
    .replace(/[.+?^${}()|[\]\\]/g, '\\$&').replace(/\*/g, '[^/]*')}$`));
  const fail = (file, line, message) =>
    failures.push({ file: path.relative(siteRoot, file) || path.basename(file), line, message });

  if (!fs.existsSync(siteRoot) || !fs.statSync(siteRoot).isDirectory()) {
    fail(siteRoot, 0, 'no such folder');
    return failures;
  }

  const checkLink = (file, line, value) => {
    const target = value.trim();
    if (isOutsideTarget(target)) return;
    const withoutQuery = target.replace(/[?#].*$/s, '');
    if (withoutQuery === '') return;
    let decoded;
    try {
      decoded = decodeURIComponent(withoutQuery);
    } catch {
      fail(file, line, `link "${target}" is not valid percent-encoding`);
      return;
    }
    const resolved = decoded.startsWith('/')
      ? path.join(siteRoot, decoded)
      : path.resolve(path.dirname(file), decoded);
    const relative = path.relative(siteRoot, resolved).split(path.sep).join('/');
    if (relative.startsWith('..')) {
      fail(file, line, `link "${target}" leads out of the site`);
      return;
    }
    if (!fs.existsSync(resolved) && !allowed.some((pattern) => pattern.test(relative)))
      fail(file, line, `link "${target}" names "${relative}", which does not exist`);
  };

  const checkPage = (file, source) => {
    // PHP blocks are the server's; what the browser gets is the rest.
    const html = blank(source, /<\?(?:php|=)?[\s\S]*?(?:\?>|$)/g);
    if (path.extname(file) === '.php' && !/<(html|body)\b/i.test(html)) return;

    const tags = blank(html, /<!--[\s\S]*?-->|<(script|style)\b[^>]*>[\s\S]*?<\/\1\s*>/gi);
    let bodies = 0;
    let formDepth = 0;
    for (const match of tags.matchAll(/<(\/?)(body|form)\b[^>]*>/gi)) {
      const line = lineAt(tags, match.index);
      const closing = match[1] === '/';
      if (match[2].toLowerCase() === 'body') {
        if (!closing && ++bodies === 2) fail(file, line, 'a second <body>');
      } else if (closing) {
        formDepth = Math.max(0, formDepth - 1);
      } else if (formDepth++ > 0) {
        fail(file, line, 'a <form> inside a <form>');
      }
    }
    if (bodies === 0) fail(file, 1, 'the page has no <body>');

    const document = parse(html, { sourceCodeLocationInfo: true });
    const visit = (node) => {
      const location = node.sourceCodeLocation;
      for (const attr of node.attrs || []) {
        const line = location?.attrs?.[attr.name]?.startLine ?? location?.startLine ?? 1;
        if (attr.name === 'href' || attr.name === 'src') checkLink(file, line, attr.value);
        if (attr.name.startsWith('on') && attr.value.trim() !== '') {
          try {
            new Function('event', attr.value);
          } catch (error) {
            fail(file, line, `${attr.name} handler does not compile: ${error.message}`);
          }
        }
      }
      if (node.nodeName === 'script' && !attribute(node, 'src')) {
        const type = (attribute(node, 'type')?.value || '').trim().toLowerCase();
        if (scriptTypes.has(type)) {
          const text = (node.childNodes || []).map((c) => c.value || '').join('');
          const firstLine = location?.startTag?.endLine ?? location?.startLine ?? 1;
          const problem = compileScript(text, file, firstLine);
          if (problem) fail(file, problem.line, problem.message);
        }
      }
      for (const child of node.childNodes || []) visit(child);
      if (node.content) visit(node.content);
    };
    visit(document);
  };

  for (const file of filesUnder(siteRoot)) {
    const extension = path.extname(file).toLowerCase();
    if (extension === '.js') {
      const problem = compileScript(fs.readFileSync(file, 'utf8'), file, 1);
      if (problem) fail(file, problem.line, problem.message);
    }
    if (extension === '.php') {
      const problem = phpLint(file);
      if (problem) fail(file, problem.line, problem.message);
    }
    if (pageExtensions.has(extension)) checkPage(file, fs.readFileSync(file, 'utf8'));
  }
  return failures;
}

export function formatFailure({ file, line, message }) {
  return `${file}:${line}: ${message}`;
}
