// What the ad-hoc snippet checks share: the snippets printed by the test
// driver, and the script attributes of a snippet's body as a browser reads
// them (entities decoded).
import { spawnSync } from 'node:child_process';
import { parseFragment } from 'parse5';
import vm from 'node:vm';

export function adhocSnippet(kind, { name, number, cost = '5', shipping = '0', visitorCost = false, settings = {} }) {
  const driver = process.env.MERXLY_DRIVER;
  if (!driver) throw new Error('MERXLY_DRIVER names no test driver (run the checks through ctest)');
  const args = ['adhoc-snippet', kind, name, number, cost, shipping];
  if (visitorCost) args.push('--visitor-cost');
  for (const [setting, value] of Object.entries(settings)) args.push('--set', `${setting}=${value}`);
  const run = spawnSync(driver, args, { encoding: 'utf8', env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' } });
  if (run.status !== 0) throw new Error(`merxly-driver ${args.join(' ')} failed (${run.status}): ${run.stderr}`);
  return JSON.parse(run.stdout);
}

// Every element of the fragment, depth first.
export function elements(html) {
  const found = [];
  const walk = (node) => {
    if (node.tagName) found.push(node);
    for (const child of node.childNodes ?? []) walk(child);
  };
  walk(parseFragment(html));
  return found;
}

export function attribute(element, name) {
  return element.attrs.find((a) => a.name === name)?.value;
}

// The names PayPal receives, as it decodes a query value.
export function decodeQueryValue(text) {
  return decodeURIComponent(text.replace(/\+/g, ' '));
}

// Names a merchant may type, the awkward ones among them.
export const NAMES = [
  'Mug',
  'Tom\'s "big" mug',
  'back\\slash \\\' and \\"',
  '</script><script>alert(1)</script>',
  'Caf\u00e9 & cr\u00e8me <b>50%</b> #1?x=y +2',
  ' two  blanks ',
];

// What a click on a built-in cart snippet's button hands to the cart:
// [number, name, quantity, cost, shipping], as a browser runs the button's
// onclick text (entities decoded).
export function addedLine(snippet) {
  const button = elements(snippet.body).find((e) => attribute(e, 'onclick'));
  const calls = [];
  const context = vm.createContext({ setCookie: (...args) => calls.push(args), document: {} });
  vm.runInContext(`(function () {\n${attribute(button, 'onclick')}\n})();`, context);
  if (calls.length !== 1) throw new Error(`the button made ${calls.length} setCookie calls`);
  return calls[0];
}
