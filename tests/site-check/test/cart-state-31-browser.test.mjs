// The table's cart cases in WebKitGTK without its back/forward cache, rows 15 to 17 of it.
import { WEBKIT, cartStateRows } from './cart-state-harness.mjs';
import { CART_STATE_ROWS } from './cart-state-table.mjs';

cartStateRows(WEBKIT, CART_STATE_ROWS.slice(14, 17), { pageCache: false });
