// The shard of the card-elsewhere table that this test runs: a card number
// outside the card field (see card-elsewhere-harness.mjs).
import { casesHere } from '../lib/shards.mjs';
import { CARD_ELSEWHERE_CASES, cardElsewhereChecks } from './card-elsewhere-harness.mjs';

cardElsewhereChecks(casesHere(CARD_ELSEWHERE_CASES));
