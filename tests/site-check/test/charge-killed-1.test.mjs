// A worker killed while it takes an order, for the PHP e-mail order and
// Authorize.net.
import { killedWorkerChecks } from './charge-killed-harness.mjs';

killedWorkerChecks(['PHP e-mail', 'Authorize.net']);
