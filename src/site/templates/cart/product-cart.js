@@variables:fragment@@

@@reader:fragment@@

@@initValues:fragment@@


@@calculate:fragment@@@@setCookie:fragment@@