if(order_free() || ($status[0] ?? '') == "Approved"){
