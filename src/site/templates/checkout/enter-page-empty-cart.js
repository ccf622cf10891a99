    EmptyCart();
