if (Xname[i] == '@@item:jsnum@@')  {f.tOption@@id:js@@.value = @@sign:fragment@@round(@@quantity:fragment@@  * @@cost:jsnum@@);continue;}
