        if (PageName==@@item:jsnum@@){@@update:fragment@@ found=1;break;}
else 