    value += @@fee:jsnum@@;  
