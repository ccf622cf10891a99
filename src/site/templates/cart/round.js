function round(number) {
number = Math.round(number*Math.pow(10,2))/Math.pow(10,2);
if (number == Math.floor(number)) return number + ".00";
if (number*10 == Math.floor(number*10)) return number + "0";
return number;
}
