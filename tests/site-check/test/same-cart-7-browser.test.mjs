// One cart sent twice is one order and one charge, for the order methods
// of the table that fall to this file (every seventh, from the seventh).
import { sameCartChecks } from './same-cart-harness.mjs';

sameCartChecks((index) => index % 7 === 6);
