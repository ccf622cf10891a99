function ExpireCart() {
      var expireFrom = 0;
@@expire:fragment@@      document.cookie = "@@cookieName:js@@Key=; expires=Thu, 01 Jan 1970 00:00:00 GMT;path=@@cookiePath:js@@;";
      document.cookie = "@@cookieName:js@@KeyWas=; expires=Thu, 01 Jan 1970 00:00:00 GMT;path=@@cookiePath:js@@;";
      document.cookie = "@@cookieName:js@@KeyAsk=; expires=Thu, 01 Jan 1970 00:00:00 GMT;path=@@cookiePath:js@@;";
      document.cookie = "@@cookieName:js@@KeyMade=; expires=Thu, 01 Jan 1970 00:00:00 GMT;path=@@cookiePath:js@@;";
}
