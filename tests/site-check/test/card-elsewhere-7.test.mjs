// A card number outside the card field: part 7 of the writings (see
// card-elsewhere-harness.mjs).
import { cardElsewhereChecks } from './card-elsewhere-harness.mjs';

cardElsewhereChecks(7);
