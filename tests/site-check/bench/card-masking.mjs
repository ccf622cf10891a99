// Measures what masking the card numbers of the largest post costs the ASP
// shop: posted-cards.asp's functions, as the published process.asp holds
// them, run over the texts made to cost them the most (card-cost's), by
// wine's VBScript engine (its cscript) and by the project's interpreter,
// in processor seconds per text (the best of three passes); then what PHP
// takes for the same texts at its own largest post. Each text is one field of a post of its own. Wine's
// answers must be the interpreter's, text for text, or the run fails.
// Prints the figures; asserts nothing about them.
//   MERXLY_DRIVER=<test driver> node tests/site-check/bench/card-masking.mjs [wine|interpreter|php]...
import { spawnSync } from 'node:child_process';
import { randomBytes } from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { removeFolder, temporaryFolder } from '../lib/serve.mjs';
import {
  COSTLY, LARGEST_POST, aspMaskingCode, aspMaskingCost, phpMaskingCost,
} from '../test/card-numbers-harness.mjs';

const engines = process.argv.length > 2 ? process.argv.slice(2) : ['wine', 'interpreter', 'php'];

// Debian's wine 8.0 has no AscW, ChrW or Join: the harness gives the
// masking these of its own, built from what that engine has. ChrW(n) is the
// n-th character of a file that holds every UTF-16 unit in order, AscW its
// place there; Join joins pairs of pieces until one is left, as few copies
// as the engine's own would make. ASP's Server.CreateObject is the
// script host's. The process's own processor time is read from the kernel
// (wine opens a file of /proc in its server, so the harness finds its own
// process by a mark on its command line).
const STAND_INS = `Dim harness_files, harness_units, harness_process, order_field
Set harness_files = CreateObject("Scripting.FileSystemObject")
harness_units = harness_read(WScript.Arguments(0) & "\\units.txt", -1)

' VBScript reads &HFF10 as the Integer -240, which ChrW takes as U+FF10.
Function ChrW(code)
  If code < 0 Then
    ChrW = Mid(harness_units, code + 65536, 1)
  Else
    ChrW = Mid(harness_units, code, 1)
  End If
End Function

Function AscW(text)
  AscW = InStr(1, harness_units, Left(text, 1), 0)
End Function

Function Join(pieces, between)
  Dim joined, count, k
  count = UBound(pieces) + 1
  If count = 0 Then
    Join = ""
    Exit Function
  End If
  joined = pieces
  Do While count > 1
    For k = 0 To count \\ 2 - 1
      joined(k) = joined(2 * k) & between & joined(2 * k + 1)
    Next
    If count Mod 2 = 1 Then joined(count \\ 2) = joined(count - 1)
    count = (count + 1) \\ 2
  Loop
  Join = joined(0)
End Function

Class harness_server
  Public Function CreateObject(name)
    Set CreateObject = WScript.CreateObject(name)
  End Function
End Class
Dim Server
Set Server = New harness_server

' A text the bench wrote (UTF-16), or one of the kernel's (ASCII).
Function harness_read(file, format)
  Dim stream
  Set stream = harness_files.OpenTextFile(file, 1, False, format)
  harness_read = stream.ReadAll
  stream.Close
End Function

Sub harness_write(file, text)
  Dim stream
  Set stream = harness_files.CreateTextFile(file, True, True)
  stream.Write text
  stream.Close
End Sub

' The processor time this process has spent, in the kernel's ticks.
Function harness_ticks()
  Dim stat, fields
  stat = harness_read("Z:\\proc\\" & harness_process & "\\stat", 0)
  fields = Split(Mid(stat, InStrRev(stat, ")") + 2), " ")
  harness_ticks = CDbl(fields(11)) + CDbl(fields(12))
End Function

Sub harness_find_process()
  Dim folder, line, stat
  harness_process = ""
  On Error Resume Next
  For Each folder In harness_files.GetFolder("Z:\\proc").SubFolders
    line = ""
    stat = ""
    If IsNumeric(folder.Name) Then
      line = harness_read(folder.Path & "\\cmdline", 0)
      stat = harness_read(folder.Path & "\\stat", 0)
    End If
    If InStr(line, WScript.Arguments(1)) > 0 And InStr(stat, "(cscript.exe)") > 0 Then harness_process = folder.Name
  Next
  On Error GoTo 0
  If harness_process = "" Then
    WScript.Echo "the harness found no process of its own"
    WScript.Quit 2
  End If
End Sub
`;

// Each text masked as the one field of a post of its own (the script's
// memory of issuers and numbers new), every text once in each of the
// passes; the ticks each took, one line per text and pass, and the masked
// text beside the given one.
const RUN = `
Dim harness_reads, harness_checks, harness_text, harness_at, harness_before, harness_masked, harness_pass
harness_find_process
harness_reads = order_card_reads
harness_checks = order_card_checks
For harness_pass = 1 To CInt(WScript.Arguments(2))
harness_at = 0
Do While harness_files.FileExists(WScript.Arguments(0) & "\\" & harness_at & ".txt")
  harness_text = harness_read(WScript.Arguments(0) & "\\" & harness_at & ".txt", -1)
  order_card_reads = harness_reads
  order_card_checks = harness_checks
  ReDim order_card_known(9999)
  order_card_first_four = ""
  order_card_last_checked = ""
  harness_before = harness_ticks()
  harness_masked = order_card_masked(harness_text, False)
  WScript.Echo harness_at & " " & (harness_ticks() - harness_before)
  harness_write WScript.Arguments(0) & "\\" & harness_at & ".masked.txt", harness_masked
  harness_at = harness_at + 1
Loop
Next
`;

const utf16 = (text) => Buffer.concat([Buffer.from([0xff, 0xfe]), Buffer.from(text, 'utf16le')]);
const fromUtf16 = (bytes) => bytes.subarray(2).toString('utf16le');
const TICKS = Number(spawnSync('getconf', ['CLK_TCK'], { encoding: 'utf8' }).stdout.trim()) || 100;

// The masking under wine's cscript: [{ masked, seconds }] per text, the
// best of the passes.
function wineMaskingCost(texts, code, passes) {
  const work = temporaryFolder('wine-masking');
  try {
    const units = new Uint16Array(65535);
    for (let unit = 1; unit <= 65535; unit++) units[unit - 1] = unit;
    fs.writeFileSync(path.join(work, 'units.txt'), Buffer.concat([Buffer.from([0xff, 0xfe]), Buffer.from(units.buffer)]));
    for (const [at, text] of texts.entries()) fs.writeFileSync(path.join(work, `${at}.txt`), utf16(text));
    fs.writeFileSync(path.join(work, 'masking.vbs'), `${STAND_INS}\r\n${code}\r\n${RUN}`);
    const mark = `merxly-${randomBytes(8).toString('hex')}`;
    const env = { ...process.env, WINEPREFIX: path.join(work, 'prefix'), WINEDEBUG: '-all', WINEDLLOVERRIDES: 'mscoree,mshtml=' };
    // A new prefix is made first, on its own: cscript does not run in the
    // call that makes one.
    const made = spawnSync('wineboot', ['-i'], { env, encoding: 'utf8' });
    spawnSync('wineserver', ['-w'], { env });
    if (made.status !== 0) throw new Error(`wine made no prefix (${made.status}): ${made.stderr}`);
    // Wine's own names for the files: a name that begins with "/" is an option to cscript.
    const folder = `Z:${work.replaceAll('/', '\\')}`;
    const run = spawnSync('wine', ['cscript', '//nologo', `${folder}\\masking.vbs`, folder, mark, String(passes)],
      { env, encoding: 'utf8', maxBuffer: 1 << 24 });
    spawnSync('wineserver', ['-w'], { env });
    const lines = run.stdout.trim().split(/\r?\n/).filter((line) => /^\d+ \d+$/.test(line));
    if (run.status !== 0 || lines.length !== texts.length * passes) {
      throw new Error(`wine's cscript failed (${run.status}): ${run.stdout}${run.stderr}`);
    }
    const best = texts.map(() => Infinity);
    for (const line of lines) {
      const [at, ticks] = line.split(' ').map(Number);
      best[at] = Math.min(best[at], ticks / TICKS);
    }
    return best.map((seconds, at) => ({ masked: fromUtf16(fs.readFileSync(path.join(work, `${at}.masked.txt`))), seconds }));
  } finally {
    removeFolder(work);
  }
}

// Each figure is the best of three passes over the texts, as the machine
// may be busy with other work.
const PASSES = 3;
const bestOf = (measure) => {
  const passes = Array.from({ length: PASSES }, measure);
  return passes[0].map(({ masked }, at) => ({ masked, seconds: Math.min(...passes.map((pass) => pass[at].seconds)) }));
};
const texts = (size) => COSTLY.map(({ text }) => text(size));
// A text as the figures name it: a repeated unit with long runs of spaces
// counted and what is not plain ASCII as its code.
const shown = ({ unit, name }) => (unit === undefined ? name : JSON.stringify(unit.replace(/ {10,}/g, (run) => `<${run.length} spaces>`))
  .replace(/[^\x20-\x7e]/g, (c) => `\\u${c.charCodeAt(0).toString(16).padStart(4, '0')}`)).padEnd(56);
const report = (title, costs) => {
  console.log(title);
  for (const [at, { masked, seconds }] of costs.entries()) {
    const clear = COSTLY[at].clear?.test(masked) ? '  A CARD IN CLEAR' : '';
    console.log(`  ${shown(COSTLY[at])} ${seconds.toFixed(2).padStart(7)} s${clear}`);
  }
  console.log(`  worst ${Math.max(...costs.map(({ seconds }) => seconds)).toFixed(2)} s`);
};

console.log(`load average before: ${fs.readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ')}`);
const code = aspMaskingCode();
const asp = texts(LARGEST_POST.ASP);
let interpreted = null;
if (engines.includes('interpreter') || engines.includes('wine')) {
  interpreted = bestOf(() => aspMaskingCost(asp.map((text) => [text, false]), code));
  if (engines.includes('interpreter')) report(`ASP, ${LARGEST_POST.ASP} bytes, the project's interpreter:`, interpreted);
}
if (engines.includes('wine')) {
  const version = spawnSync('wine', ['--version'], { encoding: 'utf8' }).stdout.trim();
  const wine = wineMaskingCost(asp, code, PASSES);
  report(`ASP, ${LARGEST_POST.ASP} bytes, wine's VBScript engine (${version}):`, wine);
  for (const [at, { masked }] of wine.entries()) {
    if (masked !== interpreted[at].masked) throw new Error(`${shown(COSTLY[at])}: wine's engine masked otherwise than the interpreter`);
  }
  console.log('  every text masked as the interpreter masks it');
}
if (engines.includes('php')) {
  const php = texts(LARGEST_POST.PHP).map((text) => [text, false]);
  report(`PHP, ${LARGEST_POST.PHP} bytes:`, bestOf(() => phpMaskingCost(php)));
}
console.log(`load average after: ${fs.readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ')}`);
