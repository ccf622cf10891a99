  X2 = @@fee:jsnum@@;
  X2 = X2 * 1;
