document.write('<input type=\"image\" name=\"submit\" src=\"https://www.paypal.com/en_US/i/btn/btn_xpressCheckout.gif\" />&nbsp;&nbsp;&nbsp;');
