 if (Total > 0) {  Total += X2; }
