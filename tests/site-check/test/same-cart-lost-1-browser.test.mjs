// The thank-you page of a placed order never loaded; the shopper buys the
// same product again an hour and a day later: the rows of the table that
// fall to this file, 1 of LOST_FILES.
import { lostThanksChecks } from './same-cart-harness.mjs';

lostThanksChecks(1);
