// The table's cart cases in Chromium, rows 13 to 14 of it.
import { cartStateRows } from './cart-state-harness.mjs';
import { CART_STATE_ROWS } from './cart-state-table.mjs';

cartStateRows('chromium', CART_STATE_ROWS.slice(12, 14));
