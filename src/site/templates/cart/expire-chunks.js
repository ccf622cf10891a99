      for (var e = expireFrom; e <= 20; e++) {
        if (("; " + document.cookie + ";").indexOf("; @@cookieName:js@@" + (e == 0 ? "" : e) + "=") >= 0) {
          document.cookie = "@@cookieName:js@@" + (e == 0 ? "" : e) + "=; expires=Thu, 01 Jan 1970 00:00:00 GMT;path=@@cookiePath:js@@;";
        }
      }
