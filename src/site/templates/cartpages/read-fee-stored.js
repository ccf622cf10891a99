  X2 = EachCookie[2] || 0;
  X2 = X2 * 1;
