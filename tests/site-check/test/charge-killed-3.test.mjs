// A worker killed while it takes an order, for Payflow Link and Pro and
// PayPal Pro's direct card payment.
import { killedWorkerChecks } from './charge-killed-harness.mjs';

killedWorkerChecks(['Payflow Link', 'Payflow Pro', 'PayPal Pro, card paid directly']);
