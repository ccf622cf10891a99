if (!order_free()) {
@@charge:fragment@@}
