    if (escape(X2) == "") value += "0"; else value += escape(X2);
