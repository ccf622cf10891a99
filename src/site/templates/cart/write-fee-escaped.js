    value += escape(@@fee:jsnum@@);  
