// The cart in a browser whose cookie setting refuses the shop, in Chromium,
// Firefox ESR and WebKitGTK (whose browser refuses every site's cookies, as
// the Chromium case does): the page says once, on the first add, that the
// cart needs cookies.
import { ENGINES } from '../lib/browser.mjs';
import { WEBKIT, cartStateRows } from './cart-state-harness.mjs';
import { COOKIES_REFUSED_ROWS } from './cart-state-table.mjs';

for (const engine of [...ENGINES, WEBKIT]) cartStateRows(engine, COOKIES_REFUSED_ROWS, { cookies: false });
