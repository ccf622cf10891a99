// The shard of the same-cart-changed table that this test runs (see browser-matrices.mjs).
import { casesHere } from '../lib/shards.mjs';
import { MATRICES } from './browser-matrices.mjs';

const { cases, run } = MATRICES['same-cart-changed-browser'];
run(casesHere(cases));
