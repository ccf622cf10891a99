  j += quant[i]*1;
