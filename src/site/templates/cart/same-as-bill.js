function SAB() { f = document.form77;
@@fields:fragment@@return true;}
