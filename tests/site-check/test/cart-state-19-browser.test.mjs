// The table's cart cases in Chromium without its back/forward cache, rows 2 to 3 of it.
import { cartStateRows } from './cart-state-harness.mjs';
import { CART_STATE_ROWS } from './cart-state-table.mjs';

cartStateRows('chromium', CART_STATE_ROWS.slice(1, 3), { pageCache: false });
