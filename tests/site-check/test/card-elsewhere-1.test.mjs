// A card number outside the card field: part 1 of the writings (see
// card-elsewhere-harness.mjs).
import { cardElsewhereChecks } from './card-elsewhere-harness.mjs';

cardElsewhereChecks(1);
