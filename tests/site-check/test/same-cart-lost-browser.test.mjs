// The shard of the lost thank-you page table that this test runs (see
// browser-matrices.mjs).
import { casesHere } from '../lib/shards.mjs';
import { MATRICES } from './browser-matrices.mjs';

const { cases, run } = MATRICES['same-cart-lost-browser'];
run(casesHere(cases));
