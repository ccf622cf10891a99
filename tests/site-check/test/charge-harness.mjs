// What the checks of a charge the shop always remembers share: the shop of
// the replay checks for each order method, served again on its own site
// folder after its server was killed, the processes of this machine as
// /proc shows them, the post of one order form, what an order waits on
// held for as long as a test needs, and an Express Checkout back from
// PayPal.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { recordsFolder, servePhp } from '../lib/serve.mjs';
import { CARD, SHOPPER, STRICT, nvp } from './replay-harness.mjs';

// The settings a shop's server is started with, as servedShop starts it
// (the Payflow Pro stand-in loaded first).
export function shopIni(shop, method, extra = []) {
  const ini = [...STRICT, ...extra];
  if (method.extension) ini.push(`auto_prepend_file=${path.join(shop.work, 'pfpro.php')}`);
  return ini;
}

// The shop's site served once more, by a new server (the first one was
// killed or stopped).
export const serveAgain = (shop, method, options = {}) => servePhp(shop.site, { ...options,
  ini: shopIni(shop, method, options.ini ?? []) });

// Every process's arguments, as any user of the machine may read them.
export function commandLines() {
  const lines = [];
  for (const name of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const args = fs.readFileSync(`/proc/${name}/cmdline`, 'latin1').split('\0').filter((arg) => arg !== '');
      if (args.length > 0) lines.push({ pid: Number(name), args });
    } catch { /* ended meanwhile */ }
  }
  return lines;
}

// The PHP server of a site folder (not a tracer that runs it).
export const phpServerOf = (site) => commandLines().find(({ args }) => path.basename(args[0]) === 'php'
  && args.includes('-S') && args.at(-1) === site);

// The programs a PHP server of the site is running to send its mail.
export function mailProgramsOf(site) {
  const server = phpServerOf(site);
  const setting = server?.args.find((arg) => arg.startsWith('sendmail_path='));
  if (!setting) return [];
  const program = setting.slice('sendmail_path='.length);
  return commandLines().filter(({ args, pid }) => pid !== server.pid && args.some((arg) => arg.includes(program)));
}

// Kills the site's PHP server as a host's bad day would: at once, with no
// chance to run anything on the way out.
export function killServer(site) {
  const server = phpServerOf(site);
  if (!server) throw new Error(`no PHP server serves ${site}`);
  process.kill(server.pid, 'SIGKILL');
}

export async function until(condition, what, limit = 600) {
  for (let n = 0; n < limit; n += 1) {
    if (await condition()) return;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  throw new Error(`never came: ${what}`);
}

// What an order of `method` waits on before it is answered: the gateway's
// answer for a card, the mail for the e-mail method. hold() keeps it from
// coming until release(); held() resolves once a post waits on it, so a
// test acts while an order is surely in the middle of being taken, however
// slow the machine.
export function orderWait(method, gateway, server) {
  const arrived = () => (method.amount ? gateway.received().length : server.mailsHeld());
  let before = 0;
  return {
    hold: () => {
      before = method.amount ? arrived() : 0;
      if (method.amount) gateway.hold();
      else server.holdMail();
    },
    held: () => until(() => arrived() > before,
      `an order of ${method.name} waiting on ${method.amount ? 'the gateway' : 'its mail'}`),
    release: () => (method.amount ? gateway.release() : server.releaseMail()),
  };
}

// Resolves once the shop's server has answered every request it took, as
// php -S logs them (each connection accepted is closed once answered): a
// case ends with its held order placed or dropped, never left running into
// the next case, where it would count as that case's order.
export const answeredAll = (server) => until(() => {
  const log = server.log();
  return (log.match(/ Accepted\n/g) ?? []).length === (log.match(/ Closing\n/g) ?? []).length;
}, 'every request the shop took answered');

// Posts the order form's fields with the shopper and the card, leaving a
// redirect as it came; `headers` are sent with it.
export async function postForm(server, fields, { page = 'cat0/process.php', headers = {} } = {}) {
  const response = await fetch(`${server.url}/${page}`, {
    method: 'POST', redirect: 'manual', headers,
    body: new URLSearchParams([...fields, ...Object.entries(SHOPPER), ...Object.entries(CARD)]),
  });
  return { status: response.status, location: response.headers.get('location') ?? '',
    cookie: (response.headers.get('set-cookie') ?? '').split(';')[0], text: await response.text() };
}

// The page a post answered with: the page it redirected to, fetched with
// its cookie, or its own text.
export async function shownPage(server, answer) {
  if (answer.status !== 303 && answer.status !== 302) return answer.text;
  const response = await fetch(`${server.url}/cat0/${answer.location}`, { headers: { cookie: answer.cookie } });
  return response.text();
}

// The record the site keeps of an order key, as its data.
export function keyRecord(site, key) {
  const file = path.join(recordsFolder(site), 'orders', key.slice(0, 2), `${key}.php`);
  if (!fs.existsSync(file)) return null;
  const text = fs.readFileSync(file, 'utf8');
  return text === '' ? {} : JSON.parse(text.slice(text.indexOf('\n') + 1));
}

// The temporaries left beside the key's record.
export const keyTemporaries = (site, key) => {
  const folder = path.join(recordsFolder(site), 'orders', key.slice(0, 2));
  return fs.existsSync(folder) ? fs.readdirSync(folder).filter((name) => name.startsWith(`.${key}.php.`)) : [];
};

// The requests of a gateway that asked it to charge: each method's
// approval request (PayPal Pro's doDirectPayment, the others' every call).
export const charges = (method, gateway) => gateway.received()
  .filter((request) => !method.name.startsWith('PayPal') || /METHOD=doDirectPayment/i.test(request.body));

// Where the shop names its gateway, for turning it to another stand-in:
// Payflow Pro's is named by the stand-in for its extension.
export const gatewayFile = (method, shop) => (method.extension ? [shop.work, 'pfpro.php']
  : [shop.site, method.gatewayFile]);

// A page of a served shop's category visited as a browser would: the
// method, the posted fields, the cookie; a redirect is left as it came.
export const shopVisit = (shop) => async (page, { method = 'GET', fields, cookie } = {}) => {
  const response = await fetch(`${shop.server.url}/cat0/${page}`, { method, redirect: 'manual',
    body: fields ? new URLSearchParams(fields) : undefined, headers: cookie ? { cookie } : {} });
  return { status: response.status, headers: response.headers, text: await response.text() };
};

// The stand-in's answers to PayPal's Express Checkout calls.
export const EXPRESS_ANSWERS = { SetExpressCheckout: nvp({ ACK: 'Success', TOKEN: 'EC-1' }),
  GetExpressCheckoutDetails: nvp({ ACK: 'Success', SHIPTOSTREET: '1 Main St' }),
  DoExpressCheckoutPayment: nvp({ ACK: 'Success', TRANSACTIONID: 'TX9', AMT: '505.00' }) };

// An Express Checkout started for the cart `cart` and back from PayPal on
// its review page: the session's cookie, the review page and its order key.
export async function startExpress(visit, cart) {
  const started = await visit('ReviewOrder.php', { method: 'POST', cookie: `NewMxc2=${cart}`,
    fields: { paymentAmount: '505', paymentType: 'Sale', currencyCodeType: 'USD' } });
  assert.equal(started.status, 302, started.text);
  const cookie = started.headers.get('set-cookie').match(/PHPSESSID=[^;]+/)[0];
  const review = 'ReviewOrder.php?token=EC-1&PayerID=P1';
  const back = await visit(review, { cookie });
  const key = /name="order_key" value="([0-9a-f]{32})"/.exec(back.text)[1];
  return { cookie, key, review };
}

// The merchant's notices of an order whose payment was not seen to end,
// among the mails a server sent.
export const notices = (mails) => mails.filter((mail) => /^Subject: Order to confirm/m.test(mail));

// The published order scripts of a shop made to give up waiting for the
// gateway's answer after `seconds` instead of the 45 s they are published
// with (connecting keeps its own limit), so that a test sees a late answer
// without waiting that long. How many scripts were changed: a call
// published without its time-out is left as it is.
export function shortenAnswers(shop, seconds) {
  const folder = path.join(shop.site, 'cat0');
  let changed = 0;
  for (const name of fs.readdirSync(folder)) {
    if (!/\.(php|class)$/.test(name)) continue;
    const file = path.join(folder, name);
    const text = fs.readFileSync(file, 'utf8');
    const shorter = text.replace(/CURLOPT_TIMEOUT, 45\)/g, `CURLOPT_TIMEOUT, ${seconds})`)
      .replace(/'-m', '45'/g, `'-m', '${seconds}'`).replace(/443, 45\)/g, `443, ${seconds})`);
    if (shorter !== text) {
      fs.writeFileSync(file, shorter);
      changed += 1;
    }
  }
  return changed;
}

export function answerWithin(shop, seconds) {
  if (shortenAnswers(shop, seconds) === 0) throw new Error('no script of the shop waits 45 s for its gateway');
}

