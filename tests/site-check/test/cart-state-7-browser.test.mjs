// The table's cart cases in Firefox, rows 1 to 3 of it.
import { cartStateRows } from './cart-state-harness.mjs';
import { CART_STATE_ROWS } from './cart-state-table.mjs';

cartStateRows('firefox', CART_STATE_ROWS.slice(0, 3));
