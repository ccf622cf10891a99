  whattowrite1 += "<input type=\"hidden\" name=\"_charset_\"/>";
  whattowrite1 += "<input type=\"image\" name=\"Google Checkout\" alt=\"Fast checkout through Google\"  "
  whattowrite1 += "src=\"http://checkout.google.com/buttons/checkout.gif?merchant_id=@@googleId:js@@&amp;w=180&amp;h=46&amp;style=white&amp;variant=text&amp;loc=en_US\" height=\"46\" width=\"180\"/>";
  whattowrite1 += "</form>";
