if (couponDropped) WriteCookie();
