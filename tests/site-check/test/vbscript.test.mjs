// The VBScript interpreter the ASP checks run on, where it is easy to get
// wrong: its answers are VBScript's own (as cscript gives them), the posted
// form is read in the page's code page, a server may lack a component, and
// files a running script holds open stay as Windows keeps them.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { removeFolder, temporaryFolder } from '../lib/serve.mjs';
import { AspHost, VbError } from '../lib/vbscript.mjs';

function host(options = {}) {
  return new AspHost({ files: { read: () => null, exists: (name) => fs.existsSync(name) }, scriptFolder: '/nowhere',
    application: new Map(), request: { form: [], variables: {} }, ...options });
}

// The value of one expression, as VBScript gives it.
function value(expression) {
  const h = host();
  h.run(`Dim r\nr = ${expression}\n`);
  return h.globals.get('r');
}

test('expressions give VBScript\'s answers', () => {
  const cases = [
    ['CStr(0.1 + 0.2)', '0.3'],
    ['CStr(1/3)', '0.333333333333333'],
    ['CStr(2/3)', '0.666666666666667'],
    ['CStr(1E+16)', '1E+16'],
    ['CStr(1E+15)', '1E+15'],
    ['CStr(123456789012345)', '123456789012345'],
    ['CStr(0.000001)', '1E-06'],
    ['CStr(0.0001)', '0.0001'],
    ['CStr(-1.5E-07)', '-1.5E-07'],
    ['CStr(100)', '100'],
    ['InStrRev("abcabc", "c", 5)', 3],
    ['InStrRev("abcabc", "bc", 4)', 2],
    ['InStrRev("abcabc", "c", 7)', 0],
    ['InStrRev("abcabc", "C", -1, 1)', 6],
    ['InStrRev("abcabc", "C")', 0],
    ['Replace("aXbxc", "x", "-", 1, -1, 1)', 'a-b-c'],
    ['Replace("aXbxc", "x", "-")', 'aXb-c'],
    ['Replace("abcabc", "b", "-", 3)', 'ca-c'],
    ['Replace("aaaa", "a", "b", 1, 2)', 'bbaa'],
    ['IsNull("a" + Null)', true],
    ['IsNull(1 + Null)', true],
    ['IsNull(LCase(Null))', true],
    ['IsNull(Len(Null))', true],
    ['"a" & Null', 'a'],
    ['IsNull(Null & Null)', true],
    ['IsNull(Null = 1)', true],
    ['False And Null', false],
    ['True Or Null', true],
  ];
  for (const [expression, expected] of cases) assert.deepEqual(value(expression), expected, expression);
});

test('a regular expression\'s \\s and dot are VBScript\'s', () => {
  const cases = [
    ['^[0-9.]+\\s*$', '5.00 \t\r\n', true],
    ['^[0-9.]+\\s*$', `5.00${'\u00a0'}`, false],
    ['^[0-9.]+\\s*$', `5.00${'\u3000'}`, false],
    ['^[0-9.]+[\\s,]*$', '5.00, ', true],
    ['^\\S+$', `5${'\u00a0'}`, true],
    ['^a.b$', 'a\rb', true],
    ['^a.b$', 'a\nb', false],
  ];
  for (const [pattern, text, expected] of cases) {
    const h = host();
    h.run(`Dim re, r\nSet re = New RegExp\nre.Pattern = "${pattern}"\nr = re.Test(t)\n`.replace('t)', `"${text.replace(/[^\x20-\x7e]/g, (c) => `" & ChrW(${c.charCodeAt(0)}) & "`)}")`));
    assert.equal(h.globals.get('r'), expected, `${pattern} on ${JSON.stringify(text)}`);
  }
});

test('a posted form is read in the page\'s code page', () => {
  // The bytes a browser posts for a UTF-8 form.
  const body = Buffer.from(new URLSearchParams([['name', 'Zoë & Søn']]).toString(), 'latin1');
  const cases = [
    ['', 'ZoÃ« & SÃ¸n'],
    ['<%@ CodePage=65001 %>', 'Zoë & Søn'],
    ['<% Response.CodePage = 65001 %>', 'Zoë & Søn'],
  ];
  for (const [head, expected] of cases) {
    const h = host({ request: { body, variables: { REQUEST_METHOD: 'POST' } } });
    h.runPage(`${head}<% Dim r\nr = CStr(Request.Form("name")) %>`);
    assert.equal(h.globals.get('r'), expected, head);
  }
});

// As ASP walks Request.Form: each name once, in the order it first came,
// spelt as it first came; a name posted twice reads its values joined.
test('For Each walks a posted form\'s names', () => {
  const h = host({ request: { form: [['B', '1'], ['a[0]', 'x'], ['b', '2'], ['C', '']], variables: { REQUEST_METHOD: 'POST' } } });
  h.run('Dim r, name\nr = CStr(Request.Form.Count)\nFor Each name In Request.Form\nr = r & "|" & name & "=" & Request.Form(name)\nNext\n');
  assert.equal(h.globals.get('r'), '3|B=1, 2|a[0]=x|C=');
});

test('a server without a component answers its CreateObject with error 429', () => {
  const h = host({ lacking: ['CDONTS.NewMail'] });
  assert.throws(() => h.run('Dim m\nSet m = Server.CreateObject("CDONTS.NewMail")\n'),
    (e) => e instanceof VbError && e.number === 429);
  host({ lacking: ['CDONTS.NewMail'] }).run('Dim m\nSet m = Server.CreateObject("CDO.Message")\n');
  assert.throws(() => host({ lacking: ['Persits.MailSender'] }), /No component/);
});

test('a file a running script holds open is neither deleted, moved nor opened again by another', () => {
  const folder = temporaryFolder('vbscript-files');
  const held = new Set();
  try {
    const file = path.join(folder, 'claim.asp');
    const first = host({ held });
    first.run(`Dim fso, t\nSet fso = Server.CreateObject("Scripting.FileSystemObject")\nSet t = fso.CreateTextFile("${file}", False)\n`);
    assert.deepEqual([...held], []);
    // A script still running: its stream is open.
    held.add(file);
    // Windows' pages give no sharing for OpenTextFile: the stricter holds,
    // and a file open for reading is held as one open for writing.
    for (const statement of [`fso.DeleteFile "${file}"`, `Set t = fso.OpenTextFile("${file}", 8)`,
      `Set t = fso.CreateTextFile("${file}", True)`, `Set t = fso.OpenTextFile("${file}", 1)`,
      `fso.MoveFile "${file}", "${file}.moved"`]) {
      assert.throws(() => host({ held }).run(`Dim fso, t\nSet fso = Server.CreateObject("Scripting.FileSystemObject")\n${statement}\n`),
        (e) => e.number === 70, statement);
    }
    held.delete(file);
    assert.throws(() => host({ held }).run(`Dim fso, t\nSet fso = Server.CreateObject("Scripting.FileSystemObject")\nSet t = fso.CreateTextFile("${file}", False)\n`),
      (e) => e.number === 58, 'never made twice');
    fs.writeFileSync(path.join(folder, 'other'), 'x');
    assert.throws(() => host({ held }).run(`Dim fso\nSet fso = Server.CreateObject("Scripting.FileSystemObject")\nfso.MoveFile "${path.join(folder, 'other')}", "${file}"\n`),
      (e) => e.number === 58, 'MoveFile replaces nothing');
    host({ held }).run(`Dim fso\nSet fso = Server.CreateObject("Scripting.FileSystemObject")\nfso.DeleteFile "${file}"\n`);
    assert.ok(!fs.existsSync(file));
  } finally {
    removeFolder(folder);
  }
});

test('what is not modelled is refused loudly', () => {
  for (const expression of ['TypeName(1)', 'DateAdd("d", 1, Now())', 'FormatNumber(1.5)']) {
    assert.throws(() => value(expression), VbError, expression);
  }
});

test('a page is sent as IIS sends it: its text around and between its blocks, in its code page', () => {
  const cases = [
    ['<% Response.Write "a" %>\r', 'a\r'],
    ['x "q"\r\n<% If True Then %>yes<% Else %>no<% End If %>\n', 'x "q"\r\nyes\n'],
    ['<%= 1 + 1 %> and <%= "b" %>', '2 and b'],
    ['<% Response.Write "a" : Response.End %>\r', 'a'],
    ['<%@ CodePage=65001 %>f\u00fcr <% Response.Write "Zo\u00eb" %>', 'f\u00fcr Zo\u00eb'],
    ['<%@ CODEPAGE=1252 %><% Response.Write "Zo\u00eb" %>', 'Zo\u00c3\u00ab'],
  ];
  for (const [page, sent] of cases) {
    const h = host();
    h.runPage(page);
    assert.equal(h.response.body, sent, JSON.stringify(page));
  }
});

test('a line for the server\'s log takes at most 80 characters and no comma', () => {
  const cases = [['x'.repeat(80), true], ['x'.repeat(81), false], ['a, b', false], ['', true]];
  for (const [line, taken] of cases) {
    const h = host();
    const run = () => h.run(`Response.AppendToLog "${line}"\n`);
    if (taken) {
      run();
      assert.deepEqual(h.log, [line]);
    } else {
      assert.throws(run, VbError, line);
    }
  }
});
