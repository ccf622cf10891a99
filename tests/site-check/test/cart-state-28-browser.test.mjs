// The table's cart cases in WebKitGTK, rows 15 to 17 of it.
import { WEBKIT, cartStateRows } from './cart-state-harness.mjs';
import { CART_STATE_ROWS } from './cart-state-table.mjs';

cartStateRows(WEBKIT, CART_STATE_ROWS.slice(14, 17));
