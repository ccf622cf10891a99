if (Xname[i] == '@@item:jsnum@@')  {@@comments:fragment@@@@quantity:fragment@@
