// The table's cart cases in Firefox, rows 15 to 17 of it.
import { cartStateRows } from './cart-state-harness.mjs';
import { CART_STATE_ROWS } from './cart-state-table.mjs';

cartStateRows('firefox', CART_STATE_ROWS.slice(14, 17));
