  if (selected==@@index:jsnum@@){
@@lines:fragment@@ } 
