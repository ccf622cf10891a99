// The table's cart cases in WebKitGTK, rows 4 to 6 of it.
import { WEBKIT, cartStateRows } from './cart-state-harness.mjs';
import { CART_STATE_ROWS } from './cart-state-table.mjs';

cartStateRows(WEBKIT, CART_STATE_ROWS.slice(3, 6));
