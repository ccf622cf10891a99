// The shard of the hanging-gateway table that this test runs (see
// gateway-hang-harness.mjs).
import { casesHere } from '../lib/shards.mjs';
import { HANG_CASES, hangingGatewayChecks } from './gateway-hang-harness.mjs';

hangingGatewayChecks(casesHere(HANG_CASES));
