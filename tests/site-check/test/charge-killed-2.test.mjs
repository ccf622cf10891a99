// A worker killed while it takes an order, for 2Checkout and Echo.
import { killedWorkerChecks } from './charge-killed-harness.mjs';

killedWorkerChecks(['2Checkout', 'Echo']);
