// An unknown outcome and each of the shopper's choices after it: the rows
// of the table that fall to this file, 1 of UNKNOWN_FILES.
import { unknownOutcomeChecks } from './unknown-outcome-harness.mjs';

unknownOutcomeChecks(1);
