// A cart changed in another tab while its order waits is charged for no
// line that order placed, for one order method of the same-cart table
// under one shipping mode in one engine, for the first three changes of
// the table: the files take the methods, the modes, the engines and the
// changes in turn, so that every method is driven under every mode in
// both engines.
import { ENGINES } from '../lib/browser.mjs';
import { SHIPPING } from './cart-state-harness.mjs';
import { changedCartChecks } from './same-cart-harness.mjs';

changedCartChecks([ENGINES[1]], Object.keys(SHIPPING)[1], (index) => index === 1, [0, 3]);
