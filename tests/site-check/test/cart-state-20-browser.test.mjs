// The table's cart cases in Chromium without its back/forward cache, rows 13 to 17 of it.
import { cartStateRows } from './cart-state-harness.mjs';
import { CART_STATE_ROWS } from './cart-state-table.mjs';

cartStateRows('chromium', CART_STATE_ROWS.slice(12, 17), { pageCache: false });
