// The shard of the order-ways table that this test runs (see browser-matrices.mjs).
import { casesHere } from '../lib/shards.mjs';
import { MATRICES } from './browser-matrices.mjs';

const { cases, run } = MATRICES['order-ways-browser'];
run(casesHere(cases));
