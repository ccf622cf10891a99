function GetFromCart() { 
  CookieAll = getallCookie(); 
