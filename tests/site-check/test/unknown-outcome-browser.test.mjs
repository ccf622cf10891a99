// The shard of the unknown-outcome table that this test runs (see
// unknown-outcome-harness.mjs).
import { casesHere } from '../lib/shards.mjs';
import { UNKNOWN_OUTCOME_CASES, unknownOutcomeChecks } from './unknown-outcome-harness.mjs';

unknownOutcomeChecks(casesHere(UNKNOWN_OUTCOME_CASES));
