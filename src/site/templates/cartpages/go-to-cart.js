    window.location = "viewcart@@suffix:js@@";
