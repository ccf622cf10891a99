var @@name:js@@ = document.cookie; 
