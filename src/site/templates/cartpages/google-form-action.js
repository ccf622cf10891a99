 whattowrite1 = "<form method=\"POST\" action=\"https://checkout.google.com/cws/v2/Merchant/@@googleId:js@@/checkoutForm\" accept-charset=\"utf-8\">";
