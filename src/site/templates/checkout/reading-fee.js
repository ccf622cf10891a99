 X2 = @@fee:jsnum@@  ; 
