// The shard of the cart-state table that this test runs (see browser-matrices.mjs).
import { casesHere } from '../lib/shards.mjs';
import { MATRICES } from './browser-matrices.mjs';

const { cases, run } = MATRICES['cart-state-browser'];
run(casesHere(cases));
