// What the replay checks share: a small shop published by the program
// for an order method, its gateway turned to a recording stand-in, served
// by php -S; each order method's approval and amount field.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { publishProject, removeFolder, servePhp, temporaryFolder } from '../lib/serve.mjs';
import { bmp, counterNumbers } from '../lib/shops.mjs';
import { pageScript, runCart } from './checkout-harness.mjs';
import { pairs, pointAt } from './gateways-harness.mjs';

export const STRICT = ['error_reporting=-1', 'display_errors=1'];
export const CARD = { Bill_Type: 'Visa', CCnumber: '4111111111111111', CCdate: '12/2030', CCpass: '123' };
export const SHOPPER = {
  BName: 'Ann Buyer', BStreet: '1 Main St', BCity: 'Springfield', BState: 'IL', BZip: '62701', BCountry: 'USA',
  BPhone: '555-0100', BEmail: 'ann@example.com', SameAsBill: 'ON', Name: 'Ann Buyer', Street: '1 Main St',
  City: 'Springfield', State: 'IL', Zip: '62701', Country: 'USA', Phone: '555-0100',
};

// The shop: one hat, item 7, at 50.00, shipped by ground for 5.00; ten of
// them cost 505.00.
export const HONEST_TOTAL = '505.00';
export const HAT = ['7', 'A warm hat', '50.00', '0', '10'];
export const HEADER = ['5', '', '0', '0', 'ground'];
export const shopProject = (pictures, elements) => `<Roll0>0</Roll0> <Roll0_name>Hats</Roll0_name> <Roll0_startnumber>7</Roll0_startnumber>
<Img0_Name>hat.bmp</Img0_Name><Img0_SDesc>A warm hat</Img0_SDesc><Img0_Desc>A warm hat, long</Img0_Desc><Img0_Options>1</Img0_Options><Img0_Path>${pictures}/hat.bmp</Img0_Path><Img0_Rotation>0</Img0_Rotation>
<outfield></outfield>
<EventName>Shop</EventName>
<Window_Title>Shop</Window_Title>
<CostField0>50.00</CostField0>
<PHP_To_Address>merchant@example.com</PHP_To_Address>
<PHP_From_Address>shop@example.com</PHP_From_Address>
<PHP_Subject>Order</PHP_Subject>
<SendClientEmail>true</SendClientEmail>
<ordernum>true</ordernum>
<noship>false</noship>
<oneship>true</oneship>
<groundbox>true</groundbox>
<S1Text>5</S1Text>
${Object.entries(elements).map(([name, value]) => `<${name}>${value}</${name}>`).join('\n')}
`;

// The shop published with the order method `elements` choose; returns the
// site folder and the folder to remove with it.
// `userFiles` go into the program's per-user folder first (the coupon list).
// `project` writes the project's text from its pictures' folder and the
// elements, the hat shop unless given. A shop published earlier in the run
// with the same inputs is copied (publishProject's `kept`).
export function publishShop(elements, userFiles = {}, project = shopProject) {
  const work = temporaryFolder('replay');
  try {
    const pictures = path.join(work, 'pictures');
    fs.mkdirSync(pictures);
    fs.writeFileSync(path.join(pictures, 'hat.bmp'), bmp(160, 120, [180, 40, 40]));
    const file = path.join(work, 'shop.txt');
    fs.writeFileSync(file, project(pictures, elements));
    return { work, site: publishProject(file, { userFiles, kept: true }) };
  } catch (error) {
    removeFolder(work);
    throw error;
  }
}

export const nvp = (fields) => new URLSearchParams(fields).toString();

// A stand-in for the Payflow Pro extension that hands each transaction to
// the recording gateway as a form post and approves what the gateway
// approves; `afterReply` is PHP it runs once the gateway replied.
export const payflowProExtension = (gatewayUrl, { afterReply = '' } = {}) => `<?php
function pfpro_init() {}
function pfpro_cleanup() {}
function pfpro_process($transaction, $address, $port = 443, $timeout = 30) {
  $asked = microtime(true);
  $reply = @file_get_contents(${JSON.stringify(gatewayUrl)}, false, stream_context_create(['http' => [
    'method' => 'POST', 'header' => 'Content-Type: application/x-www-form-urlencoded',
    'content' => http_build_query($transaction), 'timeout' => $timeout]]));
${afterReply}  if ($reply === false) {
    // No answer within the time-out, as the extension reports it; any
    // other failure as the extension's own.
    return microtime(true) - $asked >= $timeout
      ? ['RESULT' => '-12', 'RESPMSG' => 'Timeout waiting for response'] : false;
  }
  // "12 Declined" answers RESULT 12 with the message "Declined".
  $parts = explode(' ', trim($reply), 2);
  return ['RESULT' => $parts[0], 'RESPMSG' => $parts[1] ?? 'stand-in'];
}
`;

// Each order method that charges a card, from its descriptor
// (tests/fixtures/gateways/<gateway>.json, which the C++ tests and the
// golden order scripts read too): its project elements, how its gateway
// address is turned to the stand-in (in `file`, from `address`; or the
// project element `addressElement` set to the stand-in; or the stand-in for
// the Payflow Pro extension), the stand-in's approval and refusal of the
// card ("{CCnumber}" standing for the card's number; and `declined`, the
// reason the shopper is shown for it, where the gateway gives one), and
// where a request carries the amount charged and the order's reference (the
// posted `body` field, or the `query` field; `limit`, the most characters
// that field takes).
const GATEWAYS = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', '..', 'fixtures', 'gateways');
const answers = (replies) => Object.fromEntries(Object.entries(replies)
  .map(([call, reply]) => [call, reply.split('{CCnumber}').join(CARD.CCnumber)]));
const escapedPattern = (text) => new RegExp(text.replace(/[.*+?^${}()|[\]\\/]/g, '\\$&'));
const field = ({ query, body }) => (query
  ? (request) => Object.fromEntries(pairs(request.query, { plusIsSpace: false }))[query]
  : (request) => form(request.body)[body]);
function methodRow(file) {
  const { name, elements, standIn = {} } = JSON.parse(fs.readFileSync(path.join(GATEWAYS, file), 'utf8'));
  const missing = [['name', name], ['elements', elements], ['standIn.approve', standIn.approve],
    ['standIn.decline', standIn.decline], ['standIn.amount', standIn.amount], ['standIn.reference', standIn.reference],
    ['standIn.reference.limit', standIn.reference?.limit],
    ['standIn.file and standIn.address, standIn.addressElement or standIn.extension',
      (standIn.file && standIn.address) || standIn.addressElement || standIn.extension]]
    .filter(([, value]) => !value).map(([key]) => key);
  if (missing.length > 0) {
    throw new Error(`tests/fixtures/gateways/${file} lacks ${missing.join('; ')} `
      + '(README, "Adding a card gateway", its test rows)');
  }
  const row = { name, elements, approve: answers(standIn.approve), decline: answers(standIn.decline),
    gatewayFile: standIn.file ?? 'cat0/process.php' };
  if (standIn.file) row.point = (site, url) => pointAt(site, standIn.file, standIn.address, url);
  if (standIn.addressElement) row.address = standIn.addressElement;
  if (standIn.extension) row.extension = true;
  if (standIn.declined) row.declined = escapedPattern(standIn.declined);
  row.amount = field(standIn.amount);
  row.reference = field(standIn.reference);
  row.referenceLimit = standIn.reference.limit;
  return row;
}
export const METHODS = fs.readdirSync(GATEWAYS).filter((file) => file.endsWith('.json')).sort().map(methodRow);

// The row of the table above for a card method of the program's table
// (merxly-driver order-methods), undefined when it has none.
export function methodOf(row) {
  return METHODS.find(({ elements }) => Number(elements.SelectedProcessType) === row.number
    && (row.payflowPro < 0 || elements.VerPro === (row.payflowPro === 1 ? 'true' : 'false')));
}

// Every way the shop takes an order through its own scripts: by e-mail, and
// through each card gateway.
export const ORDER_METHODS = [
  { name: 'PHP e-mail', elements: { SelectedProcessType: 3 }, approve: {}, amount: null },
  ...METHODS,
];

export function form(body) {
  return Object.fromEntries(pairs(body.replace(/&$/, '')));
}

const read = (site, name) => fs.readFileSync(path.join(site, name), 'utf8').trim();
export const counters = (site) => counterNumbers(site);

// The fields the shop's order form posts for a cart cookie, computed by the
// form's own script.
export function orderFields(site, cookie) {
  const script = pageScript(fs.readFileSync(path.join(site, 'cat0', 'checkout1.html'), 'utf8'));
  return runCart(script, cookie).fields;
}

export async function postOrder(server, fields) {
  const response = await fetch(`${server.url}/cat0/process.php`, {
    method: 'POST', body: new URLSearchParams([...fields, ...Object.entries(SHOPPER), ...Object.entries(CARD)]) });
  return { status: response.status, text: await response.text() };
}

// A shop for `method` served by php -S, its gateway the stand-in, with
// further project elements and per-user files when given; `env` goes to
// the server (PHP_CLI_SERVER_WORKERS for requests at once), `ini` adds PHP
// settings. `work` holds what the shop's server reads besides the site
// (the Payflow Pro stand-in). `project` as publishShop takes it.
export async function servedShop(method, gateway, { elements = {}, userFiles = {}, env = {}, ini: extraIni = [],
  project } = {}) {
  const extras = method.address ? { [method.address]: gateway.url } : {};
  const { work, site } = publishShop({ ...method.elements, ...extras, ...elements }, userFiles, project);
  let server;
  try {
    method.point?.(site, gateway.url);
    const ini = [...STRICT, ...extraIni];
    if (method.extension) {
      const prepend = path.join(work, 'pfpro.php');
      fs.writeFileSync(prepend, payflowProExtension(gateway.url));
      ini.push(`auto_prepend_file=${prepend}`);
    }
    server = await servePhp(site, { ini, env });
  } catch (error) {
    removeFolder(site);
    removeFolder(work);
    throw error;
  }
  return {
    site, work, server,
    stop: async () => { await server.stop(); removeFolder(site); removeFolder(work); },
  };
}

