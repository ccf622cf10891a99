// A table of cases split over the tests ctest runs for one file. CMake
// registers the file as N tests and gives each MERXLY_SHARD "k/N"; each
// takes one run of the table's consecutive cases, cut where the cases'
// weights (1 unless a case says more) reach an equal share, so that the
// cases one test opens a browser for stay together and no test gets two
// heavy ones. A case added to the table falls into a shard without a file
// being written. A file run by hand, without MERXLY_SHARD, takes the whole
// table.
export function shardOf(text = process.env.MERXLY_SHARD) {
  if (text === undefined || text === '') return null;
  const match = /^([1-9][0-9]*)\/([1-9][0-9]*)$/.exec(text);
  if (!match || Number(match[1]) > Number(match[2])) throw new Error(`MERXLY_SHARD "${text}" is not k/N with 1 <= k <= N`);
  return { index: Number(match[1]), count: Number(match[2]) };
}

// The cases of `cases` that shard `index` of `count` takes: the shards
// together take every case once, in the table's order.
export function shareOf(cases, { index, count }) {
  const weights = cases.map((c) => c.weight ?? 1);
  const total = weights.reduce((sum, w) => sum + w, 0);
  const share = [];
  let before = 0;
  cases.forEach((c, i) => {
    // A case belongs to the shard in which its weight's middle falls.
    const middle = before + weights[i] / 2;
    if (Math.min(count, Math.floor((middle * count) / total) + 1) === index) share.push(c);
    before += weights[i];
  });
  return share;
}

// The cases this process runs.
export function casesHere(cases) {
  const shard = shardOf();
  if (shard === null) return cases;
  const share = shareOf(cases, shard);
  if (share.length === 0) throw new Error(`shard ${shard.index} of ${shard.count} holds none of the table's ${cases.length} cases: register the file with fewer shards`);
  return share;
}
