// The table's cart cases in Chromium, rows 15 to 17 of it.
import { cartStateRows } from './cart-state-harness.mjs';
import { CART_STATE_ROWS } from './cart-state-table.mjs';

cartStateRows('chromium', CART_STATE_ROWS.slice(14, 17));
