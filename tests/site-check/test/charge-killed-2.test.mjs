// A worker killed while it takes an order: part 2 of the order methods
// (see charge-killed-harness.mjs).
import { killedWorkerChecks } from './charge-killed-harness.mjs';

killedWorkerChecks(2);
