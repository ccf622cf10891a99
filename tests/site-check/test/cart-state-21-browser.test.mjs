// The table's cart cases in WebKitGTK, rows 1 to 3 of it.
import { WEBKIT, cartStateRows } from './cart-state-harness.mjs';
import { CART_STATE_ROWS } from './cart-state-table.mjs';

cartStateRows(WEBKIT, CART_STATE_ROWS.slice(0, 3));
