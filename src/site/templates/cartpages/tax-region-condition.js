if (@@terms:fragment@@@@if noneTaxed@@false@@end@@ {
