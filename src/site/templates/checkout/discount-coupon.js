var X31  = String(X3).split(",");
var couponDropped = X31.length > 1 && (X31.length < 4 || couponExpired(X31[3]));
if (couponDropped) {
whattowrite += "<tr><td colspan=\"@@width:jsnum@@\">This Coupon expired on "+cartAttr(X31[3] || "")+"</td></tr>";
X3 = "0"; X31 = ["0"];}
var CouponAmt = 0;
if (X31[2] > 0) {
if (X31[1] == 1 ) {CouponAmt= X31[2]*1;}
if (X31[1] == 2 ){CouponAmt= Total * (X31[2]/100);}
}
if (CouponAmt > 0 && CouponAmt >= DiscountAmt) {DiscountAmt = CouponAmt;}
