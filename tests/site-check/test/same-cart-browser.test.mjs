// The shard of the same-cart table that this test runs: one cart sent twice
// is one order and one charge (see same-cart-harness.mjs).
import { casesHere } from '../lib/shards.mjs';
import { SAME_CART_CASES, sameCartChecks } from './same-cart-harness.mjs';

sameCartChecks(casesHere(SAME_CART_CASES));
