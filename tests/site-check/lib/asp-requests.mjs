// Requests to a published ASP shop, run by lib/vbscript.mjs: one at a time
// (aspRequest), or many side by side as one IIS runs them (aspRequestsAtOnce),
// each in a worker thread of its own. Side by side, the scripts take turns
// at every file operation and every read of the Timer, in an order a seeded
// draw decides, so each run meets the same way again and any meeting of two
// scripts on one file can happen: one script holds a file open while others
// go on, a script waiting for a lock goes on trying while its holder goes on.
// The scripts go in rounds, each one step a round in an order drawn anew,
// and their Timer counts the rounds, a millisecond each: as on a server
// where each runs on a processor of its own, a script trying again and
// again takes no time from the one it waits for.
import fs from 'node:fs';
import path from 'node:path';
import { Worker, isMainThread, parentPort, workerData } from 'node:worker_threads';
import { AspHost, DiskHolds, clockTimer, parsePage } from './vbscript.mjs';

const files = {
  read: (name) => (fs.existsSync(name) && fs.statSync(name).isFile() ? fs.readFileSync(name) : null),
  exists: (name) => fs.existsSync(name) && fs.statSync(name).isFile(),
};

// The pages read so far, by their text: a check posts to one order script
// hundreds of times, and reading it again for each request took a third of
// the time the requests took. What parsePage gives is never changed by a
// run. A page that cannot be read is not kept, so each request to it
// answers with the error. The last few pages are kept, as a check that
// publishes many sites reads many.
const readPages = new Map();
function readPage(page) {
  let parsed = readPages.get(page);
  if (parsed === undefined) {
    parsed = parsePage(page);
    if (readPages.size >= 8) readPages.delete(readPages.keys().next().value);
  } else {
    readPages.delete(page);
  }
  readPages.set(page, parsed);
  return parsed;
}

// One request to a page of cat0 (or of `folder`) of the shop ({ site, held,
// application, lacking, mail }): the status, the page text, the headers
// sent, the mails, the lines the script gave the server's log, and whether
// the server stopped it. `parsed` is the page as parsePage read it, where
// the caller read it already.
export function aspRequest(shop, file, { form = [], body, query = '', method = 'GET', address = '203.0.113.5', totalBytes, now,
  cookies = {}, stopAt = 0, step, timer, folder = 'cat0', parsed } = {}) {
  const page = fs.readFileSync(path.join(shop.site, folder, file), 'utf8');
  const host = new AspHost({
    files, scriptFolder: path.join(shop.site, folder), application: shop.application ?? new Map(), now, held: shop.held,
    lacking: shop.lacking, mailFails: shop.mailFails, mailFailsAfter: shop.mailFailsAfter, mailSetUpFails: shop.mailSetUpFails,
    streamsAlone: shop.streamsAlone, stopAt, step, timer,
    request: { form, body, query, cookies, variables: { REQUEST_METHOD: method, REMOTE_ADDR: address }, totalBytes },
  });
  host.runPage(page, parsed ?? readPage(page));
  return { status: host.response.status, text: host.response.body, headers: host.response.sent, mails: host.mails,
    log: host.log, stopped: host.stopped, fileSteps: host.fileSteps };
}

// A seeded draw of numbers in [0, 1).
export function seeded(seed) {
  let state = seed >>> 0;
  return () => {
    state = (state * 1664525 + 1013904223) >>> 0;
    return state / 2 ** 32;
  };
}

// The requests ([file, options], options as aspRequest takes them, without
// functions) run side by side on one server of the shop, whose held files
// must be DiskHolds: their answers, in the requests' order.
export async function aspRequestsAtOnce(shop, requests, { seed = 1 } = {}) {
  if (!(shop.held instanceof DiskHolds)) throw new Error('Scripts side by side need the held files on disk');
  const count = requests.length;
  // turn[0]: a script gave its turn back; turn[1 + k]: script k may go on;
  // turn[1 + count + k]: script k has ended; turn[1 + 2 * count]: the
  // rounds gone so far.
  const turn = new Int32Array(new SharedArrayBuffer(4 * (2 + 2 * count)));
  const server = { site: shop.site, held: shop.held.folder, lacking: shop.lacking, mailFails: shop.mailFails,
    mailFailsAfter: shop.mailFailsAfter, mailSetUpFails: shop.mailSetUpFails, streamsAlone: shop.streamsAlone };
  // Each page is read once here, not once by every script that runs it: a
  // script's own thread starts cold, and reading the order script there
  // took it about as long as running it. A page that cannot be read is
  // read by each script, which then answers with the error.
  const pages = new Map();
  const parsedPage = (file, folder = 'cat0') => {
    const name = path.join(shop.site, folder, file);
    if (!pages.has(name)) {
      try {
        pages.set(name, readPage(fs.readFileSync(name, 'utf8')));
      } catch {
        pages.set(name, undefined);
      }
    }
    return pages.get(name);
  };
  const workers = requests.map(() => idleWorkers.pop() ?? new Worker(new URL(import.meta.url), { workerData: { asp: true } }));
  let answered = 0;
  try {
    const jobs = workers.map((worker, k) => {
      worker.ref();
      const [file, options] = requests[k];
      return job(worker, { server, file, options: { ...options, parsed: parsedPage(file, options.folder) }, turn, k, count,
        midnight: clockTimer() });
    });
    const answers = jobs.map(({ answer }) => answer.then((value) => { answered += 1; return value; }));
    await Promise.all(jobs.map(({ ready }) => ready));
    const draw = seeded(seed);
    let running = requests.map((_, k) => k);
    while (running.length > 0) {
      const round = running.map((k) => [draw(), k]).sort(([a], [b]) => a - b).map(([, k]) => k);
      for (const k of round) {
        Atomics.store(turn, 0, 0);
        Atomics.store(turn, 1 + k, 1);
        Atomics.notify(turn, 1 + k);
        while (Atomics.load(turn, 0) === 0) Atomics.wait(turn, 0, 0, 1000);
      }
      running = running.filter((k) => Atomics.load(turn, 1 + count + k) === 0);
      Atomics.add(turn, 1 + 2 * count, 1);
    }
    return await Promise.all(answers);
  } finally {
    // A thread whose script answered waits for its next request; one that
    // did not is ended.
    if (answered === count) {
      for (const worker of workers) worker.unref();
      idleWorkers.push(...workers);
    } else {
      await Promise.all(workers.map((worker) => worker.terminate()));
    }
  }
}

// The threads whose script answered, kept for the next requests: starting
// a thread and reading this module and the interpreter in it took longer
// than most scripts run, and the checks run a few hundred side by side. A
// kept thread holds nothing of its last request but its compiled code.
const idleWorkers = [];

// Hands a thread a request: `ready` once it waits for its first turn,
// `answer` with what the script answered.
function job(worker, data) {
  let readyNow;
  let answerNow;
  let failed;
  const ready = new Promise((resolve, reject) => { readyNow = resolve; failed = [reject]; });
  const answer = new Promise((resolve, reject) => { answerNow = resolve; failed.push(reject); });
  const onError = (error) => { for (const reject of failed) reject(error); };
  const onMessage = (message) => {
    if (message.ready) readyNow();
    if (message.answer) {
      worker.off('message', onMessage);
      worker.off('error', onError);
      answerNow(message.answer);
    }
  };
  worker.on('message', onMessage);
  worker.on('error', onError);
  worker.postMessage(data);
  return { ready, answer };
}

if (!isMainThread && workerData?.asp) {
  parentPort.on('message', (data) => runRequest(data));
}

// One request in a thread of its own, taking turns with the others.
function runRequest({ server, file, options, turn, k, count, midnight }) {
  const timer = () => (midnight + Atomics.load(turn, 1 + 2 * count) / 1000) % 86400;
  const giveBack = () => {
    Atomics.store(turn, 0, 1);
    Atomics.notify(turn, 0);
  };
  const waitForTurn = () => {
    while (Atomics.load(turn, 1 + k) === 0) Atomics.wait(turn, 1 + k, 0);
    Atomics.store(turn, 1 + k, 0);
  };
  parentPort.postMessage({ ready: true });
  waitForTurn();
  const shop = { ...server, held: new DiskHolds(server.held) };
  let answer;
  try {
    const { fileSteps, ...rest } = aspRequest(shop, file, { ...options, timer, step: () => { giveBack(); waitForTurn(); } });
    answer = { ...rest, fileSteps: fileSteps.length };
  } catch (e) {
    answer = { error: String(e?.stack ?? e) };
  }
  parentPort.postMessage({ answer });
  Atomics.store(turn, 1 + count + k, 1);
  giveBack();
}
