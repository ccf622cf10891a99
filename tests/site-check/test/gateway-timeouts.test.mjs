// Every call a card method's order scripts make to its gateway gives up
// connecting within 10 s and waiting for the answer within 60 s: a call
// without them holds the order script, its key and the shopper for as long
// as the server lets the script run. The scripts are read as published, for
// every card method of the program's table (and the curl program where a
// method can use it), so a new gateway is read too, in a second, where the
// hanging-gateway checks would wait on it for minutes.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { removeFolder } from '../lib/serve.mjs';
import { ANSWER_LIMIT, CONNECT_LIMIT } from './gateways-harness.mjs';
import { choosing, methodName, orderMethodRows, orderSite, siteScripts } from './orders-harness.mjs';

// Seconds from a figure written in seconds or, with `_MS`, milliseconds.
const seconds = (figure, unit) => Number(figure) / (unit ? 1000 : 1);

// The figure of each setting `name` (or `name`_MS) of the curl handle
// `handle`, in seconds, set one by one or by curl_setopt_array.
function curlOptions(text, handle, name) {
  const quoted = handle.replace(/[$]/g, '\\$');
  const figures = [];
  const one = new RegExp(`curl_setopt\\s*\\(\\s*${quoted}\\s*,\\s*${name}(_MS)?\\s*,\\s*(\\d+(?:\\.\\d+)?)\\s*\\)`, 'g');
  for (const match of text.matchAll(one)) figures.push(seconds(match[2], match[1]));
  const array = new RegExp(`curl_setopt_array\\s*\\(\\s*${quoted}\\s*,[^;]*?${name}(_MS)?\\s*=>\\s*(\\d+(?:\\.\\d+)?)`, 'g');
  for (const match of text.matchAll(array)) figures.push(seconds(match[2], match[1]));
  return figures;
}

// What is wrong with one limit: its figures, at least one, each above 0 and
// within the limit.
function judged(what, figures, limit) {
  if (figures.length === 0) return [`${what}: no time-out`];
  return figures.filter((figure) => !(figure > 0 && figure <= limit))
    .map((figure) => `${what}: a time-out of ${figure} s, not within ${limit} s`);
}

// The calls of one script that reach a gateway, each with what is wrong with
// its time-outs (nothing when both hold).
function gatewayCalls(text) {
  const calls = [];
  for (const match of text.matchAll(/curl_exec\s*\(\s*(\$[A-Za-z_]\w*(?:->\w+)?)\s*\)/g)) {
    const handle = match[1];
    calls.push({ call: `curl_exec(${handle})`, faults: [
      ...judged(`curl_exec(${handle}) connecting`, curlOptions(text, handle, 'CURLOPT_CONNECTTIMEOUT'), CONNECT_LIMIT),
      ...judged(`curl_exec(${handle}) waiting`, curlOptions(text, handle, 'CURLOPT_TIMEOUT'), ANSWER_LIMIT)] });
  }
  // The curl program, however it is started: its options, as arguments or
  // as lines of the configuration it reads. Other programs (GnuPG) reach
  // no gateway.
  for (const match of text.matchAll(/\b(exec|shell_exec|system|passthru|popen|proc_open)\s*\(/g)) {
    const end = text.indexOf(';', match.index);
    if (!/curl/i.test(text.slice(match.index, end < 0 ? undefined : end))) continue;
    const figures = (pattern) => [...text.matchAll(pattern)].map((found) => Number(found[1]));
    calls.push({ call: `${match[1]}()`, faults: [
      ...judged(`${match[1]}() connecting`, figures(/connect-timeout[^\d;]{0,60}?(\d+)/g), CONNECT_LIMIT),
      ...judged(`${match[1]}() waiting`, figures(/(?:['"\s]-m['"\s]|max-time)[^\d;]{0,60}?(\d+)/g), ANSWER_LIMIT)] });
  }
  // Payflow Pro's extension takes one time-out, for the whole call.
  for (const match of text.matchAll(/pfpro_process\s*\(([^;]*)\)\s*;/g)) {
    const figure = /,\s*(\d+)\s*$/.exec(match[1]);
    calls.push({ call: 'pfpro_process()', faults: judged('pfpro_process() as a whole',
      figure ? [Number(figure[1])] : [], ANSWER_LIMIT) });
  }
  // Sockets and streams are no way this shop reaches a gateway; one that
  // does must be taught to this check with its time-outs.
  for (const match of text.matchAll(/\b(fsockopen|stream_socket_client|curl_multi_exec)\s*\(/g)) {
    calls.push({ call: `${match[1]}()`, faults: [`${match[1]}(): a call this check cannot judge`] });
  }
  for (const match of text.matchAll(/\b(file_get_contents|fopen|file|get_headers|readfile|copy)\s*\(\s*['"]https?:/g)) {
    calls.push({ call: `${match[1]}()`, faults: [`${match[1]}() of an address: a call this check cannot judge`] });
  }
  return calls;
}

describe('the time-out check', () => {
  // Fragments as a gateway might write them, and what the check finds.
  const CASES = [
    { what: 'both curl options', text: '$c = curl_init($u); curl_setopt($c, CURLOPT_CONNECTTIMEOUT, 10);\n'
      + 'curl_setopt($c, CURLOPT_TIMEOUT, 45); $r = curl_exec($c);', faults: [] },
    { what: 'in milliseconds, set at once', text: 'curl_setopt_array($this->ch, [CURLOPT_CONNECTTIMEOUT_MS => 5000,\n'
      + 'CURLOPT_TIMEOUT_MS => 60000]); $r = curl_exec($this->ch);', faults: [] },
    { what: 'no options', text: '$c = curl_init($u); $r = curl_exec($c);',
      faults: ['curl_exec($c) connecting: no time-out', 'curl_exec($c) waiting: no time-out'] },
    { what: 'another handle\'s options', text: 'curl_setopt($a, CURLOPT_CONNECTTIMEOUT, 10); '
      + 'curl_setopt($a, CURLOPT_TIMEOUT, 45); curl_exec($b);',
      faults: ['curl_exec($b) connecting: no time-out', 'curl_exec($b) waiting: no time-out'] },
    { what: 'too long, or none', text: 'curl_setopt($c, CURLOPT_CONNECTTIMEOUT, 30); curl_setopt($c, CURLOPT_TIMEOUT, 0); '
      + 'curl_exec($c);', faults: ['curl_exec($c) connecting: a time-out of 30 s, not within 10 s',
      'curl_exec($c) waiting: a time-out of 0 s, not within 60 s'] },
    { what: 'the program with both', text: "exec(escapeshellarg($curl) . ' ' . escapeshellarg('--connect-timeout') . ' ' . "
      + "escapeshellarg('10') . ' ' . escapeshellarg('-m') . ' ' . escapeshellarg('45'), $out, $exit);", faults: [] },
    { what: 'the program reading its options', text: "$p = proc_open([$curl, '-K', '-'], $descriptors, $pipes);\n"
      + 'fwrite($pipes[0], "connect-timeout = 10\\nmax-time = 45\\n");', faults: [] },
    { what: 'the program without a limit', text: "exec(escapeshellarg($curl) . ' -d ' . escapeshellarg($data), $out);",
      faults: ['exec() connecting: no time-out', 'exec() waiting: no time-out'] },
    { what: 'the extension', text: "$r = pfpro_process($t, 'host', 443, 45);", faults: [] },
    { what: 'the extension left to its default', text: "$r = pfpro_process($t, 'host');",
      faults: ['pfpro_process() as a whole: no time-out'] },
    { what: 'a stream', text: "$r = file_get_contents('https://pay.example/charge?' . $q);",
      faults: ['file_get_contents() of an address: a call this check cannot judge'] },
    { what: 'another program', text: "$gpg = proc_open([$program, '--encrypt'], $descriptors, $pipes);", calls: 0 },
    { what: 'a local file', text: "$t = file_get_contents($folder . '/coupon.txt');", calls: 0 },
  ];
  for (const c of CASES) {
    test(c.what, () => {
      const calls = gatewayCalls(c.text);
      if (c.calls === 0) assert.deepEqual(calls, []);
      else assert.deepEqual(calls.flatMap((call) => call.faults), c.faults);
    });
  }
});

describe('every card gateway\'s calls give up in time', () => {
  // Where a method can reach its gateway through the curl program instead.
  const PROGRAM = { 'shoppingcart.BevelAuthorizenet': { 'shoppingcart.AuthorizeNetCurl': 'true' },
    'shoppingcart.Bevel2Checkout': { 'shoppingcart.check2Curl': 'true' } };
  const methods = [];
  for (const row of orderMethodRows().filter((method) => method.chargesCard)) {
    methods.push({ name: methodName(row), settings: choosing(row) });
    if (PROGRAM[row.flag]) {
      methods.push({ name: `${methodName(row)}, curl program`, settings: { ...choosing(row), ...PROGRAM[row.flag] } });
    }
  }
  for (const method of methods) {
    test(method.name, () => {
      // Order numbers and the clear-cart page on, so every script is there.
      const site = orderSite({ ...method.settings, 'shoppingcart.ordernum': 'true', 'shoppingcart.FinalClearCart': 'true' });
      try {
        const calls = siteScripts(site).flatMap(({ name, text }) => gatewayCalls(text).map((call) => ({ ...call, name })));
        assert.ok(calls.length > 0, `${method.name}: no call to its gateway that this check knows; teach it the call `
          + 'and its connect and answer time-outs');
        const faults = calls.flatMap((call) => call.faults.map((fault) => `${call.name}: ${fault}`));
        assert.deepEqual(faults, [], `${method.name}: every gateway call needs a connect time-out of at most `
          + `${CONNECT_LIMIT} s and a total one of at most ${ANSWER_LIMIT} s (withTimeouts() fills them in)`);
      } finally {
        removeFolder(site);
      }
    });
  }
});
