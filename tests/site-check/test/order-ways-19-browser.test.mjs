// One order and one charge from the cart states that tempt a second, for
// one order method of the same-cart table under one shipping mode, in one
// engine: the files take the methods and modes in turn, the engines by
// turns, so that every method and every mode is driven in both engines.
import { ENGINES } from '../lib/browser.mjs';
import { SHIPPING, methodChecks } from './cart-state-harness.mjs';

methodChecks(6, [Object.keys(SHIPPING)[0]], ENGINES[0]);
