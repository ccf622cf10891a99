// The required-field tests and the tax fragments the money-rule windows
// store, run as the order form and the cart pages run them: the tests in
// the order form's submit check, the tax condition as the page writers
// complete it, the restore statements against the region picker.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { test } from 'node:test';
import vm from 'node:vm';

function moneyRules(args) {
  const run = spawnSync(process.env.MERXLY_DRIVER, ['money-rules', ...args],
    { encoding: 'utf8', env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' } });
  if (run.status !== 0) throw new Error(`merxly-driver money-rules: ${run.stderr}`);
  return JSON.parse(run.stdout);
}

// Runs the stored tests as the body of the order form's submit check.
function submit(verify, values) {
  const alerts = [];
  const form77 = {};
  for (const name of ['BName', 'BEmail', 'BPhone', 'CCnumber', 'CCdate', 'BCompany', 'BStreet',
    'BCity', 'BState', 'BZip', 'BCountry', 'BFax', 'Name', 'Street', 'City', 'State', 'Zip',
    'Country', 'Phone', 'Fax']) {
    form77[name] = { value: values[name] ?? '' };
  }
  const context = vm.createContext({ document: { form77 }, alert: (text) => alerts.push(text) });
  const sent = vm.runInContext(`(function VerifySubmit() {\r${verify}\rreturn true;})()`, context);
  return { sent, alerts };
}

test('the first empty required field stops the order with its label', () => {
  const rules = moneyRules(['--set', 'shoppingcart.BIText(1)=Full "legal" name\\',
    '--set', 'shoppingcart.SIText(8)=Télécopie', '--require', 'BName', '--require', 'Fax',
    '--require', 'CCnumber', '--prompt', '  "Please" enter the\r\n ']);
  assert.equal(rules['shoppingcart.JSMessageToUser'], 'Please enter the');
  const verify = rules['prefs.JSVerify'];
  const cases = [
    [{}, false, 'Please enter the Full "legal" name\\'],
    [{ BName: 'Ann' }, false, 'Please enter the Credit Card Number'],
    [{ BName: 'Ann', CCnumber: '4111' }, false, 'Please enter the Télécopie'],
    [{ BName: 'Ann', CCnumber: '4111', Fax: '1' }, true, undefined],
  ];
  for (const [values, sent, alert] of cases) {
    const result = submit(verify, values);
    assert.equal(result.sent, sent, JSON.stringify(values));
    assert.equal(result.alerts[0], alert, JSON.stringify(values));
    assert.ok(result.alerts.length <= 1);
  }
});

test('no required field lets every order through', () => {
  const rules = moneyRules(['--prompt', 'x']);
  assert.equal(rules['prefs.JSVerify'], '');
  assert.deepEqual(submit(rules['prefs.JSVerify'], {}), { sent: true, alerts: [] });
});

// The condition as the cart and checkout page writers complete it.
function taxed(condition, saleTotal, region) {
  const test = `${condition.slice(0, -3)}) { taxed = true; }`;
  const context = vm.createContext({ SaleTotal: saleTotal, X1: region, taxed: false });
  vm.runInContext(test, context);
  return context.taxed;
}

function reselect(onLoad, region) {
  const picker = { options: { selectedIndex: -1 } };
  const context = vm.createContext({ X1: region, document: { form77: { state_picked: picker } } });
  vm.runInContext(onLoad, context);
  return picker.options.selectedIndex;
}

const REGIONS = [
  ['--region', 'Ohio|OH|1|0'],
  ['--region', 'Québec & "Co"|Q"C\\|1|1'],
  ['--region', 'Nowhere|</script>|0|0'],
  ['--region', 'Zürich|ZÜ|1|0'],
].flat();

test('tax is charged exactly in the taxed regions', () => {
  const rules = moneyRules(REGIONS);
  const condition = rules['shoppingcart.salesExemptList'];
  assert.ok(condition.endsWith(' {\r'));
  const cases = [
    [10, 'OH', true], [10, 'Q"C\\', true], [10, 'ZÜ', true], [10, '</script>', false],
    [0, 'OH', false], [10, 'oh', false], [10, '', false],
  ];
  for (const [total, region, expected] of cases)
    assert.equal(taxed(condition, total, region), expected, `${total} ${region}`);
  assert.equal(rules['shoppingcart.SalesExemptDefaultValue'], 'Q"C\\');
  assert.ok(!rules['shoppingcart.SalesExempt'].includes('</script>'));
});

test('a list without taxed regions charges none', () => {
  const rules = moneyRules(['--region', 'Ohio|OH|0|1', '--region', 'Iowa|IA|0|0']);
  for (const region of ['OH', 'IA', ''])
    assert.equal(taxed(rules['shoppingcart.salesExemptList'], 10, region), false);
});

test("the visitor's region is selected again", () => {
  const onLoad = moneyRules(REGIONS)['shoppingcart.salesExemptOnLoad'];
  const cases = [['OH', 0], ['Q"C\\', 1], ['</script>', 2], ['ZÜ', 3], ['XX', -1]];
  for (const [region, index] of cases)
    assert.equal(reselect(onLoad, region), index, region);
});
