// The table's cart cases in Firefox, row 7 of it.
import { cartStateRows } from './cart-state-harness.mjs';
import { CART_STATE_ROWS } from './cart-state-table.mjs';

cartStateRows('firefox', CART_STATE_ROWS.slice(6, 7));
