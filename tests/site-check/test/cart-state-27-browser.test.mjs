// The table's cart cases in WebKitGTK, rows 13 to 14 of it.
import { WEBKIT, cartStateRows } from './cart-state-harness.mjs';
import { CART_STATE_ROWS } from './cart-state-table.mjs';

cartStateRows(WEBKIT, CART_STATE_ROWS.slice(12, 14));
