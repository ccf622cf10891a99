// The table's cart cases in Chromium, rows 4 to 6 of it.
import { cartStateRows } from './cart-state-harness.mjs';
import { CART_STATE_ROWS } from './cart-state-table.mjs';

cartStateRows('chromium', CART_STATE_ROWS.slice(3, 6));
